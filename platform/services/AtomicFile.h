#pragma once
// Whole-file writes that never leave a half-written file: temporary file, flush, rename.

#include <string>
#include <string_view>

namespace platform::AtomicFile {

// Creates missing parent folders. False with a reason when anything fails (the old file stays).
bool Write(const std::string& path, std::string_view contents, std::string* error = nullptr);

}  // namespace platform::AtomicFile
