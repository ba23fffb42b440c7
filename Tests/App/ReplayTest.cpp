// The replay reader: every field checked where it stands, files refused before they are read when
// they cannot be a replay.
#include "App/Replay.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qarvel::app {
namespace {

namespace fs = std::filesystem;

// The input puts frame 75 first and frame 60 after it, so passing needs a sort by frame and not
// just a read from top to bottom. Comment, empty and blank-only lines yield no event, which leaves
// six from nine lines. CRLF, a tab as separator, spaces around a line and a missing final line end
// are tolerated.
TEST(ReplayTest, GoodLinesBecomeEventsInFrameOrder) {
    std::string error;
    const auto events = ParseReplay(
        "# pull back and shoot\n"
        "\n"
        "   \t\n"
        "75 up 600.5 480\r\n"
        "60\tdown 800 360\n"
        "  61 back   \n"
        "62 focus-lost\n"
        "63 focus-gained\n"
        "65 move -3 1e2",
        error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].frame, 60);
    EXPECT_EQ(events[0].action, ReplayEvent::Action::Down);
    // The sorted frames are 60, 61, 62, 63, 65, 75, so index 4 is the move and index 5 is the line
    // that came first in the text.
    EXPECT_EQ(events[4].action, ReplayEvent::Action::Move);
    EXPECT_FLOAT_EQ(events[4].x, -3);
    EXPECT_FLOAT_EQ(events[4].y, 100);
    EXPECT_EQ(events[5].frame, 75);
    EXPECT_FLOAT_EQ(events[5].x, 600.5f);
}

TEST(ReplayTest, ABadLineNamesItsLineColumnAndField) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Columns count from 1. A missing field is reported where it would start after one more space:
    // "12 down" is 7 characters long, so X is missed at column 9. 1e99 is well formed but beyond
    // the range of a float, and is refused like nan and inf.
    const Case cases[] = {
        {"1.5 down 1 2", "line 2, column 1: FRAME must be a whole number from 0 up, not \"1.5\""},
        {"-1 down 1 2", "line 2, column 1: FRAME must be a whole number from 0 up, not \"-1\""},
        {"99999999999999999999 up 1 2", "line 2, column 1: FRAME"},
        {"down 1 2", "line 2, column 1: FRAME must be a whole number from 0 up, not \"down\""},
        {"12", "line 2, column 4: ACTION is missing after the frame"},
        {"12 jump 1 2", "line 2, column 4: unknown ACTION \"jump\""},
        {"12 DOWN 1 2", "line 2, column 4: unknown ACTION \"DOWN\""},
        {"12 down", "line 2, column 9: down needs X"},
        {"12 down 5", "line 2, column 11: down needs Y"},
        {"12 down x 5", "line 2, column 9: X must be a number of pixels, not \"x\""},
        {"12 move 5 7px", "line 2, column 11: Y must be a number of pixels, not \"7px\""},
        {"12 move nan 7", "line 2, column 9: X must be a number of pixels, not \"nan\""},
        {"12 move 5 inf", "line 2, column 11: Y must be a number of pixels, not \"inf\""},
        {"12 up 5 1e99", "line 2, column 9: Y must be a number of pixels, not \"1e99\""},
        {"12 down 1 2 3", "line 2, column 13: unexpected \"3\" after Y"},
        {"12 up 1 2 # late comment", "line 2, column 11: unexpected \"#\" after Y"},
        {"12 back 400 300", "line 2, column 9: unexpected \"400\" after back"},
        {"12 focus-lost now", "line 2, column 15: unexpected \"now\" after focus-lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto events = ParseReplay(std::string("0 down 1 1\n") + c.line + "\n3 up 1 1\n", error);
        EXPECT_TRUE(events.empty());
        // rfind from position 0 is a prefix test, so an expected text may stop early, as the one
        // for the 20-digit frame does.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

class ReplayFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs this writable string, which
        // afterwards holds the real path.
        std::string pattern = (fs::path(testing::TempDir()) / "qarvel-replay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing out of TearDown.
        fs::remove_all(folder, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (folder / name).string();
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a test hands the path to the loader.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path folder;
};

TEST_F(ReplayFileTest, ARegularFileIsReadWhole) {
    std::string error;
    // Lines longer than a read chunk, and a last line without its line end.
    const std::string longComment = "#" + std::string(200000, 'c') + "\n";
    const auto events = LoadReplayFile(
        Write("ok.txt", longComment + "60 down 800 360\n" + longComment + "75 up 600 480"), error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].frame, 75);
    EXPECT_FLOAT_EQ(events[1].y, 480);
}

TEST_F(ReplayFileTest, WhatCannotBeAReplayIsRefusedBeforeItIsRead) {
    const std::string fifo = (folder / "pipe").string();
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A sparse file: the size alone must refuse it, nothing of it is read.
    const std::string huge = Write("huge.txt", "");
    // One byte over is refused for its size, while exactly kMaxReplayBytes is still read and
    // parsed: the limit is inclusive.
    fs::resize_file(huge, kMaxReplayBytes + 1);
    const std::string atTheLimit = Write("limit.txt", "");
    fs::resize_file(atTheLimit, kMaxReplayBytes);  // all NUL bytes: one bad line, not a size fault

    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {folder.string(), "is a folder, not a file"},
        {"/dev/zero", "is not a regular file"},
        {fifo, "is not a regular file"},
        {huge, "is larger than 16 MiB, the limit for a replay"},
        {(folder / "missing.txt").string(), "cannot be opened: No such file or directory"},
        {Write("bad.txt", "# fine\n10 down 1 2 3\n"), "has an error at line 2, column 13: unexpected \"3\""},
        {atTheLimit, "has an error at line 1, column 1: FRAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_TRUE(LoadReplayFile(c.path, error).empty());
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // The file at the limit is one unbroken field of kMaxReplayBytes bytes, which would fill
        // the message if it were quoted whole.
        EXPECT_LT(error.size(), 200u);  // a field is quoted short, whatever its length
    }
}

}  // namespace
}  // namespace qarvel::app
