/*
 * Gives a test its own folder and a world on it; a restart swaps the world and keeps the folder.
 */
#include "tests/support/TestWorld.h"

#include <unistd.h>
#include <atomic>
#include <random>

namespace thornvale::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() / "thornvale-tests";
    path_ =
        base / (std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

platform::WorldOptions WorldTest::Options() const {
    platform::WorldOptions o;
    o.dataFolder = dataDir_.Str();
#ifdef THORNVALE_BIN_DIR
    o.resourcesFolder = THORNVALE_BIN_DIR;
#endif
    o.seed = 12345;
    return o;
}

WorldTest::WorldTest() : world_(std::make_unique<platform::World>(Options())) {}

WorldTest::~WorldTest() {
    world_.reset();
}

void WorldTest::Restart() {
    // The old world goes first; assignment alone would build the new one while the old still used
    // the folder.
    world_.reset();
    world_ = std::make_unique<platform::World>(Options());
}

}  // namespace thornvale::test
