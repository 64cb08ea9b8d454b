/*
 * Collects SQL texts in memory and runs them, in the order they were added, into a new database
 * file. AddSource picks a loader by extension and hands the loaded text to AddSql; Pack then
 * replays the list into a staging file and swaps that in for the output. Pack does not change the
 * list, so it can run again for another path.
 */
#include "storage/db/DatabasePacker.h"

#include <filesystem>
#include <stdexcept>

#include "storage/db/DatabaseFile.h"
#include "storage/db/SQLiteConnection.h"
#include "storage/db/SourceFile.h"
#include "storage/security/BuildSecrets.h"

namespace fs = std::filesystem;

namespace Kovalt {
namespace {

// Each kind of source turns its file into SQL. The language texts join here as ".tsv": a table of
// `key` and one column per language code, loaded into the table named after the file.
const std::vector<std::pair<std::string, std::string (*)(const std::string&)>>& SourceKinds() {
    static const std::vector<std::pair<std::string, std::string (*)(const std::string&)>> kinds{
        {".sql", &SourceFile::Read},
    };
    return kinds;
}

}  // namespace

const std::vector<std::string>& DatabasePacker::SupportedExtensions() {
    static const std::vector<std::string> extensions = [] {
        std::vector<std::string> out;
        for (auto& [extension, load] : SourceKinds()) out.push_back(extension);
        return out;
    }();
    return extensions;
}

void DatabasePacker::AddSource(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    // The match is exact and case-sensitive, so ".SQL" falls through to the error. The text is
    // loaded here, so edits made to the file between this call and Pack are not seen.
    for (auto& [kind, load] : SourceKinds())
        if (kind == extension) return AddSql(path, load(path));
    std::string expected;
    for (auto& e : SupportedExtensions()) expected += (expected.empty() ? "" : ", ") + e;
    throw std::runtime_error(path + ": unsupported source kind \"" + extension + "\" (expected " + expected +
                             ")");
}

void DatabasePacker::AddSql(std::string name, std::string sql) {
    sources_.push_back({std::move(name), std::move(sql)});
}

void DatabasePacker::Pack(const std::string& outputPath) const {
    fs::path output(outputPath);
    if (output.has_parent_path()) fs::create_directories(output.parent_path());
    std::string staging = outputPath + ".packing";
    // A staging file left by an interrupted run already holds tables, which the scripts would run
    // into.
    DatabaseFile::Remove(staging);
    try {
        SQLiteConnection con;
        con.Open(staging, BuildSecrets::TemplatePassword());
        con.ExecuteScript("BEGIN");
        for (const Source& source : sources_) {
            try {
                con.ExecuteScript(source.sql);
            } catch (const std::exception& e) {
                throw std::runtime_error(source.name + ": " + e.what());
            }
        }
        con.ExecuteScript("COMMIT");
        con.Close();
        DatabaseFile::Remove(outputPath);
        fs::rename(staging, output);
    } catch (...) {
        // Unwinding has already destroyed con, so the staging file is closed by now. The
        // error_code overloads keep a failed cleanup from replacing the original exception.
        std::error_code ec;
        fs::remove(staging, ec);
        for (auto& suffix : DatabaseFile::CompanionSuffixes()) fs::remove(staging + suffix, ec);
        throw;
    }
}

}  // namespace Kovalt
