/*
 * Assembles the common base of a monster on a given root object: data components, physics body,
 * hit box, blackboard, animated skeleton, state machine and behaviour tree. Rig runs first and
 * returns a MonsterRig of pointers to those pieces; the member functions then use them to add
 * child rects and points, states, a death and enemy finders. Looks and controllers are built on
 * first use of a spec name and kept for the life of the program, while components and child
 * objects are made anew for each root.
 */
#include "enemies/templates/MonsterRig.h"

#include <map>
#include <mutex>

#include "battle/effects/ExplosionSkeletonParts.h"
#include "battle/feedback/HitFeedback.h"
#include "platform/core/World.h"

using platform::GameObject;
using platform::Vec2;

namespace MonsterTemplates {

namespace {

constexpr int kMonsterLayer = BattleLayers::Monster;

struct Made {
    MonsterLooks::Look look;
    std::shared_ptr<const platform::AnimatorController> controller;
};

// Skeletons and controllers are shared by every copy of a template.
const Made& MadeFor(const RigSpec& spec) {
    // Keyed by name alone: a later spec with the same name gets the first one's look and clips, so
    // each distinct look needs its own name. Map entries don't move on insertion, so returned
    // references stay valid.
    static std::map<std::string, Made> made;
    static std::mutex guard;
    // Held through the build too, so two threads can't build the same entry twice. The mutex isn't
    // recursive: spec.look() must not lead back here.
    std::lock_guard lock(guard);
    auto it = made.find(spec.name);
    if (it != made.end()) return it->second;
    Made m;
    m.look = spec.look();
    m.controller = MonsterLooks::Controller(m.look, spec.clips);
    return made.emplace(spec.name, std::move(m)).first->second;
}

}  // namespace

MonsterRig Rig(GameObject& root, const RigSpec& spec) {
    platform::World& world = root.GetWorld();
    MonsterRig r;
    // Set before the first call to Rect, which creates its child under root.
    r.root = &root;
    r.size = spec.body;
    root.SetLayer(kMonsterLayer);

    r.info = root.AddComponent<LiveInfo>();
    r.attributes = root.AddComponent<LiveAttributes>();
    r.components = root.AddComponent<MonsterComponents>();
    r.body = root.AddComponent<platform::Rigidbody2D>();
    r.body->SetConstraints(platform::RigidbodyConstraints2D::FreezeRotation);
    if (spec.flying) r.body->SetGravityScale(0);
    r.hitBox = root.AddComponent<platform::BoxCollider2D>();
    r.hitBox->SetSize(spec.body);
    r.bodyBound = r.Rect("Body Bound", {0, 0}, spec.body);
    r.blackboard = root.AddComponent<platform::Blackboard>();
    // Both entries exist from the start, with no enemy held; the finders below are given the
    // kEnemy key.
    r.blackboard->Add<GameObject*>(kEnemy, nullptr);
    r.blackboard->Add<bool>(kEnemyInBodyBound, false);

    const Made& made = MadeFor(spec);
    r.animator = root.AddComponent<platform::Animator>();
    r.animator->SetController(made.controller);
    // The child must carry this exact name, since the controller's states pose the skeleton under
    // it.
    GameObject* look = world.CreateGameObject(MonsterLooks::kSkeletonObject, &root);
    look->SetLayer(kMonsterLayer);
    r.skeleton = look->AddComponent<platform::SkeletonAnimation>();
    r.skeleton->SetSkeleton(made.look.skeleton);
    r.skeleton->sortingLayerName = "Enemy";
    r.separator = look->AddComponent<platform::SkeletonRenderSeparator>();
    // Starts disabled; BurstOnDeath hands this separator to the explosion.
    r.separator->SetEnabled(false);

    r.machine = root.AddComponent<platform::StateMachine>();
    r.damageable = root.AddComponent<DamageableBase>();
    r.machine->AddAlwaysOnNode(*r.damageable);
    r.tree = root.AddComponent<platform::BehaviourTree>();

    r.components->info = r.info;
    r.components->bodyBound = r.bodyBound;
    r.components->body = r.body;
    r.components->animator = r.animator;
    r.components->renderer = r.skeleton;
    r.components->attributes = r.attributes;
    r.components->damageable = r.damageable;
    // What a hit shows: the numbers above the head, the bar and the flash. Which monsters also
    // flinch (and their "Hit" clip) is for each family to give.
    HitFeedback::Add(root, spec.body.y * 0.5f, spec.body.x, false);
    return r;
}

platform::RectTransform* MonsterRig::Rect(const std::string& name, Vec2 localPosition, Vec2 rectSize) const {
    GameObject* go = root->GetWorld().CreateGameObject(name, root);
    auto* rect = go->UseTransform<platform::RectTransform>();
    rect->SetSizeDelta(rectSize);
    rect->SetLocalPosition({localPosition.x, localPosition.y, 0});
    return rect;
}

platform::Transform* MonsterRig::Point(const std::string& name, Vec2 localPosition) const {
    GameObject* go = root->GetWorld().CreateGameObject(name, root);
    go->GetTransform().SetLocalPosition({localPosition.x, localPosition.y, 0});
    return &go->GetTransform();
}

platform::RectTransform* MonsterRig::FrontRect(const std::string& name, float reach) const {
    // The rect starts 0.2 inside the body's front edge and ends at reach beyond it. With size.x 1
    // and reach 2, the centre is 0.5 + 1 - 0.1 = 1.4 and the width 2.2, so it spans 0.3 to 2.5.
    return Rect(name, {size.x * 0.5f + reach * 0.5f - 0.1f, 0}, {reach + 0.2f, size.y});
}

platform::State& MonsterRig::EntryState(platform::StateNode& node, const std::string& name) {
    platform::State& state = machine->AddState(name, &node);
    machine->SetEntryState(state);
    return state;
}

// Wires a death state into both the machine and the damageable; it doesn't become the entry state.
void MonsterRig::SetDead(DeadBase& dead, std::initializer_list<platform::Component*> more) {
    machine->AddState("Dead", &dead);
    damageable->m_dead = &dead;
    dead.m_cComp = components;
    // Assignment replaces whatever the list held, so extra components must come through the more
    // argument or be appended after this call.
    dead.m_listBehaviourToDisable = {platform::Ref<platform::Component>(tree),
                                     platform::Ref<platform::Component>(hitBox),
                                     platform::Ref<platform::Component>(body)};
    for (platform::Component* c : more) dead.m_listBehaviourToDisable.emplace_back(c);
}

// Calls SetDead itself, so the caller needs no second call; the returned state can be tuned
// further.
DeadWithExplosionSkeletonPart& MonsterRig::BurstOnDeath(float force, float up) {
    auto* burst = Add<ExplosionSkeletonParts>();
    burst->m_renderSeparator = separator;
    burst->m_explosionForce = force;
    burst->m_upForce = up;
    auto* dead = Add<DeadWithExplosionSkeletonPart>();
    dead->m_explosionSkeletonParts = burst;
    // The parts fly where the pose left them, and no clip plays on (a looping bite would go on
    // hitting).
    SetDead(*dead, {animator});
    return *dead;
}

FindEnemyWithRaycast& MonsterRig::RayFinder(float distance) {
    auto* find = Add<FindEnemyWithRaycast>();
    find->m_enemyParam = kEnemy;
    find->m_enemyLayer = kEnemyMask;
    // Each call creates another "Eye" child, placed at the root's own origin.
    find->m_pointRaycast = Point("Eye", {0, 0});
    find->m_findDistance = distance;
    find->m_cComp = components;
    return *find;
}

FindEnemyWithOverlapCircle& MonsterRig::CircleFinder(float radius) {
    auto* find = Add<FindEnemyWithOverlapCircle>();
    find->m_enemyLayer = kEnemyMask;
    find->m_radius = radius;
    find->m_enemy = kEnemy;
    return *find;
}

}  // namespace MonsterTemplates
