#pragma once
// Fixture of the storage tests: a fresh world whose packaged resources are a temporary folder holding
// the built save-game template, with helpers that pack small databases of their own.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace thornvale::test {

class StorageTest : public WorldTest {
protected:
    StorageTest();
    // A simulated restart: a new world on the same data and resources folders.
    void RestartWorld();

    // Packs the SQL into the packaged resource `relativePath` (keyed with the template password).
    void PackResource(const std::string& relativePath, const std::string& sql);
    // Packs the SQL into a temporary file and gives its bytes.
    std::vector<uint8_t> PackBytes(const std::string& sql);
    // A database file keyed with a password of our own.
    void WriteDatabase(const std::string& path, const std::string& password, const std::string& sql);
    std::string DataPath(const std::string& relative) const { return dataDir_.Str() + "/" + relative; }
    // Replaces the value of every stored password entry, in the preferences and in their copy, by text
    // that no longer decrypts (as damage to both files would).
    void DamagePasswordEntries();
    // Files of the folder whose names start with the prefix.
    std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) const;

    TempDir resourcesDir_;
    TempDir scratchDir_;
    platform::LogCapture logs_;
};

}  // namespace thornvale::test
