/*
 * Checks how scenes and templates are built from registered functions and how their objects go
 * away again. A scene load is only requested by the call; the frames run afterwards build the new
 * scene and take down the old one, so the tests step the world before they look. Marker and the
 * teardown components record whether Awake saw the builder's values and how often OnDestroy ran.
 * The fixture registers two scenes, Menu and Battle, that most of the loads switch between.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// awakeSpeed keeps what speed was when Awake ran: -1 means Awake has not run, 0 that it ran before
// the builder set the value.
struct Marker : Component {
    int awakeSpeed = -1;
    int speed = 0;  // an editor value set by the builder
    void Awake() override { awakeSpeed = speed; }
};

class Scenes : public WorldTest {
protected:
    void SetUp() override {
        GetWorld().Scenes().Register("Menu", [](World& w, Scene&) {
            auto* m = w.CreateGameObject("menu-root")->AddComponent<Marker>();
            // Set after AddComponent, which works only because Awake is held back until the
            // builder has returned.
            m->speed = 3;
        });
        GetWorld().Scenes().Register("Battle", [](World& w, Scene&) { w.CreateGameObject("battle-root"); });
    }
};

TEST_F(Scenes, LoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto op = GetWorld().Scenes().LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    GetWorld().RunFrames(10);
    // Ten frames pass and the load still waits at 0.9 with nothing built. Once activation is
    // allowed, a single step finishes it.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(GetWorld().Find("menu-root"), nullptr);

    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    op->SetAllowSceneActivation(true);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    auto* root = GetWorld().Find("menu-root");
    ASSERT_NE(root, nullptr);
    // Builders set editor values before Awake runs.
    EXPECT_EQ(root->GetComponent<Marker>()->awakeSpeed, 3);
    EXPECT_EQ(GetWorld().Scenes().ActiveScene()->Name(), "Menu");
}

TEST_F(Scenes, SingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
    GetWorld().Scenes().LoadScene("Menu");
    GetWorld().RunFrames(4);
    auto* keeper = GetWorld().CreateGameObject("keeper");
    GetWorld().DontDestroyOnLoad(*keeper);
    // Held as a Ref because the object is destroyed by the next load, and a raw pointer could not
    // show that.
    Ref<GameObject> menuRoot = GetWorld().Find("menu-root");
    ASSERT_TRUE(menuRoot);

    std::vector<std::string> loaded;
    // Added after Menu has loaded, so only the Battle load is recorded.
    GetWorld().Scenes().sceneLoaded.AddListener([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
    GetWorld().Scenes().LoadScene("Battle");
    GetWorld().RunFrames(4);
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(GetWorld().Find("battle-root"), nullptr);
    EXPECT_EQ(GetWorld().Find("keeper"), keeper);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Battle"}));
}

TEST_F(Scenes, UnknownSceneIsReported) {
    LogCapture logs;
    EXPECT_EQ(GetWorld().Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

TEST_F(Scenes, TemplatesBuildPrototypesAndFreshInstances) {
    int builds = 0;
    GetWorld().GetResources().Register("Enemy/slime", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Marker>()->speed = 7;
    });
    Template* t = GetWorld().GetResources().Load("Enemy/slime");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(GetWorld().GetResources().Load("Enemy/none"), nullptr);

    auto* proto = t->PrototypeComponent<Marker>();
    EXPECT_EQ(proto->speed, 7);
    EXPECT_FALSE(proto->Awoken());
    EXPECT_FALSE(t->Prototype().ActiveInHierarchy());
    EXPECT_EQ(GetWorld().Find("slime"), nullptr);  // prototypes live in no scene

    auto* a = GetWorld().Instantiate(*t, nullptr, Vec3{2, 3, 0});
    auto* b = GetWorld().Instantiate(*t);
    // One build for the prototype and one for each Instantiate. Instances come from running the
    // builder again, not from copying the prototype, so a change made to the prototype would not
    // reach them.
    EXPECT_EQ(builds, 3);
    EXPECT_NE(a, b);
    // The object is named after the last part of the resource path.
    EXPECT_EQ(a->Name(), "slime");
    EXPECT_EQ(a->GetTransform().Position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(a->GetComponent<Marker>()->awakeSpeed, 7);
    EXPECT_TRUE(a->ActiveInHierarchy());
}

TEST_F(Scenes, InactiveTemplateInstantiatesInactive) {
    GetWorld().GetResources().Register("Popup/shop", [](GameObject& root) {
        root.AddComponent<Marker>();
        // The builder's choice is kept: the instance comes out inactive, and its Awake waits for
        // SetActive(true).
        root.SetActive(false);
    });
    auto* go = GetWorld().Instantiate(*GetWorld().GetResources().Load("Popup/shop"));
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_FALSE(go->GetComponent<Marker>()->Awoken());
    go->SetActive(true);
    EXPECT_TRUE(go->GetComponent<Marker>()->Awoken());
}

TEST_F(Scenes, RawBytesResourcesComeFromTheResourcesFolder) {
    thornvale::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Database");
    { std::ofstream(dir.Path() / "Database/GameData", std::ios::binary) << "abc"; }
    GetWorld().GetResources().SetFolder(dir.Path());
    auto bytes = GetWorld().GetResources().LoadBytes("Database/GameData");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3u);
    EXPECT_FALSE(GetWorld().GetResources().LoadBytes("Database/Missing"));
}

// The counter lives outside the component, which is gone when it is read; a null pointer turns
// counting off. The empty Update still counts as an override, so the frame loop has a reason to
// visit this component and would trip over one left behind after its destruction.
struct CountsLifeCycle : Component {
    int* destroyed = nullptr;
    void Update() override {}
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

// Creates a replacement object from its teardown, as a singleton accessor called there would.
struct RecreatesOnDestroy : Component {
    Ref<GameObject>* created = nullptr;
    int* destroyed = nullptr;
    void OnDestroy() override {
        GameObject* go = GetWorld().CreateGameObject("made during teardown");
        // Set once the component exists, and in time, since only OnDestroy reads it.
        go->AddComponent<CountsLifeCycle>()->destroyed = destroyed;
        *created = go;
    }
};

TEST_F(Scenes, ObjectsCreatedWhileASceneGoesGoWithIt) {
    Ref<GameObject> created;
    int destroyed = 0;
    auto* old = GetWorld().CreateGameObject("old")->AddComponent<RecreatesOnDestroy>();
    old->created = &created;
    old->destroyed = &destroyed;
    GetWorld().Scenes().LoadScene("Battle");
    GetWorld().RunFrames(4);
    ASSERT_NE(GetWorld().Find("battle-root"), nullptr);
    // It was made in the scene being unloaded, so it went through the normal destruction.
    EXPECT_FALSE(created);
    // Exactly one: the late object is neither forgotten nor torn down twice.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GetWorld().Find("made during teardown"), nullptr);

    destroyed = 0;
    // An ordinary object in the new scene, to show that the next unload still destroys normally
    // after the unusual one.
    GetWorld().CreateGameObject("battle-object")->AddComponent<CountsLifeCycle>()->destroyed = &destroyed;
    GetWorld().RunFrames(2);  // the frame loop still runs cleanly afterwards
    GetWorld().Scenes().LoadScene("Menu");
    GetWorld().RunFrames(4);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
