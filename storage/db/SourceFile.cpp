/*
 * Loads a source file whole and checks its bytes before anything uses them. Read rules out
 * missing, irregular and empty files first, then looks for NUL bytes and broken UTF-8, turning the
 * offset found into a line number with LineAt. CheckOutputIsNotAnInput is independent of the
 * reading and compares files by identity.
 */
#include "storage/db/SourceFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Kovalt::SourceFile {
namespace {

int LineAt(std::string_view text, size_t offset) {
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

size_t FirstInvalidUtf8(std::string_view text) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    for (size_t i = 0; i < text.size();) {
        unsigned char c = at(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte fixes the length and the range of the second byte: that range leaves out the
        // overlong forms (C0, C1, E0 80-9F, F0 80-8F), the surrogates (ED A0-BF) and everything above
        // U+10FFFF (F4 90-BF, F5-FF).
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            // A stray continuation byte (80-BF) lands here too.
            return i;
        }
        // Must precede the reads below, which would run past the end on a character cut short.
        if (i + length > text.size()) return i;
        // The result is the offset of the lead byte, not of the bad one: C3 28 at offset 5 gives
        // 5.
        if (at(i + 1) < low || at(i + 1) > high) return i;
        for (size_t k = 2; k < length; ++k)
            if ((at(i + k) & 0xC0) != 0x80) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string Read(const std::string& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        throw std::runtime_error(path + ": cannot be read (there is no such file)");
    if (!fs::is_regular_file(status)) throw std::runtime_error(path + ": is not a regular file");
    // Binary mode keeps the bytes as stored, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw std::runtime_error(path + ": cannot be read");
    std::string text = buffer.str();
    if (text.empty()) throw std::runtime_error(path + ": is empty");
    // NUL passes as valid UTF-8, so it needs a check of its own.
    if (size_t nul = text.find('\0'); nul != std::string::npos)
        throw std::runtime_error(path + ":" + std::to_string(LineAt(text, nul)) + ": holds a NUL byte");
    if (size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
        throw std::runtime_error(path + ":" + std::to_string(LineAt(text, bad)) +
                                 ": the line is not valid UTF-8");
    return text;
}

void CheckOutputIsNotAnInput(const std::string& output, const std::vector<std::string>& inputs,
                             const std::string& inputKind) {
    for (const std::string& input : inputs) {
        std::error_code ec;
        // Links and different spellings of one path count as equal. An output that does not exist
        // yet matches nothing and passes.
        if (fs::equivalent(output, input, ec) && !ec)
            throw std::runtime_error(output + ": the output is also a " + inputKind + " (" + input +
                                     "); it would replace it");
    }
}

}  // namespace Kovalt::SourceFile
