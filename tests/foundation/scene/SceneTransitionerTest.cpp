// The loading panel: the order and timing of one transition, the minimum duration and the frames
// after activation, waiting for permission, the hint, failing listeners, a second load, and the
// components that hang on it.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/popup/Popup.h"
#include "foundation/scene/ActionWhenSceneTransitionEnd.h"
#include "foundation/scene/SceneTransitioner.h"
#include "foundation/scene/SkeletonUiTransitioner.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/World.h"
#include "tests/foundation/PackedDataTest.h"

using namespace platform;
using thornvale::test::PackedDataTest;

namespace {

// Fixture that registers two scenes whose builders record when and under which name they were
// activated. Tests start a load on the panel, run the world until the transition ends and compare
// the order of notifications with these records. Listen writes the notifications into log, both
// from the panel's own events and from the static ones, so a single list shows how the two sets
// interleave.
class LoadingPanel : public PackedDataTest {
protected:
    std::vector<std::string> log;
    // -1 means that no scene has been activated yet.
    int64_t activatedFrame = -1;
    double activatedAt = -1;
    // Set by the scene's builder, so it stays empty until a scene has really been activated.
    std::string lastActive;

    void SetUp() override {
        for (const char* name : {"Main Menu", "Adventure"})
            GetWorld().Scenes().Register(name, [this](World& w, Scene& s) {
                activatedFrame = w.GetTime().FrameCount();
                activatedAt = w.GetTime().RealtimeSinceStartup();
                lastActive = s.Name();
            });
    }
    SceneTransitioner& Panel() { return SceneTransitioner::Instance(); }
    // Notes every notification, with whether the new scene is active and the panel shown then.
    void Listen() {
        // Two sets are watched: m_event belongs to the panel, and eventStatic() is reached without
        // one. Both are emptied as they run, so Listen covers one transition only.
        auto& e = Panel().m_event;
        e.m_OnLoadStart.AddListener([this](const std::string& s) { Note("start " + s); });
        e.m_OnLoadDone.AddListener([this](const std::string& s) { Note("done " + s); });
        e.m_OnTransitionEnd.AddListener([this](const std::string& s) { Note("end " + s); });
        auto& st = SceneTransitioner::eventStatic();
        st.m_OnLoadStart += [this](const std::string& s) { Note("static start " + s); };
        st.m_OnTransitionEnd += [this](const std::string& s) { Note("static end " + s); };
    }
    void Note(const std::string& what) {
        Scene* active = GetWorld().Scenes().ActiveScene();
        bool shown = Panel().GetGameObject().ActiveInHierarchy();
        // Builds entries such as "done Adventure [active] [shown]". The [active] mark is given for
        // Adventure alone, so loads of other scenes never carry it.
        log.push_back(what + (active && active->Name() == "Adventure" ? " [active]" : "") +
                      (shown ? " [shown]" : ""));
    }
};

TEST_F(LoadingPanel, AnInstantLoadStillTakesTheMinimumDurationAndTenFramesInOrder) {
    Listen();
    double doneAt = -1;
    int64_t doneFrame = -1;
    // A second listener on the same event takes the time and frame, which the text log does not
    // hold.
    Panel().m_event.m_OnLoadDone.AddListener([&](const std::string&) {
        doneAt = GetWorld().GetTime().RealtimeSinceStartup();
        doneFrame = GetWorld().GetTime().FrameCount();
    });
    std::vector<float> progress;
    Panel().m_event.m_OnProgressChanged.AddListener([&](float p) { progress.push_back(p); });
    Panel().LoadSceneAsync("Adventure");
    EXPECT_TRUE(Panel().IsTransitioning());
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 10));
    // The panel's own listeners run before the static ones, and the end entries lack [shown]
    // because the panel is already hidden by then.
    EXPECT_EQ(log, (std::vector<std::string>{"start Adventure [shown]", "static start Adventure [shown]",
                                             "done Adventure [active] [shown]", "end Adventure [active]",
                                             "static end Adventure [active]"}));
    // Load start came when the panel had opened (0.5 s); load done 2 s of real time after it.
    EXPECT_EQ(lastActive, "Adventure");
    EXPECT_GE(doneFrame - activatedFrame, SceneTransitioner::kFramesAfterActivation);
    // 0.5 s for the panel to open plus the 2 s minimum puts load done at about 2.5 s, however fast
    // the scene itself loads.
    EXPECT_NEAR(doneAt, 0.5 + 2.0, 0.1);
    EXPECT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // The one-shot lists ran once: a second transition runs only what was added for it.
    log.clear();
    Panel().LoadSceneAsync("Main Menu");
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 10));
    EXPECT_TRUE(log.empty());
}

