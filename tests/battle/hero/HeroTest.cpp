/*
 * Sets up the world that the hero's tests share and gives them short ways to drive the hero. The
 * constructor registers the template and lays the ground; MakeHero must come next, since the
 * state, velocity and position helpers follow hero_ without a null check. Input helpers only write
 * to the virtual controls, and nothing reacts until the world runs a frame.
 */
#include "tests/battle/hero/HeroTest.h"

#include "battle/hero/vuro/VuroTemplate.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace thornvale::test {

HeroTest::HeroTest() {
    VuroTemplate::Register(GetWorld());
    platform::GameObject* ground = GetWorld().CreateGameObject("Ground");
    ground->SetLayer(BattleLayers::Ground);
    // The box is 2 high and centred at y = -1, so its top is at -1 + 2 / 2 = 0; it reaches from x
    // = -100 to 100.
    ground->GetTransform().SetPosition({0, -1, 0});
    ground->AddComponent<platform::BoxCollider2D>()->SetSize({200, 2});
}

CharacterComponents* HeroTest::MakeHero(const AttributeDictionary& attributes, float x) {
    platform::Template* hero = GetWorld().GetResources().Load(VuroTemplate::kPath);
    // Half the body's height puts the feet at y = 0, right on the ground.
    platform::GameObject* root = GetWorld().Instantiate(*hero, nullptr, {x, VuroTemplate::kBody.y / 2, 0});
    hero_ = root->GetComponent<CharacterComponents>();
    hero_->SetAttribute(attributes);
    // Three frames have passed when a test gets its hero.
    GetWorld().RunFrames(3);
    return hero_;
}

platform::StateMachine& HeroTest::Machine() {
    return *hero_->GetGameObject().GetComponent<platform::StateMachine>();
}

std::string HeroTest::State() {
    platform::State* s = Machine().CurrentState();
    return s ? s->Name() : "";
}

platform::Vec2 HeroTest::Velocity() {
    return hero_->body->Velocity();
}

platform::Vec2 HeroTest::Position() {
    platform::Vec3 p = hero_->GetTransform().Position();
    return {p.x, p.y};
}

void HeroTest::Tap(const std::string& button) {
    In().SetVirtualButton(button, true);
    In().SetVirtualButton(button, false);
}

// The frame that sees the tap is counted in frames, so 1 stops right after the hero has reacted.
void HeroTest::TapAndRun(const std::string& button, int frames) {
    Tap(button);
    GetWorld().RunFrames(frames);
}

bool HeroTest::RunUntilState(const std::string& state, double seconds) {
    // States are compared by name, so a misspelt one runs to the timeout and returns false.
    return RunUntil([&] { return State() == state; }, seconds);
}

TestFighter HeroTest::MakeTarget(platform::Vec2 position, const AttributeDictionary& attributes,
                                 platform::Vec2 size) {
    FighterSpec spec;
    spec.name = "target";
    spec.position = position;
    spec.attributes = attributes;
    spec.size = size;
    return MakeFighter(spec);
}

}  // namespace thornvale::test
