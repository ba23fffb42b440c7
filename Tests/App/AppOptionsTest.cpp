// The command line: values within the stated limits are taken, anything beyond is refused by name.
#include "App/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qarvel::app {
namespace {

// Builds the arguments as main would get them, program name first. The pointers are collected
// after the insertion, because inserting may move the strings, and they point into args, which
// lives until the call returns.
AppOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "qarvel");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(AppOptionsTest, FramesAndScreenWithinTheLimitsAreTaken) {
    // The largest screen is accepted in both orientations, 7680x4320 and 4320x7680, so neither
    // side has a tighter limit of its own. Zero frames and a 16x16 screen are the lowest values
    // taken.
    const AppOptions most = Parse({"--frames", std::to_string(kMaxFrames), "--screen", "7680x4320"});
    EXPECT_EQ(most.error, "");
    EXPECT_EQ(most.frames, kMaxFrames);
    EXPECT_EQ(most.width, 7680);
    EXPECT_EQ(most.height, 4320);
    EXPECT_TRUE(most.screenGiven);

    const AppOptions portrait = Parse({"--frames", "0", "--screen", "4320x7680"});
    EXPECT_EQ(portrait.error, "");
    EXPECT_EQ(portrait.width, 4320);
    const AppOptions least = Parse({"--screen", "16x16"});
    EXPECT_EQ(least.error, "");
    EXPECT_EQ(least.height, 16);
}

TEST(AppOptionsTest, ValuesBeyondTheLimitsAreRefusedWithTheOptionNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* errorStart;
    };
    // The first row for each option spells out its message; the others check just its start. The
    // long numbers try the largest signed 64-bit value and one that does not fit into 64 bits.
    // 7680x7680 has 58,982,400 pixels against 33,177,600 for the largest accepted screen.
    const Case cases[] = {
        {{"--frames", "9223372036854775807"}, "--frames takes a whole number from 0 to 1000000"},
        {{"--frames", "1000001"}, "--frames"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--screen", "16384x16384"}, "--screen takes WIDTHxHEIGHT, each side from 16 to 7680"},
        {{"--screen", "7681x100"}, "--screen"},
        {{"--screen", "7680x7680"}, "--screen"},  // each side fits, the whole does not
        {{"--screen", "15x720"}, "--screen"},
        {{"--screen", "1600x"}, "--screen"},
        {{"--screen", "1600*720"}, "--screen"},
        {{"--screen", "-1600x720"}, "--screen"},
        {{"--screen"}, "--screen needs a value"},
    };
    for (const Case& c : cases) {
        // The last argument is the value under test, or the option itself where the value is left
        // out.
        SCOPED_TRACE(c.args.back());
        const AppOptions o = Parse(c.args);
        EXPECT_EQ(o.error.rfind(c.errorStart, 0), 0u) << o.error;
    }
}

}  // namespace
}  // namespace qarvel::app