TEST_F(LoadingPanel, TheMinimumDurationIsSetAfterTheLoadThatResetsIt) {
    // Sets the minimum to 0 once before and once after the load call, each time in a world of its
    // own.
    for (bool before : {true, false}) {
        Restart();
        // The new world does not know the two scenes, so they are registered again by hand.
        SetUp();
        double doneAt = -1;
        if (before) Panel().SetMinDuration(0);
        Panel().m_event.m_OnLoadDone.AddListener(
            [&](const std::string&) { doneAt = GetWorld().GetTime().RealtimeSinceStartup(); });
        Panel().LoadSceneAsync("Adventure");
        // The minimum counts only when set after LoadSceneAsync, which puts the default back as it
        // starts.
        if (!before) Panel().SetMinDuration(0);
        ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 10));
        if (before) {
            EXPECT_NEAR(doneAt, 0.5 + 2.0, 0.05);  // the load put the minimum back
        } else {
            // Only the load, the ten frames and the bar's last stretch remain after the panel opened.
            EXPECT_GE(doneAt, 0.5 + SceneTransitioner::kFramesAfterActivation / 60.0);
            // Ten frames at 60 a second take about 0.17 s, so the earliest end is about 0.67 s.
            // The limit of 1.1 s leaves room for the bar but stays far below the 2.5 s of a load
            // with the default minimum.
            EXPECT_LT(doneAt, 1.1);
        }
    }
}

TEST_F(LoadingPanel, ALoadWhileThePanelIsOpenStartsAtOnce) {
    Kovalt::PopupSystem::Popup& popup = *Panel().m_popupOfThis;
    // Opened by hand, so the load finds the panel up and has no opening to wait for.
    popup.Open();
    GetWorld().RunFor(0.7);
    ASSERT_TRUE(popup.IsOpened());
    Listen();
    Panel().LoadSceneAsync("Adventure", true);
    EXPECT_TRUE(logs_.Contains("Popup Opened"));
    // No frame has run since the call, so load start was announced from inside it.
    EXPECT_EQ(log.front(), "start Adventure [shown]");
}

TEST_F(LoadingPanel, WithoutPermissionThePanelWaitsWithTheListedObjectsHidden) {
    // The spinner is a child of the panel and is put on the list of objects to hide while the load
    // waits for permission.
    GameObject* spinner = GetWorld().CreateGameObject("Spinner", &Panel().GetGameObject());
    Panel().m_listDeactiveWhenWaitSceneActivation.push_back(spinner);
    Listen();
    Panel().LoadSceneAsync("Adventure", false);
    // 4 s is well past the 2.5 s that an ordinary load needs, so from here on only the missing
    // permission holds it back.
    GetWorld().RunFor(4);
    // Load done comes without [active] here: the scene is loaded but not yet activated. With
    // permission given from the start, activation comes first.
    EXPECT_EQ(log.back(), "done Adventure [shown]");
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_NE(lastActive, "Adventure");
    EXPECT_TRUE(Panel().m_popupOfThis->IsOpened());
    Panel().SetAllowSceneActivation();
    GetWorld().RunFrames(2);
    EXPECT_EQ(lastActive, "Adventure");
    // Kept so that the ten frames are counted from the late activation and not from load done.
    const int64_t activated = activatedFrame;
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 2));
    EXPECT_GE(GetWorld().GetTime().FrameCount() - activated, SceneTransitioner::kFramesAfterActivation);
    EXPECT_EQ(log.back(), "static end Adventure [active]");
}

