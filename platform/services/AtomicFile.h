#pragma once
// Whole-file writes that never leave a half-written file: temporary file, flush, rename.

#include <string>
#include <string_view>

namespace platform::AtomicFile {

// Creates missing parent folders. False with a reason when anything fails (the old file stays). The
// temporary file has a name of its own, so two writers of one path never share or delete it.
bool Write(const std::string& path, std::string_view contents, std::string* error = nullptr);

// A name beside `path` that no other writer uses: "<path>.<tag>-<process>-<count>-<random>".
std::string UniqueSibling(const std::string& path, const std::string& tag);

}  // namespace platform::AtomicFile
