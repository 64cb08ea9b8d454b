// langsql: turns the language sheets (content/language/<table>.tsv: a header "key<TAB>en<TAB>vi..."
// then one text per line) into the SQL of the language database, one table per sheet named after
// it, for the database packer. Every sheet must carry the same language columns, keys must be unique
// and non-empty, texts valid UTF-8; "\n", "\t" and "\\" in a text stand for a line break, a tab and a
// backslash. A mistake stops the build with the file, line and column it is in; the output is never
// one of the sheets.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/db/SourceFile.h"
#include "storage/db/SqlText.h"

namespace {

// Reaches main as a std::exception, which prints its message and returns 1.
struct SheetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives one field more than there are tabs, empty ones included: "a", tab, tab, "b" makes three
// fields, and a trailing tab adds an empty last one. The field count check in ConvertSheet relies
// on this.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Reads left to right and takes both characters of an escape together, so two backslashes followed
// by "n" give a backslash and an "n", not a line break. `where` only serves the error message.
std::string Unescape(const std::string& text, const std::string& where) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size()) throw SheetError(where + ": a lone backslash at the end of the text");
        char next = text[++i];
        if (next == 'n')
            out += '\n';
        else if (next == 't')
            out += '\t';
        else if (next == '\\')
            out += '\\';
        else
            throw SheetError(where + ": unknown escape \\" + std::string(1, next) +
                             " (use \\n, \\t or \\\\)");
    }
    return out;
}

using Kovalt::Sql::QuoteIdentifier;
using Kovalt::Sql::QuoteLiteral;

// Accepts lower-case ASCII letters, digits, '_' and '-'. Without capitals, two names cannot differ
// by case alone, which SQLite would take as the same table or column.
bool PlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

// Converts one sheet; `columns` is the header every sheet must share (filled by the first sheet).
std::string ConvertSheet(const std::filesystem::path& file, std::vector<std::string>& columns) {
    std::string table = file.stem().string();
    if (!PlainName(table))
        throw SheetError(file.string() + ": the sheet name must be a plain lower-case table name");
    // The whole sheet is checked first: a regular file, not empty, no NUL byte, valid UTF-8 throughout.
    std::istringstream in(Kovalt::SourceFile::Read(file.string()));
    std::string line;
    int lineNumber = 0;
    if (!std::getline(in, line))
        throw SheetError(file.string() + ": empty sheet, the header line is missing");
    ++lineNumber;
    // A UTF-8 byte order mark would otherwise become part of the first field, and the header would
    // fail the comparison with "key".
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    // getline leaves the '\r' of a Windows line ending, which would otherwise count as part of the
    // last language code.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> header = SplitTabs(line);
    if (header.size() < 2 || header[0] != "key")
        throw SheetError(file.string() + ":1: the header must be \"key\" followed by the language codes");
    std::set<std::string> codes;
    for (size_t c = 1; c < header.size(); ++c) {
        // "key" passes as a plain name but is already the first column of the table.
        if (!PlainName(header[c]) || header[c] == "key")
            throw SheetError(file.string() + ":1: column " + std::to_string(c + 1) + " '" + header[c] +
                             "' is not a language code");
        if (!codes.insert(header[c]).second)
            throw SheetError(file.string() + ":1: the language '" + header[c] + "' appears twice");
    }
    // Empty only before the first sheet is accepted, since a valid header has at least two fields.
    // The comparison covers order too: "key, en, vi" and "key, vi, en" do not match.
    if (columns.empty()) {
        columns = header;
    } else if (header != columns) {
        std::string expected;
        for (const auto& c : columns) expected += (expected.empty() ? "" : ", ") + c;
        throw SheetError(file.string() + ":1: every sheet carries the same columns (" + expected + ")");
    }

    std::ostringstream sql;
    sql << "CREATE TABLE " << QuoteIdentifier(table) << " (\n    key TEXT NOT NULL PRIMARY KEY";
    for (size_t c = 1; c < header.size(); ++c) sql << ",\n    " << QuoteIdentifier(header[c]) << " TEXT";
    sql << "\n);\n";
    std::set<std::string> keys;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are skipped after being counted, so the line numbers in messages still match
        // the sheet.
        if (line.empty()) continue;
        std::string where = file.string() + ":" + std::to_string(lineNumber);
        std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() != header.size())
            throw SheetError(where + ": " + std::to_string(fields.size()) + " fields where the header has " +
                             std::to_string(header.size()));
        const std::string& key = fields[0];
        // The key is stored as written: unlike the texts it is not unescaped, so a backslash in it
        // stays a backslash.
        if (key.empty() || key.front() == ' ' || key.back() == ' ')
            throw SheetError(where + ": the key is empty or starts or ends with a space");
        if (!keys.insert(key).second) throw SheetError(where + ": the key '" + key + "' appears twice");
        sql << "INSERT INTO " << QuoteIdentifier(table) << " VALUES (" << QuoteLiteral(key);
        for (size_t c = 1; c < fields.size(); ++c) {
            // Unescaping comes after the split at tabs, so a "\t" written in a text becomes a tab
            // inside it and not a field boundary.
            std::string text = Unescape(fields[c], where + ", column " + header[c]);
            if (text.empty())
                throw SheetError(where + ": the key '" + key + "' has no text in column " + header[c]);
            // The INSERT names no columns, so values must follow the order of CREATE TABLE; both
            // walk the header's order from index 1.
            sql << ", " << QuoteLiteral(text);
        }
        sql << ");\n";
    }
    return sql.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: langsql OUTPUT.sql SHEET.tsv...\n");
        return 2;
    }
    try {
        // Runs before anything is written, so a sheet given first by mistake is not overwritten.
        Kovalt::SourceFile::CheckOutputIsNotAnInput(argv[1], std::vector<std::string>(argv + 2, argv + argc),
                                                    "sheet");
        std::vector<std::string> columns;
        std::string sql = "-- Generated from the language sheets by langsql; edit the sheets instead.\n";
        std::set<std::string> tables;
        for (int i = 2; i < argc; ++i) {
            std::filesystem::path sheet(argv[i]);
            // The table name drops folder and extension, so "a/menu.tsv" and "b/menu.tsv" would
            // both create "menu".
            if (!tables.insert(sheet.stem().string()).second)
                throw SheetError(sheet.string() + ": two sheets make the same table");
            sql += ConvertSheet(sheet, columns);
        }
        std::filesystem::path output(argv[1]);
        // Reached only when every sheet has converted. The SQL goes to a temporary file beside the
        // output and is then renamed over it, so a failed run leaves the previous output as it was
        // and a reader never meets half a file.
        std::filesystem::path temporary = output;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << sql;
            // Pushes the buffered text out now, so that a full disk shows in the stream's state
            // before the test below.
            out.flush();
            if (!out) throw SheetError(temporary.string() + ": cannot be written");
        }
        // The block above has ended, so the stream is closed before its file is renamed.
        std::filesystem::rename(temporary, output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "langsql: %s\n", e.what());
        return 1;
    }
    return 0;
}