TEST_F(LoadingPanel, ALoadAskedForDuringATransitionStartsOnceItEnds) {
    Listen();
    Panel().LoadSceneAsync("Adventure");
    // At 1 s the panel is open and the 2 s minimum is still running, so both calls below fall
    // inside the transition.
    GetWorld().RunFor(1);
    Panel().LoadSceneAsync("Nowhere");
    Panel().LoadSceneAsync("Main Menu");  // the last request is the one kept
    EXPECT_EQ(Panel().PendingScene(), "Main Menu");
    // One wait covers both loads, because the kept request takes over when the first transition
    // ends and the panel is not seen idle in between.
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 20));
    EXPECT_EQ(lastActive, "Main Menu");
    EXPECT_EQ(Panel().SceneToLoad(), "Main Menu");
    EXPECT_EQ(Panel().PendingScene(), std::nullopt);
    EXPECT_FALSE(logs_.ContainsSubstring("Scene 'Nowhere' cannot be loaded"));  // replaced before it ran
    // Only Adventure appears, because the lists were emptied before the load of Main Menu began.
    EXPECT_EQ(log, (std::vector<std::string>{"start Adventure [shown]", "static start Adventure [shown]",
                                             "done Adventure [active] [shown]", "end Adventure [active]",
                                             "static end Adventure [active]"}));
    EXPECT_TRUE(Panel().m_popupOfThis->IsClosed());
}

TEST_F(LoadingPanel, ASceneThatRedirectsAtStartWhileThePanelClosesIsFollowed) {
    // The redirect comes from the new scene's first frame, while the panel still shows.
    struct Redirect : Component {
        // Runs while the panel is still in its transition to Adventure, so the request is kept and
        // followed later.
        void Start() override { SceneTransitioner::Instance().LoadSceneAsync("Main Menu"); }
    };
    // Replaces the fixture's builder for Adventure, so activatedFrame is not recorded in this
    // test.
    GetWorld().Scenes().Register("Adventure", [this](World& w, Scene& s) {
        lastActive = s.Name();
        w.CreateGameObject("Redirect")->AddComponent<Redirect>();
    });
    std::vector<std::string> ends;
    Panel().LoadSceneAsync("Adventure");
    // Added after the load call, which is early enough because the end comes much later.
    SceneTransitioner::eventStatic().m_OnTransitionEnd += [&](const std::string& scene) {
        ends.push_back(scene);
        // Added while the chain runs: emptied with it, never heard at the next end.
        SceneTransitioner::eventStatic().m_OnTransitionEnd +=
            [&](const std::string& next) { ends.push_back("stale " + next); };
    };
    // Waits for Adventure first, so that the redirect is known to come from the new scene and not
    // from the first request.
    ASSERT_TRUE(GetWorld().RunUntil([&] { return lastActive == "Adventure"; }, 10));
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 20));
    EXPECT_EQ(lastActive, "Main Menu");
    // The listener hears the first end only. Neither it nor the one it added hears the end of Main
    // Menu.
    EXPECT_EQ(ends, std::vector<std::string>{"Adventure"});
    EXPECT_TRUE(SceneTransitioner::eventStatic().m_OnTransitionEnd.Empty());
    EXPECT_TRUE(Panel().m_popupOfThis->IsClosed());
}

