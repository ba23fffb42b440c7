/*
 * Forks worker processes that share one atomic counter, so each job index is claimed by exactly
 * one worker. Every worker sends its result lines through a pipe of its own, and the parent polls
 * those pipes, cuts the bytes back into lines and hands them to the callback. Once the pipes are
 * drained, the parent reaps the children and turns their exit codes into the return value.
 */
#include "Tools/CourseSolver/Workers.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <thread>
#include <vector>

namespace qarvel {

int DefaultJobs() {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool RunInWorkers(int count, int jobs, const std::function<std::string(int)>& work,
                  const std::function<void(const std::string&)>& done) {
    if (count <= 0) return true;
    void* shared =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("mmap");
        return false;
    }
    // Built in the shared mapping before the first fork; in ordinary memory each child would count
    // on a private copy and repeat every job.
    auto* next = new (shared) std::atomic<int>(0);
    jobs = std::clamp(jobs, 1, count);
    std::vector<int> pipes;
    std::vector<pid_t> children;
    bool ok = true;
    for (int j = 0; j < jobs; ++j) {
        int fd[2];
        if (pipe(fd) != 0) {
            std::perror("pipe");
            ok = false;
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            close(fd[0]);
            close(fd[1]);
            ok = false;
            break;
        }
        if (pid == 0) {
            close(fd[0]);
            for (int i; (i = next->fetch_add(1)) < count;) {
                const std::string line = work(i) + '\n';
                if (write(fd[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
            }
            close(fd[1]);
            // _exit skips the exit handlers and stdio buffers inherited from the parent.
            _exit(0);
        }
        // The parent must drop its write end, or read would never report end of file.
        close(fd[1]);
        pipes.push_back(fd[0]);
        children.push_back(pid);
    }

    std::vector<std::string> partial(pipes.size());
    size_t open = pipes.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        for (int fd : pipes)
            fds.push_back({fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (size_t k = 0; k < fds.size(); ++k) {
            if (pipes[k] < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t got = read(pipes[k], buf, sizeof buf);
            if (got <= 0) {
                close(pipes[k]);
                // poll ignores negative descriptors, so the indexes of pipes, fds and partial stay
                // aligned.
                pipes[k] = -1;
                --open;
                continue;
            }
            partial[k].append(buf, static_cast<size_t>(got));
            for (size_t nl; (nl = partial[k].find('\n')) != std::string::npos;) {
                done(partial[k].substr(0, nl));
                partial[k].erase(0, nl + 1);
            }
        }
    }
    int failed = 0;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    if (failed) std::fprintf(stderr, "%d worker(s) failed\n", failed);
    munmap(shared, sizeof(std::atomic<int>));
    return ok && failed == 0;
}

}  // namespace qarvel
