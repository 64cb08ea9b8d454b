#pragma once
// Keyboard, pointer and game-controller state of a world, snapshotted once per frame (held,
// pressed this frame, released this frame), with the virtual axes "Horizontal" and "Vertical" and
// the buttons "Attack", "Dash" and "Jump" (and the battle's named buttons of GameButtons.h). The
// window (or a test) writes raw state; game code reads the snapshot. An on-screen joystick writes the
// same axes through SetVirtualAxis.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class World;

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class PadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, Count };

class Input {
public:
    static constexpr int kMouseButtons = 3;

    explicit Input(World& world);
    ~Input();

    // ---- raw state (window events, tests) ----
    void SetKey(Key key, bool down);
    void SetMouseButton(int button, bool down);
    // Pointer in screen pixels, origin at the bottom left.
    void SetMousePosition(Vec2 position) { rawMouse_ = position; }
    void AddMouseScroll(float delta) { rawScroll_ += delta; }
    void SetPadButton(PadButton button, bool down);
    void SetPadAxis(PadAxis axis, float value) { rawPadAxes_[static_cast<int>(axis)] = value; }
    void SetPadConnected(bool connected) { padConnected_ = connected; }
    // The window has the keyboard and pointer focus (always, headless); a control held as the focus
    // goes never hears its release, so on-screen controls let go when it is lost.
    void SetWindowFocused(bool focused) { windowFocused_ = focused; }
    bool WindowFocused() const { return windowFocused_; }
    // An on-screen control's value for a virtual axis; wins over keys while non-zero.
    void SetVirtualAxis(const std::string& axis, float value) { virtualAxes_[axis] = value; }
    void SetVirtualButton(const std::string& button, bool down);
    void SetAcceleration(Vec3 a) { acceleration_ = a; }
    // Binds a named button to keys and controller buttons (replacing an earlier binding of the name).
    void BindButton(const std::string& button, std::vector<Key> keys, std::vector<PadButton> pad) {
        buttons_[button] = {std::move(keys), std::move(pad)};
    }
    void AddText(const std::string& utf8) { rawText_ += utf8; }

    // ---- the frame's snapshot ----
    bool GetKey(Key key) const { return cur_.keys[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_.keys[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_.keys[Index(key)]; }
    bool AnyKeyDown() const;
    bool GetMouseButton(int button) const { return InRange(button) && cur_.mouse[button]; }
    bool GetMouseButtonDown(int button) const { return InRange(button) && down_.mouse[button]; }
    bool GetMouseButtonUp(int button) const { return InRange(button) && up_.mouse[button]; }
    Vec2 MousePosition() const { return mouse_; }
    float MouseScroll() const { return scroll_; }
    bool GetPadButton(PadButton b) const { return cur_.pad[static_cast<int>(b)]; }
    bool GetPadButtonDown(PadButton b) const { return down_.pad[static_cast<int>(b)]; }
    float GetPadAxis(PadAxis a) const { return padAxes_[static_cast<int>(a)]; }
    bool PadConnected() const { return padConnected_; }
    // Virtual axes in [-1, 1]; GetAxis and GetAxisRaw give the same value (no smoothing).
    float GetAxis(const std::string& axis) const { return GetAxisRaw(axis); }
    float GetAxisRaw(const std::string& axis) const;
    bool GetButton(const std::string& button) const;
    bool GetButtonDown(const std::string& button) const;
    bool GetButtonUp(const std::string& button) const;
    Vec3 Acceleration() const { return acceleration_; }
    const std::string& TextThisFrame() const { return text_; }

    // Frame loop (step 4), or a test stepping input by hand.
    void Snapshot();

    static const char* KeyName(Key key);

private:
    struct State {
        std::array<bool, static_cast<size_t>(Key::Count)> keys{};
        std::array<bool, kMouseButtons> mouse{};
        std::array<bool, static_cast<size_t>(PadButton::Count)> pad{};
        std::map<std::string, bool> virtualButtons;
    };
    struct Binding {
        std::vector<Key> keys;
        std::vector<PadButton> pad;
    };
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static bool InRange(int b) { return b >= 0 && b < kMouseButtons; }
    bool Button(const State& s, const std::string& name) const;

    World& world_;
    int systemId_;
    State raw_, cur_, prev_, down_, up_;
    State pressedSince_, releasedSince_;  // taps shorter than a frame still count
    Vec2 rawMouse_{}, mouse_{};
    float rawScroll_ = 0, scroll_ = 0;
    std::array<float, static_cast<size_t>(PadAxis::Count)> rawPadAxes_{}, padAxes_{};
    bool padConnected_ = false;
    bool windowFocused_ = true;
    std::map<std::string, float> virtualAxes_;
    Vec3 acceleration_{};
    std::string rawText_, text_;
    std::map<std::string, Binding> buttons_;
};

}  // namespace platform
