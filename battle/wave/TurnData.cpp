/*
 * Keeps a turn's enemy entries together with counts taken when the entries are set.
 */
#include "battle/wave/TurnData.h"

const Adventure::EnemyData& TurnData::GetEnemy(int index) const {
    return m_listEnemyData.at(static_cast<size_t>(index));
}

bool TurnData::HasEnemyType(LiveObjectType type) const {
    for (const auto& entry : m_listEnemyData)
        if (entry.monsterType == type) return true;
    return false;
}

int TurnData::CountEnemy() const {
    int count = 0;
    for (const auto& entry : m_listEnemyData) count += entry.amount;
    return count;
}

// Levels are overwritten and stay fractional, so calls compound: level 3 times 1.5 is 4.5, and a
// second call gives 6.75.
void TurnData::MultiEnemyLevel(float multi) {
    for (auto& entry : m_listEnemyData) entry.level = multi * entry.level;
}

void TurnData::SetListEnemy(std::vector<Adventure::EnemyData> list) {
    m_listEnemyData = std::move(list);
    // CountEnemy reads the member, so the list has to be moved in first.
    m_enemyCount = CountEnemy();
    m_enemyDataCount = static_cast<int>(m_listEnemyData.size());
}
