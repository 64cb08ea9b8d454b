// The data folder of a world: chosen from the command line or the environment, created and locked on
// first use, refused to a second world (in this process or another) and where nothing can be stored.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/World.h"
#include "platform/services/Preferences.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the scope, restoring the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

WorldOptions On(const std::string& folder) {
    WorldOptions o;
    o.dataFolder = folder;
    return o;
}

TEST(DataFolderChoice, TheGivenFolderElseXdgElseHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(DataFolder::Choose("/given"), "/given");
        EXPECT_EQ(DataFolder::Choose(""), "/xdg/data/thornvale");
    }
    ScopedEnv noXdg("XDG_DATA_HOME", "");
    EXPECT_EQ(DataFolder::Choose(""), "/home/player/.local/share/thornvale");
}

TEST(DataFolderLock, ASecondWorldOnTheFolderIsRefusedUntilTheFirstGoes) {
    TempDir dir;
    const std::string folder = (dir.Path() / "data").string();
    auto first = std::make_unique<World>(On(folder));
    // Nothing happens before the folder is first used.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(first->DataFolder(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    first->Service<Preferences>().SetString("kept", "yes");
    ASSERT_TRUE(first->Service<Preferences>().Save());

    // In this process.
    {
        World second(On(folder));
        try {
            second.DataFolder();
            FAIL() << "a second world got the folder";
        } catch (const DataFolderError& e) {
            EXPECT_NE(std::string(e.what()).find("is in use by another world of this process"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_THROW(second.Service<Preferences>(), DataFolderError);
    }
    // In another process: a double launch.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        try {
            World other(On(folder));
            other.DataFolder();
            code = 1;
        } catch (const DataFolderError& e) {
            code = std::string(e.what()).find("in use by another running game, process " +
                                              std::to_string(::getppid())) != std::string::npos
                       ? 2
                       : 3;
        } catch (...) {
            code = 4;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << "1: not refused, 3: another message, 4: another failure";

    // The first world's files are as it left them; once it is gone the folder is free.
    EXPECT_EQ(first->Service<Preferences>().GetString("kept"), "yes");
    first.reset();
    World next(On(folder));
    EXPECT_EQ(next.DataFolder(), folder);
    EXPECT_EQ(next.Service<Preferences>().GetString("kept"), "yes");
}

TEST(DataFolderLock, AFolderWhereNothingCanBeStoredIsRefusedWithItsReason) {
    TempDir dir;
    const std::string readOnly = (dir.Path() / "read-only").string();
    fs::create_directories(readOnly);
    ::chmod(readOnly.c_str(), 0500);
    const std::string underAFile = (dir.Path() / "file").string() + "/data";
    std::ofstream(dir.Path() / "file") << "x";
    struct Case {
        std::string folder;
        std::string reason;
    };
    const Case cases[] = {
        {readOnly, "Nothing can be stored in the data folder " + readOnly},
        // A file system that takes no new files, whoever runs the test.
        {"/proc", "Nothing can be stored in the data folder /proc"},
        {underAFile, "The data folder " + underAFile + " cannot be created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        if (c.folder == readOnly && ::access(readOnly.c_str(), W_OK) == 0) {
            std::cout << "(the read-only folder is writable for this user; that case is left out)\n";
            continue;
        }
        World world(On(c.folder));
        try {
            world.DataFolder();
            FAIL() << "the folder was taken";
        } catch (const DataFolderError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.reason, 0), 0u) << e.what();
        }
    }
    ::chmod(readOnly.c_str(), 0700);
}

}  // namespace
