/*
 * Builds what a battle test needs inside the fixture's world: layers, fighters, event recordings
 * and a small game database. The constructor applies the battle layers before any fighter can be
 * made. Fighters are returned as bundles of plain pointers to objects in the world, while
 * recordings and the database folder belong to the fixture and last as long as it does. A test
 * that needs its own rows calls UseGameData before the code under test reads game data.
 */
#include "tests/battle/BattleTest.h"

#include "foundation/events/EventDispatcher.h"
#include "storage/db/DatabasePacker.h"

namespace thornvale::test {

BattleTest::BattleTest() {
    platform::Log::SetConsole(false);
    BattleLayers::Apply(GetWorld());
}

TestFighter BattleTest::MakeFighter(const FighterSpec& spec) {
    TestFighter f;
    // The components refer to one another, so all links are set before EndConstruction closes the
    // bracket.
    GetWorld().BeginConstruction();
    f.root = GetWorld().CreateGameObject(spec.name);
    f.root->SetLayer(spec.layer);
    f.root->GetTransform().SetPosition(spec.position);
    f.info = f.root->AddComponent<LiveInfo>();
    f.info->id = spec.name;
    f.info->type = spec.type;
    f.attributes = f.root->AddComponent<LiveAttributes>();
    f.attributes->ImportFrom(spec.attributes, true);
    f.components = f.root->AddComponent<MonsterComponents>();
    if (spec.kinematic) {
        auto* body = f.root->AddComponent<platform::Rigidbody2D>();
        body->SetBodyType(platform::RigidbodyType2D::Kinematic);
        f.components->body = body;
    }
    f.box = f.root->AddComponent<platform::BoxCollider2D>();
    f.box->SetSize(spec.size);
    f.machine = f.root->AddComponent<platform::StateMachine>();
    f.live = f.root->AddComponent<EventStateNode>();
    f.dead = f.root->AddComponent<EventStateNode>();
    f.damageable = f.root->AddComponent<DamageableBase>();
    f.machine->AddState("Live", f.live);
    f.machine->AddState("Dead", f.dead);
    f.machine->AddAlwaysOnNode(*f.damageable);
    f.damageable->m_dead = f.dead;
    f.components->info = f.info;
    f.components->attributes = f.attributes;
    f.components->damageable = f.damageable;
    GetWorld().EndConstruction();
    return f;
}

BattleTest::Posts& BattleTest::Listen(EventKey event) {
    // Each recording has its own allocation because the listener and the caller keep its address;
    // stored by value, it would move when a later Listen grows the vector.
    posts_.push_back(std::make_unique<Posts>());
    Posts* posts = posts_.back().get();
    EventDispatcher::Instance().RegisterListener(
        event, [posts](const std::any& a, const std::any& b, const std::any& c) {
            posts->calls.push_back({a, b, c});
        });
    return *posts;
}

void BattleTest::UseGameData(const std::string& rowsSql) {
    // Kept in a member so that the folder outlives this call, as the resources go on reading from
    // it.
    resourcesDir_ = std::make_unique<TempDir>();
    Kovalt::DatabasePacker packer;
    packer.AddSql(
        "battle tables",
        "CREATE TABLE enemy (id TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, move_type TEXT NOT NULL, "
        "attributes TEXT NOT NULL, link_template TEXT NOT NULL);"
        "CREATE TABLE adventure_battle_data (chapter INTEGER NOT NULL, level INTEGER NOT NULL, "
        "stage INTEGER NOT NULL, turn INTEGER NOT NULL, data_json TEXT NOT NULL);"
        "CREATE TABLE bang_ti_le (id TEXT NOT NULL PRIMARY KEY, data_json TEXT NOT NULL);");
    // The rows come after the tables they are inserted into.
    packer.AddSql("rows", rowsSql);
    packer.Pack((resourcesDir_->Path() / "Database/GameData").string());
    GetWorld().GetResources().SetFolder(resourcesDir_->Path());
}

}  // namespace thornvale::test
