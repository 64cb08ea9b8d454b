/*
 * Plays clips on a two-part skeleton and checks the order of events, the timing of tracks and the
 * quads that get drawn. Animation events and the start, complete and end callbacks write into one
 * shared list, so a test can compare their order across both sources; Take empties it between
 * steps. Later tests split the parts into separate renderers and leave a trail of fading copies
 * behind the moving object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatedEffects.h"
#include "platform/animation/SkeletonAfterimage.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonRenderSeparator.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderService.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

struct EventListener : Component {
    Log log;
    void OnAnimationEvent(const AnimationEvent& e) override {
        // Joins name, string and integer with colons, so an event without a string reads
        // "OnAttack::0" and one with a string "Step:left:0".
        log->push_back(e.functionName + ":" + e.stringParameter + ":" + std::to_string(e.intParameter));
    }
};

class Skeletons : public WorldTest {
protected:
    // Parts are given by centre and size, and their order is the order of the quads: body first,
    // sword second. No animation is started here, so each test chooses its own.
    Skeletons() : log_(std::make_shared<std::vector<std::string>>()) {
        auto data = std::make_shared<SkeletonData>();
        data->AddPart({"body", "vuro/body", {0, 1}, 0, {1, 2}});
        data->AddPart({"sword", "vuro/sword", {0.8f, 1}, 0, {1, 0.2f}});
        data->AddAnimation("attack", 1.0f)
            .AddEvent(0.25f, "OnAttack", "", 0)
            .AddEvent(0.75f, "OnAttack", "", 1);
        data->AddAnimation("idle", 2.0f).AddEvent(0.0f, "Step", "left");
        data->AddAnimation("intro", 1.2f);
        data_ = data;
        go_ = GetWorld().CreateGameObject("vuro");
        skeleton_ = go_->AddComponent<SkeletonAnimation>();
        skeleton_->SetSkeleton(data_);
        go_->AddComponent<EventListener>()->log = log_;
        skeleton_->onStart.AddListener(
            [this](TrackEntry& e) { log_->push_back("start " + e.Animation().Name()); });
        skeleton_->onComplete.AddListener(
            [this](TrackEntry& e) { log_->push_back("complete " + e.Animation().Name()); });
        skeleton_->onEnd.AddListener(
            [this](TrackEntry& e) { log_->push_back("end " + e.Animation().Name()); });
    }
    // Returns what was logged and leaves the list empty in one step. Calling it without using the
    // result discards the entries of the setup.
    std::vector<std::string> Take() { return std::exchange(*log_, {}); }

    Log log_;
    std::shared_ptr<SkeletonData> data_;
    GameObject* go_;
    // Quads the world's renderers draw in a frame.
    size_t DrawnQuads() {
        // Draws at once and counts four vertices to a quad. Commands that are not geometry are
        // skipped.
        auto& render = GetWorld().Service<RenderService>();
        render.DrawNow();
        size_t n = 0;
        for (auto& c : render.LastDrawList().Commands())
            if (auto* g = std::get_if<GeometryCommand>(&c)) n += g->vertices.size() / 4;
        return n;
    }
    SkeletonAnimation* skeleton_;
};

TEST_F(Skeletons, EventsFireAtTheirTimesAndCompletionAtTheEnd) {
    ASSERT_TRUE(skeleton_->SetAnimation(0, "attack", false));
    // The start callback runs inside SetAnimation, before any update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start attack"}));
    skeleton_->Update(0.2f);
    EXPECT_TRUE(Take().empty());
    // One step from 0.2 s to 0.8 s passes both events, at 0.25 and 0.75, and raises them in time
    // order. The next step passes the end at 1 s.
    skeleton_->Update(0.6f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnAttack::0", "OnAttack::1"}));
    skeleton_->Update(0.3f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"complete attack"}));
    EXPECT_TRUE(skeleton_->GetCurrent(0)->IsComplete());
    skeleton_->Update(5);  // a clip that does not loop holds its end
    EXPECT_TRUE(Take().empty());
}

TEST_F(Skeletons, ALoopingClipRepeatsItsEventsAndCompletesEveryLoop) {
    skeleton_->SetAnimation(0, "idle", true);
    Take();
    skeleton_->Update(0.1f);  // the event at time 0 fires with the first step
    EXPECT_EQ(Take(), (std::vector<std::string>{"Step:left:0"}));
    skeleton_->Update(4.0f);  // to 4.1 s: each loop ends, then the next one begins with its event
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"complete idle", "Step:left:0", "complete idle", "Step:left:0"}));
    EXPECT_EQ(skeleton_->GetCurrent(0)->CompletedLoops(), 2);
}

TEST_F(Skeletons, QueuedAnimationFollowsWhenTheCurrentOneCompletes) {
    skeleton_->SetAnimation(0, "intro", false);
    skeleton_->AddAnimation(0, "idle", true);
    Take();
    skeleton_->Update(1.0f);
    EXPECT_EQ(skeleton_->GetCurrent(0)->Animation().Name(), "intro");
    // The track reaches 1.5 s, 0.3 s past the end of intro at 1.2 s. That remainder is handed to
    // idle, whose event at time 0 therefore fires in the same update.
    skeleton_->Update(0.5f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"complete intro", "end intro", "start idle", "Step:left:0"}));
    EXPECT_NEAR(skeleton_->GetCurrent(0)->TrackTime(), 0.3f, 1e-5f);
    // Setting replaces at once; a positive delay counts from the start of the entry before.
    skeleton_->SetAnimation(0, "attack", false);
    // The delay cuts attack off at 0.5 s: its event at 0.25 has fired, the one at 0.75 never does,
    // and it ends without a complete entry.
    skeleton_->AddAnimation(0, "idle", true, 0.5f);
    Take();
    skeleton_->Update(0.6f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnAttack::0", "end attack", "start idle", "Step:left:0"}));
}

TEST_F(Skeletons, TimeScalesAndSkippingAhead) {
    skeleton_->timeScale = 2;
    auto entry = skeleton_->SetAnimation(0, "attack", false);
    entry->timeScale = 0.5f;
    // The two scales multiply: 0.3 s times 2 times 0.5 advances the track by 0.3 s. With both at 1
    // the next step adds its full 0.55 s.
    skeleton_->Update(0.3f);
    EXPECT_NEAR(entry->TrackTime(), 0.3f, 1e-6f);
    skeleton_->timeScale = 1;
    entry->timeScale = 1;
    skeleton_->Update(0.55f);
    EXPECT_NEAR(entry->TrackTime(), 0.85f, 1e-6f);
}

TEST_F(Skeletons, UnknownAnimationIsAnErrorAndChangesNothing) {
    LogCapture capture;
    skeleton_->SetAnimation(0, "idle", true);
    EXPECT_EQ(skeleton_->SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(capture.ContainsSubstring("dance"));
    EXPECT_EQ(skeleton_->GetCurrent(0)->Animation().Name(), "idle");
    // A track that has never played refuses the unknown name in the same way.
    EXPECT_EQ(skeleton_->AddAnimation(1, "dance", false), nullptr);
}

TEST_F(Skeletons, ACompletionCallbackMayStartTheNextAnimation) {
    auto entry = skeleton_->SetAnimation(0, "attack", false);
    // Replaces the entry from within its own completion callback, while Update is still working on
    // it. The old entry must still end before idle starts, and complete only once.
    entry->onComplete.AddListener([this](TrackEntry&) { skeleton_->SetAnimation(0, "idle", true); });
    Take();
    skeleton_->Update(1.5f);
    EXPECT_EQ(skeleton_->GetCurrent(0)->Animation().Name(), "idle");
    auto log = Take();
    auto end = std::find(log.begin(), log.end(), "end attack");
    ASSERT_NE(end, log.end());
    EXPECT_EQ(*(end + 1), "start idle");
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete attack"), 1);
}

TEST_F(Skeletons, TheFrameAdvancesSkeletonsOnScaledTimeUnlessAskedOtherwise) {
    auto entry = skeleton_->SetAnimation(0, "idle", true);
    // Thirty frames make half a second. The second batch adds nothing at time scale 0, and the
    // third adds another 0.5 s once the skeleton follows unscaled time.
    GetWorld().RunFrames(30);
    EXPECT_NEAR(entry->TrackTime(), 0.5f, 1e-4f);
    GetWorld().GetTime().SetTimeScale(0);
    GetWorld().RunFrames(30);
    EXPECT_NEAR(entry->TrackTime(), 0.5f, 1e-4f);
    skeleton_->unscaledTime = true;
    GetWorld().RunFrames(30);
    EXPECT_NEAR(entry->TrackTime(), 1.0f, 1e-4f);
}

TEST_F(Skeletons, PartsFollowTheObjectIncludingItsMirror) {
    go_->GetTransform().SetPosition({3, 0, 0});
    auto quads = skeleton_->PartQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[1].corners[1].x, 3.8f + 0.5f, 1e-5f);  // sword tip to the right
    go_->GetTransform().SetRight({-1, 0, 0});
    // The quads are computed for the moment of the call, so they are fetched again after the
    // object turns.
    quads = skeleton_->PartQuads();
    EXPECT_NEAR(quads[1].corners[1].x, 3 - 0.8f - 0.5f, 1e-5f);  // and to the left when facing left
}

TEST_F(Skeletons, RenderSeparatorDrawsPartsThatCanBurstAway) {
    auto* separator = go_->AddComponent<SkeletonRenderSeparator>();
    auto parts = separator->PartRenderers();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetGameObject().Parent(), go_);
    EXPECT_TRUE(skeleton_->PartsSeparated());
    std::vector<SpriteQuad> own;
    skeleton_->AppendDrawQuads(own);
    // The skeleton must stop drawing its own parts while the separator shows them, or each would
    // appear twice.
    EXPECT_TRUE(own.empty());
    EXPECT_EQ(DrawnQuads(), 2u);

    // A part taken out of the hierarchy, with a body of its own, flies off and outlives the skeleton.
    GameObject& sword = parts[1]->GetGameObject();
    // Detaching comes before the skeleton is destroyed, because the part would otherwise go with
    // its parent. The body stays attached and is lost, which leaves one quad.
    sword.SetParent(nullptr);
    sword.AddComponent<Rigidbody2D>()->SetVelocity({0, 5});
    GetWorld().Destroy(*go_);
    // Ten frames are a sixth of a second, in which 5 units per second would lift the part by about
    // 0.83 with nothing slowing it.
    GetWorld().RunFrames(10);
    ASSERT_TRUE(parts[1]->Alive());
    EXPECT_GT(sword.GetTransform().Position().y, 1.3f);
    EXPECT_EQ(DrawnQuads(), 1u);
}

TEST_F(Skeletons, SwitchingTheSeparatorOffJoinsThePartsAgain) {
    auto* separator = go_->AddComponent<SkeletonRenderSeparator>();
    separator->SetEnabled(false);
    EXPECT_FALSE(skeleton_->PartsSeparated());
    // The part objects still exist after switching off; they are only inactive, and the skeleton
    // draws both parts itself again.
    EXPECT_FALSE(separator->PartRenderers()[0]->GetGameObject().ActiveSelf());
    std::vector<SpriteQuad> own;
    skeleton_->AppendDrawQuads(own);
    EXPECT_EQ(own.size(), 2u);
}

TEST_F(Skeletons, AfterimageTrailCopiesWhileOnAndFadesAfterwards) {
    auto* trail = go_->AddComponent<SkeletonAfterimage>();
    trail->interval = 0.05f;
    trail->lifetime = 0.3f;
    GetWorld().RunFrames(10);
    EXPECT_TRUE(trail->Ghosts().empty());
    trail->SetTrailActive(true);
    // Switching the trail on takes the first copy at once, without waiting for the interval.
    EXPECT_EQ(trail->Ghosts().size(), 1u);
    // Twelve frames are 0.2 s, about four more copies at 0.05 s apart. The first is younger than
    // 0.3 s and still there, so around five are expected.
    for (int i = 0; i < 12; ++i) {
        go_->GetTransform().Translate({0.2f, 0, 0});
        GetWorld().RunFrames(1);
    }
    // Copies of the last 0.3 s, one every 0.05 s, each where the skeleton stood.
    EXPECT_GE(trail->Ghosts().size(), 5u);
    EXPECT_LE(trail->Ghosts().size(), 7u);
    // Copies are kept oldest first, so with the object moving right the front one lies furthest
    // left.
    EXPECT_LT(trail->Ghosts().front().quads[0].corners[0].x, trail->Ghosts().back().quads[0].corners[0].x);
    std::vector<SpriteQuad> drawn;
    trail->AppendDrawQuads(drawn);
    EXPECT_LT(drawn.front().color.a, drawn.back().color.a);  // older copies are fainter
    trail->SetTrailActive(false);
    // Twenty frames are about 0.33 s, longer than the 0.3 s lifetime, so even the newest copy has
    // gone.
    GetWorld().RunFrames(20);
    EXPECT_TRUE(trail->Ghosts().empty());
}

}  // namespace
