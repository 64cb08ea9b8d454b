#pragma once
// Turns the frame's pointer snapshot into interface events, the way players expect of a touch or
// mouse interface:
//   - enter and exit follow the object under the pointer and its parents;
//   - a press goes to the nearest object (from the hit one up) that handles presses, else to the one
//     that handles clicks; a release goes back to it, and it is a click only when the release lands
//     on the same clickable object;
//   - a press that moves more than the drag threshold becomes a drag of the nearest object that
//     handles drags (a scroll view behind a row of buttons); the press then no longer clicks;
//   - the wheel goes to the nearest object that handles it.
// Only the left button presses, clicks and drags.

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class World;
class UiSystem;
class GameObject;

class PointerRouter {
public:
    PointerRouter(World& world, UiSystem& ui) : world_(world), ui_(ui) {}
    void Process();
    bool OverUi() const { return overUi_; }
    const PointerEventData& Data() const { return data_; }

private:
    void Press(GameObject* over);
    void Release(GameObject* over);
    void Drag();
    void EnterExit(GameObject* over);

    World& world_;
    UiSystem& ui_;
    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;
    bool seen_ = false;  // the pointer has moved or pressed at least once
    bool pressing_ = false;
    bool overUi_ = false;
};

}  // namespace platform
