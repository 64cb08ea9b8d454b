#pragma once
// The choice of the next adventure battle, document "Level Adventure": the chapter and level, and the
// battle items taken along.

#include <string>
#include <vector>

#include "progress/common/ProgressJson.h"

struct LevelAdventureDM {
    int chapterSelected = 0;
    int levelSelected = 0;
    // Material ids of the active and the passive battle items chosen for the next battle.
    std::vector<std::string> m_vatPhamChuDongDaChon;
    std::vector<std::string> m_vatPhamBiDongDaChon;

    PROGRESS_JSON_FIELDS(LevelAdventureDM, chapterSelected, levelSelected, m_vatPhamChuDongDaChon,
                         m_vatPhamBiDongDaChon)
};