TEST_F(LoadingPanel, AFailingListenerIsLoggedAndTheListsAreStillEmptiedAndTheTransitionEnds) {
    int after = 0, staticRuns = 0;
    // In both start lists the first listener throws and the second counts, so a count of 1 proves
    // that one failure does not stop the rest.
    Panel().m_event.m_OnLoadStart.AddListener([](const std::string&) { throw std::runtime_error("boom"); });
    Panel().m_event.m_OnLoadStart.AddListener([&](const std::string&) { ++after; });
    SceneTransitioner::eventStatic().m_OnLoadStart +=
        [](const std::string&) { throw std::runtime_error("bang"); };
    SceneTransitioner::eventStatic().m_OnLoadStart += [&](const std::string&) { ++staticRuns; };
    // A failure in the last notification must not keep the transition from finishing.
    SceneTransitioner::eventStatic().m_OnTransitionEnd +=
        [](const std::string&) { throw std::runtime_error("late"); };
    Panel().LoadSceneAsync("Adventure");
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 10));
    EXPECT_TRUE(logs_.ContainsSubstring("boom"));
    EXPECT_TRUE(logs_.ContainsSubstring("bang"));
    EXPECT_TRUE(logs_.ContainsSubstring("late"));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(staticRuns, 1);
    // The lists are emptied even when a listener failed; otherwise the same listener would throw
    // again at the next load.
    EXPECT_EQ(Panel().m_event.m_OnLoadStart.ListenerCount(), 0);
    EXPECT_TRUE(SceneTransitioner::eventStatic().m_OnLoadStart.Empty());
    EXPECT_TRUE(SceneTransitioner::eventStatic().m_OnTransitionEnd.Empty());
    EXPECT_EQ(lastActive, "Adventure");
    EXPECT_TRUE(Panel().m_popupOfThis->IsClosed());
}

TEST_F(LoadingPanel, AnUnknownSceneEndsTheTransitionWithTheSceneManagersError) {
    Listen();
    Panel().LoadSceneAsync("Nowhere");
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 5));
    EXPECT_TRUE(logs_.ContainsSubstring("Scene 'Nowhere' cannot be loaded"));
    // A load that cannot succeed still reaches its end notification, so the panel does not stay
    // up. The entry has no [active] mark because Adventure was never loaded.
    EXPECT_EQ(log.back(), "static end Nowhere");
}

TEST_F(LoadingPanel, AnActionWhenTheTransitionEndsRunsOnceAfterItsDelay) {
    GetWorld().Scenes().Register("Adventure", [](World& w, Scene&) {
        auto* a = w.CreateGameObject("Intro Boss")->AddComponent<ActionWhenSceneTransitionEnd>();
        a->m_delay = 0.5f;
        // The listener creates a named object, so the test can tell with a plain Find whether the
        // action has run.
        a->m_action.AddPersistentListener([&w] { w.CreateGameObject("Boss Intro Played"); });
    });
    Panel().LoadSceneAsync("Adventure");
    ASSERT_TRUE(GetWorld().RunUntil([&] { return !Panel().IsTransitioning(); }, 10));
    // The delay of 0.5 s starts with the end of the transition, so the action is still to come.
    EXPECT_EQ(GetWorld().Find("Boss Intro Played"), nullptr);
    GetWorld().RunFor(0.6);
    EXPECT_NE(GetWorld().Find("Boss Intro Played"), nullptr);
    EXPECT_EQ(Panel().m_event.m_OnTransitionEnd.ListenerCount(), 0);
}

// Adds language texts and a hint table to the loading panel. A hint is drawn from the table by
// group and tag, and its key_description is then looked up as a language key: 'hint/c1' in the
// chapter group shows "Chapter one".
class Hints : public LoadingPanel {
protected:
    void SetUp() override {
        LoadingPanel::SetUp();
        PackLanguage({},
                     "('hint/a', 'General A'), ('hint/b', 'General B'), ('hint/c0', 'Chapter zero'), "
                     "('hint/c1', 'Chapter one'), ('hint/boss', 'Boss hint')");
        // The word group is quoted because it is reserved in SQL. The 'all' rows have an empty
        // tag, and 'chapter' has two tags, so choosing by tag can be told from choosing by group.
        PackGameData(
            "CREATE TABLE scene_transition_hint (\"group\" TEXT NOT NULL, tag TEXT NOT NULL, key_description "
            "TEXT);"
            "INSERT INTO scene_transition_hint VALUES ('all', '', 'hint/a'), ('all', '', 'hint/b'),"
            "('chapter', '0', 'hint/c0'), ('chapter', '1', 'hint/c1'), ('boss', 'x', 'hint/boss');");
    }
    std::set<std::string> Draw(const std::optional<std::string>& group,
                               const std::optional<std::string>& tag) {
        std::set<std::string> seen;
        // A hint is drawn at random, so one call cannot show the whole choice. With two hints
        // drawn evenly, the chance that one is missing after 40 draws is 2 in 2^40.
        for (int i = 0; i < 40; ++i) {
            Panel().SetHint(group, tag);
            seen.insert(Panel().m_textHint->text);
        }
        return seen;
    }
};

