/*
 * Replaces a file in one step, so a reader finds either the old contents or the new. Write fills a
 * temporary file in the same folder, flushes it and renames it over the target. A failure up to
 * the rename removes the temporary file.
 */
#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace platform::AtomicFile {

std::string UniqueSibling(const std::string& path, const std::string& tag) {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    return path + "." + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(device());
}

bool Write(const std::string& path, std::string_view contents, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string tmp = UniqueSibling(path, "tmp");
    // O_EXCL refuses a name that already exists. The 0600 mode lets only the owner read or write,
    // and the rename carries it over to the final file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create " + tmp);
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // A write may take only part of the data: if 4 of 10 bytes go out, p moves on 4 and 6 are
        // left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write " + tmp);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the final name on data that never reached
    // the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot flush " + tmp);
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp);
    }
    // Syncing the folder makes the rename itself last through a crash.
    if (!parent.empty()) {
        int dfd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

}  // namespace platform::AtomicFile
