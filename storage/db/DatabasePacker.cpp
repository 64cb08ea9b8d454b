#include "storage/db/DatabasePacker.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "storage/db/DatabaseFile.h"
#include "storage/db/SQLiteConnection.h"
#include "storage/security/BuildSecrets.h"

namespace fs = std::filesystem;

namespace Kovalt {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

const std::vector<std::string>& DatabasePacker::SupportedExtensions() {
    static const std::vector<std::string> extensions{".sql"};
    return extensions;
}

void DatabasePacker::AddSource(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    if (extension == ".sql") {
        AddSql(path, ReadText(path));
        return;
    }
    // Further kinds turn their file into SQL here, e.g. the language texts: a ".tsv" table of `key`
    // and one column per language code, loaded into the table named after the file.
    throw std::runtime_error(path + ": unsupported source kind \"" + extension + "\" (expected .sql)");
}

void DatabasePacker::AddSql(std::string name, std::string sql) {
    sources_.push_back({std::move(name), std::move(sql)});
}

void DatabasePacker::Pack(const std::string& outputPath) const {
    fs::path output(outputPath);
    if (output.has_parent_path()) fs::create_directories(output.parent_path());
    std::string staging = outputPath + ".packing";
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
        std::error_code ec;
        fs::remove(staging, ec);
        for (auto& suffix : DatabaseFile::CompanionSuffixes()) fs::remove(staging + suffix, ec);
        throw;
    }
}

}  // namespace Kovalt
