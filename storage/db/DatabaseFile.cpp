/*
 * Installs, deletes and moves aside database files along with SQLite's companion files. An install
 * writes a staging file beside the target, re-keys it there and then renames it over the target,
 * so a failure before the rename leaves the old database file in place. Connections on the path
 * are not closed here; DBManager does that before it installs or removes.
 */
#include "storage/db/DatabaseFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "platform/services/AtomicFile.h"
#include "storage/db/SQLiteConnection.h"

namespace fs = std::filesystem;

namespace Kovalt::DatabaseFile {
namespace {

// A companion that does not exist is no error for fs::remove; a real failure throws.
void RemoveCompanions(const std::string& path) {
    for (auto& suffix : CompanionSuffixes()) fs::remove(path + suffix);
}

// Flushes the folder entry so that a finished rename survives a power loss. This is best effort:
// the rename is already done, so a failure is not reported.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

const std::vector<std::string>& CompanionSuffixes() {
    static const std::vector<std::string> suffixes{"-journal", "-wal", "-shm"};
    return suffixes;
}

void Install(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& templatePassword,
             const std::string& password) {
    if (bytes.empty()) throw std::runtime_error("The packaged copy of " + path + " is empty");
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // A name no other install uses, opened without create: if the copy vanished meanwhile the install
    // fails, instead of keying an empty file that would then replace the target.
    std::string staging = platform::AtomicFile::UniqueSibling(path, "setup");
    std::string error;
    if (!platform::AtomicFile::Write(
            staging, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error))
        throw std::runtime_error("Could not write database file: " + staging + " (" + error + ")");
    try {
        SQLiteConnection con;
        con.Open(staging, templatePassword, SQLiteConnection::OpenMode::ReadWrite);
        con.Rekey(password);
        // Closed before the rename, so the re-keyed file is complete and no connection holds it
        // under its staging name.
        con.Close();
    } catch (...) {
        std::error_code ec;
        // The error_code overload does not throw on a failed delete, so the original exception is
        // the one passed on.
        fs::remove(staging, ec);
        for (auto& suffix : CompanionSuffixes()) fs::remove(staging + suffix, ec);
        throw;
    }
    // A journal or log left by an older file of this name would otherwise be applied to the new one.
    RemoveCompanions(path);
    fs::rename(staging, target);
    SyncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
}

bool Remove(const std::string& path) {
    bool existed = fs::exists(path);
    if (existed) fs::remove(path);
    // Runs even when the main file is missing, so leftover companions go too; the result speaks of
    // the main file alone.
    RemoveCompanions(path);
    return existed;
}

std::string MoveFileAside(const std::string& path, const std::string& suffix) {
    std::string aside = path + suffix;
    // If "x.db.old" is taken, "x.db.old-2" is tried, then "x.db.old-3", so an earlier copy is not
    // overwritten. Companions stay behind; MoveAside takes them along.
    for (int n = 2; fs::exists(aside); ++n) aside = path + suffix + "-" + std::to_string(n);
    fs::rename(path, aside);
    return aside;
}

std::string MoveAside(const std::string& path, const std::string& suffix) {
    std::string aside = MoveFileAside(path, suffix);
    // Companions take the new base name plus their own suffix, because SQLite finds them by the
    // database's name.
    for (auto& companion : CompanionSuffixes())
        if (fs::exists(path + companion)) fs::rename(path + companion, aside + companion);
    return aside;
}

}  // namespace Kovalt::DatabaseFile
