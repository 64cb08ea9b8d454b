/*
 * Finds the running program's folder through Linux's /proc, or else uses the working directory,
 * and joins path pieces with single forward slashes.
 */
#include "platform/services/Paths.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace platform::Paths {

std::string ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

std::string Join(const std::string& a, const std::string& b) {
    // An empty side adds no separator. "data\" and "/x" become "data///x", then "data/x".
    std::string out = a.empty() ? b : (b.empty() ? a : a + "/" + b);
    std::replace(out.begin(), out.end(), '\\', '/');
    // Collapse doubled separators from joining "x/" and "/y".
    std::string clean;
    for (char c : out)
        if (!(c == '/' && !clean.empty() && clean.back() == '/')) clean += c;
    return clean;
}

}  // namespace platform::Paths
