/*
 * Builds the ordinary monsters and mini bosses, each by a function that fills a bare root object
 * with a rig, a look, nodes, a behaviour tree and a way to die. Register stores the bullet
 * builders and the monster builders by name; a monster builder then gets its root, makes a
 * MonsterRig, adds nodes to it and sets the tree's root. The nodes of one monster meet through
 * shared keys such as kEnemy and kAttackPosition, so a node that reads a key must be given the
 * same one as the node that writes it. The sprites have to be registered as well, since bullets
 * and looks refer to them by name.
 */
#include "enemies/templates/EnemyTemplates.h"

#include "battle/bullet/NormalBullet.h"
#include "battle/live/DealDamageWhenTouch.h"
#include "enemies/families/MonsterFamilies.h"
#include "enemies/nodes/CalculateAttackPosition.h"
#include "enemies/nodes/CheckEnemyInRect.h"
#include "enemies/nodes/ExitAreaCantAttack_1.h"
#include "enemies/nodes/FlyToAttackPosition.h"
#include "enemies/nodes/LookAtEnemy.h"
#include "enemies/nodes/MoveToEnemy_1.h"
#include "enemies/nodes/OngAttack.h"
#include "enemies/nodes/SoiAttack.h"
#include "enemies/templates/MonsterRig.h"
#include "enemies/templates/RemoveWhenShown.h"
#include "foundation/behaviours/TriggerEventCatcher.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;
namespace bt = platform::bt;
namespace Looks = MonsterLooks;

