/*
 * Turns each frame's mouse state into handler calls. Process casts one ray and uses the object it
 * hits for release, press, enter and exit, and scroll, in that order, with dragging just before
 * scroll. The handlers share data_ by reference, so what one writes there is seen by later steps.
 * Press records which objects own the press and the drag, Drag may take the press away, and
 * Release ends both.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Finds the nearest object that is, or contains, both: for two buttons in one panel, the panel.
// Gives null when either is null or they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->Parent())
        if (x == b || b->IsDescendantOf(*x)) return x;
    return nullptr;
}

}  // namespace

void PointerRouter::Process() {
    auto& input = world_.Service<Input>();
    Vec2 pos = input.MousePosition();
    bool down = input.GetMouseButtonDown(0);
    bool up = input.GetMouseButtonUp(0);
    bool held = input.GetMouseButton(0);
    float scroll = input.MouseScroll();
    // Until the pointer first shows up, it is nowhere (a headless run has no mouse at the corner).
    if (!seen_) {
        if (pos == Vec2{} && !down && !held && scroll == 0) {
            overUi_ = false;
            return;
        }
        seen_ = true;
        // Starting from the current position makes the first delta zero instead of a jump from the
        // origin.
        data_.position = pos;
    }
    data_.delta = pos - data_.position;
    data_.position = pos;
    data_.button = 0;
    GameObject* over = ui_.Raycast(pos);
    overUi_ = over != nullptr;

    // An earlier press ends before a new one starts, so a release and a fresh press in one frame
    // don't mix their state.
    if (up && pressing_) Release(over);
    if (down) {
        Press(over);
        if (up && !held) Release(over);  // a tap shorter than a frame
    }
    EnterExit(over);
    if (held && pressing_) Drag();
    if (scroll != 0 && over) {
        data_.scrollDelta = scroll;
        UiEvents::SendUp<ScrollHandler>(over, [&](ScrollHandler& h) { h.OnScroll(data_); });
        // Reset so that other events don't see an old wheel movement.
        data_.scrollDelta = 0;
    }
}

void PointerRouter::Press(GameObject* over) {
    pressing_ = true;
    data_.eligibleForClick = true;
    // Drag runs later in the same frame; a zero delta keeps the movement leading up to the press
    // from counting as a drag.
    data_.delta = {};
    data_.dragging = false;
    // Set before the handlers are called, so that one of them can clear it for this press.
    data_.useDragThreshold = true;
    data_.pressPosition = data_.position;
    // Pressing anywhere but the focused control takes the focus away from it.
    if (Selectable* focused = ui_.Focused()) {
        GameObject* selectable = UiEvents::FindHandler<Selectable>(over);
        if (selectable != &focused->GetGameObject()) ui_.SetFocus(nullptr);
    }
    GameObject* pressed =
        UiEvents::SendUp<PointerDownHandler>(over, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
    if (!pressed) pressed = UiEvents::FindHandler<PointerClickHandler>(over);
    data_.pointerPress = pressed;
    data_.rawPointerPress = over;
    data_.pointerDrag = UiEvents::FindHandler<DragHandler>(over);
    if (GameObject* drag = data_.pointerDrag.Get())
        UiEvents::Send<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void PointerRouter::Release(GameObject* over) {
    pressing_ = false;
    GameObject* pressed = data_.pointerPress.Get();
    UiEvents::Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickTarget = UiEvents::FindHandler<PointerClickHandler>(over);
    // The objects must be identical: if a child took the press and its parent handles clicks, no
    // click is sent.
    if (pressed && pressed == clickTarget && data_.eligibleForClick)
        UiEvents::Send<PointerClickHandler>(pressed,
                                            [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
    // OnEndDrag goes out only when a drag really began, so it pairs with OnBeginDrag.
    if (GameObject* drag = data_.pointerDrag.Get(); drag && data_.dragging)
        UiEvents::Send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(data_); });
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void PointerRouter::Drag() {
    GameObject* drag = data_.pointerDrag.Get();
    if (!drag || data_.delta.SqrMagnitude() <= 0) return;
    if (!data_.dragging) {
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag begins.
        float moved = (data_.position - data_.pressPosition).SqrMagnitude();
        if (data_.useDragThreshold && moved < ui_.dragThreshold * ui_.dragThreshold) return;
        UiEvents::Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
    }
    // A press taken over by a drag elsewhere is let go without a click.
    if (GameObject* pressed = data_.pointerPress.Get(); pressed && pressed != drag) {
        UiEvents::Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
        // With the press cleared, Release has no object left for a second OnPointerUp. A press on
        // the drag object itself is not let go here.
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
        data_.rawPointerPress = nullptr;
    }
    if (!data_.pointerDrag) return;  // a handler gave the drag up
    UiEvents::Send<DragHandler>(data_.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(data_); });
}

void PointerRouter::EnterExit(GameObject* target) {
    GameObject* current = data_.pointerEnter.Get();
    // If the hovered object is gone, its parents can't be reached through it, so hovered_ supplies
    // those still owed an exit. With a target present, its whole chain is then entered afresh.
    if (!target || !current) {
        auto leaving = std::move(hovered_);
        hovered_.clear();
        for (auto& h : leaving)
            UiEvents::Send<PointerExitHandler>(h.Get(),
                                               [&](PointerExitHandler& e) { e.OnPointerExit(data_); });
        current = nullptr;
        if (!target) {
            data_.pointerEnter = nullptr;
            return;
        }
    }
    if (current == target) return;
    GameObject* common = CommonRoot(current, target);
    // Objects from the common one upwards get neither exit nor enter, as the pointer never left
    // them.
    for (GameObject* t = current; t && t != common; t = t->Parent()) {
        UiEvents::Send<PointerExitHandler>(t, [&](PointerExitHandler& e) { e.OnPointerExit(data_); });
        std::erase_if(hovered_, [&](const Ref<GameObject>& r) { return !r || r.Get() == t; });
    }
    // Exit handlers still see the old object in pointerEnter, and enter handlers see the new one.
    data_.pointerEnter = target;
    for (GameObject* t = target; t && t != common; t = t->Parent()) {
        UiEvents::Send<PointerEnterHandler>(t, [&](PointerEnterHandler& e) { e.OnPointerEnter(data_); });
        hovered_.emplace_back(t);
    }
}

}  // namespace platform
