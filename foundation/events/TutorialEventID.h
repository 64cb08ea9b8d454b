#pragma once
// Events of the tutorial's step chain.

#include <cstdint>

enum class TutorialEventID : int32_t {
    OnStepEnd = 0,  // param1 id of the next tutorial step (string)
};
