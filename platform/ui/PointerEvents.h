#pragma once
// What the interface's pointer routing tells components: the pointer's state for one event, and one
// small handler interface per kind of event. A component takes part by deriving from the handlers it
// needs; the router calls every enabled component of the receiving object that implements one.
// Pointer positions are screen pixels with the origin at the bottom left (the input's pointer).

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;

enum class MoveDirection { Left, Up, Right, Down };

struct PointerEventData {
    Vec2 position;          // screen pixels, origin bottom left
    Vec2 delta;             // movement since the last frame
    Vec2 pressPosition;     // where the current press began
    int button = 0;         // 0 left, 1 right, 2 middle
    float scrollDelta = 0;  // wheel notches this frame, positive away from the player
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;     // cleared by a handler that wants its drag at once (sliders)
    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes the drag
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A press and a release on the same object.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// A press landed on an object that may drag (a scroll view stops its inertia here).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// The keyboard's or game controller's confirm on the focused control.
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace platform
