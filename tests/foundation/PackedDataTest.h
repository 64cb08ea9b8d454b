#pragma once
// Fixture of the foundation tests that read texts or game data: a fresh world whose packaged
// resources are a temporary folder holding a small language database (the five text tables with
// "en" and "vi") and a small game-data database with the loading hints.

#include <string>

#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace thornvale::test {

class PackedDataTest : public WorldTest {
protected:
    PackedDataTest();
    // Texts of the "ui" and "description" tables: (key, en) pairs separated by ';' as SQL values.
    void PackLanguage(const std::string& uiRows, const std::string& descriptionRows = {});
    void PackGameData(const std::string& sql);

    TempDir resourcesDir_;
    platform::LogCapture logs_;
};

}  // namespace thornvale::test
