// The hero in the developer scene "battle-sandbox": made from the save game the scene logs in to,
// grown in on the ground, followed by the camera, played with the on-screen controls against the
// stand-in monsters of the first turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/hero/attack/AttackOnAir.h"
#include "battle/hud/JoystickPro.h"
#include "battle/hud/VirtualButtonUI.h"
#include "battle/live/DamageableBase.h"
#include "battle/sandbox/BattleSandboxScene.h"
#include "battle/spawner/CharacterSpawner.h"
#include "platform/ai/StateMachine.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/camera/CameraController2D.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/ui/UiSystem.h"
#include "storage/savegame/SaveGame.h"
#include "tests/support/TestWorld.h"

namespace thornvale::test {
namespace {

using platform::Vec2;

// The constructor loads the sandbox scene and runs the world until the scene's spawner has made a
// hero, for at most one second. The tests then act as a player would: they look up a control by
// its object name, move the simulated mouse to its centre, press, and let frames pass. Results are
// read from the hero's components and from the name of its current state. The spawner and hero
// pointers are filled by the waiting condition and stay null if it times out, so each test asserts
// the hero first.
class SandboxHero : public WorldTest {
protected:
    SandboxHero() {
        // Set before the scene is loaded, so the control centres used as mouse positions belong to
        // one known screen size.
        GetWorld().Service<platform::RenderService>().SetScreenSize({1920, 1080});
        BattleSandbox::Register(GetWorld());
        GetWorld().Scenes().LoadScene(BattleSandbox::kSceneName);
        GetWorld().RunUntil(
            [&] {
                // Searched again on each check, as the spawner may appear some frames before its
                // hero.
                auto spawners = GetWorld().FindObjectsOfType<CharacterSpawner>();
                spawner = spawners.empty() ? nullptr : spawners[0];
                hero = spawner ? spawner->GetCharacterJustSpawn() : nullptr;
                return hero != nullptr;
            },
            1);
    }
    ~SandboxHero() override {
        // The login and the console switch are static and not part of this world, so they are put
        // back for the next test.
        Kovalt::SaveGame::SaveGame::Logout();
        platform::Log::SetConsole(true);
    }
    platform::Input& In() { return GetWorld().Service<platform::Input>(); }
    std::string State() {
        return hero->GetGameObject().GetComponent<platform::StateMachine>()->CurrentState()->Name();
    }
    template <class T>
    T* Find(const std::string& name) {
        // The first object with this name wins, and null means there is none.
        for (T* t : GetWorld().FindObjectsOfType<T>())
            if (t->GetGameObject().Name() == name) return t;
        return nullptr;
    }
    static Vec2 Centre(const platform::Component& c) {
        platform::Vec3 corners[4];
        // The cast is to a reference, so a component without a RectTransform throws std::bad_cast.
        // Corners 0 and 2 are opposite, so their average is the centre: (100, 100) and (300, 200)
        // give (200, 150).
        dynamic_cast<const platform::RectTransform&>(c.GetTransform()).GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Each change gets a frame of its own; a press and release within one frame would leave only
    // the release to be seen.
    void Pointer(Vec2 at, bool down) {
        In().SetMousePosition(at);
        In().SetMouseButton(0, down);
        GetWorld().RunFrames(1);
    }
    void Tap(const char* control) {
        auto* button = Find<VirtualButtonUI>(control);
        // A failed assertion leaves only this helper, so the test itself carries on.
        ASSERT_NE(button, nullptr) << control;
        Pointer(Centre(*button), true);
        Pointer(Centre(*button), false);
    }

    CharacterSpawner* spawner = nullptr;
    CharacterComponents* hero = nullptr;
};

TEST_F(SandboxHero, TheHeroGrowsInOnTheGroundAndTheCameraFollowsIt) {
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->info->id, "vuro");
    auto* camera = platform::CameraController2D::Main(GetWorld());
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !camera->CameraTargets().empty(); }, 2));
    // The camera takes the hero as its target while it is still growing, so the full scale is
    // checked a little later.
    GetWorld().RunFor(0.3);
    EXPECT_NEAR(hero->GetTransform().LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(hero->GetTransform().Position().x, 0, 0.05f);
    EXPECT_TRUE(hero->sharedVariable->onGround);
    EXPECT_EQ(State(), "Idle");
}

