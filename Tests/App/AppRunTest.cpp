// The game's executable as a script runs it: every refusal is a clear message and a non-zero exit,
// and nothing is left half done.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Platform/FolderLock.h"

// Declared here because not every system's headers do so; it hands the test's own environment to
// the game.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // the exit status, or -1 when the game did not exit by itself
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so callers that need content check for
// it.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AppRunTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "qarvel-run-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the pattern has to be a writable
        // string and the folder is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Only the path is set; the folder is not created here.
        dataDir = folder / "data";
    }
    void TearDown() override {
        std::error_code ec;
        // The error code overload keeps a failed clean-up from throwing out of the test.
        fs::remove_all(folder, ec);
    }

    // Runs the game headless on its own data folder, with the output kept in files.
    Outcome Run(std::vector<std::string> args) {
        // The binary's path becomes argv[0] and the fixed options come before the test's own. Runs
        // within one test share the data folder, so what one run stores is there for the next.
        args.insert(args.begin(), {QARVEL_BINARY, "--headless", "--data-dir", dataDir.string()});
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        const std::string outPath = (folder / "stdout").string(), errPath = (folder / "stderr").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Output goes to files, not pipes, so the game cannot block on a full pipe while the test
        // waits for it. Each run truncates them, so the text belongs to the latest run alone.
        posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = -1;
        const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        Outcome outcome;
        // posix_spawn returns the error number itself, so anything but 0 means that no child was
        // started and there is nothing to wait for.
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return outcome;
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The exit status has meaning only after a normal exit. A game ended by a signal gives -1,
        // which matches none of the statuses the tests expect.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadAll(outPath);
        outcome.err = ReadAll(errPath);
        return outcome;
    }

    fs::path folder;
    fs::path dataDir;
};

TEST_F(AppRunTest, TheStateReportShowsTheMenusLabels) {
    const Outcome run = Run({"--scene", "LevelManager", "--frames", "2", "--print-state"});
    // The quotes are part of the search, so "0" matches a whole label and not a digit inside
    // another value.
    ASSERT_EQ(run.status, 0) << run.err;
    // The page, the packs' ranges and a new player's totals, and the age question of the first visit.
    for (const char* label : {"\"1/12\"", "\"1\u2013100\"", "\"101\u2013200\"", "\"0\"", "\"15\""}) {
        EXPECT_NE(run.out.find(label), std::string::npos) << label << " in " << run.out;
    }
    EXPECT_NE(run.out.find("\"scene\": \"LevelManager\""), std::string::npos) << run.out;
}

TEST_F(AppRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // On Linux this device can be opened but refuses every write as if the disk were full, so the
    // failure appears while writing, not on opening.
    const Outcome full = Run({"--frames", "2", "--screenshot", "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("could not write the screenshot /dev/full"), std::string::npos) << full.err;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));  // written into, never replaced

    const Outcome folderNamed = Run({"--frames", "2", "--screenshot", folder.string()});
    EXPECT_EQ(folderNamed.status, 1);

    const fs::path png = folder / "shot.png";
    const Outcome written = Run({"--frames", "2", "--screenshot", png.string()});
    EXPECT_EQ(written.status, 0) << written.err;
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
}

// These refusals exit with 2, unlike the 1 of a run that fails later, and no store may have been
// created by then. /dev/zero never ends, so reading it to the end would hang the run.
TEST_F(AppRunTest, WhatCannotBeAReplayStopsTheRunBeforeItStarts) {
    const std::string empty = (folder / "empty.txt").string();
    std::ofstream(empty).close();
    struct Case {
        std::string replay;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/zero", "is not a regular file"},
        {folder.string(), "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        const Outcome run = Run({"--frames", "2", "--replay", c.replay});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dataDir / "prefs.db"));
    }
    // An empty regular file is accepted as a replay. It runs last, after the checks that no store
    // exists in the shared data folder.
    EXPECT_EQ(Run({"--frames", "2", "--replay", empty}).status, 0);
}

TEST_F(AppRunTest, ASecondGameOnTheSameDataFolderStopsWithoutTouchingTheStore) {
    ASSERT_EQ(Run({"--frames", "2"}).status, 0);  // a store with a first start in it
    const std::string store = ReadAll(dataDir / "prefs.db");
    ASSERT_FALSE(store.empty());
    {
        // The test itself plays the first game by holding the lock. The lock goes at the end of
        // this block, before the last run.
        const qe::FolderLock firstGame(dataDir);
        ASSERT_EQ(firstGame.GetState(), qe::FolderLock::State::Held);
        const Outcome second = Run({"--frames", "2", "--print-state"});
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.err.find("already running with the data folder " + dataDir.string()),
                  std::string::npos)
            << second.err;
        EXPECT_EQ(second.out, "");
        // Compared inside EXPECT_TRUE so that a failure does not print the binary store.
        EXPECT_TRUE(ReadAll(dataDir / "prefs.db") == store);
        // SQLite keeps its write-ahead log under this name, so the file would hint that the second
        // game had opened the store.
        EXPECT_FALSE(fs::exists(dataDir / "prefs.db-wal"));
    }
    EXPECT_EQ(Run({"--frames", "2"}).status, 0);  // free again once the first has gone
}

TEST_F(AppRunTest, FramesAndScreenBeyondTheLimitsAreRefused) {
    // The first entry names its type because the list's element type is deduced from it; the
    // second is converted to match. This checks that the parser's refusal reaches the error output
    // and ends the run with status 2.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frames", "1000001"}, {"--screen", "16384x16384"}}) {
        SCOPED_TRACE(args[0]);
        const Outcome run = Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(args[0] + " takes"), std::string::npos) << run.err;
    }
}

}  // namespace
