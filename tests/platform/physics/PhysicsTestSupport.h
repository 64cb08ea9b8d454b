/*
 * Builds small 2D physics scenes on top of WorldTest. A test makes an object with Object, puts a
 * collider and a body on it with Box and Body, moves time on with Step and reads the contacts with
 * Take. Recorders write to the log the fixture holds, so the entries of all recording objects land
 * in one list, in the order of the calls.
 */
#pragma once
// Scene helpers for the physics suites: bodies with colliders, and a component that records every
// contact callback as "<receiver> <call> <other>".

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

namespace thornvale::test {

using ContactLog = std::shared_ptr<std::vector<std::string>>;

struct ContactRecorder : platform::Component {
    // Null until Object hands over the fixture's log; a recorder without one stays silent.
    ContactLog log;
    void Rec(const char* call, const platform::GameObject* other) {
        if (log) log->push_back(GetGameObject().Name() + " " + call + " " + (other ? other->Name() : "?"));
    }
    void OnCollisionEnter2D(const platform::Collision2D& c) override {
        Rec("CollisionEnter", c.GetGameObject());
    }
    void OnCollisionStay2D(const platform::Collision2D& c) override {
        Rec("CollisionStay", c.GetGameObject());
    }
    void OnCollisionExit2D(const platform::Collision2D& c) override {
        Rec("CollisionExit", c.GetGameObject());
    }
    void OnTriggerEnter2D(platform::Collider2D& c) override { Rec("TriggerEnter", &c.GetGameObject()); }
    void OnTriggerStay2D(platform::Collider2D& c) override { Rec("TriggerStay", &c.GetGameObject()); }
    void OnTriggerExit2D(platform::Collider2D& c) override { Rec("TriggerExit", &c.GetGameObject()); }
};

class PhysicsTest : public WorldTest {
protected:
    PhysicsTest() : log_(std::make_shared<std::vector<std::string>>()) {
        // This belongs to the current world, so a test that calls Restart and counts on this step
        // sets it again.
        GetWorld().GetTime().SetFixedDeltaTime(1.0f / 60.0f);
    }

    platform::PhysicsWorld& Physics() { return GetWorld().Service<platform::PhysicsWorld>(); }

    platform::GameObject* Object(const std::string& name, platform::Vec2 at, bool record = false) {
        auto* go = GetWorld().CreateGameObject(name);
        // Physics is flat, so z is put at 0.
        go->GetTransform().SetPosition({at.x, at.y, 0});
        if (record) go->AddComponent<ContactRecorder>()->log = log_;
        return go;
    }

    platform::BoxCollider2D* Box(platform::GameObject* go, platform::Vec2 size, bool trigger = false) {
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }

    platform::Rigidbody2D* Body(platform::GameObject* go,
                                platform::RigidbodyType2D type = platform::RigidbodyType2D::Dynamic) {
        auto* rb = go->AddComponent<platform::Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }

    // One frame of exactly one physics step.
    void Step() { GetWorld().Step(GetWorld().GetTime().FixedDeltaTime()); }

    // Hands out what was logged since the last call and empties the vector in place. The recorders
    // hold the same vector, so they go on writing to it.
    std::vector<std::string> Take() { return std::exchange(*log_, {}); }

    ContactLog log_;
};

}  // namespace thornvale::test
