// A writer killed with SIGKILL at random moments must never lose a save it completed, nor leave
// a half-written save or a damaged file behind.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Storage/PlayerPrefs.h"
#include "Tests/Storage/StoreTestFiles.h"

namespace {

using qe::PlayerPrefs;

const std::string kPadding(200, 'p');

std::string CounterText(int counter) {
    return std::to_string(counter) + kPadding;
}

// Child side: continue from the stored counter, save each step, report it once Save() returned.
[[noreturn]] void WriteCountersForever(const std::string& path, int reportFd) {
    {
        PlayerPrefs prefs(path);
        const int first = prefs.GetInt("counter") + 1;
        for (int i = first; i < first + 1000000; ++i) {
            // Three keys per save: a torn transaction would leave them disagreeing.
            prefs.SetInt("counter", i);
            prefs.SetString("counterText", CounterText(i));
            prefs.SetFloat("counterFloat", static_cast<float>(i));
            if (!prefs.Save()) {
                _exit(3);
            }
            if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                _exit(4);
            }
        }
    }
    _exit(0);
}

// Reads one reported counter; nullopt at end of stream or when nothing arrives in time.
std::optional<int> ReadReport(int fd) {
    pollfd waitFor{fd, POLLIN, 0};
    if (poll(&waitFor, 1, 20000) <= 0) {
        return std::nullopt;
    }
    int value = 0;
    size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
        if (n <= 0) {
            return std::nullopt;
        }
        got += static_cast<size_t>(n);
    }
    return value;
}

TEST(PlayerPrefsKillTest, EverySaveReportedBeforeSigkillIsKept) {
    storetest::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 40);
    int lastReported = 0;

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteCountersForever(path, fds[1]);
        }
        close(fds[1]);

        // Kill at a seeded point in the sequence; where inside a save it lands is up to the
        // scheduler, which is the point.
        const int wanted = reportsBeforeKill(random);
        int received = 0;
        while (received < wanted) {
            const std::optional<int> report = ReadReport(fds[0]);
            if (!report) {
                break;
            }
            lastReported = *report;
            ++received;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports already in the pipe count too: their saves had returned.
        while (const std::optional<int> report = ReadReport(fds[0])) {
            lastReported = *report;
        }
        close(fds[0]);
        ASSERT_EQ(received, wanted) << "the writer stopped early, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        ASSERT_EQ(storetest::IntegrityCheck(path), "ok");
        testing::internal::CaptureStderr();
        PlayerPrefs prefs(path);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(log.empty()) << log;
        const int stored = prefs.GetInt("counter");
        // The save in flight at the kill may have landed without being reported.
        ASSERT_GE(stored, lastReported);
        ASSERT_LE(stored, lastReported + 1);
        ASSERT_EQ(prefs.GetString("counterText"), CounterText(stored));
        ASSERT_EQ(prefs.GetFloat("counterFloat"), static_cast<float>(stored));
        lastReported = stored;
    }
    EXPECT_TRUE(storetest::AsideFiles(path).empty());
}

}  // namespace
