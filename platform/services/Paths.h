#pragma once
// Where the game keeps its files: the persistent data folder (saves, preferences, logs) and the
// packaged resources folder (databases).

#include <string>

namespace platform::Paths {

// $XDG_DATA_HOME/thornvale, else ~/.local/share/thornvale.
std::string DefaultDataFolder();
// The folder of the running executable.
std::string ExecutableFolder();
// Joins with '/' and turns every backslash into a slash.
std::string Join(const std::string& a, const std::string& b);

}  // namespace platform::Paths
