#pragma once
// The interface of one world: it knows the enabled canvases, layout boxes and controls, and each
// frame
//   - after the input snapshot, routes the pointer to the topmost raycast target under it (enter,
//     exit, press, release, click, drag, wheel) and moves the keyboard and game-controller focus
//     between controls (arrow keys, d-pad and left stick; Enter or the controller's south button
//     confirms the focused control);
//   - before drawing (also in headless runs), fits screen canvases to the window, arranges layout
//     boxes and follows canvas groups that lock or unlock controls;
//   - draws screen canvases over the world in sorting order, and world canvases after the world's
//     sprites.
// Components register themselves when enabled; game code rarely needs this class except to read or
// set the focus, or to run the layout at once.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class World;
class GameObject;
class Canvas;
class LayoutGroup;
class Selectable;
class PointerRouter;
class FocusNavigator;
struct DrawContext;

class UiSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // ---- registration (components do this themselves) ----
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddLayoutGroup(LayoutGroup& g);
    void RemoveLayoutGroup(LayoutGroup& g);
    void AddSelectable(Selectable& s);
    void RemoveSelectable(Selectable& s);

    // Fits the screen canvases to the window and arranges every layout box now.
    void UpdateLayout();

    // The topmost raycast target under a screen point (pixels, origin bottom left) on the screen
    // canvases, or nullptr.
    GameObject* Raycast(Vec2 screenPoint) const;
    // Whether the pointer is over a raycast target of a screen canvas this frame.
    bool PointerOverUi() const;

    // ---- focus ----
    Selectable* Focused() const { return focused_.Get(); }
    void SetFocus(Selectable* s);
    // The control that a navigation step from `from` reaches, or nullptr.
    Selectable* FindNavigationTarget(const Selectable& from, MoveDirection direction) const;
    // Controls that navigation can reach: enabled, interactable, navigable and not covered by
    // another raycast target at their centre.
    std::vector<Selectable*> ReachableSelectables() const;

    // Screen pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    // Root canvases in drawing order (screen canvases), for tools and tests.
    std::vector<Canvas*> ScreenCanvases() const;

private:
    void ProcessInput();
    void DrawScreen(DrawContext& ctx);
    void DrawWorld(DrawContext& ctx);
    std::vector<Canvas*> WorldCanvases() const;

    World& world_;
    int inputSystem_ = 0;
    int layoutSystem_ = 0;
    int screenSource_ = 0;
    int worldSource_ = 0;
    uint64_t nextRegistration_ = 1;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<LayoutGroup>> groups_;
    std::vector<Ref<Selectable>> selectables_;
    Ref<Selectable> focused_;
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<FocusNavigator> navigator_;
};

}  // namespace platform
