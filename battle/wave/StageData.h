#pragma once
// One stage of a level: its turns in data order. Turns are found and compared by identity, so a
// caller keeps a pointer to the current turn and asks for the next one.

#include <vector>

#include "battle/wave/TurnData.h"

class StageData {
public:
    static constexpr const char* kTurnNotInStage =
        "<color=red>Ủa sao currentIndex của currentTurn lại là -1</color>";

    int level = 0;
    int stage = 0;

    const std::vector<TurnData>& listTurnData() const { return m_listTurnData; }
    // std::out_of_range for an index outside the turns.
    const TurnData& GetTurnData(int index) const;
    // The index of that very turn, or -1.
    int GetTurnIndex(const TurnData& turn) const;
    // The turn after it; none after the last, and none (logged) for a turn of another stage.
    const TurnData* GetNextTurn(const TurnData& current) const;
    int TotalEnemy() const;
    void MultiEnemyLevel(float multi);
    void SetListTurnData(std::vector<TurnData> list) { m_listTurnData = std::move(list); }

private:
    std::vector<TurnData> m_listTurnData;
};
