/*
 * Gives four skills, two items and pause one keyboard key and one gamepad button each, so U and
 * the pad's North both stand for kSkill[0].
 */
#include "platform/input/GameButtons.h"

namespace platform::GameButtons {

void Bind(Input& input) {
    input.BindButton(kSkill[0], {Key::U}, {PadButton::North});
    input.BindButton(kSkill[1], {Key::I}, {PadButton::LeftShoulder});
    input.BindButton(kSkill[2], {Key::O}, {PadButton::RightShoulder});
    input.BindButton(kSkill[3], {Key::P}, {PadButton::Back});
    input.BindButton(kItem[0], {Key::Num1}, {PadButton::DpadUp});
    input.BindButton(kItem[1], {Key::Num2}, {PadButton::DpadDown});
    input.BindButton(kPause, {Key::Escape}, {PadButton::Start});
}

}  // namespace platform::GameButtons
