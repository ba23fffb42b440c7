// A store that can be read but not written: the player's progress is shown for the run, the change
// that cannot be kept is said once, and the file stays byte for byte as it was.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Storage/PlayerPrefs.h"
#include "Tests/Storage/StoreTestFiles.h"

namespace {

namespace fs = std::filesystem;
using qe::PlayerPrefs;
using storetest::ReadBytes;
using storetest::TempFolder;

const std::string kProgress = "3321" + std::string(196, '-');

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a run on the store saw, as lines: the log, then the values and whether anything was saved.
std::string OneRun(const std::string& path) {
    testing::internal::CaptureStderr();
    PlayerPrefs prefs(path);
    std::string seen = testing::internal::GetCapturedStderr();
    seen += "persistent=" + std::to_string(prefs.IsPersistent()) + "\n";
    seen += "progress=" + prefs.GetString("LvlsPrefs") + "\n";
    seen += "counter=" + std::to_string(prefs.GetInt("StarsEndlessCounter")) + "\n";
    prefs.SetString("LvlsPrefs", "3333" + std::string(196, '-'));
    testing::internal::CaptureStderr();
    seen += "saved=" + std::to_string(prefs.Save()) + "\n";
    seen += testing::internal::GetCapturedStderr();  // a second message would show here
    return seen;
}

// The same run in a child process without the rights of root, who may write anywhere; the child's
// report comes back through a pipe.
std::string OneRunWithoutPrivileges(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const std::string seen = OneRun(path);
        const bool written = write(fds[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
        _exit(written ? 0 : 4);
    }
    close(fds[1]);
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        seen += "child failed, status " + std::to_string(status);
    return seen;
}

struct Fault {
    const char* name;
    void (*make)(const std::string& folder, const std::string& path);
    void (*undo)(const std::string& folder, const std::string& path);
    bool unprivileged;  // root would write anyway
};

TEST(PlayerPrefsReadOnlyTest, AReadableStoreShowsItsValuesWhenItCannotBeWritten) {
    const Fault faults[] = {
        {"the log's name is taken by a folder",
         [](const std::string&, const std::string& path) { fs::create_directory(path + "-wal"); },
         [](const std::string&, const std::string& path) { fs::remove(path + "-wal"); }, false},
        {"the folder may not be written",
         [](const std::string& folder, const std::string&) { chmod(folder.c_str(), 0555); },
         [](const std::string& folder, const std::string&) { chmod(folder.c_str(), 0755); }, true},
        {"the file may not be written",
         [](const std::string&, const std::string& path) { chmod(path.c_str(), 0444); },
         [](const std::string&, const std::string& path) { chmod(path.c_str(), 0644); }, true},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempFolder top;
        chmod(top.path.c_str(), 0755);  // the unprivileged child must reach the store's folder
        const std::string folder = top.File("store");
        fs::create_directory(folder);
        chmod(folder.c_str(), 0755);
        const std::string path = folder + "/prefs.db";
        {
            PlayerPrefs prefs(path);
            prefs.SetString("LvlsPrefs", kProgress);
            prefs.SetInt("StarsEndlessCounter", 7);
        }
        const std::string before = ReadBytes(path);
        const std::vector<std::string> files = Listing(folder);

        fault.make(folder, path);
        const std::string seen = fault.unprivileged ? OneRunWithoutPrivileges(path) : OneRun(path);
        fault.undo(folder, path);

        const std::string expected = "persistent=0\nprogress=" + kProgress + "\ncounter=7\nsaved=0\n";
        const size_t logSize = seen.size() - std::min(seen.size(), expected.size());
        EXPECT_EQ(seen.substr(logSize), expected) << seen;
        const std::string log = seen.substr(0, logSize);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("can be read but not saved"), std::string::npos) << log;
        EXPECT_TRUE(ReadBytes(path) == before);
        EXPECT_EQ(Listing(folder), files);

        // Once writable again, the stored progress is there and the unsaved change is not.
        PlayerPrefs again(path);
        EXPECT_TRUE(again.IsPersistent());
        EXPECT_EQ(again.GetString("LvlsPrefs"), kProgress);
    }
}

}  // namespace
