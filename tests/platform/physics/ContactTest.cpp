/*
 * Checks which contact callbacks the 2D physics sends, in what order and with what data. Object
 * places a game object and, when its last argument is true, records its callbacks as lines of
 * receiver, event and other party. Box and Body add a collider and a rigidbody, Step advances the
 * physics, and Take returns the lines gathered since the last Take. Tests therefore call Take to
 * drop earlier lines before checking a single step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace platform;
using thornvale::test::PhysicsTest;

namespace {

class Contacts : public PhysicsTest {
protected:
    int Count(const std::vector<std::string>& log, const std::string& line) {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
};

TEST_F(Contacts, SolidContactEntersOnceThenStaysThenExits) {
    auto* ground = Object("ground", {0, 0}, true);
    Box(ground, {20, 1});
    auto* box = Object("box", {0, 1.2f}, true);
    Box(box, {1, 1});
    Body(box);

    // Falls 0.2 m: touches within a few steps.
    std::vector<std::string> all;
    for (int i = 0; i < 30; ++i) {
        Step();
        auto step = Take();
        all.insert(all.end(), step.begin(), step.end());
    }
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], "ground CollisionEnter box");
    EXPECT_EQ(all[1], "box CollisionEnter ground");
    // While the box rests, further steps must give Stay lines and not a second Enter.
    EXPECT_EQ(Count(all, "box CollisionEnter ground"), 1);
    // The fall uses up some of the 30 steps, so the number of stays is only bounded from below.
    EXPECT_GT(Count(all, "box CollisionStay ground"), 10);
    EXPECT_EQ(Count(all, "box CollisionExit ground"), 0);

    // Moving the box away in code teleports it: the next step ends the contact.
    box->GetTransform().SetPosition({0, 10, 0});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"ground CollisionExit box", "box CollisionExit ground"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, OneStepDispatchesEveryEnterThenEveryStayThenEveryExit) {
    // The ground records nothing here, so a pair adds one line to the log and the order between
    // pairs is easy to read.
    auto* ground = Object("ground", {0, 0});
    Box(ground, {40, 1});
    // A centre at 1.0 puts the lower edge of a one-unit box at 0.5, level with the top of the
    // ground, so it starts in touch and needs no fall.
    auto* resting = Object("resting", {-5, 1.0f}, true);
    Box(resting, {1, 1});
    Body(resting);
    auto* leaving = Object("leaving", {5, 1.0f}, true);
    Box(leaving, {1, 1});
    Body(leaving);
    for (int i = 0; i < 20; ++i) Step();
    // Drops the lines from settling, so the next Take holds those of a single step.
    Take();

    auto* arriving = Object("arriving", {0, 1.0f}, true);  // created already touching the ground
    Box(arriving, {1, 1});
    Body(arriving);
    leaving->GetTransform().SetPosition({5, 20, 0});
    Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"arriving CollisionEnter ground", "resting CollisionStay ground",
                                        "leaving CollisionExit ground"}));
}

TEST_F(Contacts, KinematicTriggerMeetsStaticCollider) {
    auto* wall = Object("wall", {3, 0}, true);
    Box(wall, {1, 4});  // no body: static
    auto* sensor = Object("sensor", {0, 0}, true);
    Box(sensor, {1, 1}, true);
    // The leading edge has 2 units to go, from 0.5 to 2.5, which takes about 0.33 s at speed 6.
    // The sensor is clear of the wall once its centre passes x = 4, after about 0.67 s.
    Body(sensor, RigidbodyType2D::Kinematic)->SetVelocity({6, 0});

    std::vector<std::string> all;
    for (int i = 0; i < 60; ++i) {
        Step();
        auto s = Take();
        all.insert(all.end(), s.begin(), s.end());
    }
    // Box2D alone makes no contact between these two; the trigger pass does.
    EXPECT_EQ(Count(all, "sensor TriggerEnter wall"), 1);
    EXPECT_EQ(Count(all, "wall TriggerEnter sensor"), 1);
    EXPECT_GT(Count(all, "sensor TriggerStay wall"), 0);
    EXPECT_EQ(Count(all, "sensor TriggerExit wall"), 1);  // it moves on through the wall
    auto enter = std::find(all.begin(), all.end(), "sensor TriggerEnter wall");
    auto exit = std::find(all.begin(), all.end(), "sensor TriggerExit wall");
    EXPECT_LT(enter - all.begin(), exit - all.begin());
}

TEST_F(Contacts, StaticTriggerIgnoresStaticGeometry) {
    auto* ground = Object("ground", {0, 0}, true);
    Box(ground, {10, 1});
    auto* zone = Object("zone", {0, 0.5f}, true);
    // The zone spans y from -0.5 to 1.5 and so covers the ground, which ends at 0.5. The silence
    // comes from neither of them having a body, not from a gap.
    Box(zone, {2, 2}, true);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, DisablingEndsWithExitAndEnablingWhileOverlappingEntersAgain) {
    auto* zone = Object("zone", {0, 0}, true);
    auto* zoneBox = Box(zone, {4, 4}, true);
    auto* hero = Object("hero", {0, 0}, true);
    Box(hero, {1, 1});
    // Without gravity the hero stays inside the zone, so only the switching below can begin or end
    // the contact.
    Body(hero)->SetGravityScale(0);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone TriggerEnter hero", "hero TriggerEnter zone"}));

    // The exit comes at once, from the disable itself.
    zoneBox->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone TriggerExit hero", "hero TriggerExit zone"}));
    Step();
    EXPECT_TRUE(Take().empty());

    zoneBox->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone TriggerEnter hero", "hero TriggerEnter zone"}));

    // Deactivating the object: only the side that stays active hears the exit.
    hero->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone TriggerExit hero"}));
    hero->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone TriggerEnter hero", "hero TriggerEnter zone"}));

    // Destroying it ends the contact as well, at the end of the frame.
    GetWorld().Destroy(*hero);
    // No time passes, yet the end of the frame still carries out the destroy, and the exit line
    // comes from that.
    GetWorld().Step(0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone TriggerExit hero"}));
}

TEST_F(Contacts, CollisionMatrixFiltersSolidsAndTriggers) {
    const int kHero = 8, kGhost = 9;
    Physics().SetLayersCollide(kHero, kGhost, false);
    EXPECT_FALSE(Physics().LayersCollide(kGhost, kHero));  // symmetric
    auto* ground = Object("ground", {0, 0});
    ground->SetLayer(kGhost);
    Box(ground, {10, 1});
    // The zone lies below the ground, so the falling hero passes a solid and a trigger on the
    // filtered layer, and one empty log covers both.
    auto* zone = Object("zone", {0, -3}, true);
    zone->SetLayer(kGhost);
    Box(zone, {4, 2}, true);
    auto* hero = Object("hero", {0, 2}, true);
    hero->SetLayer(kHero);
    Box(hero, {1, 1});
    Body(hero);
    for (int i = 0; i < 90; ++i) Step();
    EXPECT_LT(hero->GetTransform().Position().y, -5.0f);  // fell through the ground
    EXPECT_TRUE(Take().empty());

    // Layers that collide again: the next fall lands.
    Physics().SetLayersCollide(kHero, kGhost, true);
    hero->GetTransform().SetPosition({0, 2, 0});
    // Clears the speed gathered in the first fall, so the second one starts from rest.
    hero->GetComponent<Rigidbody2D>()->SetVelocity({});
    for (int i = 0; i < 60; ++i) Step();
    // Top of the ground at 0.5 plus half the hero's height of 0.5.
    EXPECT_NEAR(hero->GetTransform().Position().y, 1.0f, 0.05f);
}

TEST_F(Contacts, ChildCollidersFormOneBodyAndReportToIt) {
    auto* ground = Object("ground", {0, 0});
    Box(ground, {20, 1});
    auto* root = Object("root", {0, 3}, true);
    // The root has a body but no collider; the boxes on its children join this body.
    Body(root);
    auto* foot = GetWorld().CreateGameObject("foot", root);
    foot->GetTransform().SetLocalPosition({0, -1, 0});
    Box(foot, {1, 1});
    auto* head = GetWorld().CreateGameObject("head", root);
    head->GetTransform().SetLocalPosition({0, 1, 0});
    Box(head, {1, 1});
    for (int i = 0; i < 90; ++i) Step();
    // The lower box rests on the ground and the upper one rides along.
    EXPECT_NEAR(foot->GetTransform().Position().y, 1.0f, 0.05f);
    // The children sit 1 below and 1 above the root, so the head is 2 above the foot's 1.0. This
    // also shows that the pair has not tipped over.
    EXPECT_NEAR(head->GetTransform().Position().y, 3.0f, 0.05f);
    auto log = Take();
    // The foot's box is the one that touches, but the root, which has the body, gets the callback.
    EXPECT_NE(std::find(log.begin(), log.end(), "root CollisionEnter ground"), log.end());
    EXPECT_EQ(foot->GetComponent<BoxCollider2D>()->AttachedRigidbody(), root->GetComponent<Rigidbody2D>());
}

TEST_F(Contacts, CollisionDataIsSeenFromTheReceiver) {
    struct Probe : Component {
        std::vector<Collision2D> seen;
        // Stores a copy, so the data can be examined after the step is over.
        void OnCollisionEnter2D(const Collision2D& c) override { seen.push_back(c); }
    };
    auto* ground = Object("ground", {0, 0});
    Box(ground, {20, 1});
    auto* groundProbe = ground->AddComponent<Probe>();
    auto* ball = Object("ball", {0, 1.2f});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* rb = Body(ball);
    auto* ballProbe = ball->AddComponent<Probe>();
    // Stops at the step in which the ball lands, with 30 steps as the limit if it never does.
    for (int i = 0; i < 30 && ballProbe->seen.empty(); ++i) Step();
    ASSERT_EQ(ballProbe->seen.size(), 1u);
    const Collision2D& hit = ballProbe->seen[0];
    // Seen from the receiver, the plain members name the other party, here the ground, while those
    // starting with "other" name the receiver's own collider and body.
    EXPECT_EQ(hit.GetGameObject(), ground);
    EXPECT_EQ(&hit.otherCollider->GetGameObject(), ball);
    EXPECT_EQ(hit.otherRigidbody, rb);
    // The ground has no Rigidbody2D, so a callback has to expect null here.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GE(hit.ContactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-4f);  // from the ground toward the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.02f);
    EXPECT_GT(hit.relativeVelocity.y, 0.5f);  // the ground comes at the falling ball
    ASSERT_EQ(groundProbe->seen.size(), 1u);
    // The same contact seen from the ground has its normal reversed.
    EXPECT_NEAR(groundProbe->seen[0].contacts[0].normal.y, -1, 1e-4f);
}

TEST_F(Contacts, FailingCallbackIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
    };
    LogCapture capture;
    auto* zone = Object("zone", {0, 0});
    zone->AddComponent<Thrower>();
    // The recorder sits on the same object as the thrower and was added after it, so its line
    // shows that dispatch went on past the exception.
    zone->AddComponent<thornvale::test::ContactRecorder>()->log = log_;
    Box(zone, {2, 2}, true);
    auto* hero = Object("hero", {0, 0});
    Box(hero, {1, 1});
    Body(hero, RigidbodyType2D::Kinematic);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone TriggerEnter hero"}));
    EXPECT_TRUE(capture.ContainsSubstring("boom"));
}

}  // namespace
