#pragma once
// Fixture of the battle tests: a fresh world with the battle's physics layers, a scene bus, a log
// capture, and fighters built as a template would build them (identity, stats, bundle, body box,
// a state machine with a "Live" and a "Dead" state and the damage receiver as its always-on node).
// Without a body a fighter is static.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/live/BattleLayers.h"
#include "battle/live/DamageableBase.h"
#include "battle/live/LiveComponents.h"
#include "foundation/behaviours/EventStateNode.h"
#include "foundation/events/EventKey.h"
#include "platform/ai/StateMachine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

namespace thornvale::test {

struct TestFighter {
    platform::GameObject* root = nullptr;
    LiveInfo* info = nullptr;
    LiveAttributes* attributes = nullptr;
    LiveComponents* components = nullptr;
    DamageableBase* damageable = nullptr;
    platform::StateMachine* machine = nullptr;
    EventStateNode* live = nullptr;
    EventStateNode* dead = nullptr;
    platform::BoxCollider2D* box = nullptr;

    bool InDeadState() const { return machine->IsInState(*dead); }
};

struct FighterSpec {
    std::string name = "fighter";
    LiveObjectType type = LiveObjectType::Monster;
    AttributeDictionary attributes;
    platform::Vec2 position{};
    int layer = BattleLayers::Monster;
    platform::Vec2 size{1, 1};
    // A kinematic body, so that static triggers notice the fighter.
    bool kinematic = false;
};

class BattleTest : public WorldTest {
protected:
    BattleTest();

    // A fighter at rest (static body box); its machine starts with the next frame.
    TestFighter MakeFighter(const FighterSpec& spec);
    // Records the posts of an event on the scene bus: the arguments of each post.
    struct Posts {
        std::vector<std::vector<std::any>> calls;
    };
    Posts& Listen(EventKey event);
    // Replaces the packaged game data by a small database of the battle's tables (enemy,
    // adventure_battle_data, bang_ti_le) holding these rows.
    void UseGameData(const std::string& rowsSql);

    platform::LogCapture logs_;

private:
    std::vector<std::unique_ptr<Posts>> posts_;
    std::unique_ptr<TempDir> resourcesDir_;
};

}  // namespace thornvale::test
