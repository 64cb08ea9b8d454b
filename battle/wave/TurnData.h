#pragma once
// One turn of a stage: its place in the level and its enemy entries in data order. The two counts
// are set with the entries and not recomputed later.

#include <vector>

#include "battle/wave/EnemyData.h"

class TurnData {
public:
    int chapter = 0;
    int level = 0;
    int stage = 0;
    int turn = 0;

    const std::vector<Adventure::EnemyData>& listEnemyData() const { return m_listEnemyData; }
    // The sum of the entries' amounts, and the number of entries, when the entries were set.
    int EnemyCount() const { return m_enemyCount; }
    int EnemyDataCount() const { return m_enemyDataCount; }

    // std::out_of_range for an index outside the entries.
    const Adventure::EnemyData& GetEnemy(int index) const;
    bool HasEnemyType(LiveObjectType type) const;
    // The sum of the amounts as they are now.
    int CountEnemy() const;
    // Every entry's level times the multiplier; the counts stay.
    void MultiEnemyLevel(float multi);
    void SetListEnemy(std::vector<Adventure::EnemyData> list);

private:
    std::vector<Adventure::EnemyData> m_listEnemyData;
    int m_enemyCount = 0;
    int m_enemyDataCount = 0;
};
