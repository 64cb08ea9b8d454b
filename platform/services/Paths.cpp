#include "platform/services/Paths.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace platform::Paths {

std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Join(xdg, "thornvale");
    if (const char* home = std::getenv("HOME"); home && *home) return Join(home, ".local/share/thornvale");
    return Join(std::filesystem::temp_directory_path().string(), "thornvale");
}

std::string ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

std::string Join(const std::string& a, const std::string& b) {
    std::string out = a.empty() ? b : (b.empty() ? a : a + "/" + b);
    std::replace(out.begin(), out.end(), '\\', '/');
    // Collapse doubled separators from joining "x/" and "/y".
    std::string clean;
    for (char c : out)
        if (!(c == '/' && !clean.empty() && clean.back() == '/')) clean += c;
    return clean;
}

}  // namespace platform::Paths
