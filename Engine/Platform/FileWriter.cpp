/*
 * Writes a whole buffer to a temporary file and renames it over the target, so a failure before
 * the rename leaves the target as it was. WriteFileInFolder checks the name and creates the folder
 * before taking that route; WriteFileAt takes it for regular and new files but writes straight
 * into devices and pipes.
 */
#include "Engine/Platform/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "Engine/Core/Log.h"

namespace qe {

namespace {

bool Fail(const std::filesystem::path& file, const char* what, int error) {
    Log::Error("Platform", "cannot write " + file.string() + ": " + what + ": " + std::strerror(error));
    return false;
}

// write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the
// remaining 6. An empty buffer succeeds at once.
bool WriteFully(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the file is already in place, so trouble here does not turn the result into a
    // failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // A path ending in a slash has no file name and is refused here.
    if (file.empty() || !file.has_filename()) return Fail(file, "no file name", EINVAL);
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");

    // mkstemp makes a fresh file only we can open (O_EXCL), so no existing file or link is followed.
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // Fills in the XXXXXX inside `temp`, which the later unlink and rename rely on. The same
    // folder means the same file system, which rename requires.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Fail(file, "temporary file", errno);

    auto abandon = [&](const char* what) {
        // Saved first, since close and unlink can overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(file, what, error);
    };
    // mkstemp creates the file with mode 0600, and the rename would carry that over to the target.
    if (::fchmod(fd, 0644) != 0) return abandon("permissions");
    if (!WriteFully(fd, bytes.data(), bytes.size())) return abandon("write");
    // Flushed before the rename, or a power cut could leave the new name on incomplete data.
    if (::fsync(fd) != 0) return abandon("flush");
    if (::close(fd) != 0) {
        // Does not go through abandon, which would close the descriptor a second time.
        const int error = errno;
        ::unlink(temp.c_str());
        return Fail(file, "close", error);
    }
    // rename replaces the directory entry itself: a link at the target is replaced, never written through.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Fail(file, "replace", error);
    }
    SyncFolder(folder);
    return true;
}

bool WriteFileAt(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    struct stat info {};
    // stat follows links, so a link to a device counts as a device. When stat fails, WriteAllBytes
    // creates the file or reports the trouble.
    if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return WriteAllBytes(file, bytes);
    if (S_ISDIR(info.st_mode)) return Fail(file, "open", EISDIR);
    // Renaming over a device would replace it; write into it instead. Not blocking at the open, so a
    // pipe without a reader fails instead of hanging.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Fail(file, "open", errno);
    const int flags = ::fcntl(fd, F_GETFL);
    // Back to blocking: otherwise a full pipe would fail with EAGAIN, which WriteFully treats as
    // an error.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !WriteFully(fd, bytes.data(), bytes.size())) {
        const int error = errno;
        ::close(fd);
        return Fail(file, "write", error);
    }
    if (::close(fd) != 0) return Fail(file, "close", errno);
    return true;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char ch : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and be refused as a control
        // character.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

std::optional<std::filesystem::path> WriteFileInFolder(const std::filesystem::path& folder,
                                                       std::string_view name,
                                                       std::span<const std::uint8_t> bytes) {
    if (!IsPlainFileName(name)) {
        Log::Error("Platform", "refused to write a file whose name is not a plain file name");
        return std::nullopt;
    }
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("Platform", "cannot create the folder " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    std::filesystem::path file = folder / std::filesystem::path(std::string(name));
    if (!WriteAllBytes(file, bytes)) return std::nullopt;
    return file;
}

}  // namespace qe
