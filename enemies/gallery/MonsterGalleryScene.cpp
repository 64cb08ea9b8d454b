/*
 * Builds a scene of fifteen walled lanes and runs an endless cycle of fights in it. BuildScene
 * lays out the lanes first, then gives each a dummy and a label and ties the dummy's damage event
 * to its lane by index. The director's routine fills empty lanes through the MonsterSpawner, lets
 * the monsters fight and strikes them down in turn. The lanes vector is the shared state: Hit
 * notes the time that LateUpdate turns into a flash. Its order must not change once the dummies
 * exist, since they hold indices into it.
 */
#include "enemies/gallery/MonsterGalleryScene.h"

#include "battle/live/BattleLayers.h"
#include "battle/live/DamageExtension.h"
#include "battle/live/DamageableBase.h"
#include "battle/spawner/MonsterSpawner.h"
#include "enemies/nodes/FindEnemyWithOverlapCircle.h"
#include "enemies/nodes/FindEnemyWithRaycast.h"
#include "enemies/templates/MonsterRig.h"
#include "foundation/behaviours/EventStateNode.h"
#include "platform/ai/Blackboard.h"
#include "platform/ai/StateMachine.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace MonsterGallery {

namespace {

constexpr const char* kPlain = "gallery plain";
// Leaves room between rows: walls end 6 above their ground, and the label of the row above sits at
// 8 - 1.5 = 6.5.
constexpr float kRowHeight = 8;
constexpr float kDummyOffset = -2.8f;
// A lane's finders see no farther than its own dummy.
constexpr float kLaneSight = 0.01f;
constexpr float kFlyHeight = 4.5f;

// Column 2 is centred on x 0, so column 0 lies at -2 * 8.5 = -17 and column 4 at 17; row 2 stands
// at y 16.
Vec2 LaneGround(const LaneSpec& spec) {
    return {(spec.column - 2) * kLaneWidth, spec.row * kRowHeight};
}

// The position is the block's centre, so a slab 1 high placed at ground.y - 0.5 has its top on the
// ground. With alpha 0 the block collides but gets no renderer.
GameObject* Block(platform::World& world, const std::string& name, Vec2 centre, Vec2 size, Color color) {
    GameObject* go = world.CreateGameObject(name);
    go->SetLayer(BattleLayers::Ground);
    go->GetTransform().SetPosition({centre.x, centre.y, 0});
    go->AddComponent<platform::BoxCollider2D>()->SetSize(size);
    if (color.a > 0) {
        auto* look = go->AddComponent<platform::SpriteRenderer>();
        look->sprite = kPlain;
        look->size = size;
        look->color = color;
        look->sortingLayerName = "Ground";
    }
    return go;
}

// A hero to be hit: it takes every hit (too many hit points to fall); the director counts the hits
// and flashes it.
GameObject* Dummy(platform::World& world, Vec2 ground, MonsterGalleryDirector& director, size_t lane) {
    GameObject* root = world.CreateGameObject("Dummy Hero");
    root->SetLayer(BattleLayers::Character);
    // The collider is 2 high and centred on the object, so a centre 1 above the ground puts its
    // feet on it.
    root->GetTransform().SetPosition({ground.x + kDummyOffset, ground.y + 1, 0});
    auto* info = root->AddComponent<LiveInfo>();
    info->type = LiveObjectType::Character;
    info->m_postEvent = false;
    auto* attributes = root->AddComponent<LiveAttributes>();
    attributes->ImportFrom({{"hp", 1e9f}}, true);
    auto* components = root->AddComponent<LiveComponents>();
    root->AddComponent<platform::BoxCollider2D>()->SetSize({1, 2});
    GameObject* bound = world.CreateGameObject("Body Bound", root);
    auto* rect = bound->UseTransform<platform::RectTransform>();
    rect->SetSizeDelta({1, 2});
    auto* look = root->AddComponent<platform::SpriteRenderer>();
    look->sprite = kPlain;
    look->size = {0.9f, 1.9f};
    look->color = MonsterGalleryDirector::kDummyColor;
    // Behind the monsters, which close in on it.
    look->sortingLayerName = "Item";
    auto* machine = root->AddComponent<platform::StateMachine>();
    auto* stand = root->AddComponent<EventStateNode>();
    auto* damageable = root->AddComponent<DamageableBase>();
    machine->AddState("Stand", stand);
    machine->AddAlwaysOnNode(*damageable);
    // The listener holds a Ref, which gives null once the director is gone, and the lane's index
    // instead of an address inside the vector.
    platform::Ref<MonsterGalleryDirector> owner = &director;
    damageable->m_OnTakeDamage.AddListener([owner, lane](const DamageResult&) {
        if (MonsterGalleryDirector* d = owner.Get()) d->Hit(lane);
    });
    components->info = info;
    components->attributes = attributes;
    components->bodyBound = rect;
    components->renderer = look;
    components->damageable = damageable;
    return root;
}

void BuildScene(platform::World& world) {
    BattleLayers::Apply(world);
    platform::SpriteInfo plain;
    plain.name = kPlain;
    plain.color = Color::White();
    plain.shape = platform::PlaceholderShape::Box;
    world.Service<platform::SpriteLibrary>().Register(plain);

    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 9.5f, -10});
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->orthographicSize = 12;
    camera->backgroundColor = {0.10f, 0.12f, 0.16f, 1};

    world.CreateGameObject("Monster Spawner")->AddComponent<MonsterSpawner>();
    auto* director = world.CreateGameObject("Monster Gallery")->AddComponent<MonsterGalleryDirector>();
    for (const LaneSpec& spec : Lanes()) {
        MonsterGalleryDirector::Lane lane;
        lane.spec = spec;
        lane.ground = LaneGround(spec);
        const Color soil = spec.row % 2 == 0 ? Color{0.24f, 0.33f, 0.2f, 1} : Color{0.3f, 0.3f, 0.22f, 1};
        Block(world, "Ground " + spec.enemyId, {lane.ground.x, lane.ground.y - 0.5f}, {kLaneWidth - 0.3f, 1},
              soil);
        // Each wall's centre is 4.25 - 0.1 = 4.15 from the lane's middle, so its outer face lies
        // at 4.25, just where the neighbouring lane's wall begins.
        for (float side : {-1.0f, 1.0f})
            Block(world, "Wall " + spec.enemyId,
                  {lane.ground.x + side * (kLaneWidth * 0.5f - 0.1f), lane.ground.y + 3}, {0.2f, 6},
                  {0.35f, 0.38f, 0.45f, 1});
        director->lanes.push_back(std::move(lane));
    }
    // A second pass, after the last push_back: growing the vector could move the lanes and leave
    // the reference taken here dangling.
    for (size_t i = 0; i < director->lanes.size(); ++i) {
        auto& lane = director->lanes[i];
        lane.dummy = Dummy(world, lane.ground, *director, i);
        GameObject* label = world.CreateGameObject("Label " + lane.spec.enemyId);
        // Under the lane's own ground, in the gap above the row below.
        label->GetTransform().SetPosition({lane.ground.x, lane.ground.y - 1.5f, 0});
        auto* text = label->AddComponent<platform::TextRenderer>();
        text->characterSize = 0.55f;
        text->bold = true;
        text->sortingLayerName = "UI";
        lane.label = text;
    }
}

}  // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid. An entry
// without a fourth value keeps the default distance of 5.
const std::vector<LaneSpec>& Lanes() {
    static const std::vector<LaneSpec> lanes = {
        {"qua", 0, 0},
        {"ong", 1, 0},
        {"nhim", 2, 0},
        {"zombie phong", 3, 0},
        {"hoa an thit", 4, 0, 2.2f},
        {"zombie", 0, 1},
        {"soi", 1, 1},
        {"snake", 2, 1},
        {"lon rung", 3, 1},
        {"ca sau", 4, 1},
        {"half zombie", 0, 2},
        {"nam doc", 1, 2},
        {"zombie khong lo", 2, 2},
        {"ca sau chua", 3, 2},
        {"nhen doc", 4, 2},
    };
    return lanes;
}

