#include "Tools/CourseSolver/ProcessCopy.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qarvel {

std::optional<std::string> RunInCopy(const std::function<std::string()>& job) {
    int fd[2];
    if (pipe(fd) != 0) {
        std::perror("pipe");
        return std::nullopt;
    }
    // Whatever the parent has buffered must not be written a second time by the copy.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        close(fd[0]);
        close(fd[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fd[0]);
        const std::string line = job() + '\n';
        size_t sent = 0;
        while (sent < line.size()) {
            const ssize_t n = write(fd[1], line.data() + sent, line.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(3);
            sent += static_cast<size_t>(n);
        }
        // No destructors: the copy shares the parent's open files (the game's store among them).
        _exit(0);
    }
    close(fd[1]);
    std::string got;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    close(fd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got.empty() || got.back() != '\n')
        return std::nullopt;
    got.pop_back();
    return got;
}

}  // namespace qarvel
