// packdb: builds a packaged SQLCipher database from source files, keyed with the build's template
// password.
//
//   packdb --output FILE SOURCE...
//
// Sources run in the order given, inside one transaction; the kind of each follows its extension.

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "storage/db/DatabasePacker.h"
#include "storage/db/SourceFile.h"

namespace {

// Returns the given code so that callers can print and leave in one statement: help goes to
// standard output with 0, a wrong command line to standard error with 2.
int Usage(std::ostream& out, int code) {
    out << "usage: packdb --output FILE SOURCE...\n"
           "Builds an encrypted database keyed with the build's template password from the sources,\n"
           "run in the order given inside one transaction. Source kinds:";
    for (auto& extension : Kovalt::DatabasePacker::SupportedExtensions()) out << " " << extension;
    out << "\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(std::cout, 0);
        if (arg == "--output" || arg == "-o") {
            if (i + 1 >= argc) {
                std::cerr << "packdb: --output needs a file\n";
                return Usage(std::cerr, 2);
            }
            // Takes the next argument whatever it looks like and steps over it, so it is not read
            // again as a source. If the option is repeated, the last file wins.
            output = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            std::cerr << "packdb: unknown option " << arg << "\n";
            return Usage(std::cerr, 2);
        } else {
            sources.push_back(arg);
        }
    }
    // Checked after the loop because the output and the sources may come in either order.
    if (output.empty() || sources.empty()) {
        std::cerr << "packdb: an output file and at least one source are needed\n";
        return Usage(std::cerr, 2);
    }
    try {
        // Comes before the packer is given anything, so a source named as the output is refused
        // while it is still intact.
        Kovalt::SourceFile::CheckOutputIsNotAnInput(output, sources, "source");
        Kovalt::DatabasePacker packer;
        for (auto& source : sources) packer.AddSource(source);
        packer.Pack(output);
    } catch (const std::exception& e) {
        // Failures in the check, in adding a source or in packing end here with 1, apart from the
        // 2 for wrong usage.
        std::cerr << "packdb: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
