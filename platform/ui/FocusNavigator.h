#pragma once
// Keyboard and game-controller navigation: arrow keys, the d-pad and the left stick move the focus
// to the nearest reachable control in that direction (held, they repeat after half a second, ten
// steps a second); with nothing focused, the first step focuses the reachable control nearest the
// top-left. Enter or the controller's south button confirms the focused control. Navigation runs on
// real time, so it works while the game is paused.

namespace platform {

class World;
class UiSystem;
enum class MoveDirection;

class FocusNavigator {
public:
    FocusNavigator(World& world, UiSystem& ui) : world_(world), ui_(ui) {}
    void Process();

    static constexpr double kRepeatDelay = 0.5;
    static constexpr double kRepeatInterval = 0.1;

private:
    void Move(MoveDirection direction);
    void Submit();

    World& world_;
    UiSystem& ui_;
    bool held_ = false;
    int heldDirection_ = -1;
    double nextRepeat_ = 0;
};

}  // namespace platform
