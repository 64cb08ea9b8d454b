#include "battle/sandbox/TestMonster.h"

#include <map>
#include <set>
#include <utility>

#include "battle/feedback/HitFeedback.h"
#include "battle/feedback/TakeDamagEffectHit.h"
#include "battle/feedback/TextDamageTemplates.h"
#include "battle/live/BattleLayers.h"
#include "battle/live/DamageableBase.h"
#include "battle/live/DealDamageWhenTouch.h"
#include "battle/live/LiveObjectType.h"
#include "foundation/motion/TransformExtension.h"
#include "foundation/utility/AnimatorExtension.h"
#include "platform/ai/StateMachine.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "storage/datasystem/GameData.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace TestMonster {

namespace {

// Shared by every copy of one body size: idle, a bobbing run, and a fall onto the back that ends
// lying on the ground.
std::shared_ptr<const platform::AnimatorController> Controller(Vec2 bodySize) {
    static std::map<std::pair<float, float>, std::shared_ptr<const platform::AnimatorController>> made;
    // A reference to the cache slot, empty on the first request for a size and filled once the
    // controller is complete. Sizes share a controller only when both floats match exactly.
    auto& controller = made[{bodySize.x, bodySize.y}];
    if (controller) return controller;
    auto c = std::make_shared<platform::AnimatorController>();
    for (const char* trigger : {"Idle", "Run", "Dead"}) c->AddTrigger(trigger);
    c->AddState("Idle", 1.0f, true);
    // The curves address the child named Body, so Build must give the sprite object that name.
    // Moving only this child leaves the colliders where they are.
    c->AddState("Run", 0.5f, true)
        .clip->AddCurve("Body", "localPosition.y", platform::AnimationCurve({{0, 0}, {0.5f, 0.08f}, {1, 0}}));
    // A flinch: leaning back and up again, then on with the run.
    c->AddState(TakeDamagEffectHit::kHitState, 0.4f, false)
        .clip->AddCurve("Body", "localEulerAngles.z", platform::AnimationCurve({{0, 0}, {0.5f, 14}, {1, 0}}));
    // No transition here leads into the flinch, so it has to be started by its state name. Once
    // played through, it returns to the run without a new trigger.
    c->AddTransition(TakeDamagEffectHit::kHitState, "Run").ExitTime(1);
    auto& dead = c->AddState("Dead", 0.8f, false);
    dead.clip->AddCurve("Body", "localEulerAngles.z", platform::AnimationCurve::EaseInOut(0, 0, 0.6f, 90));
    // Turning about the centre alone would leave the body floating. A body 1 wide and 2 high has
    // its centre 1 above the ground when standing and 0.5 when lying, so it sinks (2 - 1) * 0.5 =
    // 0.5 during the turn.
    dead.clip->AddCurve("Body", "localPosition.y",
                        platform::AnimationCurve::EaseInOut(0, 0, 0.6f, -(bodySize.y - bodySize.x) * 0.5f));
    // ToSelf(false) keeps a repeated trigger from restarting the state already playing, such as a
    // fall in progress.
    c->AddAnyStateTransition("Dead").If("Dead").ToSelf(false);
    c->AddAnyStateTransition("Run").If("Run").ToSelf(false);
    c->AddAnyStateTransition("Idle").If("Idle").ToSelf(false);
    controller = c;
    return controller;
}

}  // namespace

void Build(GameObject& root, const std::string& name, Vec2 bodySize) {
    platform::World& world = root.GetWorld();
    root.SetLayer(BattleLayers::Monster);

    auto* info = root.AddComponent<LiveInfo>();
    info->type = LiveObjectType::Monster;
    auto* attributes = root.AddComponent<LiveAttributes>();
    // Added before the two states because their OnAwake looks it up on this object. Its fields are
    // filled at the end of Build, so the states read them only while running.
    auto* components = root.AddComponent<MonsterComponents>();

    auto* body = root.AddComponent<platform::Rigidbody2D>();
    // Keeps the box upright when bumped; the fall is shown by the Body child alone.
    body->SetConstraints(platform::RigidbodyConstraints2D::FreezeRotation);
    root.AddComponent<platform::BoxCollider2D>()->SetSize(bodySize);

    GameObject* bound = world.CreateGameObject("Body Bound", &root);
    auto* rect = bound->UseTransform<platform::RectTransform>();
    rect->SetSizeDelta(bodySize);

    GameObject* look = world.CreateGameObject("Body", &root);
    auto* sprite = look->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = "Enemy/" + name;
    sprite->size = bodySize;
    sprite->sortingLayerName = "Enemy";

    // A separate child because an object has one layer: the solid box stays on Monster while this
    // trigger sits on MonsterAttack.
    GameObject* touch = world.CreateGameObject("Touch", &root);
    touch->SetLayer(BattleLayers::MonsterAttack);
    auto* trigger = touch->AddComponent<platform::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(bodySize);
    auto* contact = touch->AddComponent<DealDamageWhenTouch>();
    contact->m_ratioPhysicDamage = 1;
    contact->m_ratioMagicDamage = 1;

    auto* animator = root.AddComponent<platform::Animator>();
    animator->SetController(Controller(bodySize));

    auto* machine = root.AddComponent<platform::StateMachine>();
    auto* walk = root.AddComponent<TestMonsterWalk>();
    auto* dead = root.AddComponent<TestMonsterDead>();
    auto* damageable = root.AddComponent<DamageableBase>();
    machine->AddState("Walk", walk);
    machine->AddState("Dead", dead);
    // The damageable is not a state of its own; it stays on whichever state is current.
    machine->AddAlwaysOnNode(*damageable);
    damageable->m_dead = dead;
    damageable->m_invulnerableTime = 0.1f;

    // What a hit shows: the numbers above the head, the bar, the flash, and a flinch.
    HitFeedback::Add(root, bodySize.y * 0.5f, bodySize.x, true);

    components->info = info;
    components->bodyBound = rect;
    components->body = body;
    components->animator = animator;
    components->renderer = sprite;
    components->attributes = attributes;
    components->damageable = damageable;
}

