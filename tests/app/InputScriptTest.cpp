/*
 * Checks input scripts in two steps: reading a text into commands, and playing those commands into
 * a running world. Parse gives a script or a message that names the faulty line, counted from 1.
 * For playing, the fixture builds a screen of visible and hidden things, Start ties the script to
 * the world, and frames run until it is finished. The tests then compare the counters of the
 * buttons and the key watcher with what a player's input would have caused. Points in scripts are
 * on the 1920x1080 reference screen, while the fixture's screen is smaller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::InputScript;
using Kind = InputScript::Command::Kind;

namespace {

// ---- reading scripts ----

TEST(InputScripts, EveryCommandReadsItsArguments) {
    std::string error;
    auto script = InputScript::Parse(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "frames 12\n"
        "click 960 540\n"
        "press \"Canvas/Popup \\\"Main\\\"/Button Close\"\n"
        "  key   left shift  \n"
        "hold Right 0.25\n"
        "screenshot shots/menu.png\n"
        "expect-text \"Cài đặt\"\n"
        "clock 2026-03-05 23:59:30\n"
        "quit\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->Commands();
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].frames, 12);
    EXPECT_EQ(c[2].point, (Vec2{960, 540}));
    EXPECT_EQ(c[3].text, "Canvas/Popup \"Main\"/Button Close");
    // The name is matched without regard to its case or inner space: "left shift" is LeftShift,
    // and the extra spaces around it drop out.
    EXPECT_EQ(c[4].key, Key::LeftShift);
    EXPECT_EQ(c[5].key, Key::Right);
    EXPECT_DOUBLE_EQ(c[5].seconds, 0.25);
    EXPECT_EQ(c[6].text, "shots/menu.png");
    EXPECT_EQ(c[7].text, "Cài đặt");
    EXPECT_EQ(c[8].clock, DateTime::FromParts(2026, 3, 5, 23, 59, 30));
    EXPECT_EQ(c[9].kind, Kind::Quit);
    EXPECT_TRUE(script->TakesScreenshots());
}

TEST(InputScripts, AMistakeNamesItsLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (auto c :
         {Case{"wait 1\njump 3", "line 2: unknown command 'jump'"},
          Case{"wait", "line 1: wait needs one number of seconds"},
          Case{"wait -1", "line 1: wait needs a number of seconds of 0 or more, not '-1'"},
          Case{"wait nan", "line 1: wait needs a number of seconds"},
          Case{"frames 2.5", "line 1: frames needs a whole number of frames"},
          Case{"click 10", "line 1: click needs two numbers"},
          Case{"click 1921 10", "line 1: click point 1921 10 is outside the 1920x1080 screen"},
          Case{"press Button", "line 1: press needs a text in double quotes"},
          Case{"press \"Button", "line 1: press has no closing quote"},
          Case{"press \"A\" \"B\"", "line 1: press has something after the closing quote"},
          Case{"expect-text \"\"", "line 1: expect-text needs a text between the quotes"},
          Case{"\n\nkey Hyper", "line 3: key knows no key 'Hyper'"},
          Case{"key", "line 1: key needs a key name"},
          Case{"hold Space", "line 1: hold needs a key name and a number of seconds"},
          Case{"hold Space long", "line 1: hold needs a number of seconds"},
          Case{"screenshot", "line 1: screenshot needs a file name"},
          Case{"clock 05-03-2026 10:00:00", "line 1: clock needs a date and time as YYYY-MM-DD HH:MM:SS"},
          Case{"clock 2026-02-30 10:00:00", "line 1: clock needs a date and time"},
          Case{"quit now", "line 1: quit takes nothing after it"}}) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.script, error)) << c.script;
        // rfind from position 0 can match at the start only, so the message must begin with the
        // expected text but may go on after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.script << " gave: " << error;
    }
}

// ---- playing scripts into a world ----

// Watches the keyboard as game code does, from the frame's snapshot.
class KeyWatcher : public Component {
public:
    int enterDowns = 0;
    int rightHeldFrames = 0;
    void Update() override {
        auto& input = GetWorld().Service<Input>();
        // GetKeyDown holds for the frame of the press, GetKey for the frames the key is held, so
        // one counts presses and the other time.
        if (input.GetKeyDown(Key::Enter)) ++enterDowns;
        if (input.GetKey(Key::Right)) ++rightHeldFrames;
    }
};

class PlayedScripts : public thornvale::test::UiTest {
protected:
    PlayedScripts() {
        SetScreen(1280, 720);  // two thirds of the reference screen
        GameObject* canvas = Canvas(0, "Screen");
        play = ui::AddButton(canvas, "Play", ui::Place::At(ui::Anchor::Center, {0, 0}, {300, 100}), "Play");
        play->onClick.AddListener([this] { ++plays; });
        corner = ui::AddButton(canvas, "Corner", ui::Place::At(ui::Anchor::TopLeft, {0, 0}, {200, 200}));
        corner->onClick.AddListener([this] { ++corners; });
        ui::AddLabel(canvas, "Title", ui::Place::At(ui::Anchor::Top, {0, -300}, {900, 80}),
                     "Welcome <color=red>home</color>");
        // This label and the next two are hidden for different reasons: an inactive object, a
        // parent with alpha 0, and a place above the top edge.
        ui::AddLabel(canvas, "Secret", ui::Place::At(ui::Anchor::Top, {0, -400}, {900, 80}), "Hidden words")
            ->GetGameObject()
            .SetActive(false);
        auto* faded = ui::AddRect(canvas, "Faded", ui::Place::Fill());
        faded->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0;
        ui::AddLabel(faded, "Words", ui::Place::At(ui::Anchor::Top, {0, -700}, {900, 80}), "Faded words");
        ui::AddLabel(canvas, "Away", ui::Place::At(ui::Anchor::Top, {0, 900}, {900, 80}), "Off screen words");
        // A list whose mask shows its top only: its second row is scrolled out of view.
        auto* list =
            ui::AddRect(canvas, "List", ui::Place::At(ui::Anchor::BottomLeft, {1400, 100}, {400, 100}));
        list->GetGameObject().AddComponent<RectMask>();
        ui::AddLabel(list, "Row 1", ui::Place::At(ui::Anchor::Top, {0, 0}, {400, 80}), "First row");
        // Row 2 hangs 200 units below row 1 in a list 100 units high, so the mask hides it.
        ui::AddLabel(list, "Row 2", ui::Place::At(ui::Anchor::Top, {0, -200}, {400, 80}), "Scrolled row");
        watcher = GetWorld().CreateGameObject("Watcher")->AddComponent<KeyWatcher>();
    }
    // Plays a script to its end (or 30 s of frames).
    InputScript& Play(const std::string& text) {
        std::string error;
        auto parsed = InputScript::Parse(text, error);
        EXPECT_TRUE(parsed) << error;
        // The script moves into the fixture before Start, so the returned reference stays valid
        // after Play. The next Play replaces it, so a test must read one result before it plays
        // again.
        script = std::move(*parsed);
        script.Start(GetWorld());
        GetWorld().RunUntil([this] { return script.Finished(); }, 30);
        return script;
    }

    Button* play = nullptr;
    Button* corner = nullptr;
    KeyWatcher* watcher = nullptr;
    int plays = 0, corners = 0;
    InputScript script;
    LogCapture logs;
};

TEST_F(PlayedScripts, ClicksPressesAndKeysArriveAsAPlayersInput) {
    InputScript& s = Play(
        "click 960 540\n"   // the middle of the reference screen: the play button
        "click 100 100\n"   // inside the top-left corner button
        "click 1800 900\n"  // nothing there
        "press \"Screen/Play\"\n"
        "key Enter\n"  // the pressed button has the focus: Enter presses it again, as for a player
        "hold Right 0.5\n"
        "expect-text \"Welcome home\"\n");
    EXPECT_EQ(s.Failure(), 0) << s.FailureMessage();
    EXPECT_TRUE(s.Finished());
    // One from the click in the middle, one from press and one from Enter.
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(corners, 1);
    EXPECT_EQ(watcher->enterDowns, 1);
    // Half a second at 60 frames a second is 30 frames, with one frame of slack.
    EXPECT_NEAR(watcher->rightHeldFrames, 30, 1);
    EXPECT_TRUE(GetWorld().Service<Application>().QuitRequested());  // the run ends with the script
}

TEST_F(PlayedScripts, WaitsRunOnSimulatedTimeAndTheClockRunsOnFromWhereItWasSet) {
    double before = GetWorld().GetTime().UnscaledTime();
    InputScript& s = Play("clock 2026-12-31 23:59:59\nwait 1.5\nframes 30\n");
    EXPECT_EQ(s.Failure(), 0) << s.FailureMessage();
    // 1.5 s of waiting and 30 frames of 1/60 s make 2.0 s; the tolerance is one and a half frames.
    EXPECT_NEAR(GetWorld().GetTime().UnscaledTime() - before, 2.0, 1.5 / 60);
    // The clock was set one second before the new year, so it also has to cross into 2027 while it
    // runs on.
    const double since =
        (GetWorld().GetClock().Now() - DateTime::FromParts(2026, 12, 31, 23, 59, 59)).TotalSeconds();
    EXPECT_NEAR(since, 2.0, 1.5 / 60);
}

TEST_F(PlayedScripts, TextThatNoVisibleLabelShowsEndsTheRunWithStatusThree) {
    // The visible row of the same list passes first, which shows that the failure of its scrolled
    // row comes from the mask.
    EXPECT_EQ(Play("frames 1\nexpect-text \"First row\"\n").Failure(), 0);
    for (const char* hidden :
         {"Hidden words", "Faded words", "Off screen words", "Scrolled row", "Goodbye"}) {
        InputScript& s = Play(std::string("frames 1\nexpect-text \"") + hidden + "\"\nclick 960 540\n");
        EXPECT_EQ(s.Failure(), InputScript::kExpectationFailed) << hidden;
        EXPECT_EQ(s.FailureMessage(),
                  std::string("input script line 2: no visible label shows \"") + hidden + "\"");
        EXPECT_EQ(plays, 0) << "the run went on after " << hidden;
    }
}

TEST_F(PlayedScripts, PressingAButtonThatIsNotThereIsAMistakeOfTheScript) {
    GameObject* canvas = GetWorld().Find("Screen");
    // Added after the corner button and twice as wide and high, the picture lies over it, so the
    // press must be refused.
    ui::AddImage(canvas, "Cover", ui::Place::At(ui::Anchor::TopLeft, {0, 0}, {400, 400}));
    auto* locked = ui::AddButton(canvas, "Locked", ui::Place::At(ui::Anchor::Bottom, {0, 100}, {200, 80}));
    locked->SetInteractable(false);
    struct Case {
        const char* path;
        const char* message;
    };
    for (auto c : {Case{"Screen/Corner", "press: the button \"Screen/Corner\" is covered by \"Cover\""},
                   Case{"Screen/Missing", "press: there is no active object \"Screen/Missing\""},
                   Case{"Screen/Title", "press: the object \"Screen/Title\" is no button"},
                   Case{"Screen/Locked", "press: the button \"Screen/Locked\" cannot be pressed now"}}) {
        InputScript& s = Play(std::string("wait 0.1\npress \"") + c.path + "\"\n");
        EXPECT_EQ(s.Failure(), InputScript::kScriptMistake) << c.path;
        EXPECT_EQ(s.FailureMessage(), std::string("input script line 2: ") + c.message);
    }
    EXPECT_EQ(corners, 0);
}

TEST_F(PlayedScripts, QuitEndsTheRunThere) {
    // No label shows this text, so a script that went on after quit would fail; a Failure of 0
    // shows it did not.
    InputScript& s = Play("quit\nexpect-text \"Goodbye\"\n");
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(s.Failure(), 0);
    EXPECT_TRUE(GetWorld().Service<Application>().QuitRequested());
}

}  // namespace
