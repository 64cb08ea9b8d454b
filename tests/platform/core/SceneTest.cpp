#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

struct Marker : Component {
    int awakeSpeed = -1;
    int speed = 0;  // an editor value set by the builder
    void Awake() override { awakeSpeed = speed; }
};

class Scenes : public WorldTest {
protected:
    void SetUp() override {
        world().scenes().Register("Menu", [](World& w, Scene&) {
            auto* m = w.CreateGameObject("menu-root")->AddComponent<Marker>();
            m->speed = 3;
        });
        world().scenes().Register("Battle", [](World& w, Scene&) { w.CreateGameObject("battle-root"); });
    }
};

TEST_F(Scenes, LoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto op = world().scenes().LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    world().RunFrames(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world().Find("menu-root"), nullptr);

    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    op->SetAllowSceneActivation(true);
    world().Step(1.0 / 60.0);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    auto* root = world().Find("menu-root");
    ASSERT_NE(root, nullptr);
    // Builders set editor values before Awake runs.
    EXPECT_EQ(root->GetComponent<Marker>()->awakeSpeed, 3);
    EXPECT_EQ(world().scenes().ActiveScene()->Name(), "Menu");
}

TEST_F(Scenes, SingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
    world().scenes().LoadScene("Menu");
    world().RunFrames(4);
    auto* keeper = world().CreateGameObject("keeper");
    world().DontDestroyOnLoad(*keeper);
    Ref<GameObject> menuRoot = world().Find("menu-root");
    ASSERT_TRUE(menuRoot);

    std::vector<std::string> loaded;
    world().scenes().sceneLoaded.AddListener([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
    world().scenes().LoadScene("Battle");
    world().RunFrames(4);
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(world().Find("battle-root"), nullptr);
    EXPECT_EQ(world().Find("keeper"), keeper);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Battle"}));
}

TEST_F(Scenes, UnknownSceneIsReported) {
    LogCapture logs;
    EXPECT_EQ(world().scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

TEST_F(Scenes, TemplatesBuildPrototypesAndFreshInstances) {
    int builds = 0;
    world().resources().Register("Enemy/slime", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Marker>()->speed = 7;
    });
    Template* t = world().resources().Load("Enemy/slime");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(world().resources().Load("Enemy/none"), nullptr);

    auto* proto = t->PrototypeComponent<Marker>();
    EXPECT_EQ(proto->speed, 7);
    EXPECT_FALSE(proto->Awoken());
    EXPECT_FALSE(t->Prototype().ActiveInHierarchy());
    EXPECT_EQ(world().Find("slime"), nullptr);  // prototypes live in no scene

    auto* a = world().Instantiate(*t, nullptr, Vec3{2, 3, 0});
    auto* b = world().Instantiate(*t);
    EXPECT_EQ(builds, 3);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "slime");
    EXPECT_EQ(a->transform().Position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(a->GetComponent<Marker>()->awakeSpeed, 7);
    EXPECT_TRUE(a->ActiveInHierarchy());
}

TEST_F(Scenes, InactiveTemplateInstantiatesInactive) {
    world().resources().Register("Popup/shop", [](GameObject& root) {
        root.AddComponent<Marker>();
        root.SetActive(false);
    });
    auto* go = world().Instantiate(*world().resources().Load("Popup/shop"));
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_FALSE(go->GetComponent<Marker>()->Awoken());
    go->SetActive(true);
    EXPECT_TRUE(go->GetComponent<Marker>()->Awoken());
}

TEST_F(Scenes, RawBytesResourcesComeFromTheResourcesFolder) {
    thornvale::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Database");
    { std::ofstream(dir.Path() / "Database/GameData", std::ios::binary) << "abc"; }
    world().resources().SetFolder(dir.Path());
    auto bytes = world().resources().LoadBytes("Database/GameData");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3u);
    EXPECT_FALSE(world().resources().LoadBytes("Database/Missing"));
}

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
        GameObject* go = world().CreateGameObject("made during teardown");
        go->AddComponent<CountsLifeCycle>()->destroyed = destroyed;
        *created = go;
    }
};

TEST_F(Scenes, ObjectsCreatedWhileASceneGoesGoWithIt) {
    Ref<GameObject> created;
    int destroyed = 0;
    auto* old = world().CreateGameObject("old")->AddComponent<RecreatesOnDestroy>();
    old->created = &created;
    old->destroyed = &destroyed;
    world().scenes().LoadScene("Battle");
    world().RunFrames(4);
    ASSERT_NE(world().Find("battle-root"), nullptr);
    // It was made in the scene being unloaded, so it went through the normal destruction.
    EXPECT_FALSE(created);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world().Find("made during teardown"), nullptr);

    destroyed = 0;
    world().CreateGameObject("battle-object")->AddComponent<CountsLifeCycle>()->destroyed = &destroyed;
    world().RunFrames(2);  // the frame loop still runs cleanly afterwards
    world().scenes().LoadScene("Menu");
    world().RunFrames(4);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
