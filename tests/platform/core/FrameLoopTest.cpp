/*
 * Drives a World frame by frame and checks what its components see: the order of life-cycle calls,
 * deferred destruction, the clocks, physics steps and object lookups. Small probe components count
 * or log their own calls, and the tests compare those records after Step, RunFrames or RunFor.
 * Time moves only by the amounts passed in, so the expected counts can be worked out by hand.
 * Whether a frame holds a physics step depends on the fixed delta, so tests that expect exact
 * FixedUpdate calls choose their frame length to suit it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// Records every life-cycle call as "<name>.<call>".
using CallLog = std::shared_ptr<std::vector<std::string>>;

// Logs through a shared vector, so the record outlives the component and OnDestroy can still be
// checked. Calls that arrive before log is set are dropped silently.
struct Recorder : Component {
    CallLog log;
    std::string id;
    void Rec(const char* call) {
        if (log) log->push_back(id + "." + call);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

// Puts the object's own active flag back at the end. On an object that was active, Awake and
// OnEnable are therefore logged before this returns; on an inactive one they wait for its
// activation.
Recorder* AddRecorder(GameObject* go, const CallLog& log, std::string id) {
    // Added to an inactive object so that the log and id are set before Awake.
    bool was = go->ActiveSelf();
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->log = log;
    r->id = std::move(id);
    go->SetActive(was);
    return r;
}

class FrameLoop : public WorldTest {};

TEST_F(FrameLoop, CallsLifeCycleInFrameOrder) {
    CallLog log = std::make_shared<std::vector<std::string>>();
    // One physics step now lasts exactly one frame. With the 0.02 s step used elsewhere, the first
    // frame of 1/60 s would be too short to hold a FixedUpdate.
    GetWorld().GetTime().SetFixedDeltaTime(1.0f / 60.0f);
    auto* a = GetWorld().CreateGameObject("a");
    AddRecorder(a, log, "A");
    auto* b = GetWorld().CreateGameObject("b");
    AddRecorder(b, log, "B");
    EXPECT_EQ(*log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    log->clear();

    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ(*log, (std::vector<std::string>{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate",
                                              "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    log->clear();

    // Destroy only marks the object. A still gets its full set of updates in the coming frame, and
    // its teardown calls follow after the last LateUpdate.
    GetWorld().Destroy(*a);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ(*log, (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                              "A.LateUpdate", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    log->clear();
    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ(*log, (std::vector<std::string>{"B.FixedUpdate", "B.Update", "B.LateUpdate"}));
}

TEST_F(FrameLoop, AwakeIsDeferredWhileInactiveAndStartPrecedesFirstUpdate) {
    CallLog log = std::make_shared<std::vector<std::string>>();
    auto* parent = GetWorld().CreateGameObject("parent");
    // Only the parent is switched off. The child's own flag stays on, so this shows that Awake
    // depends on the whole chain of parents.
    parent->SetActive(false);
    auto* child = GetWorld().CreateGameObject("child", parent);
    auto* r = child->AddComponent<Recorder>();
    r->log = log;
    r->id = "C";
    GetWorld().RunFrames(3);
    EXPECT_TRUE(log->empty());
    EXPECT_FALSE(r->Awoken());

    parent->SetActive(true);
    EXPECT_EQ(*log, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    GetWorld().Step(1.0 / 60.0);
    // Guards the index below. Entries after Start are left open, because whether this frame holds
    // a FixedUpdate depends on the time already accumulated.
    ASSERT_GE(log->size(), 3u);
    EXPECT_EQ((*log)[2], "C.Start");
    EXPECT_EQ(std::count(log->begin(), log->end(), "C.Start"), 1);

    // Disabling the component alone calls OnDisable and stops its updates.
    log->clear();
    r->SetEnabled(false);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ(*log, (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(FrameLoop, DisabledComponentStartsOnlyOnceEnabled) {
    CallLog log = std::make_shared<std::vector<std::string>>();
    auto* go = GetWorld().CreateGameObject("x");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->log = log;
    r->id = "R";
    // Awake follows the object and OnEnable follows the component: activating the object gives
    // only R.Awake, while OnEnable and Start wait until the component is enabled too.
    r->SetEnabled(false);
    go->SetActive(true);
    GetWorld().RunFrames(2);
    EXPECT_EQ(*log, (std::vector<std::string>{"R.Awake"}));
    r->SetEnabled(true);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ((*log)[1], "R.OnEnable");
    EXPECT_EQ((*log)[2], "R.Start");
}

// Counts before it throws, so updates is the number of calls made, not of calls completed.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(FrameLoop, FailingUpdateIsLoggedAndTheFrameGoesOn) {
    LogCapture logs;
    auto* t = GetWorld().CreateGameObject("faulty")->AddComponent<Thrower>();
    auto* c = GetWorld().CreateGameObject("healthy")->AddComponent<Counter>();
    GetWorld().RunFrames(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(c->updates, 3);
    auto entries = logs.Entries();
    int errors = 0;
    for (auto& e : entries)
        if (e.level == LogLevel::Error && e.context == "faulty" && e.text.find("boom") != std::string::npos)
            ++errors;
    // One error per frame: the component is not switched off after its first failure, and the
    // entry carries the name of its object as context.
    EXPECT_EQ(errors, 3);
}

TEST_F(FrameLoop, DeferredDestroyEmptiesHandlesAtTheEndOfTheFrame) {
    auto* go = GetWorld().CreateGameObject("doomed");
    auto* child = GetWorld().CreateGameObject("child", go);
    auto* c = child->AddComponent<Counter>();
    Ref<GameObject> ref = go;
    Ref<Counter> cref = c;
    // Destroying the parent takes the child with it, which is why cref empties as well. After the
    // step only the handles are asked, not the raw pointers.
    GetWorld().Destroy(*go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    GetWorld().Step(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(GetWorld().Find("doomed"), nullptr);
}

TEST_F(FrameLoop, DelayedDestroyRunsOnScaledTime) {
    auto* go = GetWorld().CreateGameObject("later");
    Ref<GameObject> ref = go;
    // The delay of 0.5 s is used up by 0.4 s, then by nothing during the paused second, then by
    // 0.2 s. That makes 0.6 s of scaled time, so the object goes in the last run.
    GetWorld().Destroy(*go, 0.5f);
    GetWorld().RunFor(0.4);
    EXPECT_TRUE(ref);
    GetWorld().GetTime().SetTimeScale(0);
    GetWorld().RunFor(1.0);
    EXPECT_TRUE(ref);
    GetWorld().GetTime().SetTimeScale(1);
    GetWorld().RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(FrameLoop, DestroyingAComponentKeepsItsObject) {
    auto* go = GetWorld().CreateGameObject("keeper");
    auto* c = go->AddComponent<Counter>();
    Ref<Counter> cref = c;
    // Passing the component pointer removes just that component; passing an object reference, as
    // the tests above do, removes the object with its children.
    GetWorld().Destroy(c);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_FALSE(cref);
    EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(GetWorld().Find("keeper"), go);
}

TEST_F(FrameLoop, ClocksFollowTimeScaleAndCapTheDelta) {
    GetWorld().GetTime().SetTimeScale(0.5f);
    GetWorld().Step(0.1);
    EXPECT_FLOAT_EQ(GetWorld().GetTime().DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(GetWorld().GetTime().UnscaledDeltaTime(), 0.1f);
    GetWorld().Step(2.0);  // a long hitch is capped at a third of a second
    EXPECT_FLOAT_EQ(GetWorld().GetTime().UnscaledDeltaTime(), 1.0f / 3.0f);
    // Real time is not capped: 0.1 + 2.0 = 2.1. Scaled time uses the capped delta, so it is 0.1 *
    // 0.5 + (1/3) * 0.5 = 0.05 + 1/6.
    EXPECT_NEAR(GetWorld().GetTime().RealtimeSinceStartup(), 2.1, 1e-9);
    EXPECT_NEAR(GetWorld().GetTime().Time(), 0.05 + 1.0 / 6.0, 1e-6);
    EXPECT_EQ(GetWorld().GetTime().FrameCount(), 2);
}

struct FixedCounter : Component {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        // Inside FixedUpdate, DeltaTime gives the length of the physics step and not that of the
        // frame, so code shared with Update can read the same clock.
        seenDelta = GetWorld().GetTime().DeltaTime();
    }
};

TEST_F(FrameLoop, PhysicsStepsAccumulateScaledTime) {
    auto* f = GetWorld().CreateGameObject("f")->AddComponent<FixedCounter>();
    GetWorld().RunFor(1.0);
    EXPECT_EQ(f->steps, 50);  // 0.02 s steps
    EXPECT_FLOAT_EQ(f->seenDelta, 0.02f);
    GetWorld().GetTime().SetTimeScale(0);
    GetWorld().RunFor(1.0);
    EXPECT_EQ(f->steps, 50);
    GetWorld().GetTime().SetTimeScale(1);
    GetWorld().GetTime().SetFixedDeltaTime(0.01f);  // slow motion shortens the step
    GetWorld().RunFor(0.5);
    // 0.5 s at 0.01 s a step adds 50 to the earlier 50. The tolerance of one allows for time left
    // in the accumulator and for rounding.
    EXPECT_NEAR(f->steps, 100, 1);
    // A huge frame is limited to eight steps.
    int before = f->steps;
    // A third of a second would need about 33 steps of 0.01 s, far past the limit.
    GetWorld().Step(1.0 / 3.0);
    EXPECT_EQ(f->steps - before, 8);
}

// The per-frame calls a component is visited for follow from its type: its own overrides and the
// ones it inherits, also when an override chains to the (empty) call of the class above it.
struct NoUpdates : Component {};
struct ChainsToBase : NoUpdates {
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void Update() override {
        NoUpdates::Update();
        ++updates;
    }
    void FixedUpdate() override {
        NoUpdates::FixedUpdate();
        ++fixedUpdates;
    }
    void LateUpdate() override {
        NoUpdates::LateUpdate();
        ++lateUpdates;
    }
};
struct InheritsOverrides : ChainsToBase {};
struct OwnOverrides : Component {
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
};
// Hides the virtual Update behind one of another signature, as the animator does.
struct OtherSignature : Component {
    int updates = 0;
    void Update(float) { ++updates; }
};

// Checked at compile time, so a type sorted wrongly stops the build before a test can run.
static_assert(component_detail::OverridesUpdate<ChainsToBase>);
static_assert(component_detail::OverridesFixedUpdate<InheritsOverrides>);
static_assert(component_detail::OverridesLateUpdate<OwnOverrides>);
static_assert(!component_detail::OverridesUpdate<NoUpdates>);
static_assert(!component_detail::OverridesFixedUpdate<OtherSignature>);
static_assert(!component_detail::OverridesUpdate<OtherSignature>);

// T needs the three counters updates, fixedUpdates and lateUpdates. The caller's world is reused
// from call to call and keeps the earlier objects, so only the components made here are read. The
// one beside it shows that visiting T does not keep another component from its updates.
template <class T>
void ExpectEveryCallEveryFrame(World& world, const char* what) {
    SCOPED_TRACE(what);
    auto* c = world.CreateGameObject(what)->AddComponent<T>();
    auto* beside = world.CreateGameObject("beside")->AddComponent<OwnOverrides>();
    world.RunFrames(10, 0.02);  // one physics step a frame
    EXPECT_EQ(c->updates, 10);
    EXPECT_EQ(c->fixedUpdates, 10);
    EXPECT_EQ(c->lateUpdates, 10);
    EXPECT_EQ(beside->updates, 10);
}

TEST_F(FrameLoop, EveryOverriddenCallRunsEveryFrameAndStep) {
    ExpectEveryCallEveryFrame<ChainsToBase>(GetWorld(), "chains to its base");
    ExpectEveryCallEveryFrame<InheritsOverrides>(GetWorld(), "inherits its base's overrides");
    ExpectEveryCallEveryFrame<OwnOverrides>(GetWorld(), "overrides on its own");
}

struct Spawner : Component {
    CallLog log;
    void Update() override {
        // One object is enough: a second Recorder in the next frame would mix its calls into the
        // log the test compares.
        if (spawned) return;
        spawned = true;
        auto* go = GetWorld().CreateGameObject("spawned");
        auto* r = go->AddComponent<Recorder>();
        r->log = log;
        r->id = "S";
    }
    bool spawned = false;
};

TEST_F(FrameLoop, ComponentAddedDuringUpdateStartsNextFrame) {
    CallLog log = std::make_shared<std::vector<std::string>>();
    auto* s = GetWorld().CreateGameObject("spawner")->AddComponent<Spawner>();
    s->log = log;
    GetWorld().Step(1.0 / 60.0);
    EXPECT_TRUE(log->empty());  // Awake and OnEnable ran inside AddComponent, before the log was set
    // Two frames of 1/60 s add up to about 0.033 s, past one step of 0.02 s, so this frame holds
    // exactly one FixedUpdate, and Start comes before it.
    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ(*log, (std::vector<std::string>{"S.Start", "S.FixedUpdate", "S.Update", "S.LateUpdate"}));
}

TEST_F(FrameLoop, LookupsOnSelfParentsAndChildrenAlsoByInterface) {
    // IHit is not derived from Component, so the lookups have to find a component by any type it
    // implements, not just by component classes.
    struct IHit {
        virtual ~IHit() = default;
        virtual int Power() const = 0;
    };
    struct Hitter : Component, IHit {
        int Power() const override { return 7; }
    };
    auto* root = GetWorld().CreateGameObject("root");
    auto* mid = GetWorld().CreateGameObject("mid", root);
    auto* leaf = GetWorld().CreateGameObject("leaf", mid);
    leaf->AddComponent<Hitter>();
    auto* rootHit = root->AddComponent<Hitter>();
    EXPECT_EQ(leaf->GetComponentInParent<Counter>(), nullptr);
    // mid has no Hitter of its own, so the search goes on up to root.
    EXPECT_EQ(mid->GetComponentInParent<IHit>(), rootHit);
    EXPECT_EQ(root->GetComponentsInChildren<IHit>().size(), 2u);
    // Switching off mid also hides leaf below it, leaving only the Hitter on root. Passing true
    // counts inactive objects again.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<IHit>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<IHit>(true).size(), 2u);
    // A path given to an object starts below that object and also reaches inactive children. The
    // world's paths start at a root object and, like its plain names, skip inactive ones.
    EXPECT_EQ(root->Find("mid/leaf"), leaf);
    EXPECT_EQ(GetWorld().Find("leaf"), nullptr);  // inactive objects are not found by name
    mid->SetActive(true);
    EXPECT_EQ(GetWorld().Find("leaf"), leaf);
    EXPECT_EQ(GetWorld().Find("root/mid/leaf"), leaf);
    leaf->SetTag("Player");
    EXPECT_EQ(GetWorld().FindWithTag("Player"), leaf);
    EXPECT_EQ(GetWorld().FindObjectsOfType<IHit>().size(), 2u);
}

}  // namespace
