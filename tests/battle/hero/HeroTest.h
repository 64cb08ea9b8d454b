#pragma once
// Fixture of the hero's tests: the battle world with flat ground whose top is y = 0 and the hero of
// the template "Character/vuro" standing on it, driven through the virtual input the on-screen
// controls write.

#include <string>

#include "battle/hero/CharacterComponents.h"
#include "platform/ai/StateMachine.h"
#include "platform/input/Input.h"
#include "tests/battle/BattleTest.h"

namespace thornvale::test {

// Its helpers are public so that tables of cases can drive the hero.
class HeroTest : public BattleTest {
public:
    HeroTest();

    platform::World& GetWorld() { return WorldTest::GetWorld(); }
    void Frames(int frames) { GetWorld().RunFrames(frames); }

    // The hero standing at x, its stats given, after one frame has settled it.
    CharacterComponents* MakeHero(const AttributeDictionary& attributes, float x = 0);
    CharacterComponents* hero() { return hero_; }
    platform::StateMachine& Machine();
    // The name of the hero's current state.
    std::string State();
    platform::Vec2 Velocity();
    platform::Vec2 Position();

    platform::Input& In() { return GetWorld().Service<platform::Input>(); }
    void Stick(float horizontal) { In().SetVirtualAxis("Horizontal", horizontal); }
    // A press and release of a virtual button before the next frame, as a quick tap of the on-screen
    // button.
    void Tap(const std::string& button);
    void TapAndRun(const std::string& button, int frames = 1);
    // Frames until the predicate holds; false after the timeout.
    bool RunUntil(const std::function<bool()>& predicate, double seconds = 3) {
        return GetWorld().RunUntil(predicate, seconds);
    }
    bool RunUntilState(const std::string& state, double seconds = 3);
    double Now() { return GetWorld().GetTime().Time(); }

    // A monster that stands still: on the monster layer, a static box.
    TestFighter MakeTarget(platform::Vec2 position, const AttributeDictionary& attributes = {{"hp", 100000}},
                           platform::Vec2 size = {1, 1.6f});
    // The hero's node of that type.
    template <class T>
    T& Node() {
        return *hero_->GetGameObject().GetComponent<T>();
    }
    // Sends the hero's machine to the state of that name (at the end of the frame).
    void GoTo(const std::string& state) { Machine().RequestTransition(*Machine().FindState(state)); }

    static constexpr float kFrame = static_cast<float>(1.0 / 60);

private:
    CharacterComponents* hero_ = nullptr;
};

}  // namespace thornvale::test
