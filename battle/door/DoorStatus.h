#pragma once
// Where a door is: on its way open, open, on its way closed, closed.

#include <cstdint>

enum class DoorStatus : int32_t {
    Opening = 0,
    Opened = 1,
    Closing = 2,
    Closed = 3,
};
