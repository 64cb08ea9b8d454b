/*
 * Merges material drops by key and rates a win. Total and current lists are separate, so a drop
 * meant for both needs both calls.
 */
#include "battle/level/BattleStatus.h"

#include <algorithm>

namespace {

void AddTo(std::vector<StringIntPair>& list, const StringIntPair& pair) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const StringIntPair& e) { return e.key == pair.key; });
    // insert returns a valid iterator even when the vector reallocates.
    if (it == list.end()) it = list.insert(list.end(), StringIntPair(pair.key, 0));
    it->value += pair.value;
}

}  // namespace

void BattleStatus::AddNguyenLieuTotal(const StringIntPair& pair) {
    AddTo(listNguyenLieuTotal, pair);
}

void BattleStatus::AddNguyenLieuCurrent(const StringIntPair& pair) {
    AddTo(listNguyenLieuCurrent, pair);
}

int BattleStatus::GetStarReachIfWin() const {
    int stars = 1;
    // The steps add up: 0.8 gives 3 stars, 0.6 gives 2, 0.4 gives 1.
    if (hpAmountRemaining >= 0.8f) ++stars;
    if (hpAmountRemaining >= 0.5f) ++stars;
    return stars;
}
