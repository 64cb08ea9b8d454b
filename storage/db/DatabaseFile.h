#pragma once
// File operations on an SQLite database file together with its companions (rollback journal,
// write-ahead log and shared-memory index), which belong to that file and must never be left to a new
// file of the same name.

#include <cstdint>
#include <string>
#include <vector>

namespace Kovalt::DatabaseFile {

// The companion suffixes SQLite adds to a database file's name.
const std::vector<std::string>& CompanionSuffixes();

// Installs `bytes` (a database keyed with `templatePassword`) as the file at `path`, re-keyed to
// `password`. The copy is written and re-keyed beside the target under a name of its own and only then
// renamed over it, so a failure or a crash never leaves a half-written or half-keyed file at `path`.
// Creates the folder. Fails on empty bytes, and with "Could not change password database file: {0}
// ({1})" when the re-key fails.
void Install(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& templatePassword,
             const std::string& password);

// Removes the file and its companions; false when the file did not exist. Failures throw.
bool Remove(const std::string& path);

// Renames the file and its companions to `path + suffix` (adding "-2", "-3", ... when that name is
// taken) and gives the new path of the file. Failures throw.
std::string MoveAside(const std::string& path, const std::string& suffix);
// The same for one file alone (a companion that must not meet its database).
std::string MoveFileAside(const std::string& path, const std::string& suffix);

}  // namespace Kovalt::DatabaseFile
