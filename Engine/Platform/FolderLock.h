#pragma once
// One game per data folder: two copies writing one store would each overwrite the other's results.
// The lock is an advisory lock on a small file in the folder, held while this object lives and
// released by the system when the process ends in any way, so a crash never leaves it stuck.
#include <filesystem>
#include <string>

namespace qe {

class FolderLock {
public:
    enum class State {
        Held,           // this process holds the folder
        HeldElsewhere,  // another process holds it
        Unavailable,    // no lock file can be made or opened there (a folder nobody may write)
    };

    static constexpr const char* kFileName = "game.lock";

    // Takes the lock at once or not at all; never waits.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return state; }
    // Why the lock is Unavailable.
    const std::string& Problem() const { return problem; }

private:
    int fd = -1;
    State state = State::Unavailable;
    std::string problem;
};

}  // namespace qe
