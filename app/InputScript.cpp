/*
 * Reads a script of one command a line and plays it into a running world as if a player were at
 * the controls. Load reads the file, Parse turns each line into a Command, and a script with a
 * mistake yields none at all. Start adds Frame to the input phase; each frame it hands the current
 * command to Play until one asks for more time. next_ marks the command and step_ counts the
 * frames it has had so far. End stops the run and quits the application, and Fail does the same
 * after storing a status and a message.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/AsciiCase.h"
#include "platform/core/World.h"
#include "platform/render/RenderService.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiSystem.h"

namespace thornvale {

using namespace platform;
using Kind = InputScript::Command::Kind;

namespace {

constexpr Vec2 kReference{1920, 1080};

// Also drops \r, so a file with Windows line ends reads the same although Load opens it in binary
// mode.
std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// from_chars also reads "inf" and "nan" as numbers; the isfinite test refuses them, since a wait
// for either would never run out.
bool ParseDouble(const std::string& text, double& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

bool ParseInt(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A text in double quotes (\" and \\ inside it) with nothing after it.
bool ParseQuoted(const std::string& args, std::string& out, std::string& error) {
    if (args.size() < 2 || args.front() != '"') {
        error = "needs a text in double quotes";
        return false;
    }
    out.clear();
    for (size_t i = 1; i < args.size(); ++i) {
        char c = args[i];
        if (c == '\\' && i + 1 < args.size() && (args[i + 1] == '"' || args[i + 1] == '\\')) {
            out += args[++i];
        } else if (c == '"') {
            if (!Trim(std::string_view(args).substr(i + 1)).empty()) {
                error = "has something after the closing quote";
                return false;
            }
            // An empty text is refused because LabelShows would find it in any visible label.
            if (out.empty()) error = "needs a text between the quotes";
            return !out.empty();
        } else {
            out += c;
        }
    }
    error = "has no closing quote";
    return false;
}

// The first key in enum order whose name matches wins, from Key::A on; values before A cannot be
// named in a script.
std::optional<Key> KeyByName(const std::string& name) {
    for (int k = static_cast<int>(Key::A); k < static_cast<int>(Key::Count); ++k)
        if (EqualsIgnoreCaseAscii(Input::KeyName(static_cast<Key>(k)), name)) return static_cast<Key>(k);
    return std::nullopt;
}

// One line into a command; false with `error` set on a mistake.
bool ParseLine(const std::string& word, const std::string& args, InputScript::Command& c,
               std::string& error) {
    auto words = Words(args);
    auto seconds = [&](const std::string& text) {
        if (!ParseDouble(text, c.seconds) || c.seconds < 0) {
            error = "needs a number of seconds of 0 or more, not '" + text + "'";
            return false;
        }
        return true;
    };
    auto count = [&](size_t n, const char* what) {
        if (words.size() != n) error = std::string("needs ") + what;
        return words.size() == n;
    };
    if (word == "wait") {
        c.kind = Kind::Wait;
        return count(1, "one number of seconds") && seconds(words[0]);
    }
    if (word == "frames") {
        c.kind = Kind::Frames;
        if (!count(1, "one number of frames")) return false;
        if (!ParseInt(words[0], c.frames) || c.frames < 0) {
            error = "needs a whole number of frames of 0 or more, not '" + words[0] + "'";
            return false;
        }
        return true;
    }
    if (word == "click") {
        c.kind = Kind::Click;
        if (!count(2, "two numbers, X and Y of the 1920x1080 screen")) return false;
        double x = 0, y = 0;
        if (!ParseDouble(words[0], x) || !ParseDouble(words[1], y)) {
            error = "needs two numbers, X and Y of the 1920x1080 screen";
            return false;
        }
        if (x < 0 || y < 0 || x > kReference.x || y > kReference.y) {
            error = "point " + words[0] + " " + words[1] + " is outside the 1920x1080 screen";
            return false;
        }
        c.point = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    if (word == "press" || word == "expect-text") {
        c.kind = word == "press" ? Kind::Press : Kind::ExpectText;
        return ParseQuoted(args, c.text, error);
    }
    if (word == "key" || word == "hold") {
        c.kind = word == "key" ? Kind::Key : Kind::Hold;
        std::string name = args;
        if (c.kind == Kind::Hold) {
            // Splits at the last space, so a key name may hold spaces: "Left Arrow 0.5" gives the
            // name "Left Arrow" and 0.5 seconds. Whether such a key exists is left to KeyByName.
            size_t space = args.find_last_of(" \t");
            if (space == std::string::npos) {
                error = "needs a key name and a number of seconds";
                return false;
            }
            if (!seconds(args.substr(space + 1))) return false;
            name = Trim(args.substr(0, space));
        }
        auto key = KeyByName(name);
        if (!key) {
            error = name.empty() ? "needs a key name" : "knows no key '" + name + "'";
            return false;
        }
        c.key = *key;
        return true;
    }
    if (word == "screenshot") {
        c.kind = Kind::Screenshot;
        if (!args.empty() && args.front() == '"') return ParseQuoted(args, c.text, error);
        c.text = args;
        if (c.text.empty()) error = "needs a file name";
        return !c.text.empty();
    }
    if (word == "clock") {
        c.kind = Kind::Clock;
        auto when = DateTime::Parse(args, "yyyy-MM-dd HH:mm:ss");
        if (!when) {
            error = "needs a date and time as YYYY-MM-DD HH:MM:SS, not '" + args + "'";
            return false;
        }
        c.clock = *when;
        return true;
    }
    if (word == "quit") {
        c.kind = Kind::Quit;
        if (!args.empty()) error = "takes nothing after it";
        return args.empty();
    }
    error = "unknown command '" + word + "'";
    return false;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so the number is the one an editor
        // shows.
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        size_t space = line.find_first_of(" \t");
        std::string word = line.substr(0, space);
        std::string args = space == std::string::npos ? std::string() : Trim(line.substr(space));
        Command c;
        c.line = number;
        std::string why;
        if (!ParseLine(word, args, c, why)) {
            error = "line " + std::to_string(number) + ": " +
                    (why.rfind("unknown", 0) == 0 ? "" : word + " ") + why;
            return std::nullopt;
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the input script " + path + " cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto script = Parse(text.str(), error);
    if (!script) error = "input script " + path + ", " + error;
    return script;
}

bool InputScript::TakesScreenshots() const {
    for (auto& c : commands_)
        if (c.kind == Kind::Screenshot) return true;
    return false;
}

// Gives 0 once all commands are done. After a run that ended early it is still the line of the
// command that ended it, as Frame does not move on.
int InputScript::CurrentLine() const {
    return next_ < commands_.size() ? commands_[next_].line : 0;
}

// The world is kept as a plain pointer and the system's lambda holds this object's address, so
// neither may go away or move before End.
void InputScript::Start(World& world) {
    world_ = &world;
    next_ = 0;
    step_ = 0;
    finished_ = false;
    failure_ = 0;
    message_.clear();
    world.Service<UiSystem>();  // the pointer is routed even before a scene makes a canvas
    // Before the input snapshot (order 0), so the frame sees what the script does as a player's input.
    system_ = world.AddSystem(
        FramePhase::Input, [this] { Frame(); }, -100);
}

// Reached from quit, from the last command and from Fail. finished_ is set so that Frame, which is
// still running when this is called, stops without touching the next command.
void InputScript::End() {
    finished_ = true;
    world_->RemoveSystem(system_);
    world_->Service<Application>().Quit();
}

void InputScript::Fail(const Command& c, int status, const std::string& message) {
    failure_ = status;
    message_ = "input script line " + std::to_string(c.line) + ": " + message;
    Log::Error(message_);
    End();
}

// Plays as many commands in one frame as are done at once: clock followed by expect-text takes no
// extra frame. A command that needs more time ends the frame and is asked again in the next with
// step_ one higher.
void InputScript::Frame() {
    if (finished_ || !world_) return;
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        bool done = Play(c);
        if (finished_) return;
        if (!done) {
            ++step_;
            return;
        }
        ++next_;
        step_ = 0;
        released_ = false;
    }
    End();
}

// Scales around the middle of the screen by the factor Canvas::ScaleFor gives for Expand, then
// turns y over. On 1280x720 the factor is 2/3, so the point 1920 0, the top right corner, becomes
// 1280 720.
Vec2 InputScript::ToScreen(Vec2 reference) const {
    Vec2 screen = world_->Service<RenderService>().ScreenSize();
    float s = Canvas::ScaleFor(screen, kReference, ScreenMatchMode::Expand, 0);
    float x = screen.x / 2 + (reference.x - kReference.x / 2) * s;
    float yDown = screen.y / 2 + (reference.y - kReference.y / 2) * s;
    return {x, screen.y - yDown};  // the pointer counts from the bottom
}

// Returns true when the command is done and the next may run in the same frame, false when it
// needs another frame.
bool InputScript::Play(const Command& c) {
    Input& input = world_->Service<Input>();
    // Unscaled time, so a script's waits do not stretch or stop with the game's time scale.
    const double dt = world_->GetTime().UnscaledDeltaTime();
    switch (c.kind) {
        case Kind::Wait:
            // The first call only loads the time. At 1/60 s a frame, "wait 0.05" goes 0.05, 0.033,
            // 0.017, 0 and passes on the fourth call; 1e-9 absorbs the rounding of the
            // subtractions.
            if (step_ == 0)
                remaining_ = c.seconds;
            else
                remaining_ -= dt;
            return remaining_ <= 1e-9;
        case Kind::Frames:
            return step_ >= c.frames;
        case Kind::Click:
        case Kind::Press:
            // Down in one frame, up in the next, done in the third, so that the input snapshot of
            // each frame sees one change. Both in one frame would leave no press to see.
            if (step_ == 0) {
                if (c.kind == Kind::Press) {
                    if (!PressButton(c)) return false;
                } else {
                    input.SetMousePosition(ToScreen(c.point));
                }
                input.SetMouseButton(0, true);
                return false;
            }
            if (step_ == 1) {
                input.SetMouseButton(0, false);
                return false;
            }
            return true;
        case Kind::Key:
            if (step_ == 0) input.SetKey(c.key, true);
            if (step_ == 1) input.SetKey(c.key, false);
            return step_ >= 2;
        case Kind::Hold:
            if (step_ == 0) {
                input.SetKey(c.key, true);
                remaining_ = c.seconds;
                return false;
            }
            // The release gets a frame of its own before the next command, so released_ puts off
            // the end by one frame.
            if (released_) return true;
            remaining_ -= dt;
            if (remaining_ <= 1e-9) {
                input.SetKey(c.key, false);
                released_ = true;
            }
            return false;
        case Kind::Screenshot: {
            std::filesystem::path file(c.text);
            std::error_code ec;
            // Asks for the picture now and looks for the file in the next frame, by when it must
            // have been written. File errors go into ec instead of being thrown; a failed save
            // shows as a missing file.
            if (step_ == 0) {
                if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
                std::filesystem::remove(file, ec);  // what is there now is the frame's picture
                world_->Service<RenderService>().RequestScreenshot(c.text);
                return false;
            }
            if (!std::filesystem::exists(file, ec))
                Fail(c, kScreenshotFailed, "the screenshot " + c.text + " could not be saved");
            return true;
        }
        case Kind::ExpectText:
            // Looks once, at this moment; a text that appears later needs a wait before this
            // command.
            if (!LabelShows(c.text)) Fail(c, kExpectationFailed, "no visible label shows \"" + c.text + "\"");
            return true;
        case Kind::Clock:
            world_->GetClock().Set(c.clock);
            return true;
        case Kind::Quit:
            End();
            return true;
    }
    return true;
}

// Only places the pointer; Play presses the mouse button after it. Each refusal goes through Fail,
// so false means the run has ended.
bool InputScript::PressButton(const Command& c) {
    GameObject* object = world_->Find(c.text);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        Fail(c, kScriptMistake,
             "press: " + std::string(object ? "the object \"" + c.text + "\" is no button"
                                            : "there is no active object \"" + c.text + "\""));
        return false;
    }
    Canvas* canvas = button->GetGameObject().GetComponentInParent<Canvas>();
    canvas = canvas ? canvas->RootCanvas() : nullptr;
    auto* rect = dynamic_cast<RectTransform*>(&button->GetTransform());
    // Only a screen-space canvas will do, since the button's world corners are used as screen
    // pixels below.
    if (!button->IsActiveAndEnabled() || !button->IsInteractable() || !canvas || !canvas->IsScreenSpace() ||
        !rect) {
        Fail(c, kScriptMistake, "press: the button \"" + c.text + "\" cannot be pressed now");
        return false;
    }
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // As a player's finger: the button must be the thing under its middle.
    GameObject* hit = world_->Service<UiSystem>().Raycast(centre);
    // A hit on a child, such as the button's caption, counts as a hit on the button.
    if (!hit || (hit != &button->GetGameObject() && !hit->IsDescendantOf(button->GetGameObject()))) {
        Fail(c, kScriptMistake,
             "press: the button \"" + c.text + "\" is " +
                 (hit ? "covered by \"" + hit->Name() + "\"" : std::string("not on the screen")));
        return false;
    }
    world_->Service<Input>().SetMousePosition(centre);
    return true;
}

namespace {

// The screen rectangle (pixels, origin bottom left) of an interface rectangle.
Rect ScreenRect(const RectTransform& rect) {
    Vec3 c[4];
    rect.GetWorldCorners(c);
    float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// Whether a label of a screen canvas can be seen: faded in, on the screen and inside every mask
// above it (a list scrolled past it hides it).
bool Visible(const Label& label, Vec2 screen) {
    float alpha = label.color.a;
    const Rect own = ScreenRect(label.GetRectTransform());
    if (!Overlap(own, {0, 0, screen.x, screen.y})) return false;
    // Set once a group ignores its parents: groups further up no longer count, but the walk goes
    // on because the masks there still do. A group at 0.5 that ignores a parent at 0 leaves 0.5.
    bool groupsDone = false;
    for (const GameObject* g = &label.GetGameObject(); g && alpha > 0; g = g->Parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !groupsDone) {
            alpha *= group->alpha;
            groupsDone = group->ignoreParentGroups;
        }
        auto* mask = g->GetComponent<RectMask>();
        auto* rect = dynamic_cast<const RectTransform*>(&g->GetTransform());
        if (mask && mask->Enabled() && rect && g != &label.GetGameObject() &&
            !Overlap(own, ScreenRect(*rect)))
            return false;
    }
    return alpha >= 0.02f;
}

}  // namespace

// Searches the plain text of each label, case and all, and a part is enough: "Gold 12" is found in
// "Gold 120". One visible match ends the search.
bool InputScript::LabelShows(const std::string& text) const {
    Vec2 screen = world_->Service<RenderService>().ScreenSize();
    for (Label* label : world_->FindObjectsOfType<Label>()) {
        if (!label->IsActiveAndEnabled()) continue;
        Canvas* canvas = label->GetCanvas();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // On other canvases the corners are not screen pixels, so only the label's own alpha is
        // tested there.
        if (canvas->IsScreenSpace() ? !Visible(*label, screen) : label->color.a < 0.02f) continue;
        if (RichText::PlainText(label->text).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace thornvale
