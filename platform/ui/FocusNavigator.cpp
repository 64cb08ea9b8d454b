/*
 * Turns held direction inputs into single focus steps and a confirm press into a submit event.
 * Process merges keys, d-pad and stick into one vector, reduces it to a direction and times the
 * repeats through held_, heldDirection_ and nextRepeat_. Move then passes the step to the focused
 * control, or picks a first one if none is usable.
 */
#include "platform/ui/FocusNavigator.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void FocusNavigator::Process() {
    auto& in = world_.Service<Input>();
    Vec2 dir{};
    if (in.GetKey(Key::Left) || in.GetPadButton(PadButton::DpadLeft)) dir.x -= 1;
    if (in.GetKey(Key::Right) || in.GetPadButton(PadButton::DpadRight)) dir.x += 1;
    if (in.GetKey(Key::Up) || in.GetPadButton(PadButton::DpadUp)) dir.y += 1;
    if (in.GetKey(Key::Down) || in.GetPadButton(PadButton::DpadDown)) dir.y -= 1;
    float sx = in.GetPadAxis(PadAxis::LeftX), sy = -in.GetPadAxis(PadAxis::LeftY);  // stick y grows downwards
    // The stick counts only from half deflection, so slight drift does not move the focus.
    // Opposite keys cancel to 0, which below is the same as letting go.
    if (std::fabs(sx) >= 0.5f) dir.x += sx;
    if (std::fabs(sy) >= 0.5f) dir.y += sy;

    if (std::fabs(dir.x) < 0.5f && std::fabs(dir.y) < 0.5f) {
        held_ = false;
    } else {
        // The larger axis wins and a tie goes to the vertical: Up and Right together give (1, 1),
        // which moves up.
        MoveDirection d = std::fabs(dir.x) > std::fabs(dir.y)
                              ? (dir.x < 0 ? MoveDirection::Left : MoveDirection::Right)
                              : (dir.y > 0 ? MoveDirection::Up : MoveDirection::Down);
        double now = world_.GetTime().UnscaledTime();
        bool fresh = !held_ || static_cast<int>(d) != heldDirection_;
        // A new direction steps at once and waits the long delay again. Held from time 10.0, a
        // direction steps at 10.0, 10.5, 10.6 and so on; the 1e-9 absorbs rounding in those sums.
        // The next step is timed from now, so a long frame causes one step and not a burst.
        if (fresh || now + 1e-9 >= nextRepeat_) {
            nextRepeat_ = now + (fresh ? kRepeatDelay : kRepeatInterval);
            held_ = true;
            heldDirection_ = static_cast<int>(d);
            Move(d);
        }
    }
    // Comes after the step, and Submit reads the focus afresh, so a confirm in the same frame goes
    // to whatever is focused by then.
    if (in.GetKeyDown(Key::Enter) || in.GetPadButtonDown(PadButton::South)) Submit();
}

void FocusNavigator::Move(MoveDirection direction) {
    Selectable* focused = ui_.Focused();
    if (focused && focused->IsActiveAndEnabled() && focused->IsInteractable()) {
        world_.Guarded(*focused, "Navigation", [&] { focused->OnMove(direction); });
        return;
    }
    // Nothing focused: start at the reachable control nearest the top-left of the screen.
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : ui_.ReachableSelectables()) {
        auto* rt = dynamic_cast<RectTransform*>(&s->GetTransform());
        if (!rt) continue;
        Vec3 c[4];
        rt->GetWorldCorners(c);
        // Height weighs four times as much as sideways distance, so being 50 units higher
        // outweighs being up to 200 further right: a corner at (100, 500) scores 1900 and beats
        // one at (0, 450) with 1800.
        float score = c[1].y * 4 - c[1].x;  // rows first, then left to right
        if (!best || score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (best) ui_.SetFocus(best);
}

void FocusNavigator::Submit() {
    Selectable* focused = ui_.Focused();
    if (!focused || !focused->IsActiveAndEnabled() || !focused->IsInteractable()) return;
    UiEvents::Send<SubmitHandler>(&focused->GetGameObject(), [](SubmitHandler& h) { h.OnSubmit(); });
}

}  // namespace platform