void Register(platform::World& world) {
    world.Scenes().Register(kSceneName, [](platform::World& w, platform::Scene&) { BuildScene(w); });
}

}  // namespace MonsterGallery

// ---------------------------------------------------------------- the director

void MonsterGalleryDirector::Start() {
    StartRoutine(Rounds());
}

// With 15 lanes a round is 8 s of fighting, 15 * 0.05 = 0.75 s of strikes and 2.25 s of rest, 11 s
// in all. The loop over the lanes is suspended between strikes, so nothing may add or remove lanes
// meanwhile.
platform::Routine MonsterGalleryDirector::Rounds() {
    while (true) {
        SpawnAll();
        co_await platform::Seconds(MonsterGallery::kFightSeconds);
        // One after the other, so the deaths can be told apart.
        for (auto& lane : lanes) {
            StrikeDown(lane);
            co_await platform::Seconds(0.05f);
        }
        co_await platform::Seconds(MonsterGallery::kRoundSeconds - MonsterGallery::kFightSeconds -
                                   0.05f * lanes.size());
    }
}

void MonsterGalleryDirector::SpawnAll() {
    MonsterSpawner* spawner = MonsterSpawner::Instance();
    if (!spawner) return;
    SpawnOption option;
    option.effectSpawn = false;
    for (auto& lane : lanes) {
        if (lane.monster) continue;
        const bool flying = lane.spec.enemyId == "qua" || lane.spec.enemyId == "ong";
        platform::Template* t = GetWorld().GetResources().Load("Enemy/" + lane.spec.enemyId);
        LiveComponents* prototype = t ? t->PrototypeComponent<LiveComponents>() : nullptr;
        // Half the body height lifts a walker until its feet meet the ground: a body 2 high is
        // placed 1 above it. The prototype is asked because the position is needed before the
        // monster exists.
        const float half = prototype && prototype->bodyBound ? prototype->bodyBound->Size().y * 0.5f : 0.5f;
        const Vec3 at{lane.ground.x + MonsterGallery::kDummyOffset + lane.spec.distance,
                      lane.ground.y + (flying ? MonsterGallery::kFlyHeight : half), 0};
        GameObject* monster = spawner->Spawn(at, lane.spec.enemyId, 1, option);
        lane.monster = monster;
        if (!monster) continue;
        if (auto* board = monster->GetComponent<platform::Blackboard>())
            board->Set<GameObject*>(MonsterTemplates::kEnemy, lane.dummy.Get());
        // The dummy was handed over as the enemy above. With a sight of 0.01 these finders
        // normally hit nothing, and a scan without a hit leaves their enemy parameter as it was.
        for (auto* find : monster->GetComponents<FindEnemyWithRaycast>())
            find->m_findDistance = MonsterGallery::kLaneSight;
        for (auto* find : monster->GetComponents<FindEnemyWithOverlapCircle>())
            find->m_radius = MonsterGallery::kLaneSight;
    }
}

