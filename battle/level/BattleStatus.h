#pragma once
// The gains of one adventure level, in two sets of numbers: totals of the whole level (what the
// result popups show) and the part not yet written to the player's progress (emptied when the win
// or the loss writes it). Everything starts at 0 and empty. Kill counts, coins and rubies are
// floats, experience an int.

#include <string>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/inventory/TrangBiData.h"

struct BattleStatus {
    float thoiGian = 0;  // whole seconds of the battle clock
    int expTotal = 0;
    int expCurrent = 0;
    float coinTotal = 0;
    float coinCurrent = 0;
    float rubyTotal = 0;
    float rubyCurrent = 0;
    float monsterKilledTotal = 0;
    float monsterKilledCurrent = 0;
    float bossKilledTotal = 0;  // MiniBoss and Boss kills
    float bossKilledCurrent = 0;
    float hpAmountRemaining = 0;  // the hero's hit points over its maximum at the win, 0..1
    std::vector<StringIntPair> listNguyenLieuTotal;  // one entry per material id, in drop order
    std::vector<StringIntPair> listNguyenLieuCurrent;
    std::vector<TrangBiData> listTrangBiTotal;  // equipment items, in drop order
    std::vector<TrangBiData> listTrangBiCurrent;

    // Adds the amount to the entry of the pair's material (appended with 0 when there is none); the
    // pair itself is never stored.
    void AddNguyenLieuTotal(const StringIntPair& pair);
    void AddNguyenLieuCurrent(const StringIntPair& pair);

    // The stars of a won level: 1, one more at 80 % of the hit points or more, one more at 50 % or
    // more.
    int GetStarReachIfWin() const;
};
