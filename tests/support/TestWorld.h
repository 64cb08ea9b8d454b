#pragma once
// Test helpers: a fresh World per test in its own temporary data folder, and temporary folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace thornvale::test {

// A folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Fixture with a fresh world whose data folder is a temporary folder.
class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;
    // Replaces the world by a new one on the same data folder (a simulated restart).
    void Restart();

    TempDir dataDir_;
    std::unique_ptr<platform::World> world_;
    platform::World& GetWorld() { return *world_; }
    platform::WorldOptions Options() const;
};

}  // namespace thornvale::test
