#pragma once
// The checks the packaged databases must pass before the game can trust them: the storage class of
// every cell, the shape of every JSON text, weight tables that sum to exactly 100, stages and levels
// without gaps, every id the data names defined, every language key the data names translated.
// Each problem names the table, the row and the column it was found in.

#include <string>
#include <vector>

#include "tests/storage/content/SqlReader.h"

namespace thornvale::test::content {

std::vector<std::string> CheckGameData(const Query& gameData);
std::vector<std::string> CheckLanguage(const Query& gameData, const Query& language);

}  // namespace thornvale::test::content
