#pragma once
// Builds a packaged database: an SQLCipher file keyed with the build's template password, made from
// source files run in the order given. Used by the build (tools/packdb) and by tests that need small
// databases of their own.

#include <string>
#include <vector>

namespace Kovalt {

class DatabasePacker {
public:
    // Adds a source file; its kind follows its extension. ".sql": SQL statements, run as written. A file
    // that cannot be a source (not a regular file, empty, holding a NUL byte or text that is not valid
    // UTF-8) is refused, naming the file and line.
    void AddSource(const std::string& path);
    // Adds SQL text; `name` names it in failures.
    void AddSql(std::string name, std::string sql);

    // Builds the database at `outputPath` (creating its folder). Every source runs inside one
    // transaction in a file beside the output, which replaces the output only once it is complete;
    // any failure names its source and leaves the old output alone.
    void Pack(const std::string& outputPath) const;

    // The source kinds AddSource accepts, by extension.
    static const std::vector<std::string>& SupportedExtensions();

private:
    struct Source {
        std::string name;
        std::string sql;
    };
    std::vector<Source> sources_;
};

}  // namespace Kovalt
