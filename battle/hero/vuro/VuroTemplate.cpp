/*
 * Assembles the hero in code: Build takes a root object, adds its components and children and
 * links them, so no stored asset is needed. Register has to run before a hero is built, because
 * Build loads the hit spark by path and names the sounds entered there. Within Build, parts are
 * created first and gathered in CharacterComponents, then the nodes join the state machine, and
 * last come the links between states and the listeners for landing and damage. The sizes in the
 * header tie physics, feet, dust and fire ring together, so changing one moves several parts.
 */
#include "battle/hero/vuro/VuroTemplate.h"

#include "battle/hero/CharacterComponents.h"
#include "battle/hero/CharacterDamageable.h"
#include "battle/hero/CheckOnGround.h"
#include "battle/hero/UpdateOnGroundStatus.h"
#include "battle/hero/attack/AttackOnAir.h"
#include "battle/hero/attack/AttackOnGround.h"
#include "battle/hero/states/CharacterDead.h"
#include "battle/hero/states/DashBase.h"
#include "battle/hero/states/FallBase.h"
#include "battle/hero/states/IdleBase.h"
#include "battle/hero/states/JumpBase.h"
#include "battle/hero/states/RunBase.h"
#include "battle/hero/vuro/VuroLook.h"
#include "battle/live/BattleLayers.h"
#include "battle/skills/Skill_1.h"
#include "platform/ai/StateMachine.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"

using platform::GameObject;
using platform::Vec2;

