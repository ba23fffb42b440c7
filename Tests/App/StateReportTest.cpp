// The state report is read by scripts: whatever the store holds, it must be valid JSON that a strict
// parser accepts, and every well-formed value must come out as it went in.
#include "App/StateReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel::app {
namespace {

using nlohmann::json;

class StateReportTest : public testing::Test {
protected:
    // What a strict parser reads; anything it refuses (invalid UTF-8 included) fails the test.
    json Report() {
        const std::string text = StateReportJson(engine);
        try {
            return json::parse(text);
        } catch (const json::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << text;
            return json::object();
        }
    }
    qe::Engine engine;  // its store is in memory: nothing here needs a file
    qe::PlayerPrefs& prefs = engine.prefs();
};

TEST_F(StateReportTest, NonFiniteFloatsBecomeNamedStrings) {
    prefs.SetFloat("SoundVolume", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("Up", std::numeric_limits<float>::infinity());
    prefs.SetFloat("Down", -std::numeric_limits<float>::infinity());
    prefs.SetFloat("Tiny", 1e-40f);
    prefs.SetFloat("Big", -3.4e38f);
    prefs.SetFloat("Zero", -0.0f);
    prefs.SetInt("Count", -2147483647 - 1);
    const json keys = Report()["keys"];
    EXPECT_EQ(keys["SoundVolume"], "NaN");
    EXPECT_EQ(keys["Up"], "Infinity");
    EXPECT_EQ(keys["Down"], "-Infinity");
    EXPECT_FLOAT_EQ(keys["Tiny"].get<float>(), 1e-40f);
    EXPECT_FLOAT_EQ(keys["Big"].get<float>(), -3.4e38f);
    EXPECT_EQ(keys["Zero"].get<double>(), 0.0);
    EXPECT_EQ(keys["Count"].get<long long>(), -2147483648LL);
}

TEST_F(StateReportTest, BytesThatAreNotUtf8AreReplacedAndTheRestKept) {
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD, what each bad byte becomes
    struct Case {
        std::string stored;
        std::string printed;
    };
    const Case cases[] = {
        {"plain \"quoted\" \\ /", "plain \"quoted\" \\ /"},
        {"controls \x01\x1f\x7f\n\t", "controls \x01\x1f\x7f\n\t"},
        {"accents \xC3\xA9 CJK \xE4\xB8\xAD emoji \xF0\x9F\x8F\x8C",
         "accents \xC3\xA9 CJK \xE4\xB8\xAD emoji \xF0\x9F\x8F\x8C"},
        {"lone continuation \x80", "lone continuation " + bad},
        {"latin-1 \xE9t\xE9", "latin-1 " + bad + "t" + bad},
        {"overlong slash \xC0\xAF", "overlong slash " + bad + bad},
        {"overlong three \xE0\x80\xAF", "overlong three " + bad + bad + bad},
        {"surrogate \xED\xA0\x80", "surrogate " + bad + bad + bad},
        {"beyond U+10FFFF \xF4\x90\x80\x80", "beyond U+10FFFF " + bad + bad + bad + bad},
        {"cut at the end \xE4\xB8", "cut at the end " + bad + bad},
        {"byte FF \xFF\xFE", "byte FF " + bad + bad},
        {std::string("nul \0 inside", 12), std::string("nul \0 inside", 12)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        prefs.SetString("value" + std::to_string(i), cases[i].stored);
        prefs.SetInt("key " + cases[i].stored, static_cast<int>(i));
    }
    const json report = Report();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].printed);
        EXPECT_EQ(report["keys"]["value" + std::to_string(i)], cases[i].printed);
        EXPECT_EQ(report["keys"]["key " + cases[i].printed], static_cast<int>(i));
    }
}

TEST_F(StateReportTest, ListsTheAddressesOpenedInOrderAndNotTheRefusedOnes) {
    EXPECT_EQ(Report()["opened"], json::array());
    engine.urlOpener().Open("https://qarvel.example/watch?v=a");
    engine.urlOpener().Open("javascript:alert(1)");
    engine.urlOpener().Open("mailto:?subject=&body=Mini%20Golf");
    EXPECT_EQ(Report()["opened"],
              (json{"https://qarvel.example/watch?v=a", "mailto:?subject=&body=Mini%20Golf"}));
    // A window hands its addresses to the system and lists none.
    engine.SetUrlOpener(std::make_unique<qe::SystemUrlOpener>());
    EXPECT_FALSE(Report().contains("opened"));
}

}  // namespace
}  // namespace qarvel::app
