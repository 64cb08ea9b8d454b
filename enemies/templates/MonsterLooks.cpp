/*
 * Draws the monsters from simple shapes: one function per body plan computes a skeleton and its
 * key poses from a size and a palette, and Controller turns the result into animator states.
 * Lengths in a plan are mostly shares of the size, measured from an origin at the middle of the
 * figure, so small and large monsters can use the same plan. Part names tie the halves together: a
 * pose reaches a part by the name given to Add, and a renamed part must be renamed in its poses.
 * RegisterSprites supplies the four shapes that the parts refer to.
 */
#include "enemies/templates/MonsterLooks.h"

#include <algorithm>
#include <map>

#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"

using platform::Color;
using platform::SkeletonPart;
using platform::SkeletonPoseKey;
using platform::Vec2;

namespace MonsterLooks {

namespace {

using P = platform::SkeletonPartPose;
using Poses = std::map<std::string, P>;

// Moves a colour toward white by a share of the way: 0.45 at an amount of 0.15 becomes 0.5325. The
// plans use it to set near parts off from far ones and heads from bodies.
Color Lighter(Color c, float amount) {
    return Color::Lerp(c, Color::White(), amount);
}

// Keys whose parts not named stand in the base pose (not at rest), so a plan can hold, say, its
// arms forward in every key.
std::vector<SkeletonPoseKey> Keys(const Poses& base, std::vector<std::pair<float, Poses>> keys) {
    std::vector<SkeletonPoseKey> out;
    for (auto& [time, poses] : keys) {
        SkeletonPoseKey key{time, base};
        // A named pose takes the place of the base pose, it is not added to it. With a base arm at
        // 85, a key that says 91 gives 91, which is why the plans write out full angles such as a
        // + 6.
        for (auto& [part, pose] : poses) key.parts[part] = pose;
        out.push_back(std::move(key));
    }
    return out;
}

P Rot(float degrees) {
    return P{.rotation = degrees};
}
P Off(float x, float y, float degrees = 0) {
    return P{.offset = {x, y}, .rotation = degrees};
}
P Scale(float x, float y) {
    return P{.scale = {x, y}};
}

// Collects the parts of one skeleton. The plans add a parent before its children and far limbs
// before near ones. Done hands out the shared data itself, so a later Add would still change it.
class Builder {
public:
    Builder() : data_(std::make_shared<platform::SkeletonData>()) {}
    // Positions are measured in the whole figure, also for a part with a parent: a head on a body
    // is given its own height above the middle. The pivot is measured from the part's centre, so
    // {0, legH / 2} puts a leg's turning point at its top, the hip.
    Builder& Add(std::string name, const char* sprite, Vec2 position, Vec2 size, Color color, Vec2 pivot = {},
                 std::string parent = {}, float rotation = 0) {
        data_->AddPart(
            SkeletonPart{std::move(name), sprite, position, rotation, size, color, pivot, std::move(parent)});
        return *this;
    }
    std::shared_ptr<platform::SkeletonData> Done() { return data_; }

private:
    std::shared_ptr<platform::SkeletonData> data_;
};

}  // namespace

Look Biped(Vec2 size, const Palette& c, bool armsForward, bool legless) {
    const float w = size.x, h = size.y;
    const float bottom = -h / 2;
    const float legH = legless ? 0 : h * 0.4f, legW = w * 0.3f;
    const float bodyH = legless ? h * 0.55f : h * 0.36f, bodyW = w * 0.66f;
    // Stacks the figure from the feet up. For a size of 0.9 x 1.7 the legs take 0.68, the body
    // 0.612 with its centre at 0.102, and the head 0.476; the head's top comes to 0.836, just
    // under the 0.85 of the size. The small drop of 0.02 h makes the body overlap the legs.
    const float bodyY = bottom + legH + bodyH / 2 - h * 0.02f;
    const float head = std::min(w * 0.7f, h * (legless ? 0.45f : 0.28f));
    const float headY = bodyY + bodyH / 2 + head * 0.4f;
    const float armH = bodyH * 0.95f, armW = w * 0.2f;
    const float shoulderY = bodyY + bodyH * 0.35f;
    Builder b;
    if (!legless)
        b.Add("leg back", kRound, {-legW * 0.25f, bottom + legH / 2}, {legW, legH}, c.dark, {0, legH / 2});
    // The pivot at the lower edge lets the body lean from the hips, and its children, the arms and
    // the head, go along. The legs have no parent, so they stay planted.
    b.Add("body", kRound, {0, bodyY}, {bodyW, bodyH}, c.main, {0, -bodyH / 2});
    b.Add("arm back", kRound, {-w * 0.08f, shoulderY - armH / 2}, {armW, armH}, c.dark, {0, armH / 2},
          "body");
    b.Add("head", kCircle, {w * 0.04f, headY}, {head, head}, Lighter(c.main, 0.15f), {0, -head / 2}, "body");
    b.Add("eye", kCircle, {w * 0.04f + head * 0.22f, headY + head * 0.08f}, {head * 0.22f, head * 0.22f},
          c.accent, {}, "head");
    if (!legless)
        b.Add("leg front", kRound, {legW * 0.25f, bottom + legH / 2}, {legW, legH}, Lighter(c.dark, 0.15f),
              {0, legH / 2});
    b.Add("arm front", kRound, {w * 0.1f, shoulderY - armH / 2}, {armW, armH}, Lighter(c.main, 0.1f),
          {0, armH / 2}, "body");
    Look look;
    look.skeleton = b.Done();
    // Arm angles in idle and run are offsets from this one, so both stances share the keys. The
    // attack uses fixed angles, so the arms go through the same swing from either stance.
    const float a = armsForward ? 85.0f : 0.0f;
    const Poses base{{"arm front", Rot(a)}, {"arm back", Rot(a)}};
    look.idle = Keys(base, {{0, {}},
                            {0.5f,
                             {{"arm front", Rot(a + 6)},
                              {"arm back", Rot(a - 4)},
                              {"head", Rot(5)},
                              {"body", Off(0, -h * 0.01f)}}},
                            {1, {}}});
    // Without legs the arms do the walking: they reach out in turn and the body is pulled forward
    // by 0.06 w in the middle key. As in the other loops, the last key repeats the first, so the
    // clip can start over without a jump.
    if (legless)
        look.run = Keys(
            base,
            {{0, {{"arm front", Rot(a + 35)}, {"arm back", Rot(a - 10)}, {"body", Rot(-4)}}},
             {0.5f, {{"arm front", Rot(a - 25)}, {"arm back", Rot(a + 30)}, {"body", Off(w * 0.06f, 0, 4)}}},
             {1, {{"arm front", Rot(a + 35)}, {"arm back", Rot(a - 10)}, {"body", Rot(-4)}}}});
    else
        look.run = Keys(base, {{0,
                                {{"leg front", Rot(25)},
                                 {"leg back", Rot(-25)},
                                 {"arm front", Rot(a - 15)},
                                 {"arm back", Rot(a + 15)},
                                 {"body", Rot(-4)}}},
                               {0.5f,
                                {{"leg front", Rot(-25)},
                                 {"leg back", Rot(25)},
                                 {"arm front", Rot(a + 15)},
                                 {"arm back", Rot(a - 15)},
                                 {"body", Off(0, h * 0.03f, -4)}}},
                               {1,
                                {{"leg front", Rot(25)},
                                 {"leg back", Rot(-25)},
                                 {"arm front", Rot(a - 15)},
                                 {"arm back", Rot(a + 15)},
                                 {"body", Rot(-4)}}}});
    look.attack = Keys(
        base,
        {{0, {}},
         {0.35f, {{"arm front", Rot(165)}, {"arm back", Rot(150)}, {"body", Rot(10)}, {"head", Rot(10)}}},
         {0.5f,
          {{"arm front", Rot(35)},
           {"arm back", Rot(55)},
           {"body", Off(w * 0.12f, 0, -14)},
           {"head", Rot(-8)}}},
         {1, {}}});
    const float fall = -bodyY - h * 0.5f + bodyW * 0.5f;
    Poses down{{"body", Off(-h * 0.12f, fall, 90)}, {"head", Rot(-14)}};
    if (!legless) {
        down["leg front"] = Rot(72);
        down["leg back"] = Rot(62);
    }
    // Key times are shares of the clip. The fallen pose stands at 0.6 and again at 1, so with the
    // 0.8 of the Dead state the fall is over at 0.48 and the body then lies still.
    look.dead = Keys(base, {{0, {}}, {0.6f, down}, {1, down}});
    return look;
}

Look Quadruped(Vec2 size, const Palette& c, bool spiny) {
    const float w = size.x, h = size.y;
    const float bottom = -h / 2;
    // The floor of 0.12 keeps the legs of small animals from getting too thin: at a width of 1.0
    // the share is only 0.1, at 1.4 it is 0.14 and the floor has no effect.
    const float legH = h * 0.45f, legW = std::max(w * 0.1f, 0.12f);
    const float bodyW = w * 0.72f, bodyH = h * 0.55f, bodyY = bottom + legH + bodyH * 0.3f;
    const float headW = w * 0.3f, headH = h * 0.45f;
    const Vec2 headAt{w * 0.36f, bodyY + bodyH * 0.2f};
    Builder b;
    b.Add("leg back far", kRound, {-w * 0.24f, bottom + legH / 2}, {legW, legH}, c.dark, {0, legH / 2});
    b.Add("leg front far", kRound, {w * 0.2f, bottom + legH / 2}, {legW, legH}, c.dark, {0, legH / 2});
    b.Add("body", kRound, {-w * 0.04f, bodyY}, {bodyW, bodyH}, c.main);
    b.Add("tail", kRound, {-w * 0.45f, bodyY + bodyH * 0.2f}, {w * 0.22f, h * 0.12f}, c.dark, {w * 0.1f, 0},
          "body", 20);
    // Four spines from back to front, 0.17 w apart, turned by 15, 5, -5 and -15 degrees so that
    // they fan out, each fixed at its lower end.
    if (spiny)
        for (int i = 0; i < 4; ++i)
            b.Add("spine " + std::to_string(i), kDiamond, {-w * 0.3f + i * w * 0.17f, bodyY + bodyH * 0.48f},
                  {w * 0.16f, h * 0.38f}, c.dark, {0, -h * 0.19f}, "body", 15 - 10.0f * i);
    b.Add("head", kRound, headAt, {headW, headH}, Lighter(c.main, 0.12f), {-headW * 0.35f, 0}, "body");
    b.Add("jaw", kRound, {headAt.x + headW * 0.12f, headAt.y - headH * 0.42f}, {headW * 0.8f, headH * 0.28f},
          c.dark, {-headW * 0.35f, 0}, "head");
    b.Add("tusk", kDiamond, {headAt.x + headW * 0.42f, headAt.y - headH * 0.22f},
          {headW * 0.2f, headH * 0.3f}, c.accent, {}, "head");
    b.Add("eye", kCircle, {headAt.x + headW * 0.15f, headAt.y + headH * 0.18f},
          {headH * 0.22f, headH * 0.22f}, c.accent, {}, "head");
    b.Add("leg back near", kRound, {-w * 0.2f, bottom + legH / 2}, {legW, legH}, Lighter(c.dark, 0.2f),
          {0, legH / 2});
    b.Add("leg front near", kRound, {w * 0.24f, bottom + legH / 2}, {legW, legH}, Lighter(c.dark, 0.2f),
          {0, legH / 2});
    Look look;
    look.skeleton = b.Done();
    look.idle = Keys(
        {}, {{0, {}}, {0.5f, {{"body", Scale(1, 1.04f)}, {"tail", Rot(12)}, {"head", Rot(4)}}}, {1, {}}});
    // Legs move in diagonal pairs, as in a trot: the far back leg swings with the near front one,
    // the other two the opposite way. The second pose swaps the signs.
    const Poses stride{{"leg back far", Rot(28)},
                       {"leg front near", Rot(28)},
                       {"leg front far", Rot(-28)},
                       {"leg back near", Rot(-28)},
                       {"tail", Rot(-10)}};
    const Poses back{{"leg back far", Rot(-28)}, {"leg front near", Rot(-28)},
                     {"leg front far", Rot(28)}, {"leg back near", Rot(28)},
                     {"tail", Rot(15)},          {"body", Off(0, h * 0.04f)}};
    look.run = Keys({}, {{0, stride}, {0.5f, back}, {1, stride}});
    look.attack = Keys({}, {{0, {}},
                            {0.35f, {{"head", Rot(18)}, {"body", Off(-w * 0.06f, 0, 6)}, {"jaw", Rot(-10)}}},
                            {0.5f,
                             {{"head", Off(w * 0.14f, -h * 0.05f, -12)},
                              {"jaw", Rot(-38)},
                              {"body", Off(w * 0.1f, 0, -5)},
                              {"leg front near", Rot(-30)},
                              {"leg front far", Rot(-20)}}},
                            {1, {}}});
    // The legs have no parent, so lowering the body by 0.22 h does not take them along; they fold
    // by their own turns of 80 and 85.
    const Poses lying{{"body", Off(0, -h * 0.22f, -8)},
                      {"leg back far", Rot(80)},
                      {"leg front far", Rot(80)},
                      {"leg back near", Rot(85)},
                      {"leg front near", Rot(85)},
                      {"head", Rot(-25)},
                      {"jaw", Rot(-20)}};
    look.dead = Keys({}, {{0, {}}, {0.6f, lying}, {1, lying}});
    return look;
}

Look Serpent(Vec2 size, const Palette& c) {
    const float w = size.x, h = size.y;
    Builder b;
    // Tail, coil and neck hang on nothing, so the run can lift them in turn: tail and neck in one
    // key, the coil in the next, which makes a wave pass along the body.
    b.Add("tail", kRound, {-w * 0.38f, -h * 0.2f}, {w * 0.28f, h * 0.45f}, c.dark);
    b.Add("coil", kRound, {-w * 0.14f, -h * 0.12f}, {w * 0.3f, h * 0.6f}, c.main);
    b.Add("neck", kRound, {w * 0.1f, -h * 0.05f}, {w * 0.28f, h * 0.62f}, Lighter(c.main, 0.1f));
    b.Add("head", kRound, {w * 0.33f, h * 0.1f}, {w * 0.26f, h * 0.85f}, Lighter(c.main, 0.2f),
          {-w * 0.1f, 0}, "neck");
    b.Add("tongue", kBox, {w * 0.5f, h * 0.0f}, {w * 0.12f, h * 0.1f}, c.accent, {-w * 0.06f, 0}, "head");
    b.Add("eye", kCircle, {w * 0.38f, h * 0.28f}, {h * 0.22f, h * 0.22f}, Color{0.95f, 0.9f, 0.2f, 1}, {},
          "head");
    Look look;
    look.skeleton = b.Done();
    // The tongue's pivot is at its rear end, so a scale of 1.8 makes it dart forward instead of
    // growing both ways.
    look.idle = Keys({}, {{0, {}},
                          {0.5f, {{"neck", Off(0, h * 0.1f)}, {"head", Rot(6)}, {"tongue", Scale(1.8f, 1)}}},
                          {1, {}}});
    look.run = Keys({}, {{0, {{"tail", Off(0, h * 0.12f)}, {"neck", Off(0, h * 0.12f)}}},
                         {0.5f, {{"coil", Off(0, h * 0.15f)}, {"head", Off(0, -h * 0.05f)}}},
                         {1, {{"tail", Off(0, h * 0.12f)}, {"neck", Off(0, h * 0.12f)}}}});
    look.attack = Keys({}, {{0, {}},
                            {0.35f, {{"neck", Off(-w * 0.05f, h * 0.5f, 30)}, {"head", Rot(10)}}},
                            {0.5f,
                             {{"neck", Off(w * 0.18f, h * 0.1f, -10)},
                              {"head", Off(w * 0.05f, 0, -10)},
                              {"tongue", Scale(2.5f, 1)}}},
                            {1, {}}});
    const Poses flat{{"tail", Scale(1, 0.5f)},
                     {"coil", Scale(1, 0.5f)},
                     {"neck", Off(0, -h * 0.15f)},
                     {"head", Off(0, -h * 0.2f, -20)}};
    look.dead = Keys({}, {{0, {}}, {0.6f, flat}, {1, flat}});
    return look;
}

Look Spider(Vec2 size, const Palette& c) {
    const float w = size.x, h = size.y;
    const float legH = h * 0.75f, legW = std::max(w * 0.06f, 0.1f);
    const float legY = -h * 0.12f;
    Builder b;
    const float legXs[4] = {-w * 0.3f, -w * 0.1f, w * 0.1f, w * 0.28f};
    // Near legs rest at 35, 15, -15 and -35 degrees; the far ones get 0.8 of that, 28, 12, -12 and
    // -28, and stand 0.04 w further forward, so the near ones do not hide them.
    const float legRest[4] = {35, 15, -15, -35};
    for (int i = 0; i < 4; ++i)
        b.Add("leg far " + std::to_string(i), kBox, {legXs[i] + w * 0.04f, legY}, {legW, legH}, c.dark,
              {0, legH / 2}, {}, legRest[i] * 0.8f);
    b.Add("abdomen", kCircle, {-w * 0.2f, h * 0.12f}, {w * 0.52f, h * 0.72f}, c.main, {w * 0.2f, 0});
    b.Add("mark", kDiamond, {-w * 0.22f, h * 0.2f}, {w * 0.16f, h * 0.26f}, c.accent, {}, "abdomen");
    b.Add("body", kCircle, {w * 0.14f, h * 0.02f}, {w * 0.36f, h * 0.5f}, Lighter(c.main, 0.1f));
    b.Add("fang", kDiamond, {w * 0.32f, -h * 0.12f}, {w * 0.08f, h * 0.22f}, c.accent, {0, h * 0.1f}, "body");
    b.Add("eyes", kBox, {w * 0.24f, h * 0.1f}, {w * 0.1f, h * 0.07f}, Color{0.95f, 0.2f, 0.2f, 1}, {},
          "body");
    for (int i = 0; i < 4; ++i)
        b.Add("leg near " + std::to_string(i), kBox, {legXs[i], legY}, {legW, legH}, Lighter(c.dark, 0.2f),
              {0, legH / 2}, {}, legRest[i]);
    Look look;
    look.skeleton = b.Done();
    look.idle = Keys(
        {}, {{0, {}}, {0.5f, {{"abdomen", Scale(1.05f, 1.05f)}, {"body", Off(0, -h * 0.03f)}}}, {1, {}}});
    // A pose turns a leg from its rest turn, which the skeleton holds.
    Poses strideA, strideB;
    // Neighbouring legs swing against each other and each far leg against its near twin, so as
    // many legs go one way as the other. Near leg 0 rests at 35, so it moves between 49 and 21.
    for (int i = 0; i < 4; ++i) {
        const float swing = (i % 2 == 0 ? 14.0f : -14.0f);
        strideA["leg near " + std::to_string(i)] = Rot(swing);
        strideA["leg far " + std::to_string(i)] = Rot(-swing);
        strideB["leg near " + std::to_string(i)] = Rot(-swing);
        strideB["leg far " + std::to_string(i)] = Rot(swing);
    }
    strideB["body"] = Off(0, h * 0.03f);
    look.run = Keys({}, {{0, strideA}, {0.5f, strideB}, {1, strideA}});
    look.attack = Keys(
        {}, {{0, {}},
             {0.3f,
              {{"body", Off(-w * 0.05f, h * 0.08f, 10)}, {"leg near 3", Rot(-50)}, {"leg far 3", Rot(-45)}}},
             {0.5f,
              {{"body", Off(w * 0.12f, 0, -8)},
               {"fang", Rot(35)},
               {"abdomen", Off(w * 0.05f, 0)},
               {"leg near 3", Rot(20)}}},
             {1, {}}});
    Poses curled{{"body", Off(0, -h * 0.2f)}, {"abdomen", Off(0, -h * 0.2f)}};
    for (int i = 0; i < 4; ++i) {
        // The rear two legs and the front two turn in opposite directions: near leg 0 goes from 35
        // to -35, near leg 3 from -35 to 35, so the halves stay mirror images.
        curled["leg near " + std::to_string(i)] = Off(0, -h * 0.1f, i < 2 ? -70.0f : 70.0f);
        curled["leg far " + std::to_string(i)] = Off(0, -h * 0.1f, i < 2 ? -60.0f : 60.0f);
    }
    look.dead = Keys({}, {{0, {}}, {0.6f, curled}, {1, curled}});
    return look;
}

Look Flower(Vec2 size, const Palette& c) {
    const float w = size.x, h = size.y;
    const float bottom = -h / 2;
    const float stemH = h * 0.55f, head = w * 0.85f;
    const float headY = bottom + stemH + head * 0.3f;
    Builder b;
    b.Add("roots", kRound, {0, bottom + h * 0.05f}, {w * 0.7f, h * 0.1f}, Color{0.35f, 0.25f, 0.15f, 1});
    // The stem turns at its foot and carries leaves and head, and through the head the mouth,
    // teeth and lip, so one turn of the stem bends the plant as a whole. The roots are separate
    // and stay put.
    b.Add("stem", kBox, {0, bottom + stemH / 2}, {w * 0.14f, stemH}, c.dark, {0, -stemH / 2});
    b.Add("leaf left", kDiamond, {-w * 0.2f, bottom + stemH * 0.35f}, {w * 0.4f, h * 0.12f},
          Lighter(c.dark, 0.2f), {w * 0.2f, 0}, "stem", -25);
    b.Add("leaf right", kDiamond, {w * 0.2f, bottom + stemH * 0.55f}, {w * 0.4f, h * 0.12f},
          Lighter(c.dark, 0.2f), {-w * 0.2f, 0}, "stem", 25);
    b.Add("head", kCircle, {0, headY}, {head, head}, c.main, {0, -head * 0.4f}, "stem");
    b.Add("mouth", kRound, {head * 0.2f, headY - head * 0.05f}, {head * 0.55f, head * 0.25f},
          Color{0.3f, 0.05f, 0.1f, 1}, {-head * 0.2f, 0}, "head");
    b.Add("teeth", kBox, {head * 0.22f, headY + head * 0.03f}, {head * 0.45f, head * 0.06f}, c.accent, {},
          "head");
    b.Add("lip", kRound, {head * 0.2f, headY - head * 0.17f}, {head * 0.55f, head * 0.14f},
          Lighter(c.main, 0.25f), {-head * 0.25f, 0}, "head");
    Look look;
    look.skeleton = b.Done();
    // The only plan that fills grow; Controller adds the Grow state because of it. The leaves are
    // not named in the middle key, so with an empty base they are already at full size at 0.6
    // while the stem is at 0.8 and the head at half.
    look.grow = Keys({}, {{0,
                           {{"stem", Scale(1, 0.05f)},
                            {"head", Scale(0.1f, 0.1f)},
                            {"leaf left", Scale(0.1f, 1)},
                            {"leaf right", Scale(0.1f, 1)}}},
                          {0.6f, {{"stem", Scale(1, 0.8f)}, {"head", Scale(0.5f, 0.5f)}}},
                          {1, {}}});
    look.idle = Keys(
        {},
        {{0, {{"stem", Rot(-4)}}}, {0.5f, {{"stem", Rot(4)}, {"lip", Rot(-8)}}}, {1, {{"stem", Rot(-4)}}}});
    // Controller builds a Run state for every look, so a plant that never walks still has to
    // supply one.
    look.run = look.idle;
    look.attack = Keys({}, {{0, {}},
                            {0.35f, {{"stem", Rot(16)}, {"head", Rot(10)}, {"lip", Rot(-20)}}},
                            {0.5f,
                             {{"stem", Rot(-38)},
                              {"head", Off(w * 0.1f, 0, -10)},
                              {"lip", Rot(-45)},
                              {"mouth", Scale(1, 1.8f)}}},
                            {1, {}}});
    const Poses wilted{
        {"stem", Rot(-70)}, {"head", Off(0, 0, -30)}, {"leaf left", Rot(40)}, {"leaf right", Rot(-40)}};
    look.dead = Keys({}, {{0, {}}, {0.6f, wilted}, {1, wilted}});
    return look;
}

Look Bird(Vec2 size, const Palette& c) {
    const float w = size.x, h = size.y;
    Builder b;
    b.Add("wing back", kDiamond, {-w * 0.05f, h * 0.25f}, {w * 0.55f, h * 0.35f}, c.dark,
          {w * 0.2f, -h * 0.05f});
    b.Add("tail", kDiamond, {-w * 0.42f, -h * 0.02f}, {w * 0.35f, h * 0.3f}, c.dark, {w * 0.15f, 0});
    b.Add("body", kRound, {0, 0}, {w * 0.62f, h * 0.62f}, c.main);
    b.Add("head", kCircle, {w * 0.3f, h * 0.18f}, {h * 0.5f, h * 0.5f}, Lighter(c.main, 0.1f),
          {-h * 0.15f, -h * 0.15f}, "body");
    b.Add("beak", kDiamond, {w * 0.48f, h * 0.14f}, {w * 0.26f, h * 0.16f}, c.accent, {-w * 0.1f, 0}, "head");
    b.Add("eye", kCircle, {w * 0.34f, h * 0.24f}, {h * 0.12f, h * 0.12f}, Color{0.95f, 0.95f, 0.95f, 1}, {},
          "head");
    b.Add("wing front", kDiamond, {-w * 0.02f, h * 0.2f}, {w * 0.6f, h * 0.38f}, Lighter(c.main, 0.15f),
          {w * 0.22f, -h * 0.05f}, "body");
    Look look;
    look.skeleton = b.Done();
    const Poses up{{"wing front", Rot(-40)}, {"wing back", Rot(-30)}, {"body", Off(0, h * 0.04f)}};
    const Poses down{{"wing front", Rot(45)}, {"wing back", Rot(35)}, {"tail", Rot(-8)}};
    look.idle = Keys({}, {{0, up}, {0.5f, down}, {1, up}});
    // One flap cycle serves hovering and flight. The speed comes from the clips: Idle lasts 1.2,
    // and with a runLength of 0.35 the same wings beat more than three times as fast.
    look.run = look.idle;
    look.attack = Keys(
        {}, {{0, up},
             {0.35f, {{"head", Rot(22)}, {"beak", Scale(1, 1.6f)}, {"wing front", Rot(-55)}}},
             {0.5f, {{"head", Off(w * 0.08f, 0, -15)}, {"beak", Scale(1.3f, 1.8f)}, {"wing front", Rot(50)}}},
             {1, up}});
    const Poses dead{{"body", Rot(-150)}, {"wing front", Rot(70)}, {"wing back", Rot(60)}};
    look.dead = Keys({}, {{0, {}}, {0.5f, dead}, {1, dead}});
    return look;
}

Look Bee(Vec2 size, const Palette& c) {
    const float w = size.x, h = size.y;
    const Color wing{0.85f, 0.92f, 1, 0.65f};
    Builder b;
    b.Add("wing back", kCircle, {-w * 0.05f, h * 0.38f}, {w * 0.4f, h * 0.5f}, wing, {0, -h * 0.2f});
    b.Add("sting", kDiamond, {-w * 0.45f, -h * 0.05f}, {w * 0.25f, h * 0.14f}, c.dark, {w * 0.1f, 0});
    b.Add("body", kRound, {-w * 0.05f, 0}, {w * 0.7f, h * 0.62f}, c.main);
    b.Add("stripe 1", kBox, {-w * 0.12f, 0}, {w * 0.1f, h * 0.6f}, c.dark, {}, "body");
    b.Add("stripe 2", kBox, {-w * 0.28f, 0}, {w * 0.08f, h * 0.5f}, c.dark, {}, "body");
    b.Add("head", kCircle, {w * 0.32f, h * 0.06f}, {h * 0.5f, h * 0.5f}, c.dark, {}, "body");
    b.Add("eye", kCircle, {w * 0.38f, h * 0.12f}, {h * 0.16f, h * 0.16f}, c.accent, {}, "head");
    b.Add("wing front", kCircle, {w * 0.02f, h * 0.42f}, {w * 0.42f, h * 0.55f}, wing, {0, -h * 0.22f});
    Look look;
    look.skeleton = b.Done();
    const Poses up{{"wing front", Rot(-25)}, {"wing back", Rot(-15)}};
    // The body rises by 0.05 h as the wings swing the other way, as if lifted by the stroke; the
    // wings have no parent, so they do not rise with it.
    const Poses down{{"wing front", Rot(30)}, {"wing back", Rot(20)}, {"body", Off(0, h * 0.05f)}};
    look.idle = Keys({}, {{0, up}, {0.5f, down}, {1, up}});
    look.run = look.idle;
    look.attack =
        Keys({}, {{0, up},
                  {0.3f, {{"body", Rot(20)}, {"sting", Off(-w * 0.05f, 0, 30)}}},
                  {0.5f, {{"body", Off(w * 0.1f, 0, -25)}, {"sting", Off(w * 0.1f, -h * 0.1f, -40)}}},
                  {1, up}});
    const Poses gone{{"body", Rot(-160)}, {"wing front", P{.alpha = 0}}, {"wing back", P{.alpha = 0}}};
    look.dead = Keys({}, {{0, {}}, {1, gone}});
    return look;
}

Look Mushroom(Vec2 size, const Palette& c) {
    const float w = size.x, h = size.y;
    const float bottom = -h / 2;
    // Stem and cap shares add up to 1.1, but the cap starts 0.3 of its height below the stem's
    // top, so for a height of 0.9 the figure ends at 0.378, under the 0.45 of the size.
    const float stemH = h * 0.5f, capH = h * 0.6f;
    Builder b;
    b.Add("stem", kRound, {0, bottom + stemH / 2}, {w * 0.48f, stemH}, c.accent, {0, -stemH / 2});
    b.Add("eye", kCircle, {w * 0.1f, bottom + stemH * 0.6f}, {w * 0.1f, w * 0.12f}, c.dark, {}, "stem");
    b.Add("eye 2", kCircle, {-w * 0.05f, bottom + stemH * 0.6f}, {w * 0.1f, w * 0.12f}, c.dark, {}, "stem");
    b.Add("cap", kCircle, {0, bottom + stemH + capH * 0.2f}, {w, capH}, c.main, {0, -capH * 0.3f}, "stem");
    b.Add("spot 1", kCircle, {-w * 0.2f, bottom + stemH + capH * 0.3f}, {w * 0.18f, w * 0.18f},
          Lighter(c.accent, 0.3f), {}, "cap");
    b.Add("spot 2", kCircle, {w * 0.18f, bottom + stemH + capH * 0.38f}, {w * 0.14f, w * 0.14f},
          Lighter(c.accent, 0.3f), {}, "cap");
    b.Add("spot 3", kCircle, {0, bottom + stemH + capH * 0.5f}, {w * 0.12f, w * 0.12f},
          Lighter(c.accent, 0.3f), {}, "cap");
    Look look;
    look.skeleton = b.Done();
    look.idle =
        Keys({}, {{0, {}}, {0.5f, {{"cap", Scale(1.05f, 0.96f)}, {"stem", Scale(1.04f, 0.97f)}}}, {1, {}}});
    // A hop: squashed on the ground at both ends of the loop, 0.12 h up in the middle. Cap and
    // eyes hang on the stem and come along.
    look.run = Keys({}, {{0, {{"stem", Scale(1.1f, 0.9f)}}},
                         {0.5f, {{"stem", Off(0, h * 0.12f)}, {"cap", Rot(-6)}}},
                         {1, {{"stem", Scale(1.1f, 0.9f)}}}});
    look.attack = Keys({}, {{0, {}},
                            {0.35f, {{"cap", Scale(1.2f, 1.25f)}, {"stem", Scale(0.9f, 1.1f)}}},
                            {0.5f, {{"cap", Off(w * 0.08f, -h * 0.08f, -20)}, {"stem", Scale(1.15f, 0.85f)}}},
                            {1, {}}});
    const Poses swollen{{"cap", Scale(1.4f, 1.4f)}, {"stem", Scale(1.2f, 0.8f)}};
    look.dead = Keys({}, {{0, {}}, {1, swollen}});
    return look;
}

std::shared_ptr<const platform::AnimatorController> Controller(const Look& look, const Clips& clips) {
    auto c = std::make_shared<platform::AnimatorController>();
    // Each trigger shares its name with the state it leads to, but they are separate things: a new
    // action needs a trigger here, a state and an any-state transition below.
    for (const char* trigger : {"Idle", "Run", "Attack", "Dead"}) c->AddTrigger(trigger);
    const platform::SkeletonData& skeleton = *look.skeleton;
    // A look without grow keys gets no Grow state at all, so the first state added is then Idle.
    if (!look.grow.empty())
        platform::AddSkeletonPose(*c->AddState("Grow", clips.growLength, false).clip, skeleton, look.grow,
                                  kSkeletonObject);
    platform::AddSkeletonPose(*c->AddState("Idle", 1.2f, true).clip, skeleton, look.idle, kSkeletonObject);
    auto& run = c->AddState("Run", clips.runLength, true);
    platform::AddSkeletonPose(*run.clip, skeleton, look.run, kSkeletonObject);
    for (const auto& [time, name] : clips.runEvents) run.clip->AddEvent(time, name);
    auto& attack = c->AddState("Attack", clips.attackLength, clips.attackLoops);
    platform::AddSkeletonPose(*attack.clip, skeleton, look.attack, kSkeletonObject);
    // The moment of the hit is set by attackHit alone; the strike pose stands at 0.5 in the plans
    // and does not move with it, so a late or early hit is a matter of tuning the two.
    attack.clip->AddEvent(clips.attackHit, "OnAttack");
    platform::AddSkeletonPose(*c->AddState("Dead", 0.8f, false).clip, skeleton, look.dead, kSkeletonObject);
    if (!look.grow.empty()) c->AddTransition("Grow", "Idle").ExitTime(1);
    // ToSelf(false) keeps a repeated trigger from restarting a state that is already playing.
    // Attack leaves it out, so a new Attack trigger can start the swing from the beginning.
    c->AddAnyStateTransition("Dead").If("Dead").ToSelf(false);
    c->AddAnyStateTransition("Attack").If("Attack");
    c->AddAnyStateTransition("Run").If("Run").ToSelf(false);
    c->AddAnyStateTransition("Idle").If("Idle").ToSelf(false);
    // A single attack plays to its end and falls back to Idle by itself. A looping one has no such
    // exit and stays until a trigger ends it.
    if (!clips.attackLoops) c->AddTransition("Attack", "Idle").ExitTime(1);
    return c;
}

void RegisterSprites(platform::World& world) {
    auto& sprites = world.Service<platform::SpriteLibrary>();
    const std::pair<const char*, platform::PlaceholderShape> shapes[] = {
        {kBox, platform::PlaceholderShape::Box},
        {kRound, platform::PlaceholderShape::RoundedBox},
        {kCircle, platform::PlaceholderShape::Circle},
        {kDiamond, platform::PlaceholderShape::Diamond}};
    for (const auto& [name, shape] : shapes) {
        platform::SpriteInfo info;
        info.name = name;
        info.color = Color::White();
        info.shape = shape;
        sprites.Register(info);
    }
}

}  // namespace MonsterLooks
