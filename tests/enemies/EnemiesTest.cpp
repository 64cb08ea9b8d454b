/*
 * Builds the hero and monsters that enemy tests fight with, and records what happens to them. Both
 * are put together in code: objects and components first, then the references between them, all
 * before the construction ends and they wake. Hits on the hero end up in a list of timed requests,
 * and the end of a behaviour node ends up in one of two markers, so a test runs frames and then
 * reads these records. The returned structs hold plain pointers to objects the world owns.
 */
#include "tests/enemies/EnemiesTest.h"

#include <map>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace thornvale::test {

using platform::GameObject;
using platform::Vec2;

// Echoes the requested damage as if all of it had landed and leaves the hero's hit points alone,
// so a test can count any number of hits without the hero dying.
std::optional<DamageResult> RecordingReceiver::TakeDamage(const DamageInfo& damage) {
    requests.push_back({damage, GetWorld().GetTime().Time()});
    DamageResult result;
    result.sender = damage.sender;
    result.receiver = &GetGameObject();
    result.physicDamage = damage.physicDamage;
    result.magicDamage = damage.magicDamage;
    return result;
}

platform::RectTransform* TestMonster::Rect(const std::string& name, Vec2 localPosition, Vec2 size) const {
    GameObject* go = root->GetWorld().CreateGameObject(name, root);
    // The rect transform is put on first, so that the size and position are set on the transform
    // the object keeps.
    auto* rect = go->UseTransform<platform::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetLocalPosition({localPosition.x, localPosition.y, 0});
    return rect;
}

platform::Transform* TestMonster::Point(const std::string& name, Vec2 localPosition) const {
    GameObject* go = root->GetWorld().CreateGameObject(name, root);
    go->GetTransform().SetLocalPosition({localPosition.x, localPosition.y, 0});
    return &go->GetTransform();
}

// Gives an empty string when the current state of layer 0 has no name.
std::string TestMonster::State() const {
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    return info.name ? *info.name : std::string();
}

EnemiesTest::EnemiesTest() {
    platform::Log::SetConsole(false);
    BattleLayers::Apply(GetWorld());
}

// Controllers are kept for the whole test run, one for each attack length, and shared between
// monsters; they are handed out as const because a change would reach all of them.
std::shared_ptr<const platform::AnimatorController> EnemiesTest::Controller(float attackLength) {
    static std::map<float, std::shared_ptr<const platform::AnimatorController>> made;
    // A new length inserts a null entry here. The reference stays valid in a std::map, so storing
    // through it at the end fills the cache.
    auto& controller = made[attackLength];
    if (controller) return controller;
    auto c = std::make_shared<platform::AnimatorController>();
    for (const char* trigger : {"Idle", "Run", "Attack", "Dead"}) c->AddTrigger(trigger);
    c->AddState("Idle", 1.0f, true);
    c->AddState("Run", 0.5f, true);
    c->AddState("Attack", attackLength, false).clip->AddEvent(0.5f, "OnAttack");
    c->AddState("Dead", 0.8f, false);
    // Attack is the one transition that does not rule out going to itself, so a new trigger during
    // an attack can start it again. Repeated Run, Idle or Dead triggers leave their state running.
    c->AddAnyStateTransition("Attack").If("Attack");
    c->AddAnyStateTransition("Dead").If("Dead").ToSelf(false);
    c->AddAnyStateTransition("Run").If("Run").ToSelf(false);
    c->AddAnyStateTransition("Idle").If("Idle").ToSelf(false);
    controller = c;
    return controller;
}

TestHero EnemiesTest::MakeHero(Vec2 position, Vec2 size) {
    TestHero h;
    // Components must not wake before the references at the end are set, so everything is built
    // inside one construction.
    GetWorld().BeginConstruction();
    h.root = GetWorld().CreateGameObject("Hero");
    h.root->SetTag("Player");
    h.root->SetLayer(BattleLayers::Character);
    h.root->GetTransform().SetPosition({position.x, position.y, 0});
    auto* info = h.root->AddComponent<LiveInfo>();
    info->type = LiveObjectType::Character;
    auto* attributes = h.root->AddComponent<LiveAttributes>();
    attributes->ImportFrom({{"hp", 1000}}, true);
    h.components = h.root->AddComponent<LiveComponents>();
    h.box = h.root->AddComponent<platform::BoxCollider2D>();
    h.box->SetSize(size);
    GameObject* bound = GetWorld().CreateGameObject("Body Bound", h.root);
    auto* rect = bound->UseTransform<platform::RectTransform>();
    // The body bound has the size of the collider, so aiming at either one meets the same area.
    rect->SetSizeDelta(size);
    h.receiver = h.root->AddComponent<RecordingReceiver>();
    h.components->info = info;
    h.components->attributes = attributes;
    h.components->bodyBound = rect;
    GetWorld().EndConstruction();
    return h;
}

// Opens no construction of its own: MakeMonster does that around this call and the test's rig, so
// nodes added there wake together with the monster.
TestMonster EnemiesTest::BuildMonster(const MonsterSpec& spec) {
    TestMonster m;
    m.root = GetWorld().CreateGameObject("Monster");
    m.root->SetLayer(BattleLayers::Monster);
    m.root->GetTransform().SetPosition({spec.position.x, spec.position.y, 0});
    m.info = m.root->AddComponent<LiveInfo>();
    m.attributes = m.root->AddComponent<LiveAttributes>();
    m.attributes->ImportFrom(spec.attributes, true);
    m.components = m.root->AddComponent<MonsterComponents>();
    m.body = m.root->AddComponent<platform::Rigidbody2D>();
    // Without gravity or rotation the monster stays where the spec puts it until a node moves it.
    m.body->SetGravityScale(0);
    m.body->SetConstraints(platform::RigidbodyConstraints2D::FreezeRotation);
    m.root->AddComponent<platform::BoxCollider2D>()->SetSize({1, 1});
    m.animator = m.root->AddComponent<platform::Animator>();
    m.animator->SetController(Controller(spec.attackLength));
    m.blackboard = m.root->AddComponent<platform::Blackboard>();
    // The tree pointer stays null without this, and WatchOutcome needs one.
    if (spec.withTree) m.tree = m.root->AddComponent<platform::BehaviourTree>();
    GameObject* bound = GetWorld().CreateGameObject("Body Bound", m.root);
    auto* rect = bound->UseTransform<platform::RectTransform>();
    rect->SetSizeDelta({1, 1});
    m.components->info = m.info;
    m.components->attributes = m.attributes;
    m.components->body = m.body;
    m.components->animator = m.animator;
    m.components->bodyBound = rect;
    return m;
}

}  // namespace thornvale::test

namespace thornvale::test {

Outcome WatchOutcome(const TestMonster& monster, platform::ActionNode& node) {
    namespace bt = platform::bt;
    // Two separate markers are needed, since each keeps its own list of times.
    Outcome o{monster.Add<Marker>(), monster.Add<Marker>()};
    // A success carries the sequence on to the first marker, which also succeeds, so the selector
    // stops there. A failure ends the sequence and the selector goes on to the second. While the
    // node is running, neither is reached.
    monster.tree->SetRoot(
        bt::Selector(bt::Sequence(bt::Action(node), bt::Action(*o.succeeded)), bt::Action(*o.failed)));
    return o;
}

}  // namespace thornvale::test