void MonsterGalleryDirector::StrikeDown(Lane& lane) {
    GameObject* monster = lane.monster.Get();
    if (!monster) return;
    DamageExtension::DealDamage(lane.dummy.Get(), nullptr, 1e7f, 0, *monster);
}

// The life status is asked before the animator, so any status other than Live reads as dead
// whatever clip is playing. A monster without an animator, or a state without a name, gives an
// empty string.
std::string MonsterGalleryDirector::StateOf(const Lane& lane) const {
    GameObject* monster = lane.monster.Get();
    if (!monster) return "";
    auto* info = monster->GetComponent<LiveInfo>();
    if (info && info->Status() != LiveStatus::Live) return "dead";
    auto* animator = monster->GetComponent<platform::Animator>();
    if (!animator) return "";
    auto state = animator->GetCurrentAnimatorStateInfo(0);
    return state.name ? *state.name : "";
}

// Called from the dummy's damage listener; the time noted here drives the flash in LateUpdate. An
// index past the end is ignored.
void MonsterGalleryDirector::Hit(size_t lane) {
    if (lane >= lanes.size()) return;
    ++lanes[lane].hits;
    lanes[lane].lastHit = GetWorld().GetTime().Time();
}

void MonsterGalleryDirector::LateUpdate() {
    const double now = GetWorld().GetTime().Time();
    for (auto& lane : lanes) {
        if (platform::TextRenderer* text = lane.label.Get()) {
            const std::string state = StateOf(lane);
            text->text = lane.spec.enemyId + (state.empty() ? "" : ": " + state);
        }
        // The flash lasts 0.15 s from the last hit, and each new hit starts it afresh. lastHit
        // begins at -1, so at time 0 the difference is already 1 and nothing flashes.
        if (GameObject* dummy = lane.dummy.Get())
            if (auto* look = dummy->GetComponent<platform::SpriteRenderer>())
                look->color = now - lane.lastHit < 0.15 ? Color{1, 0.3f, 0.3f, 1} : kDummyColor;
    }
}
