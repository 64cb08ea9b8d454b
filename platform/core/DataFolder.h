#pragma once
// The persistent data folder of a world (saves, preferences, logs): where it is, and the lock that
// keeps it to one world at a time. A world opens its folder on first use: the folder is created and
// locked until the world goes, so a second world on the same folder, in this process or another (a
// double launch), is refused before it can touch a file.

#include <stdexcept>
#include <string>

namespace platform {

// A data folder that cannot be used: it cannot be created or written, or another world holds it.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolder {
public:
    // The lock file inside the folder; it holds the process id of the world that has the folder.
    static constexpr const char* kLockFileName = ".thornvale-lock";

    // The folder to use: `given` (--data-dir) when it is not empty, else $XDG_DATA_HOME/thornvale,
    // else ~/.local/share/thornvale.
    static std::string Choose(const std::string& given);

    explicit DataFolder(std::string path) : path_(std::move(path)) {}
    ~DataFolder() { Close(); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return lockFd_ >= 0; }
    // Creates the folder and takes its lock; nothing when already open. Fails with DataFolderError
    // (naming the folder and the reason) and holds nothing then.
    void Open();
    // Gives the lock back; nothing when not open.
    void Close();

private:
    std::string path_;
    int lockFd_ = -1;
};

}  // namespace platform
