#pragma once
// What the hero's states share: the ground contact (kept by UpdateOnGroundStatus) and the jumps and
// dashes made since the counters were last reset.

#include "platform/core/Component.h"

class CharacterSharedVariable : public platform::Component {
public:
    bool onGround = false;
    int numberJumped = 0;
    int numberDashed = 0;
};
