#pragma once
// An effect left in the scene by itself (a blast that outlives its monster) goes m_after seconds of
// game time after it is shown.

#include "platform/core/Component.h"

class RemoveWhenShown : public platform::Component {
public:
    float m_after = 2;

    void OnEnable() override;
};