// Through the on-screen controls: a dash with its trail, a run back by the joystick, blows on the
// monsters that came for the hero, and the fire ring in the air.
TEST_F(SandboxHero, TheOnScreenControlsPlayTheHeroAgainstTheMonsters) {
    ASSERT_NE(hero, nullptr);
    // Long enough for the hero to appear and reach its full size before the first press.
    GetWorld().RunFor(1);
    Tap("Dash Button");
    GetWorld().RunFrames(6);
    EXPECT_EQ(State(), "Dash");
    EXPECT_FALSE(hero->afterimageTrail->Ghosts().empty());
    ASSERT_TRUE(GetWorld().RunUntil([&] { return State() == "Idle"; }, 2));
    const float dashedTo = hero->GetTransform().Position().x;
    EXPECT_GT(dashedTo, 6);

    // Back to the middle by the joystick, facing the way it runs.
    auto* stick = Find<JoystickPro>("Joystick");
    ASSERT_NE(stick, nullptr);
    const Vec2 centre = Centre(*stick);
    // Pressed at the centre first and then dragged, so the pull to the left starts from a stick at
    // rest.
    Pointer(centre, true);
    Pointer(centre + Vec2{-150, 0}, true);
    GetWorld().RunFrames(5);
    EXPECT_EQ(State(), "Run");
    EXPECT_LT(hero->GetTransform().Right().x, 0);
    // The pointer is 150 to the left but the knob stands at 100: its travel is limited.
    EXPECT_FLOAT_EQ(stick->m_button->AnchoredPosition().x, -100);
    ASSERT_TRUE(GetWorld().RunUntil([&] { return hero->GetTransform().Position().x < 0.2f; }, 3));
    Pointer(centre, false);
    GetWorld().RunFrames(5);
    EXPECT_EQ(State(), "Idle");

    // A zombie of the first turn right in front: three presses keep the combo on it for a second.
    platform::GameObject* zombie =
        GetWorld().Instantiate(*GetWorld().GetResources().Load("Enemy/zombie"), nullptr,
                               hero->GetTransform().Position() + platform::Vec3{1.3f, 0, 0});
    auto* target = zombie->GetComponent<MonsterComponents>();
    // Enough hit points to outlast the whole combo, so no blow is lost to a dead target.
    target->attributes->ImportFrom({{"hp", 100000}}, true);
    // The run to the left has turned the hero away from the zombie, which stands 1.3 to the right.
    hero->GetTransform().SetRight({1, 0, 0});
    int fromHero = 0;
    target->damageable->m_OnTakeDamage.AddListener(
        [&](const DamageResult& r) { fromHero += r.sender.Get() == &hero->GetGameObject(); });
    // A tap takes two frames and 14 follow, so the presses come 16 frames apart.
    for (int i = 0; i < 3; ++i) {
        Tap("Attack Button");
        EXPECT_EQ(State(), "Attack On Ground");
        GetWorld().RunFrames(14);
    }
    EXPECT_GE(fromHero, 3);
    int sparks = 0;
    // Matched as part of the name, so copies with an added prefix or suffix count as well.
    for (auto* p : GetWorld().FindObjectsOfType<platform::ParticleSystem>())
        sparks += p->GetGameObject().Name().find("vuro hit spark") != std::string::npos;
    EXPECT_GT(sparks, 0);

    // The combo has to end first, so that the jump starts from Idle and the next attack press
    // comes in the air.
    ASSERT_TRUE(GetWorld().RunUntil([&] { return State() == "Idle"; }, 2));
    Tap("Jump Button");
    GetWorld().RunFrames(5);
    Tap("Attack Button");
    GetWorld().RunFrames(8);
    EXPECT_EQ(State(), "Attack On Air");
    EXPECT_TRUE(hero->GetGameObject().GetComponent<AttackOnAir>()->m_fireRoll->ActiveSelf());
}

}  // namespace
}  // namespace thornvale::test
