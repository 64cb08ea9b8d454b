#pragma once
// The hero's input gate: the only reader of the axis "Horizontal" and the buttons "Attack", "Dash" and
// "Jump" for the hero. While inactive every read gives 0 or false, which freezes the hero's control
// (a boss intro, a cocoon, the hero's death).

#include "platform/core/Component.h"

class CharacterInput : public platform::Component {
public:
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kAttack = "Attack";
    static constexpr const char* kDash = "Dash";
    static constexpr const char* kJump = "Jump";

    bool m_active = true;

    // The raw axis, -1 to 1, without smoothing.
    float Horizontal() const;
    // The button was pressed down in this frame.
    bool Attack() const { return Pressed(kAttack); }
    bool Dash() const { return Pressed(kDash); }
    bool Jump() const { return Pressed(kJump); }

    void SetActive(bool value) { m_active = value; }

private:
    bool Pressed(const char* button) const;
};