TEST_F(Hints, TheHintComesFromTheRightGroupAndTag) {
    // Without a group the draw is made from the 'all' rows.
    EXPECT_EQ(Draw(std::nullopt, std::nullopt), (std::set<std::string>{"General A", "General B"}));
    EXPECT_EQ(Draw("chapter", "1"), std::set<std::string>{"Chapter one"});
    // A group without a tag draws from all of its tags.
    EXPECT_EQ(Draw("chapter", std::nullopt), (std::set<std::string>{"Chapter zero", "Chapter one"}));
    EXPECT_EQ(Draw("boss", std::nullopt), std::set<std::string>{"Boss hint"});
    // Group and tag are arguments of the query, never part of its text.
    EXPECT_EQ(Draw("chapter' OR '1'='1", std::nullopt), std::set<std::string>{""});
    // A tag that matches no row gives an empty hint and does not fall back on the general ones.
    EXPECT_EQ(Draw("chapter", "9"), std::set<std::string>{""});
    // A new transition clears the hint until it is set again.
    Panel().SetHint("boss");
    Panel().LoadSceneAsync("Adventure");
    // No frame has run since the call, so the hint is cleared as the load is requested.
    EXPECT_EQ(Panel().m_textHint->text, "");
}

TEST_F(LoadingPanel, ASkeletonGraphicPlaysItsStartStateThenItsNextStateOnRealTime) {
    auto data = std::make_shared<SkeletonData>();
    data->AddAnimation("appear", 0.5f);
    data->AddAnimation("idle", 1.0f);
    // States, delays and listeners are all set before construction ends, so the component starts
    // with them in place.
    GetWorld().BeginConstruction();
    GameObject* go = GetWorld().CreateGameObject("Logo");
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeleton(data);
    // A colour other than plain white shows that the skeleton gets its own colour back after being
    // hidden.
    skeleton->color = {1, 0.5f, 0.5f, 1};
    auto* t = go->AddComponent<SkeletonUiTransitioner>();
    t->m_startState = "appear";
    t->m_nextState = "idle";
    t->m_delayStart = 0.3f;
    t->m_delayTransition = 0.5f;
    std::vector<std::string> notes;
    t->m_OnStart.AddListener([&] { notes.push_back("start"); });
    t->m_OnTransition.AddListener([&] { notes.push_back("transition"); });
    GetWorld().EndConstruction();
    // With game time stopped, the delays below can only pass if they are counted in real time.
    Time::SetTimeScale(0);
    GetWorld().RunFrames(1);
    EXPECT_EQ(skeleton->color, (Color{0, 0, 0, 0}));  // hidden for the start delay
    // Just past the start delay of 0.3 s: the colour is back and the start state plays once
    // without looping.
    GetWorld().RunFor(0.35);
    EXPECT_EQ(skeleton->color, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(notes, std::vector<std::string>{"start"});
    ASSERT_TRUE(skeleton->GetCurrent(0));
    EXPECT_EQ(skeleton->GetCurrent(0)->Animation().Name(), "appear");
    EXPECT_FALSE(skeleton->GetCurrent(0)->Loop());
    // About 0.9 s in total, which is past both delays together (0.3 + 0.5 = 0.8 s), so the next
    // state has taken over and loops.
    GetWorld().RunFor(0.55);
    EXPECT_EQ(notes, (std::vector<std::string>{"start", "transition"}));
    EXPECT_EQ(skeleton->GetCurrent(0)->Animation().Name(), "idle");
    EXPECT_TRUE(skeleton->GetCurrent(0)->Loop());
}

}  // namespace
