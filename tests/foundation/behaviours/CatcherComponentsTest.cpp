/*
 * Checks that contacts seen by a component are passed on to its listener lists, and that one
 * renderer can take over another's picture. The trigger and collision tests place boxes with
 * bodies in the world and let physics steps produce the contacts; the particle test calls the
 * handler directly. The renderer test copies a template and compares the result after one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/behaviours/ContactEventCatcher.h"
#include "foundation/behaviours/ParticleCollisionEventCatcher.h"
#include "foundation/behaviours/StreamMeshRenderer.h"
#include "foundation/behaviours/TriggerEventCatcher.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class Catchers : public WorldTest {
protected:
    // At 60 physics steps per second, half a second gives about 30 steps, well over the few stays
    // the solid contact test asks for.
    void SetUp() override { GetWorld().GetTime().SetFixedDeltaTime(1.0f / 60.0f); }
    GameObject* Boxed(const char* name, Vec2 at, bool trigger, RigidbodyType2D type) {
        auto* go = GetWorld().CreateGameObject(name);
        go->GetTransform().SetPosition({at.x, at.y, 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(trigger);
        go->AddComponent<Rigidbody2D>()->SetBodyType(type);
        return go;
    }
};

TEST_F(Catchers, TriggerContactsReachTheLists) {
    auto* door = Boxed("door", {0, 0}, true, RigidbodyType2D::Static);
    auto* catcher = door->AddComponent<TriggerEventCatcher>();
    std::vector<std::string> heard;
    catcher->m_onTriggerEnter.AddListener(
        [&](Collider2D& c) { heard.push_back("enter " + c.GetGameObject().Name()); });
    // Stay is reported again while the contact lasts, so repeats in a row are recorded once and
    // the expected list does not depend on the number of steps.
    catcher->m_onTriggerStay.AddListener([&](Collider2D&) {
        if (heard.empty() || heard.back() != "stay") heard.push_back("stay");
    });
    catcher->m_onTriggerExit.AddListener(
        [&](Collider2D& c) { heard.push_back("exit " + c.GetGameObject().Name()); });
    auto* hero = Boxed("hero", {5, 0}, false, RigidbodyType2D::Kinematic);
    GetWorld().RunFrames(2);
    // At x 0.5 the hero's box overlaps the door's at the origin; at x 5 it is clear of it. The
    // frames after each move give physics time to notice the change.
    hero->GetTransform().SetPosition({0.5f, 0, 0});
    GetWorld().RunFrames(3);
    hero->GetTransform().SetPosition({5, 0, 0});
    GetWorld().RunFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter hero", "stay", "exit hero"}));
}

TEST_F(Catchers, SolidContactsReachTheLists) {
    GetWorld().Service<PhysicsWorld>().SetGravity({0, -9.81f});
    auto* ground = Boxed("ground", {0, 0}, false, RigidbodyType2D::Static);
    // The ground is 1 high around y 0, so its top is at 0.5 and the crate, centred at 1.1, falls
    // onto it.
    ground->GetComponent<BoxCollider2D>()->SetSize({20, 1});
    auto* catcher = ground->AddComponent<ContactEventCatcher>();
    int enters = 0, stays = 0;
    std::string other;
    catcher->m_onCollisionEnter.AddListener([&](const Collision2D& c) {
        ++enters;
        other = c.GetGameObject()->Name();
    });
    catcher->m_onCollisionStay.AddListener([&](const Collision2D&) { ++stays; });
    Boxed("crate", {0, 1.1f}, false, RigidbodyType2D::Dynamic);
    GetWorld().RunFor(0.5);
    // One enter with many stays means that the crate lands and keeps resting, without leaving the
    // ground and touching it again.
    EXPECT_EQ(enters, 1);
    EXPECT_GT(stays, 5);
    EXPECT_EQ(other, "crate");
}

TEST_F(Catchers, AParticleHitNamesTheObjectThatWasHit) {
    auto* target = GetWorld().CreateGameObject("barrel");
    auto* catcher = target->AddComponent<ParticleCollisionEventCatcher>();
    std::vector<std::string> hit;
    catcher->m_onParticleCollision.AddListener([&](GameObject& go) { hit.push_back(go.Name()); });
    // The argument is the particle object, but listeners are given the catcher's own object, the
    // barrel.
    catcher->OnParticleCollision(*GetWorld().CreateGameObject("fire particles"));
    EXPECT_EQ(hit, (std::vector<std::string>{"barrel"}));
}

TEST_F(Catchers, StreamMeshRendererDrawsTheOthersPicture) {
    auto* source = GetWorld().CreateGameObject("body")->AddComponent<SpriteRenderer>();
    source->sprite = "boss_body";
    source->size = {2, 3};
    GetWorld().GetResources().Register("Effect/shadow", [source](GameObject& root) {
        auto* own = root.AddComponent<SpriteRenderer>();
        own->color = Color::Black();
        // m_toMesh is left unset; the component fills it with the renderer on its own object.
        root.AddComponent<StreamMeshRenderer>()->m_fromMesh = source;
    });
    auto* shadow = GetWorld().Instantiate(*GetWorld().GetResources().Load("Effect/shadow"));
    GetWorld().RunFrames(1);
    auto* own = shadow->GetComponent<SpriteRenderer>();
    EXPECT_EQ(shadow->GetComponent<StreamMeshRenderer>()->m_toMesh.Get(), own);
    EXPECT_EQ(own->sprite, "boss_body");
    EXPECT_EQ(own->size, (Vec2{2, 3}));
    // The sprite and the size are taken over, but the black set in the template stays, so the copy
    // can serve as a dark shape of the source.
    EXPECT_EQ(own->color, Color::Black());
}

}  // namespace