namespace VuroTemplate {

namespace {

// A mask holds one bit per layer, so the layer's index is shifted into place: index 3 would give 1
// << 3 = 8. Handing over the bare index instead would select other layers.
constexpr uint32_t kGroundMask = 1u << BattleLayers::Ground;
constexpr uint32_t kEnemyMask = 1u << BattleLayers::Monster;

// The rectangle is a child of the root, so it travels with the hero, and its centre is measured
// from the middle of the body. UseTransform runs before the size and position because both are set
// on the transform it returns.
platform::RectTransform* Box(GameObject& root, const char* name, Vec2 centre, Vec2 size) {
    GameObject* go = root.GetWorld().CreateGameObject(name, &root);
    auto* rect = go->UseTransform<platform::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetLocalPosition({centre.x, centre.y, 0});
    return rect;
}

platform::ParticleSystem* Dust(GameObject& root) {
    GameObject* go = root.GetWorld().CreateGameObject("Land Dust", &root);
    // The root sits at the middle of the body, so the soles are half its height down: 1.6 / 2 =
    // 0.8 below.
    go->GetTransform().SetLocalPosition({0, -kBody.y / 2, 0});
    auto* dust = go->AddComponent<platform::ParticleSystem>();
    // Play on awake is off, which leaves the burst waiting for the landing listener in Build;
    // otherwise a puff would also appear when the hero is created.
    platform::SetUpBurst(*dust, {.count = 10,
                                 .duration = 0.3f,
                                 .lifetime = 0.35f,
                                 .speed = 1.6f,
                                 .size = 0.14f,
                                 .endSizeMultiplier = 0.3f,
                                 .color = {0.78f, 0.70f, 0.56f, 0.8f},
                                 .radius = 0.25f,
                                 .angle = 80,
                                 .playOnAwake = false});
    return dust;
}

// The ring is drawn at the radius that Build also gives the air attack for finding enemies, so
// what the player sees and what gets hit stay the same size.
GameObject* FireRoll(GameObject& root) {
    GameObject* ring = root.GetWorld().CreateGameObject("Fire Roll", &root);
    auto* flames = ring->AddComponent<platform::SkeletonAnimation>();
    flames->SetSkeleton(VuroLook::FireRing(kFireRingRadius));
    flames->sortingLayerName = "Effect";
    ring->AddComponent<platform::Animator>()->SetController(VuroLook::FireRingSpin());
    // It starts hidden, and Build hands the object to the air attack through m_fireRoll.
    ring->SetActive(false);
    return ring;
}

// Registered under kSparkPath as a template of its own, so this root is the spark's object and not
// the hero. Unlike the dust, it leaves play on awake at the default of the burst settings.
void BuildSpark(GameObject& root) {
    auto* spark = root.AddComponent<platform::ParticleSystem>();
    platform::SetUpBurst(*spark, {.count = 12,
                                  .duration = 0.2f,
                                  .lifetime = 0.25f,
                                  .speed = 4,
                                  .size = 0.2f,
                                  .endSizeMultiplier = 0.2f,
                                  .color = {1, 0.93f, 0.55f, 1}});
    spark->sprite = "vuro flame";
}

}  // namespace

// Expects a fresh root: components are added without checking for existing ones, so a second call
// on the same object would try to add everything again.
void Build(GameObject& root) {
    platform::World& world = root.GetWorld();
    root.SetTag("Player");
    root.SetLayer(BattleLayers::Character);

    auto* info = root.AddComponent<LiveInfo>();
    info->id = "vuro";
    info->type = LiveObjectType::Character;
    auto* attributes = root.AddComponent<LiveAttributes>();
    auto* hero = root.AddComponent<CharacterComponents>();
    auto* config = root.AddComponent<CharacterConfig>();
    config->whatIsGround = kGroundMask;
    auto* shared = root.AddComponent<CharacterSharedVariable>();
    auto* input = root.AddComponent<CharacterInput>();

    auto* body = root.AddComponent<platform::Rigidbody2D>();
    // Keeps the box upright. If contacts could tip it, the children would turn with it, and the
    // ground point and hit boxes would leave their places.
    body->SetConstraints(platform::RigidbodyConstraints2D::FreezeRotation);
    body->SetGravityScale(4);
    auto* collider = root.AddComponent<platform::BoxCollider2D>();
    collider->SetSize(kBody);
    // Without friction the body can't hang on a wall while it is pushed against it in the air. The
    // ground doesn't brake it by friction either.
    collider->SetMaterial({.friction = 0});
    platform::RectTransform* bound = Box(root, "Body Bound", {0, 0}, kBody);
    // Marks the bottom edge of the collider, at local y -0.8; CharacterComponents receives its
    // transform below as groundCheck.
    GameObject* feet = world.CreateGameObject("Ground Check", &root);
    feet->GetTransform().SetLocalPosition({0, -kBody.y / 2, 0});

    // The name comes from the shared constant because the figure is addressed by path from the
    // root, where the animator is placed; a different name here would break that path.
    GameObject* look = world.CreateGameObject(VuroLook::kSkeletonPath, &root);
    auto* skeleton = look->AddComponent<platform::SkeletonAnimation>();
    skeleton->SetSkeleton(VuroLook::Skeleton());
    skeleton->sortingLayerName = "Character";
    auto* trail = look->AddComponent<platform::SkeletonAfterimage>();
    trail->SetSkeleton(skeleton);
    // A copy every 0.035 s that lasts 0.25 s means about seven are visible at once (0.25 / 0.035 =
    // 7.1). A shorter interval or a longer life raises that number.
    trail->interval = 0.035f;
    trail->lifetime = 0.25f;
    trail->tint = {0.55f, 0.8f, 1, 0.45f};
    trail->sortingLayerName = "Character";
    // Puts the copies beneath whatever is drawn at order 0 on the same sorting layer.
    trail->sortingOrder = -1;

    auto* animator = root.AddComponent<platform::Animator>();
    animator->SetController(VuroLook::Controller());

    // The shared record is filled once its parts exist. The damage receiver is created further
    // down, so it is entered later.
    hero->info = info;
    hero->bodyBound = bound;
    hero->body = body;
    hero->animator = animator;
    hero->renderer = skeleton;
    hero->attributes = attributes;
    hero->config = config;
    hero->input = input;
    hero->afterimageTrail = trail;
    hero->groundCheck = &feet->GetTransform();
    hero->sharedVariable = shared;

    // ---- the state machine ----
    auto* machine = root.AddComponent<platform::StateMachine>();
    auto* idle = root.AddComponent<IdleBase>();
    auto* run = root.AddComponent<RunBase>();
    auto* jump = root.AddComponent<JumpBase>();
    auto* fall = root.AddComponent<FallBase>();
    auto* dash = root.AddComponent<DashBase>();
    auto* attackGround = root.AddComponent<AttackOnGround>();
    auto* skill1 = root.AddComponent<Skill_1>();
    auto* attackAir = root.AddComponent<AttackOnAir>();
    auto* dead = root.AddComponent<CharacterDead>();
    auto* landing = root.AddComponent<CheckOnGround>();
    auto* damageable = root.AddComponent<CharacterDamageable>();
    auto* ground = root.AddComponent<UpdateOnGroundStatus>();

    // These names match the animator triggers listed in VuroLook.h, so rename them together. A
    // state may run more than one node: "Fall" also has the landing check, and "Attack On Ground"
    // also has the skill.
    machine->AddState("Idle", idle);
    machine->AddState("Run", run);
    machine->AddState("Jump", jump);
    machine->AddState("Fall", fall, landing);
    machine->AddState("Dash", dash);
    machine->AddState("Attack On Ground", attackGround, skill1);
    machine->AddState("Attack On Air", attackAir);
    machine->AddState("Dead", dead);
    // These two belong to no single state, so damage and ground contact are handled whichever
    // state is current.
    machine->AddAlwaysOnNode(*damageable);
    machine->AddAlwaysOnNode(*ground);

    // Links are one-way and set on the state being left. Idle and run get the ground attack, jump
    // and fall the air attack, and dash gets both. Death isn't linked from these states; it is
    // reached through the damage receiver's m_dead.
    idle->m_run = run;
    idle->m_dash = dash;
    idle->m_jump = jump;
    idle->m_fall = fall;
    idle->m_attackOnGround = attackGround;

    run->m_idle = idle;
    run->m_dash = dash;
    run->m_jump = jump;
    run->m_fall = fall;
    run->m_attackOnGround = attackGround;

    jump->m_idle = idle;
    jump->m_run = run;
    jump->m_dash = dash;
    jump->m_attackOnAir = attackAir;

    fall->m_idle = idle;
    fall->m_run = run;
    fall->m_dash = dash;
    fall->m_jump = jump;
    fall->m_attackOnAir = attackAir;

    dash->m_idle = idle;
    dash->m_run = run;
    dash->m_jump = jump;
    dash->m_fall = fall;
    dash->m_attackOnAir = attackAir;
    dash->m_attackOnGround = attackGround;

    attackGround->m_idle = idle;
    attackGround->m_run = run;
    attackGround->m_jump = jump;
    attackGround->m_dash = dash;
    attackGround->m_fall = fall;
    attackGround->m_skill1 = skill1;
    attackGround->m_enemyLayer = kEnemyMask;
    // Ranges and slash sounds both have three entries, one per blow of the combo, so keep them in
    // the same order. The first box spans x from 0.85 - 0.65 = 0.2 to 1.5, which starts inside the
    // body's half width of 0.4 and so covers an enemy standing very close.
    attackGround->m_listAttackRange = {Box(root, "Attack Range 1", {0.85f, 0.05f}, {1.3f, 1.3f}),
                                       Box(root, "Attack Range 2", {0.9f, 0.2f}, {1.5f, 1.5f}),
                                       Box(root, "Attack Range 3", {1.15f, 0}, {1.9f, 0.8f})};
    attackGround->m_hitEffectTemplate = world.GetResources().Load(kSparkPath);
    attackGround->m_listSoundSlash = {kSoundSlash[0], kSoundSlash[1], kSoundSlash[2]};
    attackGround->m_sfxChemTrung = kSoundSlashHit;
    skill1->m_skillID = "skill_1";
    skill1->m_cComp = hero;

    attackAir->m_idle = idle;
    attackAir->m_fall = fall;
    attackAir->m_dash = dash;
    attackAir->m_radiusCheckEnemy = kFireRingRadius;
    attackAir->m_enemyLayer = kEnemyMask;
    attackAir->m_fireRoll = FireRoll(root);
    attackAir->m_hitEffectTemplate = world.GetResources().Load(kSparkPath);
    attackAir->m_sfx = kSoundFire;
    attackAir->m_sfxChemTrung = kSoundFireHit;

    // A puff of dust on landing from a fall.
    platform::Ref<platform::ParticleSystem> dust = Dust(root);
    // The listener captures a Ref and asks it again on every landing, so if the dust object is
    // gone it does nothing instead of using a dead pointer.
    landing->m_OnEnterGround.AddPersistentListener([dust] {
        if (platform::ParticleSystem* p = dust.Get()) p->Play();
    });

    damageable->m_dead = dead;
    damageable->m_invulnerableTime = 0.3f;
    damageable->m_cComp = hero;
    // Record and receiver point at each other, so this waits until both have been created.
    hero->damageable = damageable;
    platform::Ref<platform::Animator> flinch = animator;
    // The result of the damage is ignored: whatever its amount, the event sets "Hit". That trigger
    // drives the second animator layer, so the flinch plays over the current state's pose without
    // changing the state.
    damageable->m_OnTakeDamage.AddPersistentListener([flinch](const DamageResult&) {
        if (platform::Animator* a = flinch.Get()) a->SetTrigger("Hit");
    });
    ground->m_cComp = hero;
}

void Register(platform::World& world) {
    VuroLook::RegisterSprites(world);
    auto& sound = world.Service<platform::SoundManager>();
    // Six entries share two sources, "click" and "hit", and differ in the numbers beside them.
    // Their names are the constants that Build gives to the attack nodes.
    sound.RegisterEntry({kSoundSlash[0], "click", platform::AudioGroup::SFX, 0.7f, 0.75f, false});
    sound.RegisterEntry({kSoundSlash[1], "click", platform::AudioGroup::SFX, 0.7f, 0.85f, false});
    sound.RegisterEntry({kSoundSlash[2], "click", platform::AudioGroup::SFX, 0.75f, 0.65f, false});
    sound.RegisterEntry({kSoundSlashHit, "hit", platform::AudioGroup::SFX, 0.9f, 1, false});
    sound.RegisterEntry({kSoundFire, "click", platform::AudioGroup::SFX, 0.45f, 0.5f, false});
    sound.RegisterEntry({kSoundFireHit, "hit", platform::AudioGroup::SFX, 0.8f, 1.25f, false});
    // Functions are handed over here, and no object is built yet. The spark is looked up when
    // Build runs, so both paths must be registered before the first hero is made.
    world.GetResources().Register(kSparkPath, BuildSpark);
    world.GetResources().Register(kPath, Build);
}

}  // namespace VuroTemplate
