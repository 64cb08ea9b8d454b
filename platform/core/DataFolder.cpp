#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Who holds the lock, from the process id the holder wrote into the lock file.
std::string Holder(int fd) {
    char buffer[32] = {};
    ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    long pid = n > 0 ? std::strtol(buffer, nullptr, 10) : 0;
    if (pid <= 0) return "another running game";
    if (pid == static_cast<long>(::getpid())) return "another world of this process";
    return "another running game, process " + std::to_string(pid);
}

// A file made and removed again: the folder takes new files (saves, preferences, temporary copies).
void CheckWritable(const std::string& folder) {
    std::string probe = InFolder(folder, ".thornvale-write-check-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        ::unlink(probe.c_str());
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        throw DataFolderError("Nothing can be stored in the data folder " + folder + ": " +
                              std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
}

}  // namespace

std::string DataFolder::Choose(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return InFolder(xdg, "thornvale");
    if (const char* home = std::getenv("HOME"); home && *home)
        return InFolder(home, ".local/share/thornvale");
    return InFolder(fs::temp_directory_path().string(), "thornvale");
}

void DataFolder::Open() {
    if (IsOpen()) return;
    if (path_.empty()) throw DataFolderError("The data folder has no name");
    std::error_code ec;
    fs::create_directories(path_, ec);
    if (ec) throw DataFolderError("The data folder " + path_ + " cannot be created: " + ec.message());
    if (!fs::is_directory(path_, ec)) throw DataFolderError("The data folder " + path_ + " is not a folder");
    CheckWritable(path_);
    std::string lock = InFolder(path_, kLockFileName);
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DataFolderError("Nothing can be stored in the data folder " + path_ + ": " +
                              std::strerror(errno));
    // An open file description of its own per world: a second world, even in this process, is refused.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK) {
            std::string holder = Holder(fd);
            ::close(fd);
            throw DataFolderError("The data folder " + path_ + " is in use by " + holder +
                                  "; one game at a time can use a data folder");
        }
        if (error != ENOLCK && error != EOPNOTSUPP && error != ENOSYS) {
            ::close(fd);
            throw DataFolderError("The data folder " + path_ + " cannot be locked: " + std::strerror(error));
        }
        // A file system without locks: the folder is used unguarded rather than not at all.
        Log::Warning("The data folder " + path_ + " cannot be locked (" + std::strerror(error) +
                     "); a second game on it would not be noticed");
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        int error = errno;
        ::close(fd);
        throw DataFolderError("Nothing can be stored in the data folder " + path_ + ": " +
                              std::strerror(error));
    }
    lockFd_ = fd;
}

void DataFolder::Close() {
    if (lockFd_ < 0) return;
    // Closing the file gives the lock back; the file stays for the next world.
    ::close(lockFd_);
    lockFd_ = -1;
}

}  // namespace platform
