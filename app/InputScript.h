#pragma once
// The developer's input script for headless runs (--input FILE): one command a line, played into the
// game through the same input snapshot and pointer routing as a player's mouse and keyboard.
//
// clang-format off
//   # comments and blank lines are skipped
//   wait 1.5                      simulated seconds
//   frames 10                     frames
//   click 960 540                 press and release at a point of the 1920x1080 reference screen
//                                 (origin top left, as in a screenshot)
//   press "Popup Canvas/Popup Main Menu/Button Settings"
//                                 click the middle of the active, interactable button at that path
//   key Enter                     press and release a key (names as in the key list: A, 1, Space,
//   hold Right 0.5                Enter, Escape, Left Shift, F1, ...); hold keeps it down that long
//   screenshot shots/menu.png     save a picture of the frame
//   expect-text "Settings"        some visible label shows the text, else the run ends with status 3
//   clock 2026-03-05 23:59:30     set the game's clock; it runs on from there with simulated time
//   quit                          end the run
// clang-format on
//
// The script runs from the first frame; the run ends with its last command (or `quit`). A mistake in
// the script (a line that does not parse, a press of a button that is not there) ends the run with the
// line's number.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {
class World;
}

namespace thornvale {

class InputScript {
public:
    // Exit statuses of a run that the script ended.
    static constexpr int kScriptMistake = 2;
    static constexpr int kExpectationFailed = 3;
    static constexpr int kScreenshotFailed = 1;

    struct Command {
        enum class Kind { Wait, Frames, Click, Press, Key, Hold, Screenshot, ExpectText, Clock, Quit };
        Kind kind = Kind::Wait;
        int line = 0;
        double seconds = 0;
        int frames = 0;
        platform::Vec2 point;  // reference pixels, origin top left
        std::string text;      // path, file, expected text
        platform::Key key = platform::Key::None;
        platform::DateTime clock{};
    };

    // Parses a script; on a mistake returns nothing and sets `error` to "line N: ...".
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    // Reads and parses a file; errors name the file.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<Command>& Commands() const { return commands_; }
    // Whether a command saves pictures (the run then needs an off-screen surface).
    bool TakesScreenshots() const;

    // Plays the script into a world from its next frame on (before the frame's input snapshot). The
    // script object must outlive the world's run.
    void Start(platform::World& world);

    bool Finished() const { return finished_; }
    // 0 while nothing went wrong; else the run's exit status and a message naming the line.
    int Failure() const { return failure_; }
    const std::string& FailureMessage() const { return message_; }
    // The line of the command being played (for a run stopped before the script's end).
    int CurrentLine() const;

private:
    void Frame();
    void End();
    // Runs the current command's part of this frame; true when the command is done.
    bool Play(const Command& c);
    void Fail(const Command& c, int status, const std::string& message);
    platform::Vec2 ToScreen(platform::Vec2 reference) const;
    bool PressButton(const Command& c);
    bool LabelShows(const std::string& text) const;

    std::vector<Command> commands_;
    platform::World* world_ = nullptr;
    int system_ = 0;
    size_t next_ = 0;
    int step_ = 0;           // frames the current command has played
    double remaining_ = 0;   // seconds the current wait still has
    bool released_ = false;  // a held key has been let go
    bool finished_ = false;
    int failure_ = 0;
    std::string message_;
};

}  // namespace thornvale
