#pragma once
// Where a fighter stands in a battle: still fighting, killed, or gone out of the stage.

#include <cstdint>

enum class LiveStatus : int32_t {
    Live = 0,
    Killed = 1,
    Escaped = 2,
};
