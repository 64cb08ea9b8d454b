/*
 * Runs the table group checks over one game database with a shared checker and context, earlier
 * groups filling id sets that later ones read, and returns the collected problems.
 */
#include "tests/storage/content/ContentChecks.h"

#include "tests/storage/content/ContentCheckSupport.h"

namespace thornvale::test::content {

std::vector<std::string> CheckGameData(const Query& gameData) {
    Checker k(gameData);
    Context x;
    CheckStorage(k);
    CheckMaterials(k, x);
    CheckCharacters(k, x);
    CheckSkills(k);
    CheckAdventure(k, x);
    CheckProbability(k, x);
    CheckEquipment(k, x);
    CheckShop(k, x);
    CheckVip(k, x);
    CheckMissions(k, x);
    CheckGifts(k, x);
    CheckOthers(k, x);
    return k.problems;
}

}  // namespace thornvale::test::content
