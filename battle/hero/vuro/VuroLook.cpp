/*
 * Builds the hero's look in code: a skeleton of plain shapes, the animator controller that poses
 * it, and the ring of fire with its own spin. Clips are written as lists of poses, each naming
 * only the parts it turns or moves, and the part name constants tie those poses to the skeleton.
 * The hero's skeleton and both controllers are built on first use and then shared, while a ring is
 * built anew for each call. RegisterSprites gives shapes to the sprite names that the parts refer
 * to.
 */
#include "battle/hero/vuro/VuroLook.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/SkeletonPose.h"
#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"

using platform::Color;
using platform::SkeletonPartPose;
using platform::SkeletonPoseKey;
using platform::Vec2;

namespace VuroLook {

namespace {

// Sprite names, not part names: each part refers to one of these, and RegisterSprites maps each to
// a shape.
constexpr const char* kPart = "vuro part";
constexpr const char* kRound = "vuro round";
constexpr const char* kBlade = "vuro blade";
constexpr const char* kFlame = "vuro flame";

// Part names.
constexpr const char* kHips = "hips";
constexpr const char* kSpine = "spine";  // an unseen bone: leaning turns everything above the hips
constexpr const char* kLegBack = "leg back";
constexpr const char* kArmBack = "arm back";
constexpr const char* kCape = "cape";
constexpr const char* kTorso = "torso";
constexpr const char* kHead = "head";
constexpr const char* kHair = "hair";
constexpr const char* kEye = "eye";
constexpr const char* kLegFront = "leg front";
constexpr const char* kArmFront = "arm front";
constexpr const char* kSword = "sword";
constexpr const char* kHilt = "hilt";

// Degrees from the part's rest rotation; a positive angle swings a hanging arm or leg forward, a
// negative one back.
SkeletonPartPose Turn(float degrees) {
    return {.rotation = degrees};
}
SkeletonPartPose Move(float x, float y, float degrees = 0) {
    return {.offset = {x, y}, .rotation = degrees};
}

using Pose = std::map<std::string, SkeletonPartPose>;

// Key times are fractions of the clip, so 0.5 in the 1.2 s Idle clip falls at 0.6 s. The state's
// length can change without touching its keys.
void Posed(platform::AnimatorState& state, const std::vector<SkeletonPoseKey>& keys) {
    platform::AddSkeletonPose(*state.clip, *Skeleton(), keys, kSkeletonPath);
}

// Takes the base by value, so the shared pose stays as it was. A changed part is replaced whole,
// not merged: a base offset is lost if the change gives only a rotation.
Pose With(Pose base, const Pose& changes) {
    for (const auto& [part, pose] : changes) base[part] = pose;
    return base;
}

}  // namespace

// The hero's parts, built by the first call and shared by later ones. Positions are all given in
// one space rather than from the parent: the hair at 0.74 sits just above the head at 0.6. The
// last pair of numbers before the parent is the turning point measured from the part's centre, and
// each parent is added before its children.
std::shared_ptr<const platform::SkeletonData> Skeleton() {
    static const std::shared_ptr<const platform::SkeletonData> data = [] {
        auto s = std::make_shared<platform::SkeletonData>();
        // The darker tone is for the back arm, which sets it apart from the front one.
        const Color skin{0.95f, 0.80f, 0.66f, 1}, shade{0.80f, 0.63f, 0.50f, 1};
        s->AddPart({kHips, kPart, {0, -0.15f}, 0, {0.42f, 0.22f}, {0.32f, 0.23f, 0.16f, 1}});
        s->AddPart({kSpine, kPart, {0, 0.18f}, 0, {0.02f, 0.02f}, {0, 0, 0, 0}, {0, -0.28f}, kHips});
        // The turning point is 0.28 above the centre, at -0.48 + 0.28 = -0.2, so the leg swings
        // from its top end at the hips.
        s->AddPart({kLegBack,
                    kPart,
                    {-0.08f, -0.48f},
                    0,
                    {0.16f, 0.6f},
                    {0.15f, 0.18f, 0.27f, 1},
                    {0, 0.28f},
                    kHips});
        s->AddPart({kArmBack, kPart, {-0.12f, 0.12f}, 0, {0.13f, 0.5f}, shade, {0, 0.22f}, kSpine});
        s->AddPart({kCape,
                    kPart,
                    {-0.2f, 0.06f},
                    0,
                    {0.26f, 0.8f},
                    {0.72f, 0.12f, 0.16f, 1},
                    {0.04f, 0.36f},
                    kSpine});
        s->AddPart({kTorso, kPart, {0, 0.18f}, 0, {0.44f, 0.56f}, {0.36f, 0.50f, 0.72f, 1}, {}, kSpine});
        s->AddPart({kHead, kRound, {0.02f, 0.6f}, 0, {0.36f, 0.36f}, skin, {0, -0.18f}, kSpine});
        s->AddPart({kHair, kPart, {-0.02f, 0.74f}, 0, {0.38f, 0.14f}, {0.27f, 0.16f, 0.10f, 1}, {}, kHead});
        s->AddPart({kEye, kPart, {0.11f, 0.62f}, 0, {0.06f, 0.08f}, {0.10f, 0.10f, 0.16f, 1}, {}, kHead});
        s->AddPart({kLegFront,
                    kPart,
                    {0.08f, -0.48f},
                    0,
                    {0.16f, 0.6f},
                    {0.20f, 0.24f, 0.36f, 1},
                    {0, 0.28f},
                    kHips});
        s->AddPart({kArmFront, kPart, {0.12f, 0.12f}, 0, {0.13f, 0.5f}, skin, {0, 0.22f}, kSpine});
        // Held forward from the hand at rest; it turns about the hand.
        s->AddPart({kSword,
                    kBlade,
                    {0.57f, -0.12f},
                    0,
                    {0.9f, 0.1f},
                    {0.88f, 0.92f, 0.98f, 1},
                    {-0.45f, 0},
                    kArmFront});
        // As a child of the sword the hilt follows the blade and needs no entry in any pose.
        s->AddPart({kHilt, kPart, {0.14f, -0.12f}, 0, {0.07f, 0.24f}, {0.86f, 0.66f, 0.22f, 1}, {}, kSword});
        return s;
    }();
    return data;
}

// Builds the hero's controller once: the triggers, one looping state for each kind of movement and
// attack, a dead state that plays once, and a second layer for the flinch. The state nodes reach
// it only through trigger names, so a trigger renamed here has to be renamed there too.
std::shared_ptr<const platform::AnimatorController> Controller() {
    static const std::shared_ptr<const platform::AnimatorController> controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        for (const char* trigger :
             {"Idle", "Run", "Jump", "Fall", "Dash", "Attack On Ground", "Attack On Air", "Dead", "Hit"})
            c->AddTrigger(trigger);

        // Standing: a slow breath, the sword held low in front.
        const Pose stand{{kArmFront, Turn(12)}, {kSword, Turn(-40)}, {kArmBack, Turn(-6)}, {kCape, Turn(-4)}};
        // The sword hangs from the arm, so their turns add up: 12 - 40 leaves the blade 28 degrees
        // below level. The last key repeats the first, which lets the loop close without a jerk.
        Posed(c->AddState("Idle", 1.2f, true), {{0, stand},
                                                {0.5f, With(stand, {{kHips, Move(0, -0.025f)},
                                                                    {kArmFront, Turn(16)},
                                                                    {kSword, Turn(-44)},
                                                                    {kArmBack, Turn(-10)},
                                                                    {kCape, Turn(-9)}})},
                                                {1, stand}});

        // Running: legs and the free arm swing, the body leans in and bobs, the cape flies back.
        const Pose run{{kSpine, Turn(-10)},   {kHead, Turn(6)},     {kArmFront, Turn(55)},
                       {kSword, Turn(-45)},   {kCape, Turn(-45)},   {kLegFront, Turn(35)},
                       {kLegBack, Turn(-35)}, {kArmBack, Turn(-35)}};
        // The moment between two strides, with the legs together and the hips at their highest. It
        // serves twice in the cycle, at 0.25 and 0.75.
        const Pose passing = With(run, {{kLegFront, Turn(0)},
                                        {kLegBack, Turn(0)},
                                        {kArmBack, Turn(0)},
                                        {kHips, Move(0, 0.06f)},
                                        {kCape, Turn(-58)}});
        // The first pose with the legs and the free arm swapped over, which makes the second half
        // of the cycle mirror the first.
        const Pose stride = With(
            run, {{kLegFront, Turn(-35)}, {kLegBack, Turn(35)}, {kArmBack, Turn(35)}, {kCape, Turn(-40)}});
        Posed(c->AddState("Run", 0.48f, true),
              {{0, run}, {0.25f, passing}, {0.5f, stride}, {0.75f, passing}, {1, run}});

        // In the air: knees up, the sword raised, the cape fluttering.
        const Pose air{{kLegFront, Turn(60)}, {kLegBack, Turn(20)}, {kArmFront, Turn(120)},
                       {kSword, Turn(-30)},   {kArmBack, Turn(70)}, {kCape, Turn(-70)}};
        // Also serves for falling: the fall state sets the Jump trigger, and the Fall trigger
        // leads here as well.
        Posed(c->AddState("Jump", 0.4f, true),
              {{0, air}, {0.5f, With(air, {{kCape, Turn(-52)}, {kLegFront, Turn(52)}})}, {1, air}});

        // Dashing: a deep lean with the sword straight ahead and everything else streaming behind.
        const Pose dash{{kSpine, Turn(-28)},    {kHead, Turn(16)},     {kHips, Move(0.06f, -0.05f)},
                        {kLegFront, Turn(-20)}, {kLegBack, Turn(-65)}, {kArmFront, Turn(85)},
                        {kSword, Turn(-85)},    {kArmBack, Turn(-70)}, {kCape, Turn(-95)}};
        Posed(c->AddState("Dash", 0.3f, true),
              {{0, dash}, {0.5f, With(dash, {{kCape, Turn(-84)}})}, {1, dash}});

        // The combo: a cut down, a rising cut and a thrust, each landing at its blow's time.
        const float t1 = kBlowTimes[0] / kCombo, t2 = kBlowTimes[1] / kCombo, t3 = kBlowTimes[2] / kCombo;
        // The blow times are divided by the combo's length because keys and events use fractions
        // of the clip: a blow 0.3 s into a 1.2 s combo would sit at 0.25.
        const Pose stance{{kLegFront, Turn(20)}, {kLegBack, Turn(-20)}, {kCape, Turn(-20)}};
        // Both the first and the last key of the combo, so a repeated combo starts again from the
        // raised sword.
        const Pose raised = With(stance, {{kArmFront, Turn(165)}, {kSword, Turn(10)}, {kSpine, Turn(8)}});
        auto& combo = c->AddState("Attack On Ground", kCombo, true);
        // Some key times are fixed and some follow the blows. To stay in rising order, t2 has to
        // be below t3 - 0.13 and t3 below 0.85. In the thrust the arm's 90 and the sword's -90
        // cancel out, so the blade points forward from the body.
        Posed(
            combo,
            {{0, raised},
             {t1, With(stance, {{kArmFront, Turn(15)},
                                {kSword, Turn(-10)},
                                {kSpine, Turn(-12)},
                                {kHips, Move(0.05f, 0)}})},
             {(t1 + t2) / 2, With(stance, {{kArmFront, Turn(-10)}, {kSword, Turn(-30)}, {kSpine, Turn(-5)}})},
             {t2, With(stance, {{kArmFront, Turn(140)}, {kSword, Turn(10)}, {kSpine, Turn(5)}})},
             {t3 - 0.13f,
              With(stance, {{kArmFront, Turn(75)}, {kSword, Turn(-75)}, {kHips, Move(-0.06f, 0)}})},
             {t3, With(stance, {{kArmFront, Turn(90)},
                                {kSword, Turn(-90)},
                                {kHips, Move(0.14f, 0)},
                                {kSpine, Turn(-15)},
                                {kLegFront, Turn(32)},
                                {kLegBack, Turn(-28)},
                                {kCape, Turn(-32)}})},
             {0.85f, With(stance, {{kArmFront, Turn(95)}, {kSword, Turn(-95)}, {kHips, Move(0.08f, 0)}})},
             {1, raised}});
        // The events share their times with the poses above, so damage lands as the blade does.
        // AttackOnGround compares the name and uses the number as an index into its hit boxes,
        // percentages and sounds; a changed name would make the blows do nothing.
        combo.clip->AddEvent(t1, "OnAttack", "", 0)
            .AddEvent(t2, "OnAttack", "", 1)
            .AddEvent(t3, "OnAttack", "", 2);

        // The air attack: tucked and spinning head over heels, the sword held out along the arm.
        const Pose tuck{{kLegFront, Turn(70)}, {kLegBack, Turn(40)}, {kArmFront, Turn(90)},
                        {kSword, Turn(-90)},   {kArmBack, Turn(60)}, {kCape, Turn(-30)}};
        std::vector<SkeletonPoseKey> spin;
        // Nine keys, 45 degrees apart, make one full turn: key 2 at 0.25 holds -90 and key 8 at 1
        // holds -360, which looks the same as key 0. The loop therefore goes on without a visible
        // jump. Turning the hips carries the whole body, since the other parts hang from them.
        for (int i = 0; i <= 8; ++i) spin.push_back({i / 8.0f, With(tuck, {{kHips, Turn(-45.0f * i)}})});
        Posed(c->AddState("Attack On Air", 0.3f, true), spin);

        // Dead: falls onto the back and lies still, eyes shut.
        const Pose lying{{kHips, Move(0, -0.39f, 90)}, {kArmFront, Turn(150)},       {kArmBack, Turn(120)},
                         {kLegFront, Turn(-20)},       {kLegBack, Turn(-10)},        {kSword, Turn(125)},
                         {kCape, Turn(-10)},           {kEye, {.scale = {1, 0.15f}}}};
        // Starts from the rest pose and is down at 0.6 of 0.8 s, that is after 0.48 s; the equal
        // last key holds the body still. Flattening the eye to 0.15 of its height closes it.
        Posed(c->AddState("Dead", 0.8f, false), {{0, {}}, {0.6f, lying}, {1, lying}});

        // Any state follows its trigger at once; the attacks and the dead state start exactly.
        c->AddAnyStateTransition("Dead").If("Dead").ToSelf(false).Duration(0.05f);
        // No blend is given for the attacks, so the first pose is not mixed with the state before
        // it.
        c->AddAnyStateTransition("Attack On Air").If("Attack On Air");
        c->AddAnyStateTransition("Attack On Ground").If("Attack On Ground");
        // Works because each of these states carries the same name as its trigger.
        for (const char* trigger : {"Dash", "Jump", "Run", "Idle"})
            c->AddAnyStateTransition(trigger).If(trigger).Duration(0.06f);
        // There is no state named Fall; its trigger borrows the air pose.
        c->AddAnyStateTransition("Jump").If("Fall").Duration(0.06f);

        // A flinch over whatever the hero is doing.
        const int hit = c->AddLayer("Hit");
        // Has no poses of its own, so this layer adds nothing while no hit is playing.
        c->AddState("None", 1.0f, true, hit);
        const Pose flinch{{kSpine, Turn(18)},    {kHead, Turn(15)},           {kHips, Move(-0.06f, 0)},
                          {kArmFront, Turn(40)}, {kSword, Turn(-20)},         {kArmBack, Turn(30)},
                          {kCape, Turn(-12)},    {kEye, {.scale = {1, 0.3f}}}};
        // Eases from the flinch to the standing pose in a quarter of a second, whatever the first
        // layer is playing.
        Posed(c->AddState("Hit", 0.25f, false, hit), {{0, flinch}, {1, stand}});
        c->AddAnyStateTransition("Hit", hit).If("Hit");
        // Goes back once the clip has played to its end, without needing a trigger.
        c->AddTransition("Hit", "None", hit).ExitTime(1);
        return c;
    }();
    return controller;
}