namespace EnemyTemplates {

namespace {

using namespace MonsterTemplates;

// Each name is used twice, by the monster that shoots the bullet and by Register, which supplies
// its builder; sharing the constant keeps the two equal.
constexpr const char* kNhimSpine = "Bullet/nhim spine";
constexpr const char* kZombiePhongSpit = "Bullet/zombie phong spit";
constexpr const char* kQuaFeather = "Bullet/qua feather";

// The body is kinematic and the collider a trigger, so physics neither drops the bullet nor lets
// it push what it meets. NormalBullet is handed the speed, the sprite and the body it works on.
void BuildBullet(GameObject& root, Color color, Vec2 size, float speed) {
    root.SetLayer(BattleLayers::MonsterAttack);
    auto* body = root.AddComponent<platform::Rigidbody2D>();
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    auto* trigger = root.AddComponent<platform::CircleCollider2D>();
    trigger->SetIsTrigger(true);
    // The hit circle follows the height alone: a spine of 0.5 x 0.14 gets radius 0.07, so its
    // drawn tips reach past the part that hits.
    trigger->SetRadius(size.y * 0.5f);
    auto* sprite = root.AddComponent<platform::SpriteRenderer>();
    sprite->sprite = Looks::kDiamond;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingLayerName = "Effect";
    auto* bullet = root.AddComponent<NormalBullet>();
    bullet->m_speed = speed;
    bullet->m_renderer = sprite;
    bullet->m_body = body;
}

// Adds a melee attack whose rectangle lies in front of the monster. The reach sizes that rectangle
// only; when to stop walking comes from the separate Distance guard, so change the two together.
TimedMeleeAttack& Melee(MonsterRig& r, float reach) {
    auto* attack = r.Add<TimedMeleeAttack>();
    attack->m_rectAttack = r.FrontRect("Attack Rect", reach);
    attack->m_enemyMask = kEnemyMask;
    attack->m_cComp = r.components;
    return *attack;
}

// The attack type is a parameter because each shooter brings its own class; it must have the four
// fields set here. The bullet is passed as a resource name, so it has to be one that Register
// knows.
template <class Attack>
Attack& Ranged(MonsterRig& r, const char* bullet, Vec2 muzzle) {
    auto* attack = r.Add<Attack>();
    attack->m_attackPoint = r.Point("Attack Point", muzzle);
    attack->m_bullet = bullet;
    attack->m_enemy = kEnemy;
    attack->m_cComp = r.components;
    return *attack;
}

DistanceDecorator& Distance(MonsterRig& r, FloatRange range) {
    auto* decorator = r.Add<DistanceDecorator>();
    decorator->m_rangeAttack = range;
    decorator->m_enemy = kEnemy;
    return *decorator;
}

// The walker's tree: find the enemy along the rays, then turn to face it after a short delay, walk
// while it is out of reach, attack once it is within.
void WalkerTree(MonsterRig& r, platform::ActionNode& move, DistanceDecorator& distance,
                platform::ActionNode& attack, platform::ServiceNode* facing = nullptr) {
    FindEnemyWithRaycast& find = r.RayFinder();
    std::vector<bt::Node> branches;
    // Without a service the turn is a branch of its own, and first in line, so a monster facing
    // away neither walks nor strikes until it has turned. With a service the branch is left out,
    // and the monster goes on walking or striking while the service waits to turn it.
    if (!facing) {
        auto* faced = r.Add<Monster::LookAtEnemy::LookAtEnemyDecorator>();
        faced->m_enemy = kEnemy;
        auto* turn = r.Add<Monster::LookAtEnemy::LookAtEnemyAction>();
        turn->m_rangeDelay = {0.25f, 0.5f};
        branches.push_back(bt::Guard(*faced, bt::Action(*turn)));
    }
    // AbortMode::Self keeps checking the distance during the walk and stops it once the hero is in
    // reach. When the guard refuses, the selector falls through to the attack, which needs no
    // condition of its own.
    branches.push_back(bt::Guard(distance, bt::AbortMode::Self, bt::Action(move)));
    branches.push_back(bt::Action(attack));
    bt::Node behaviour = bt::Selector(std::move(branches));
    if (facing) behaviour = std::move(behaviour).With(*facing);
    r.tree->SetRoot(bt::Sequence(bt::Action(find), std::move(behaviour)));
}

// The flower does not come through here: it needs its own growing node as entry state, so it calls
// Rig itself.
MonsterRig Walker(GameObject& root, RigSpec spec) {
    MonsterRig r = Rig(root, spec);
    r.EntryState(*r.Add<EventStateNode>());
    return r;
}

Looks::Palette Colors(Color main, Color dark, Color accent) {
    return {main, dark, accent};
}

// ---------------------------------------------------------------- the walkers

void BuildZombie(GameObject& root) {
    // The size drives both the rig and the look. The lambda copies it, so the look can be built
    // even after this function has returned.
    const Vec2 body{0.9f, 1.7f};
    MonsterRig r = Walker(
        root, {"zombie",
               body,
               false,
               [body] {
                   return Looks::Biped(
                       body, Colors({0.45f, 0.62f, 0.42f, 1}, {0.28f, 0.36f, 0.3f, 1}, {0.9f, 0.2f, 0.2f, 1}),
                       true);
               },
               {.attackLength = 0.9f, .runLength = 0.8f}});
    WalkerTree(r, *r.Add<Monster::Zombie::MoveAction>(), Distance(r, {0.6f, 0.9f}), Melee(r, 0.7f));
    // Each builder sets up one way to die: a burst, as here, or a death node passed to SetDead.
    r.BurstOnDeath(2.5f, 3);
}

void BuildSoi(GameObject& root) {
    const Vec2 body{1.4f, 0.9f};
    MonsterRig r = Walker(root, {"soi",
                                 body,
                                 false,
                                 [body] {
                                     return Looks::Quadruped(
                                         body, Colors({0.56f, 0.56f, 0.62f, 1}, {0.33f, 0.33f, 0.4f, 1},
                                                      {0.98f, 0.86f, 0.2f, 1}));
                                 },
                                 {.attackLength = 0.6f, .runLength = 0.45f}});
    WalkerTree(r, *r.Add<Monster::Soi::MoveAction>(), Distance(r, {0.5f, 0.8f}), Melee(r, 0.6f));
    r.SetDead(*r.Add<DeadWithAnimation>());
}

void BuildSnake(GameObject& root) {
    const Vec2 body{1.6f, 0.5f};
    MonsterRig r =
        Walker(root, {"snake",
                      body,
                      false,
                      [body] {
                          return Looks::Serpent(body, Colors({0.32f, 0.74f, 0.3f, 1}, {0.16f, 0.45f, 0.2f, 1},
                                                             {0.9f, 0.15f, 0.2f, 1}));
                      },
                      {.attackLength = 0.7f, .runLength = 0.7f}});
    WalkerTree(r, *r.Add<Monster::Snake::MoveAction>(), Distance(r, {0.5f, 0.9f}), Melee(r, 0.7f));
    r.SetDead(*r.Add<DeadWithAnimation>());
}

void BuildLonRung(GameObject& root) {
    const Vec2 body{1.5f, 1.0f};
    MonsterRig r = Walker(root, {"lon rung",
                                 body,
                                 false,
                                 [body] {
                                     return Looks::Quadruped(
                                         body, Colors({0.5f, 0.35f, 0.22f, 1}, {0.3f, 0.2f, 0.12f, 1},
                                                      {0.96f, 0.93f, 0.8f, 1}));
                                 },
                                 {.attackLength = 0.8f, .runLength = 0.5f}});
    WalkerTree(r, *r.Add<Monster::LonRung::MoveAction>(), Distance(r, {0.6f, 0.9f}), Melee(r, 0.7f));
    r.SetDead(*r.Add<DeadWithAnimation>());
}

void BuildCaSau(GameObject& root) {
    const Vec2 body{2.0f, 0.6f};
    MonsterRig r = Walker(root, {"ca sau",
                                 body,
                                 false,
                                 [body] {
                                     return Looks::Quadruped(
                                         body, Colors({0.36f, 0.5f, 0.24f, 1}, {0.2f, 0.3f, 0.14f, 1},
                                                      {0.97f, 0.97f, 0.92f, 1}));
                                 },
                                 {.attackLength = 0.8f, .runLength = 0.7f}});
    WalkerTree(r, *r.Add<Monster::CaSau::MoveAction>(), Distance(r, {0.6f, 1.0f}), Melee(r, 0.8f));
    r.SetDead(*r.Add<DeadWithAnimation>());
}

void BuildHalfZombie(GameObject& root) {
    const Vec2 body{0.9f, 1.0f};
    MonsterRig r = Walker(
        root,
        {"half zombie",
         body,
         false,
         [body] {
             return Looks::Biped(
                 body, Colors({0.5f, 0.56f, 0.66f, 1}, {0.3f, 0.33f, 0.42f, 1}, {0.95f, 0.85f, 0.3f, 1}),
                 true, true);
         },
         // It drags itself: the body moves only while the arms pull.
         {.attackLength = 0.8f, .runLength = 0.9f, .runEvents = {{0.1f, "StartMove"}, {0.55f, "EndMove"}}}});
    WalkerTree(r, *r.Add<Monster::HalfZombie::MoveAction>(), Distance(r, {0.5f, 0.8f}), Melee(r, 0.6f));
    r.BurstOnDeath(2, 2.5f);
}

void BuildNhim(GameObject& root) {
    const Vec2 body{1.0f, 0.7f};
    MonsterRig r = Walker(
        root, {"nhim",
               body,
               false,
               [body] {
                   return Looks::Quadruped(
                       body, Colors({0.62f, 0.46f, 0.3f, 1}, {0.3f, 0.22f, 0.15f, 1}, {0.1f, 0.1f, 0.1f, 1}),
                       true);
               },
               {.attackLength = 0.8f, .runLength = 0.5f}});
    auto& attack = Ranged<Monster::Nhim::AttackAction>(r, kNhimSpine, {0.45f, 0.15f});
    // Too close to shoot: walk out of the hero's reach (turning away first when it faces the hero),
    // then face it again.
    auto* tooClose = r.Add<CheckEnemyInRect>();
    // The rectangle is 3.2 wide around the monster, so it reaches 1.6 to each side, well short of
    // the 3.5 to 5 given to the distance guard. The gap matters: were the two to meet, leaving the
    // rectangle and walking back in would alternate.
    tooClose->m_rect = r.Rect("Too Close", {0, 0}, {3.2f, 1.4f});
    tooClose->m_enemyLayer = kEnemyMask;
    tooClose->m_cComp = r.components;
    auto* facesAway = r.Add<Monster::LookAtEnemy::LookAtEnemyDecorator>();
    facesAway->m_enemy = kEnemy;
    auto* leave = r.Add<ExitAreaCantAttack_1>();
    leave->m_enemy = kEnemy;
    auto* turnAway = r.Add<Monster::LookAtEnemy::LookAtEnemyAction>();
    turnAway->m_rangeDelay = {0.1f, 0.2f};
    auto* leaveAfterTurn = r.Add<ExitAreaCantAttack_1>();
    leaveAfterTurn->m_enemy = kEnemy;
    auto* faced = r.Add<Monster::LookAtEnemy::LookAtEnemyDecorator>();
    faced->m_enemy = kEnemy;
    auto* turn = r.Add<Monster::LookAtEnemy::LookAtEnemyAction>();
    turn->m_rangeDelay = {0.25f, 0.5f};
    auto& distance = Distance(r, {3.5f, 5});
    auto* move = r.Add<Monster::Nhim::MoveAction>();
    FindEnemyWithRaycast& find = r.RayFinder();
    // Order decides here: being too close beats turning, and turning beats walking and shooting.
    // The LookAtEnemy decorator lets its branch run while the monster faces away. Say the hero
    // stands close on the right and the monster looks right: the inner guard refuses, so it turns
    // left and then leaves. Once out of the rectangle the Self abort ends the retreat, the next
    // branch turns it back to the right, and then it walks or shoots.
    r.tree->SetRoot(bt::Sequence(
        bt::Action(find),
        bt::Selector(
            bt::Guard(*tooClose, bt::AbortMode::Self,
                      bt::Selector(bt::Guard(*facesAway, bt::Action(*leave)),
                                   bt::Sequence(bt::Action(*turnAway), bt::Action(*leaveAfterTurn)))),
            bt::Guard(*faced, bt::Action(*turn)), bt::Guard(distance, bt::AbortMode::Self, bt::Action(*move)),
            bt::Action(attack))));
    r.SetDead(*r.Add<DeadWithAnimation>());
}

void BuildZombiePhong(GameObject& root) {
    const Vec2 body{1.1f, 1.7f};
    MonsterRig r = Walker(
        root, {"zombie phong",
               body,
               false,
               [body] {
                   return Looks::Biped(
                       body, Colors({0.6f, 0.5f, 0.72f, 1}, {0.36f, 0.3f, 0.45f, 1}, {0.7f, 0.95f, 0.3f, 1}),
                       false);
               },
               {.attackLength = 0.9f, .runLength = 0.9f}});
    auto* move = r.Add<Monster::ZombiePhong::MoveAction>();
    move->m_moveSpeed = 1.6f;
    WalkerTree(r, *move, Distance(r, {3, 4.5f}),
               Ranged<Monster::ZombiePhong::AttackAction>(r, kZombiePhongSpit, {0.3f, 0.5f}));
    r.BurstOnDeath(2.5f, 3);
}

// ---------------------------------------------------------------- mini bosses

void BuildZombieKhongLo(GameObject& root) {
    const Vec2 body{1.6f, 2.8f};
    MonsterRig r = Walker(
        root, {"zombie khong lo",
               body,
               false,
               [body] {
                   return Looks::Biped(
                       body, Colors({0.32f, 0.5f, 0.3f, 1}, {0.18f, 0.28f, 0.18f, 1}, {1.0f, 0.45f, 0.1f, 1}),
                       true);
               },
               {.attackLength = 1.1f, .attackHit = 0.55f, .runLength = 1.0f}});
    // Slow to turn: a service turns it some time after the hero gets behind it.
    auto* facing = r.Add<LookAtEnemy>();
    facing->m_rangeDelay = {0.5f, 0.9f};
    facing->m_enemy = kEnemy;
    WalkerTree(r, *r.Add<Monster::Zombie::MoveAction>(), Distance(r, {0.9f, 1.3f}), Melee(r, 1.1f), facing);
    r.BurstOnDeath(4, 4.5f);
}

void BuildCaSauChua(GameObject& root) {
    const Vec2 body{2.8f, 0.9f};
    MonsterRig r = Walker(root, {"ca sau chua",
                                 body,
                                 false,
                                 [body] {
                                     return Looks::Quadruped(
                                         body, Colors({0.2f, 0.42f, 0.38f, 1}, {0.1f, 0.26f, 0.24f, 1},
                                                      {0.98f, 0.95f, 0.85f, 1}));
                                 },
                                 {.attackLength = 0.9f, .runLength = 0.8f}});
    // MoveToEnemy_1 carries its own turn delay, so the tree below has no turn branch and
    // WalkerTree is not used.
    auto* chase = r.Add<MoveToEnemy_1>();
    chase->m_moveSpeed = 1.8f;
    chase->m_animatorMulti = 0.6f;
    chase->m_delayTurnRange = {0.5f, 0.9f};
    chase->m_enemyParam = kEnemy;
    auto& distance = Distance(r, {1.0f, 1.4f});
    auto& attack = Melee(r, 1.0f);
    FindEnemyWithRaycast& find = r.RayFinder();
    r.tree->SetRoot(bt::Sequence(
        bt::Action(find),
        bt::Selector(bt::Guard(distance, bt::AbortMode::Self, bt::Action(*chase)), bt::Action(attack))));
    r.SetDead(*r.Add<DeadWithAnimation>());
}

void BuildNhenDoc(GameObject& root) {
    const Vec2 body{2.0f, 1.2f};
    // attackLoops makes Controller leave out the attack's way back to Idle, so the bite animation
    // goes on until another trigger ends it.
    MonsterRig r =
        Walker(root, {"nhen doc",
                      body,
                      false,
                      [body] {
                          return Looks::Spider(body, Colors({0.36f, 0.2f, 0.46f, 1}, {0.18f, 0.1f, 0.22f, 1},
                                                            {0.5f, 0.95f, 0.3f, 1}));
                      },
                      {.attackLength = 0.7f, .attackLoops = true, .runLength = 0.5f}});
    // This finder runs beside the behaviour instead of ahead of it, so the search goes on during
    // chase and bite. RequireOne ends the parallel when either side finishes; the repeat keeps its
    // side going round after round.
    FindEnemyWithOverlapCircle& find = r.CircleFinder(14);
    auto* faced = r.Add<Monster::LookAtEnemy::LookAtEnemyV2Decorator>();
    faced->m_enemy = kEnemy;
    faced->m_ignoreWhenTrue = kEnemyInBodyBound;
    auto* turn = r.Add<Monster::LookAtEnemy::LookAtEnemyAction>();
    turn->m_rangeDelay = {0.2f, 0.4f};
    auto* reach = r.Add<CheckEnemyInRect>();
    // The reach is 0.1 shorter than the bite's rectangle: the bite starts with the hero at least
    // that far inside, so a small step back does not escape it at once.
    reach->m_rect = r.FrontRect("Reach", 0.8f);
    reach->m_enemyLayer = kEnemyMask;
    reach->m_cComp = r.components;
    auto* bite = r.Add<SoiAttack>();
    bite->m_attackRect = r.FrontRect("Attack Rect", 0.9f);
    bite->m_enemyLayer = kEnemyMask;
    auto* chase = r.Add<MoveToEnemy_1>();
    chase->m_moveSpeed = 2.4f;
    chase->m_delayTurnRange = {0.3f, 0.6f};
    chase->m_enemyParam = kEnemy;
    // The bite lasts while the hero is within reach and cuts the chase short when it comes there.
    r.tree->SetRoot(bt::Parallel(
        bt::ParallelPolicy::RequireOne, bt::Action(find),
        bt::Repeat(
            0, bt::Selector(bt::Guard(*faced, bt::Action(*turn)),
                            bt::Guard(*reach, bt::AbortMode::Both, bt::Action(*bite)), bt::Action(*chase)))));
    r.BurstOnDeath(3.5f, 4);
}

// ---------------------------------------------------------------- the flower, the flyers, the mushroom

void BuildHoaAnThit(GameObject& root) {
    const Vec2 body{1.0f, 1.6f};
    MonsterRig r =
        Rig(root, {"hoa an thit",
                   body,
                   false,
                   [body] {
                       return Looks::Flower(body, Colors({0.86f, 0.26f, 0.56f, 1}, {0.22f, 0.5f, 0.22f, 1},
                                                         {0.98f, 0.98f, 0.92f, 1}));
                   },
                   {.attackLength = 0.7f, .growLength = 1.5f}});
    // Rooted: it stands where it grew, with its hit box off while it grows.
    r.body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    // Growing is the entry state in place of Walker's plain one. The node gets the hit box and the
    // tree, the two things that matter only once the plant has grown; the look supplies the
    // matching Grow clip, here of length 1.5.
    auto* grow = r.Add<Monster::HoaAnThit::GrowUp>();
    grow->m_colliderTakeDamage = r.hitBox;
    grow->m_behaviourTree = r.tree;
    r.EntryState(*grow, "Grow Up");
    auto* detect = r.Add<Monster::HoaAnThit::DetectEnemyAction>();
    // The radars see as far as the bite reaches.
    detect->m_radarLeft = r.Rect("Radar Left", {-1.4f, 0}, {1.8f, body.y});
    // Centred 1.4 out and 1.8 wide, this radar covers 0.5 to 2.3 to the right: from the side of
    // the body, half of its width of 1.0, outward by the bite's reach of 1.8. Change reach, body
    // and radars together.
    detect->m_radarRight = r.Rect("Radar Right", {1.4f, 0}, {1.8f, body.y});
    detect->m_enemyLayer = kEnemyMask;
    auto& bite = Melee(r, 1.8f);
    r.tree->SetRoot(bt::Sequence(bt::Action(*detect), bt::Action(bite)));
    r.SetDead(*r.Add<DeadWithAnimation>());
}

void BuildQua(GameObject& root) {
    const Vec2 body{0.9f, 0.6f};
    MonsterRig r = Walker(
        root, {"qua",
               body,
               true,
               [body] {
                   return Looks::Bird(
                       body, Colors({0.2f, 0.2f, 0.28f, 1}, {0.1f, 0.1f, 0.15f, 1}, {0.98f, 0.6f, 0.15f, 1}));
               },
               {.attackLength = 0.7f, .runLength = 0.35f}});
    FindEnemyWithOverlapCircle& find = r.CircleFinder(16);
    // This service writes kAttackPosition and both flights read it. It is attached to the whole
    // sequence, so it stays active during the shot and the dive as well as in flight. The offset
    // is changed at intervals of 1.5 to 3, under a height limit of 6.
    auto* place = r.Add<CalculateAttackPosition>();
    place->m_rangeOffsetX = {3, 4.5f};
    place->m_rangeOffsetY = {2, 3};
    place->m_rangeTimeChangeOffset = {1.5f, 3};
    place->m_useLimitHeight = true;
    place->m_heightLimit = 6;
    place->m_enemy = kEnemy;
    place->m_attackPos = kAttackPosition;
    auto* fly = r.Add<Monster::Qua::FlyToAttackPosition>();
    fly->m_attackPos = kAttackPosition;
    fly->m_enemy = kEnemy;
    // A second flight node for the second leg: after the shot the crow goes back to the attack
    // position, so the dive starts from there and not from wherever it hovered.
    auto* flyAgain = r.Add<Monster::Qua::FlyToAttackPosition>();
    flyAgain->m_attackPos = kAttackPosition;
    flyAgain->m_enemy = kEnemy;
    // If the crow is no longer near its place the guard fails, and with it the sequence, so the
    // second flight and the dive are skipped for that round.
    auto* near = r.Add<CheckNearAttackPosition>();
    auto& shoot = Ranged<Monster::Qua::AttackAction>(r, kQuaFeather, {0.45f, 0});
    auto* dive = r.Add<Monster::Qua::AttackAction_OBS>();
    // Replaces the node's default of 0, with which a dive would turn back as soon as any time had
    // passed.
    dive->m_timeOut = 2.5f;
    dive->m_enemy = kEnemy;
    // Its beak hurts what it touches and ends a dive.
    GameObject* beak = root.GetWorld().CreateGameObject("Beak", &root);
    beak->SetLayer(BattleLayers::MonsterAttack);
    auto* trigger = beak->AddComponent<platform::CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.35f);
    auto* touch = beak->AddComponent<DealDamageWhenTouch>();
    touch->m_ratioPhysicDamage = 1;
    touch->m_ratioMagicDamage = 1;
    // The listener captures a Ref and not the bare pointer, since the beak may still report a
    // touch when the node is gone; Get then gives null.
    platform::Ref<Monster::Qua::AttackAction_OBS> diver = dive;
    beak->AddComponent<TriggerEventCatcher>()->m_onTriggerEnter.AddPersistentListener(
        [diver](platform::Collider2D&) {
            // A touch during flight or shot must not reach the dive, so the node has to be
            // running. The damage is separate: DealDamageWhenTouch sits on the same beak and does
            // not depend on this check.
            if (auto* d = diver.Get(); d && d->IsRunning()) d->OnTouchedEnemy();
        });
    // Arrival ends a flight with failure: inverted, it leads on to the shot, then to the dive.
    r.tree->SetRoot(bt::Parallel(
        bt::ParallelPolicy::RequireOne, bt::Action(find),
        bt::Repeat(0, bt::Sequence(bt::Invert(bt::Action(*fly)), bt::Guard(*near, bt::Action(shoot)),
                                   bt::Invert(bt::Action(*flyAgain)), bt::Action(*dive))
                          .With(*place))));
    r.SetDead(*r.Add<DeadWithAnimation>(), {trigger});
}

void BuildOng(GameObject& root) {
    const Vec2 body{0.6f, 0.5f};
    MonsterRig r = Walker(
        root, {"ong",
               body,
               true,
               [body] {
                   return Looks::Bee(
                       body, Colors({0.98f, 0.8f, 0.15f, 1}, {0.16f, 0.12f, 0.1f, 1}, {0.9f, 0.95f, 1, 1}));
               },
               {.attackLength = 0.5f, .runLength = 0.15f}});
    FindEnemyWithOverlapCircle& find = r.CircleFinder(14);
    auto* place = r.Add<CalculateAttackPosition>();
    place->m_rangeOffsetX = {1.8f, 2.6f};
    place->m_rangeOffsetY = {0.6f, 1.4f};
    place->m_rangeTimeChangeOffset = {1, 2};
    place->m_enemy = kEnemy;
    place->m_attackPos = kAttackPosition;
    auto* fly = r.Add<FlyToAttackPosition>();
    fly->m_attackPos = kAttackPosition;
    fly->m_enemy = kEnemy;
    auto* sting = r.Add<OngAttack>();
    sting->m_rectAttack = r.FrontRect("Attack Rect", 0.4f);
    sting->m_enemyLayer = kEnemyMask;
    sting->m_enemy = kEnemy;
    // One round is a flight and a sting. Arrival counts as a failure here too, and a sequence
    // stops at a failure, so without Invert the sting would never come. The place service covers
    // both steps.
    r.tree->SetRoot(bt::Parallel(
        bt::ParallelPolicy::RequireOne, bt::Action(find),
        bt::Repeat(0, bt::Sequence(bt::Invert(bt::Action(*fly)), bt::Action(*sting)).With(*place))));
    // A bee is simply gone.
    auto* dead = r.Add<DeadBase>();
    r.SetDead(*dead, {r.animator});
    dead->m_listObjectToDeactive = {&r.skeleton->GetGameObject()};
    dead->m_destroyAfter = 0.5f;
}

void BuildNamDoc(GameObject& root) {
    const Vec2 body{0.8f, 0.9f};
    MonsterRig r =
        Walker(root, {"nam doc",
                      body,
                      false,
                      [body] {
                          return Looks::Mushroom(body, Colors({0.82f, 0.2f, 0.26f, 1}, {0.3f, 0.14f, 0.2f, 1},
                                                              {0.96f, 0.9f, 0.78f, 1}));
                      },
                      {.attackLength = 0.8f, .runLength = 0.6f}});
    auto* chase = r.Add<MoveToEnemy_1>();
    chase->m_moveSpeed = 1.2f;
    chase->m_delayTurnRange = {0.3f, 0.6f};
    chase->m_enemyParam = kEnemy;
    auto& distance = Distance(r, {0.5f, 0.7f});
    auto& attack = Melee(r, 0.5f);
    FindEnemyWithRaycast& find = r.RayFinder();
    r.tree->SetRoot(bt::Sequence(
        bt::Action(find),
        bt::Selector(bt::Guard(distance, bt::AbortMode::Self, bt::Action(*chase)), bt::Action(attack))));
    // Its death is a poison blast that stays a moment after the mushroom is gone.
    auto* dead = r.Add<NamDocDead>();
    // The blast covers 1.6 to each side, more than twice the 0.7 at the top of the mushroom's
    // distance range, so a hero who kills it at arm's length stands inside.
    dead->m_rangeExplosion = r.Rect("Blast Range", {0, 0.2f}, {3.2f, 2.2f});
    dead->m_enemyLayer = kEnemyMask;
    GameObject* blast = root.GetWorld().CreateGameObject("Poison Blast", &root);
    auto* cloud = blast->AddComponent<platform::ParticleSystem>();
    cloud->main.loop = false;
    cloud->main.duration = 0.6f;
    cloud->main.startLifetime = 1.2f;
    cloud->main.startSpeed = 2.2f;
    cloud->main.startSize = 0.35f;
    cloud->main.endSizeMultiplier = 2.2f;
    cloud->main.startColor = {0.55f, 0.9f, 0.3f, 0.8f};
    cloud->main.worldSpace = true;
    // No steady stream: one burst of 40 at time 0 makes the whole cloud, and with loop off it
    // comes once.
    cloud->emission.rateOverTime = 0;
    cloud->emission.bursts = {{0, 40}};
    cloud->shape.radius = 0.4f;
    cloud->shape.angle = 180;
    cloud->sortingLayerName = "Effect";
    // Longer than the cloud needs: particles born at 0 live 1.2, so they are gone before the
    // object is removed at 2.
    blast->AddComponent<RemoveWhenShown>()->m_after = 2;
    // Switched off until the death node shows it; left active, the cloud would burst and its
    // removal would start as soon as the mushroom appeared.
    blast->SetActive(false);
    dead->m_explosionEffect = blast;
    r.SetDead(*dead, {r.animator});
}

struct Entry {
    const char* link;
    platform::TemplateBuilder build;
};

const std::vector<Entry>& Entries() {
    // The one place to add a monster: the name listed here becomes both its link and its resource
    // path, so the two cannot drift apart. A function-local static is filled at the first call,
    // which keeps it clear of the order in which other globals start up.
    static const std::vector<Entry> entries = {
        {"zombie", BuildZombie},
        {"soi", BuildSoi},
        {"snake", BuildSnake},
        {"lon rung", BuildLonRung},
        {"ca sau", BuildCaSau},
        {"hoa an thit", BuildHoaAnThit},
        {"half zombie", BuildHalfZombie},
        {"nhim", BuildNhim},
        {"zombie phong", BuildZombiePhong},
        {"qua", BuildQua},
        {"zombie khong lo", BuildZombieKhongLo},
        {"ca sau chua", BuildCaSauChua},
        {"nhen doc", BuildNhenDoc},
        {"ong", BuildOng},
        {"nam doc", BuildNamDoc},
    };
    return entries;
}

}  // namespace

const std::vector<std::string>& LinkTemplates() {
    static const std::vector<std::string> links = [] {
        std::vector<std::string> out;
        for (const Entry& e : Entries()) out.emplace_back(e.link);
        return out;
    }();
    return links;
}

void Register(platform::World& world) {
    MonsterLooks::RegisterSprites(world);
    auto& resources = world.GetResources();
    resources.Register(kNhimSpine, [](GameObject& root) {
        BuildBullet(root, {0.35f, 0.25f, 0.15f, 1}, {0.5f, 0.14f}, 6);
    });
    resources.Register(kZombiePhongSpit, [](GameObject& root) {
        BuildBullet(root, {0.65f, 0.95f, 0.3f, 1}, {0.4f, 0.3f}, 4.5f);
    });
    resources.Register(kQuaFeather, [](GameObject& root) {
        BuildBullet(root, {0.15f, 0.15f, 0.22f, 1}, {0.45f, 0.16f}, 7);
    });
    // A link of "zombie" ends up as "Enemy/zombie", while LinkTemplates returns the name without
    // this prefix.
    for (const Entry& e : Entries()) resources.Register(std::string("Enemy/") + e.link, e.build);
}

}  // namespace EnemyTemplates
