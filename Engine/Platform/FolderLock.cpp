#include "Engine/Platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qe {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::string path = (folder / kFileName).string();
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder we may not write can still hold the file from an earlier run; a read-only handle
    // locks as well.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        problem = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state = State::Held;
        return;
    }
    state = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    if (state == State::Unavailable) problem = "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    fd = -1;
}

FolderLock::~FolderLock() {
    if (fd >= 0) ::close(fd);  // closing releases the lock
}

}  // namespace qe