// Makes a new skeleton each time because the size depends on the radius: a radius of 1.5 gives a
// glow 3 units across with the centres of ten flames on its edge.
std::shared_ptr<const platform::SkeletonData> FireRing(float radius) {
    auto s = std::make_shared<platform::SkeletonData>();
    s->AddPart({"glow", kRound, {0, 0}, 0, {radius * 2, radius * 2}, {1, 0.42f, 0.08f, 0.2f}});
    constexpr int kFlames = 10;
    for (int i = 0; i < kFlames; ++i) {
        // The float constant keeps this from being integer division. Flame 3 stands at 108 degrees
        // and is turned to 198, so its long side lies along the circle rather than pointing
        // outwards.
        const float angle = 360.0f * i / kFlames;
        const float r = angle * platform::Mathf::Deg2Rad;
        // With an even number of flames the two colours alternate all the way round; an odd number
        // would put two alike side by side.
        const Color color = i % 2 ? Color{1, 0.84f, 0.22f, 0.95f} : Color{1, 0.48f, 0.08f, 0.95f};
        s->AddPart({"flame " + std::to_string(i),
                    kFlame,
                    {radius * std::cos(r), radius * std::sin(r)},
                    angle + 90,
                    {0.55f, 0.24f},
                    color});
    }
    return s;
}

// One shared controller fits rings of any radius, since it only turns them. A turn takes 0.45 s,
// and -360 looks the same as 0, so the loop has no visible seam; the negative angle matches the
// direction of the hero's own spin.
std::shared_ptr<const platform::AnimatorController> FireRingSpin() {
    static const std::shared_ptr<const platform::AnimatorController> controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddState("Spin", 0.45f, true)
            .clip->AddCurve("", "localEulerAngles.z", platform::AnimationCurve::Linear(0, 0, 1, -360));
        return c;
    }();
    return controller;
}

// A sprite name added at the top needs an entry here as well, or its parts have no registered
// shape. Blade and flame share the diamond and differ only in the size and colour their parts give
// them.
void RegisterSprites(platform::World& world) {
    world.Service<platform::SpriteLibrary>().RegisterPlainShapes(
        {{kPart, platform::PlaceholderShape::RoundedBox},
         {kRound, platform::PlaceholderShape::Circle},
         {kBlade, platform::PlaceholderShape::Diamond},
         {kFlame, platform::PlaceholderShape::Diamond}});
}

}  // namespace VuroLook
