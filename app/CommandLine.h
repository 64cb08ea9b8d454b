#pragma once
// The thornvale executable's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace thornvale {

struct AppOptions {
    bool headless = false;
    bool developer = false;
    bool help = false;
    bool debugPhysics = false;
    std::string dataDir;
    std::string resourcesDir;
    std::optional<uint64_t> seed;
    int frames = -1;
    std::string screenshot;
    int screenshotFrame = -1;
    std::string language;  // a language code of the language database; empty: the stored or default one
    std::string scene;     // a developer's start scene instead of "Intro" (only with --developer)
};

// Parses the arguments (without the program name); on a mistake returns nothing and sets `error`.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The developer's options are listed only for a developer.
std::string Usage(bool developer = false);

}  // namespace thornvale
