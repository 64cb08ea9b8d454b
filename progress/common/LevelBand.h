#pragma once
// The level bands of the per-level grants and limits: below 20, below 50, below 100, and from 100 on.

namespace LevelBand {

// 0, 1, 2 or 3.
inline int Of(int level) {
    if (level < 20) return 0;
    if (level < 50) return 1;
    if (level < 100) return 2;
    return 3;
}

}  // namespace LevelBand
