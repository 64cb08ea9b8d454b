#pragma once
// Where the game finds its files: the packaged resources folder (databases) and path joining. The
// persistent data folder is the world's own (platform/core/DataFolder.h).

#include <string>

namespace platform::Paths {

// The folder of the running executable.
std::string ExecutableFolder();
// Joins with '/' and turns every backslash into a slash.
std::string Join(const std::string& a, const std::string& b);

}  // namespace platform::Paths
