/*
 * Setters record raw state as events arrive, and Snapshot, run as a system in the input phase,
 * turns it into the held, down and up states that the getters read. A key, pointer or button
 * written after a snapshot therefore stays unseen until the next one. Virtual axes, acceleration,
 * focus and the connected flag skip this step and are read live. Named buttons resolve through one
 * shared lookup that takes whichever state is being asked about.
 */
#include "platform/input/Input.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/GameButtons.h"

namespace platform {

Input::Input(World& world) : world_(world) {
    buttons_["Attack"] = {{Key::J, Key::Z}, {PadButton::West}};
    buttons_["Jump"] = {{Key::Space, Key::K}, {PadButton::South}};
    buttons_["Dash"] = {{Key::L, Key::X, Key::LeftShift}, {PadButton::East}};
    GameButtons::Bind(*this);
    // The callback captures this, so the object must stay at its address until the destructor
    // removes the system.
    systemId_ = world_.AddSystem(FramePhase::Input, [this] { Snapshot(); });
}

Input::~Input() {
    world_.RemoveSystem(systemId_);
}

// Besides the level, each call leaves a mark that lasts until the next Snapshot. A second call
// with down true counts as a new press even if the key was already held, so callers must filter
// out key repeats.
void Input::SetKey(Key key, bool down) {
    raw_.keys[Index(key)] = down;
    (down ? pressedSince_ : releasedSince_).keys[Index(key)] = true;
}

void Input::SetMouseButton(int button, bool down) {
    if (!InRange(button)) return;
    raw_.mouse[button] = down;
    (down ? pressedSince_ : releasedSince_).mouse[button] = true;
}

void Input::SetPadButton(PadButton button, bool down) {
    raw_.pad[static_cast<int>(button)] = down;
    (down ? pressedSince_ : releasedSince_).pad[static_cast<int>(button)] = true;
}

void Input::SetVirtualButton(const std::string& button, bool down) {
    raw_.virtualButtons[button] = down;
    (down ? pressedSince_ : releasedSince_).virtualButtons[button] = true;
}

void Input::Snapshot() {
    // The old snapshot must be saved before raw_ overwrites it, or no level change could be found.
    prev_ = cur_;
    cur_ = raw_;
    auto edges = [](auto& downArr, auto& upArr, const auto& cur, const auto& prev, const auto& pressed,
                    const auto& released) {
        for (size_t i = 0; i < cur.size(); ++i) {
            // For a tap that starts and ends between two snapshots, cur and prev are both false,
            // but the marks make down and up both true while held stays false.
            downArr[i] = pressed[i] || (cur[i] && !prev[i]);
            upArr[i] = released[i] || (!cur[i] && prev[i]);
        }
    };
    edges(down_.keys, up_.keys, cur_.keys, prev_.keys, pressedSince_.keys, releasedSince_.keys);
    edges(down_.mouse, up_.mouse, cur_.mouse, prev_.mouse, pressedSince_.mouse, releasedSince_.mouse);
    edges(down_.pad, up_.pad, cur_.pad, prev_.pad, pressedSince_.pad, releasedSince_.pad);
    down_.virtualButtons.clear();
    up_.virtualButtons.clear();
    // raw_ never erases a name, so cur_ lists every virtual button set so far. The marks are only
    // ever stored as true, so count is enough to test them.
    for (auto& [name, isDown] : cur_.virtualButtons) {
        bool was = prev_.virtualButtons.count(name) && prev_.virtualButtons.at(name);
        down_.virtualButtons[name] = pressedSince_.virtualButtons.count(name) || (isDown && !was);
        up_.virtualButtons[name] = releasedSince_.virtualButtons.count(name) || (!isDown && was);
    }
    // Cleared only after the edges are computed; left in place, one press would be reported again
    // every frame.
    pressedSince_ = State{};
    releasedSince_ = State{};
    mouse_ = rawMouse_;
    scroll_ = rawScroll_;
    // Scroll is a sum of deltas and restarts at zero, while pointer and stick values are levels
    // that persist without new events.
    rawScroll_ = 0;
    padAxes_ = rawPadAxes_;
    text_ = std::exchange(rawText_, {});
}

// Mouse and virtual buttons do not count here. Index 0, Key::None, does, so a press recorded under
// it gives true.
bool Input::AnyKeyDown() const {
    for (bool b : down_.keys)
        if (b) return true;
    for (bool b : down_.pad)
        if (b) return true;
    return false;
}

float Input::GetAxisRaw(const std::string& axis) const {
    // A virtual axis replaces the other sources instead of adding to them: 0.5 with D held gives
    // 0.5, not 1.
    if (auto it = virtualAxes_.find(axis); it != virtualAxes_.end() && std::fabs(it->second) > 1e-4f)
        return Mathf::Clamp(it->second, -1.0f, 1.0f);
    float v = 0;
    auto pad = [&](PadAxis a, PadButton neg, PadButton pos) {
        float s = padAxes_[static_cast<int>(a)];
        // Values outside the zone are not rescaled: 0.15 becomes 0, but 0.25 stays 0.25.
        if (std::fabs(s) < 0.2f) s = 0;  // stick dead zone
        if (cur_.pad[static_cast<int>(neg)]) s -= 1;
        if (cur_.pad[static_cast<int>(pos)]) s += 1;
        return s;
    };
    if (axis == "Horizontal") {
        if (GetKey(Key::A) || GetKey(Key::Left)) v -= 1;
        if (GetKey(Key::D) || GetKey(Key::Right)) v += 1;
        v += pad(PadAxis::LeftX, PadButton::DpadLeft, PadButton::DpadRight);
    } else if (axis == "Vertical") {
        if (GetKey(Key::S) || GetKey(Key::Down)) v -= 1;
        if (GetKey(Key::W) || GetKey(Key::Up)) v += 1;
        // Up is the negative side in pad(), so a stick at -0.8 or a pressed DpadUp (-1) turns
        // positive by the subtraction.
        v -= pad(PadAxis::LeftY, PadButton::DpadUp, PadButton::DpadDown);  // stick y grows downwards
    }
    // Sources add up, so D with the stick at 0.7 makes 1.7 and is cut to 1. An unknown axis name
    // gives 0.
    return Mathf::Clamp(v, -1.0f, 1.0f);
}

// One pressed source is enough. With down_ passed in, edges count per source: pressing Z while J
// is held gives "Attack" a new down.
bool Input::Button(const State& s, const std::string& name) const {
    if (auto it = s.virtualButtons.find(name); it != s.virtualButtons.end() && it->second) return true;
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    for (Key k : it->second.keys)
        if (s.keys[Index(k)]) return true;
    for (PadButton b : it->second.pad)
        if (s.pad[static_cast<int>(b)]) return true;
    return false;
}

bool Input::GetButton(const std::string& button) const {
    return Button(cur_, button);
}
bool Input::GetButtonDown(const std::string& button) const {
    return Button(down_, button);
}
bool Input::GetButtonUp(const std::string& button) const {
    return Button(up_, button);
}

// The table is indexed by the enum's value, so its order must match Key exactly; Key::Count and
// values beyond it give "?".
const char* Input::KeyName(Key key) {
    static const char* names[] = {
        "None",      "A",     "B",          "C",           "D",         "E",          "F",        "G",
        "H",         "I",     "J",          "K",           "L",         "M",          "N",        "O",
        "P",         "Q",     "R",          "S",           "T",         "U",          "V",        "W",
        "X",         "Y",     "Z",          "0",           "1",         "2",          "3",        "4",
        "5",         "6",     "7",          "8",           "9",         "Space",      "Enter",    "Escape",
        "Backspace", "Tab",   "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
        "Left",      "Right", "Up",         "Down",        "F1",        "F2",         "F3",       "F4",
        "F5",        "F6",    "F7",         "F8",          "F9",        "F10",        "F11",      "F12"};
    size_t i = static_cast<size_t>(key);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace platform
