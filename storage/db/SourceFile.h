#pragma once
// The source files of the build's database tools (packdb, langsql): read whole and refused, naming the
// file and line, when they cannot be a source, so that a damaged source stops the build instead of
// shipping a short or empty database.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::SourceFile {

// The text of the file. Fails when it is not a regular file, is empty, holds a NUL byte, or is not
// valid UTF-8 throughout (no surrogates, no overlong forms, nothing above U+10FFFF).
std::string Read(const std::string& path);

// The offset of the first byte that does not start or continue a valid UTF-8 character, or npos.
size_t FirstInvalidUtf8(std::string_view text);

// Fails when the output is one of the inputs (the same file under any name): the tool would replace
// its own source. `inputKind` names the inputs in the message ("source", "sheet").
void CheckOutputIsNotAnInput(const std::string& output, const std::vector<std::string>& inputs,
                             const std::string& inputKind);

}  // namespace Kovalt::SourceFile
