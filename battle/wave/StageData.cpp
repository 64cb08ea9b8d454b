/*
 * Finds a stage's turns by index or by address, and passes totals and level scaling on to the
 * turns.
 */
#include "battle/wave/StageData.h"

#include "platform/core/Log.h"

const TurnData& StageData::GetTurnData(int index) const {
    // A negative index wraps to a huge size_t, so at() rejects it too.
    return m_listTurnData.at(static_cast<size_t>(index));
}

// Compares addresses, so a copy of a turn gives -1 even when its contents are equal.
int StageData::GetTurnIndex(const TurnData& turn) const {
    for (size_t i = 0; i < m_listTurnData.size(); ++i)
        if (&m_listTurnData[i] == &turn) return static_cast<int>(i);
    return -1;
}

const TurnData* StageData::GetNextTurn(const TurnData& current) const {
    int index = GetTurnIndex(current);
    if (index < 0) {
        platform::Log::Info(kTurnNotInStage);
        return nullptr;
    }
    size_t next = static_cast<size_t>(index) + 1;
    return next < m_listTurnData.size() ? &m_listTurnData[next] : nullptr;
}

int StageData::TotalEnemy() const {
    int total = 0;
    for (const auto& turn : m_listTurnData) total += turn.EnemyCount();
    return total;
}

void StageData::MultiEnemyLevel(float multi) {
    for (auto& turn : m_listTurnData) turn.MultiEnemyLevel(multi);
}
