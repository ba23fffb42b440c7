// A phone's system kills a game in the background without warning. A course's result must be on the
// disk by the time the hole is reported: the game is killed right then, before it runs another
// frame, and a restart must find the stars, the next course open, the endless count and the end of
// the training run.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Driver/CoursePlay/CoursePlay.h"
#include "Driver/GameDriver.h"
#include "Tests/Outcome/OutcomeGame.h"

namespace qarvel {
namespace {

using outcometest::OutcomeGame;
using outcometest::Prog;

// Reports the game's data folder once the hole is in, then waits to be killed: no frame runs after.
using Report = std::function<void(const std::filesystem::path& dataDir)>;

struct KillCase {
    const char* name;
    std::function<void(const Report&)> playUntilHoled;
    std::function<void(const qe::PlayerPrefs& stored)> check;
};

// Child side: plays, and on the hole writes the data folder to the pipe and blocks.
[[noreturn]] void PlayInChild(const KillCase& c, int reportFd) {
    c.playUntilHoled([&](const std::filesystem::path& dataDir) {
        const std::string line = dataDir.string() + "\n";
        if (write(reportFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
        for (;;)
            pause();
    });
    _exit(3);  // never holed
}

// Reports from inside the frame in which the ball comes to rest in the cup, once the game's update
// has run and before anything at the end of the frame.
class HoleWatch final : public qe::FrameHook {
public:
    HoleWatch(CoursePlay& course, const Report& reportHole) : play(course), report(reportHole) {
        play.Game().engine.AddHook(this);
    }
    ~HoleWatch() override { play.Game().engine.RemoveHook(this); }
    void AfterUpdate() override {
        if (play.Holed()) report(play.Game().dataDir);
    }

private:
    CoursePlay& play;
    const Report& report;
};

std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    pollfd waitFor{fd, POLLIN, 0};
    while (poll(&waitFor, 1, 60000) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

TEST(OutcomeKillTest, AResultReportedBeforeAKillIsStored) {
    const KillCase cases[] = {
        {"a pack course holed with a real shot",
         [](const Report& report) {
             CoursePlay play(0);
             // The kill comes in the very frame of the hole, before the frame's own work is done.
             HoleWatch watch(play, report);
             play.Play(Shot{70, 0});
         },
         [](const qe::PlayerPrefs& stored) {
             const std::string progress = stored.GetString(PrefsKeys::LvlsPrefs);
             ASSERT_EQ(progress.size(), 200u);
             EXPECT_EQ(progress.substr(0, 3), "30-");  // three stars, the next course open
         }},
        {"an endless course",
         [](const Report& report) {
             OutcomeGame g;
             g.Boot();
             g.StartEndless(40);
             g.Prefs().Save();
             g.Hole(2);
             report(g.game.dataDir);
         },
         [](const qe::PlayerPrefs& stored) { EXPECT_EQ(stored.GetInt(PrefsKeys::StarsEndlessCounter), 41); }},
        {"the last course of the training run",
         [](const Report& report) {
             OutcomeGame g;
             g.Boot();
             g.StartCourse(3, Prog("3210"), true);
             g.Prefs().Save();
             g.Hole(1);
             report(g.game.dataDir);
         },
         [](const qe::PlayerPrefs& stored) {
             EXPECT_EQ(stored.GetString(PrefsKeys::LvlsPrefs), Prog("32130"));
             EXPECT_EQ(stored.GetString(PrefsKeys::LevelsTraining), "false");
         }},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayInChild(c, fds[1]);
        }
        close(fds[1]);
        const std::filesystem::path dataDir = ReadLine(fds[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_FALSE(dataDir.empty()) << "the child ended without a hole, status " << status;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        {
            testing::internal::CaptureStderr();
            const qe::PlayerPrefs stored((dataDir / "prefs.db").string());
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(log, "");
            c.check(stored);
        }
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
}

}  // namespace
}  // namespace qarvel