void Register(platform::World& world, const std::string& linkTemplate, Vec2 bodySize) {
    TextDamageTemplates::Register(world);
    // The lambda copies the name and size because it runs at instantiation, after the arguments
    // are gone.
    world.GetResources().Register("Enemy/" + linkTemplate, [linkTemplate, bodySize](GameObject& root) {
        Build(root, linkTemplate, bodySize);
    });
}

void RegisterAll(platform::World& world) {
    // Register calls this again for each template, so it has to bear repeated calls.
    TextDamageTemplates::Register(world);
    auto rows = DataSystem::GameData().GetData("SELECT link_template, type FROM enemy");
    std::set<std::string> done;
    for (const auto& row : rows) {
        const std::string& link = row["link_template"].AsText();
        // The first row for a link decides its size; a later row with the same link is skipped
        // even if its type differs. A template already registered under the key is left in place.
        if (!done.insert(link).second || world.GetResources().IsRegistered("Enemy/" + link)) continue;
        Vec2 size = kMonsterBody;
        switch (LiveObjectTypeExtension::FromString(row["type"].AsText())) {
            case LiveObjectType::MiniBoss:
                size = kMiniBossBody;
                break;
            case LiveObjectType::Boss:
                size = kBossBody;
                break;
            default:
                break;
        }
        Register(world, link, size);
    }
}

}  // namespace TestMonster

// ---------------------------------------------------------------- TestMonsterWalk

void TestMonsterWalk::OnAwake() {
    m_cComp = GetGameObject().GetComponent<MonsterComponents>();
}

// Searches by tag only when the remembered hero is gone or inactive. The result can be null, and
// then the next call searches again.
GameObject* TestMonsterWalk::Hero() {
    GameObject* hero = m_hero.Get();
    if (!hero || !hero->ActiveInHierarchy()) {
        hero = GetWorld().FindWithTag("Player");
        m_hero = hero;
    }
    return hero;
}

void TestMonsterWalk::OnStateBegin() {
    if (m_cComp && m_cComp->animator) m_cComp->animator->SetTrigger("Run");
}

// With the hero at x 2 and the monster at 5, dx is -3; given a stop distance of 1 and a move_speed
// of 2, the velocity becomes -2. Within the stop distance the monster stands still but keeps
// facing the hero. Vertical velocity is passed through, so falling is not cancelled.
void TestMonsterWalk::OnStateUpdate() {
    MonsterComponents* components = m_cComp.Get();
    platform::Rigidbody2D* body = components ? components->body.Get() : nullptr;
    if (!body) return;
    // The walk stands in for a monster's behaviour, which a flinch interrupts for its moment: the
    // knock-back is not walked away.
    if (auto* flinch = GetGameObject().GetComponent<TakeDamagEffectHit>();
        flinch && flinch->IsWaitingToResume())
        return;
    float speed = 0;
    if (GameObject* hero = Hero()) {
        const float dx = hero->GetTransform().Position().x - GetTransform().Position().x;
        if (!TransformExtension::IsXLookAt(GetTransform(), *hero))
            TransformExtension::SetXLookAt(GetTransform(), *hero);
        if (platform::Mathf::Abs(dx) > m_stopDistance && components->attributes)
            speed = platform::Mathf::Sign(dx) * components->attributes->move_speed.Value();
    }
    body->SetVelocity({speed, body->Velocity().y});
}

// Drops the walking speed so that it is not carried into the next state.
void TestMonsterWalk::OnStateEnd(const platform::State*) {
    if (m_cComp && m_cComp->body) m_cComp->body->SetVelocity({0, m_cComp->body->Velocity().y});
}

// ---------------------------------------------------------------- TestMonsterDead

void TestMonsterDead::OnAwake() {
    m_cComp = GetGameObject().GetComponent<MonsterComponents>();
}

void TestMonsterDead::OnStateBegin() {
    MonsterComponents* components = m_cComp.Get();
    if (!components) return;
    // Out of the fight: nothing touches or hits a dying monster.
    if (platform::Rigidbody2D* body = components->body.Get()) body->SetSimulated(false);
    if (LiveInfo* info = components->info.Get()) info->OnKilled();
    platform::Animator* animator = components->animator.Get();
    // While a fall is already being waited for, entering again must not schedule a second destroy.
    if (!animator || m_finish.Running()) return;
    animator->SetTrigger("Dead");
    // Something else may destroy the monster before the fall ends; the Ref is then empty and the
    // callback does nothing.
    platform::Ref<GameObject> self = &GetGameObject();
    m_finish = AnimatorExtension::OnFinishAnimation(
        *animator, *this, "Dead", 0,
        [self](float) {
            if (GameObject* go = self.Get()) go->GetWorld().Destroy(*go);
        },
        1.0f);
}
