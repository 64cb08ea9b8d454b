#pragma once
// The hero's movement settings, set by its template.

#include <cstdint>

#include "platform/core/Component.h"

class CharacterConfig : public platform::Component {
public:
    float jumpForce = 15;  // vertical impulse of a jump
    int maxJump = 2;       // jumps allowed before the counters are reset
    float dashSpeed = 15;  // horizontal speed of a dash, units per second
    float dashDuration = 0.5f;
    int maxDash = 1;  // dashes allowed from the air states before the counters are reset
    float moveOnAirSpeed = 5;
    uint32_t whatIsGround = 0;  // layer mask of what counts as ground
};
