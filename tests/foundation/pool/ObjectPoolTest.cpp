/*
 * Exercises object pools that hand out copies of a registered template and take them back for
 * reuse. A manager creates storages by id; a plain storage hands out game objects, a typed one
 * hands out entries that pair the object with a cached component and an optional event receiver.
 * The fixture registers templates, two of which count the copies built, and the cases follow
 * copies through take-out, immediate or delayed put-back and reuse by advancing the world's frames
 * and time. Delays and deferred destruction take effect when the world runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/pool/ObjectPoolSystemManager.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using namespace ObjectPoolSystem;
using thornvale::test::WorldTest;

namespace {

struct DamageText : Component {
    float amount = 0;
};

// Records its notifications and whether its object was shown at that moment.
struct Notified : Component, IPoolEvent {
    std::vector<std::string>* log = nullptr;
    void OnGetOut() override { Note("out"); }
    void OnPutIn() override { Note("in"); }
    void Note(const std::string& what) {
        if (log) log->push_back(what + (GetGameObject().ActiveSelf() ? "+shown" : "+hidden"));
    }
};

class Pools : public WorldTest {
protected:
    // Counts runs of the hit and text builders. A new copy runs its builder once, so an unchanged
    // count proves that a copy was reused.
    int built = 0;
    std::vector<std::string> notes;
    void SetUp() override {
        GetWorld().GetResources().Register("Effect/hit", [this](GameObject& root) {
            ++built;
            root.GetTransform().SetPosition({1, 2, 0});
        });
        GetWorld().GetResources().Register("TextDamage/text physic damage", [this](GameObject& root) {
            ++built;
            root.AddComponent<DamageText>();
            root.AddComponent<Notified>()->log = &notes;
        });
        GetWorld().GetResources().Register("Effect/hidden", [](GameObject& root) { root.SetActive(false); });
    }
    // Dereferences the loaded template, so the path has to be registered before the call.
    Template& Model(const char* path) { return *GetWorld().GetResources().Load(path); }
    // Looked up on every call instead of being stored, because loading another scene replaces the
    // manager.
    ObjectPoolSystemManager& Manager() { return ObjectPoolSystemManager::Instance(); }
};

TEST_F(Pools, IdleCopiesComeBackInTheOrderTheyWerePutBack) {
    auto storage = Manager().CreateStorage("hit", Model("Effect/hit"), true);
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->ID(), "hit");
    GameObject* a = storage->GetOut();
    GameObject* b = storage->GetOut();
    GameObject* c = storage->GetOut();
    int afterThree = built;
    // Put back as c, a, b after being taken out as a, b, c, so first-in-first-out reuse can be
    // told apart from both last-in-first-out (b, a, c) and creation order.
    EXPECT_TRUE(storage->PutIn(c));
    EXPECT_TRUE(storage->PutIn(a));
    EXPECT_TRUE(storage->PutIn(b));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(storage->GetOut(), c);
    EXPECT_EQ(storage->GetOut(), a);
    EXPECT_EQ(storage->GetOut(), b);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(built, afterThree);
    GameObject* d = storage->GetOut();
    EXPECT_NE(d, a);
    EXPECT_EQ(built, afterThree + 1);
    // The cast reaches the counts on the concrete storage. It is valid because a plain storage is
    // a PoolStorage with its default argument.
    auto& plain = static_cast<PoolStorage<>&>(*storage);
    EXPECT_EQ(plain.UsingCount(), 4);
    EXPECT_EQ(plain.NotUsingCount(), 0);
}

TEST_F(Pools, PutInRefusesCopiesThatAreIdleOrNotItsOwn) {
    auto storage = Manager().CreateStorage("hit", Model("Effect/hit"), true);
    // Shares the template with the first storage, which shows that a copy belongs to the storage
    // that made it and not to its template.
    auto other = Manager().CreateStorage("other", Model("Effect/hit"), true);
    GameObject* a = storage->GetOut();
    EXPECT_FALSE(other->PutIn(a));
    EXPECT_TRUE(storage->PutIn(a));
    // A second put-back must fail; listed as idle twice, the same object could be handed to two
    // callers.
    EXPECT_FALSE(storage->PutIn(a));
    EXPECT_FALSE(storage->PutIn(GetWorld().CreateGameObject("stranger")));
    EXPECT_FALSE(storage->PutIn(nullptr));
}

TEST_F(Pools, DestroyedCopiesAreDroppedSilently) {
    auto storage = Manager().CreateStorage("hit", Model("Effect/hit"), true);
    auto& plain = static_cast<PoolStorage<>&>(*storage);
    GameObject* a = storage->GetOut();
    GameObject* b = storage->GetOut();
    Ref<GameObject> inUse = storage->GetOut();
    storage->PutIn(a);
    storage->PutIn(b);
    GetWorld().Destroy(*a);      // destroyed while idle
    GetWorld().Destroy(*inUse);  // destroyed while in use
    // Destruction finishes with the frame. Left are the idle list a, b with a dead, and one dead
    // copy in use; taking b out makes the use count 2, and returning the dead copy brings it to 1.
    GetWorld().RunFrames(1);
    EXPECT_EQ(storage->GetOut(), b);  // the destroyed idle copy is skipped
    EXPECT_EQ(plain.NotUsingCount(), 0);
    EXPECT_EQ(plain.UsingCount(), 2);  // still counted until it comes back
    EXPECT_FALSE(storage->PutIn(inUse));
    EXPECT_EQ(plain.UsingCount(), 1);
}

TEST_F(Pools, StartSettingsApplyToNewCopiesOnly) {
    auto* parent = GetWorld().CreateGameObject("effects");
    parent->GetTransform().SetPosition({10, 0, 0});
    auto storage = Manager().CreateStorage("hit", Model("Effect/hit"), Vec3{5, 5, 0}, Quat::Euler(0, 0, 90),
                                           &parent->GetTransform(), true);
    GameObject* a = storage->GetOut();
    EXPECT_EQ(a->Parent(), parent);
    // The parent stands at x 10, so a world x of 5 means a local x of -5; applying the start
    // position as local would give 15.
    EXPECT_NEAR(a->GetTransform().Position().x, 5, 1e-4);  // the world position stays when parented
    EXPECT_NEAR(a->GetTransform().EulerAngles().z, 90, 1e-3);
    // Moves the copy away from the start position, so reuse that applied the settings again would
    // show x 5 instead of -3.
    a->GetTransform().SetPosition({-3, 0, 0});
    storage->PutIn(a);
    EXPECT_EQ(storage->GetOut(), a);
    EXPECT_NEAR(a->GetTransform().Position().x, -3, 1e-4);  // a reused copy keeps where it was

    auto untouched = Manager().CreateStorage("plain", Model("Effect/hit"), true);
    GameObject* b = untouched->GetOut();
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(b->GetTransform().Position(), (Vec3{1, 2, 0}));  // where the template put it
}

TEST_F(Pools, WithoutAutomaticShowAndHideTheStorageLeavesVisibilityAlone) {
    auto storage = Manager().CreateStorage("hidden", Model("Effect/hidden"), false);
    GameObject* a = storage->GetOut();
    EXPECT_FALSE(a->ActiveSelf());
    a->SetActive(true);
    storage->PutIn(a);
    EXPECT_TRUE(a->ActiveSelf());

    auto shown = Manager().CreateStorage("shown", Model("Effect/hidden"), true);
    EXPECT_TRUE(shown->GetOut()->ActiveSelf());
}

TEST_F(Pools, IdsAutomaticAndTaken) {
    auto first = Manager().CreateStorage(Model("Effect/hit"), true);
    auto second = Manager().CreateStorage(Model("Effect/hit"), true);
    EXPECT_EQ(first->ID(), "autoID_0");
    EXPECT_EQ(second->ID(), "autoID_1");
    auto typed = Manager().CreateStorage<DamageText>(Model("TextDamage/text physic damage"), true, false);
    EXPECT_EQ(typed->ID(), "autoID_2");  // one counter for both kinds

    // Occupies the id the counter would produce next. The automatic create below fails but still
    // uses up number 3, so the following one gets 4 and does not fail on 3 again.
    Manager().CreateStorage("autoID_3", Model("Effect/hit"), true);
    EXPECT_FALSE(Manager().CreateStorage(Model("Effect/hit"), true));  // takes 3, which is in use
    EXPECT_EQ(Manager().CreateStorage(Model("Effect/hit"), true)->ID(), "autoID_4");

    auto coin =
        Manager().CreateStorage<DamageText>("coin", Model("TextDamage/text physic damage"), true, false);
    ASSERT_TRUE(coin);
    EXPECT_FALSE(Manager().CreateStorage("coin", Model("Effect/hit"), Vec3{1, 1, 0}, true));
    EXPECT_TRUE(Manager().ContainsStorage("coin"));
    EXPECT_FALSE(Manager().GetStorage("coin"));  // the plain lookup does not see typed storages
    // Finds no plain storage to return and cannot create one under a taken id, so the result is
    // empty.
    EXPECT_FALSE(Manager().GetOrCreateStorage("coin", Model("Effect/hit")));
    EXPECT_EQ(Manager().GetOrCreateStorage<DamageText>("coin", Model("TextDamage/text physic damage")), coin);
    EXPECT_FALSE(Manager().GetStorage<DamageText>("autoID_0"));  // a plain storage's id
    // Asking a typed storage for the wrong component type throws, while asking for a storage of
    // the wrong kind, as above, gives an empty result.
    EXPECT_THROW(Manager().GetStorage<Notified>("coin"), std::logic_error);
}

TEST_F(Pools, ShortcutsByIdAnswerNoneForUnknownStorages) {
    EXPECT_EQ(Manager().GetOut("nothing"), nullptr);
    EXPECT_EQ(Manager().GetOut<DamageText>("nothing"), nullptr);
    EXPECT_FALSE(Manager().PutIn("nothing", GetWorld().CreateGameObject("x")));
    EXPECT_FALSE(Manager().PutInAfter("nothing", GetWorld().CreateGameObject("y"), 1));
    auto storage = Manager().GetOrCreateStorage("hit", Model("Effect/hit"));
    EXPECT_EQ(Manager().GetOrCreateStorage("hit", Model("Effect/hidden")), storage);
    GameObject* a = Manager().GetOut("hit");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(Manager().PutIn("hit", a));
}

TEST_F(Pools, DelayedPutBackWaitsScaledTime) {
    auto storage = Manager().CreateStorage("hit", Model("Effect/hit"), true);
    GameObject* a = storage->GetOut();
    EXPECT_TRUE(Manager().PutInAfter("hit", a, 2.0f));
    GetWorld().RunFor(1.0);
    // Five seconds at scale 0 add nothing to the wait. Scaled time is 1.0 here and 1.0 + 1.2 = 2.2
    // at the end, past the delay of 2.0.
    Time::SetTimeScale(0);
    GetWorld().RunFor(5.0);
    EXPECT_TRUE(a->ActiveSelf());
    Time::SetTimeScale(1);
    GetWorld().RunFor(1.2);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(storage->GetOut(), a);
}

TEST_F(Pools, ADelayedPutBackBelongsToItsLease) {
    auto storage = Manager().CreateStorage("hit", Model("Effect/hit"), true);
    GameObject* a = storage->GetOut();
    storage->PutInAfter(a, 1.0f);
    storage->PutIn(a);                // the first user gives it back early
    EXPECT_EQ(storage->GetOut(), a);  // and another caller takes it out
    // Runs past the first user's deadline of 1.0. The object is the same for both users, so the
    // wait has to be tied to one lease and not to the object's identity.
    GetWorld().RunFor(1.5);
    EXPECT_TRUE(a->ActiveSelf());  // the first user's delayed put-back no longer applies
    auto& plain = static_cast<PoolStorage<>&>(*storage);
    EXPECT_EQ(plain.UsingCount(), 1);

    storage->PutInAfter(a, 0.5f);  // the current lease's own put-back works
    GetWorld().RunFor(0.7);
    EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(Pools, PendingPlainPutBacksStopWithTheManagersScene) {
    GetWorld().Scenes().Register("Next", [](World&, Scene&) {});
    // This handle keeps the storage usable after the manager is gone, which the last step relies
    // on.
    auto storage = Manager().CreateStorage("hit", Model("Effect/hit"), true);
    Ref<GameObject> a = storage->GetOut();
    // Keeps the copy through the scene change; otherwise it would go with its scene and could not
    // show that the put-back never ran.
    GetWorld().DontDestroyOnLoad(*a);
    storage->PutInAfter(a, 0.5f);
    Ref<ObjectPoolSystemManager> old = &Manager();
    GetWorld().Scenes().LoadScene("Next");
    GetWorld().RunFor(1.0);
    EXPECT_FALSE(old);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(Manager().ContainsStorage("hit"));  // a fresh manager has no storages
    storage->PutInAfter(a, 0.1f);                    // nothing runs it any more
    GetWorld().RunFor(0.3);
    EXPECT_TRUE(a->ActiveSelf());
}

TEST_F(Pools, TypedStorageCachesTheComponentAndNotifiesWhenAsked) {
    auto storage =
        Manager().CreateStorage<DamageText>("text", Model("TextDamage/text physic damage"), true, true);
    auto& typed = static_cast<PoolStorage<DamageText>&>(*storage);
    EXPECT_TRUE(typed.CallEvent());
    EXPECT_TRUE(typed.CacheComponent());
    auto entry = storage->GetOut();
    ASSERT_TRUE(entry);
    ASSERT_NE(entry->cacheComponent(), nullptr);
    EXPECT_EQ(entry->cacheComponent(), entry->sceneObject()->GetComponent<DamageText>());
    EXPECT_NE(entry->poolEvent(), nullptr);
    EXPECT_TRUE(storage->PutIn(entry->cacheComponent()));  // by component
    auto again = storage->GetOut();
    EXPECT_EQ(again, entry);
    EXPECT_TRUE(storage->PutIn(again->sceneObject()));
    // A new copy hears of it before it is shown; a reused one after; a put-back after it is hidden.
    EXPECT_EQ(notes, (std::vector<std::string>{"out+shown", "in+hidden", "out+shown", "in+hidden"}));

    auto quiet =
        Manager().CreateStorage<DamageText>("quiet", Model("TextDamage/text physic damage"), true, false);
    notes.clear();
    auto q = quiet->GetOut();
    EXPECT_EQ(q->poolEvent(), nullptr);
    quiet->PutIn(q->sceneObject());
    EXPECT_TRUE(notes.empty());

    // Notifications need a model that carries an IPoolEvent; a missing T gives no cached component.
    auto plainModel = Manager().CreateStorage<DamageText>("plain model", Model("Effect/hit"), true, true);
    // Effect/hit has neither an event receiver nor a DamageText, so both flags read false even
    // though notifications were requested.
    auto& pm = static_cast<PoolStorage<DamageText>&>(*plainModel);
    EXPECT_FALSE(pm.CallEvent());
    EXPECT_FALSE(pm.CacheComponent());
    EXPECT_EQ(plainModel->GetOut()->cacheComponent(), nullptr);
}

struct NotifiedHidden : Component, IPoolEvent {
    // Has to be set by the template builder, because OnGetOut writes through it without a null
    // check.
    std::vector<bool>* shownAtOut = nullptr;
    void OnGetOut() override { shownAtOut->push_back(GetGameObject().ActiveSelf()); }
    void OnPutIn() override {}
};

TEST_F(Pools, ANewTypedCopyHearsOfItBeforeItIsShown) {
    std::vector<bool> shownAtOut;
    GetWorld().GetResources().Register("Effect/hidden notified", [&](GameObject& root) {
        root.AddComponent<NotifiedHidden>()->shownAtOut = &shownAtOut;
        // A template that starts shown could not reveal the order: the copy would read as shown
        // whether the notification came before or after.
        root.SetActive(false);
    });
    auto storage = Manager().CreateStorage<NotifiedHidden>("n", Model("Effect/hidden notified"), true, true);
    auto entry = storage->GetOut();
    EXPECT_TRUE(entry->sceneObject()->ActiveSelf());
    storage->PutIn(entry->sceneObject());
    storage->GetOut();
    // False is the new copy, told before it is shown; true is the reused one, shown first and told
    // afterwards.
    EXPECT_EQ(shownAtOut, (std::vector<bool>{false, true}));
}

TEST_F(Pools, TypedDelayedPutBackBelongsToTheCopy) {
    auto storage =
        Manager().CreateStorage<DamageText>("text", Model("TextDamage/text physic damage"), true, false);
    auto& typed = static_cast<PoolStorage<DamageText>&>(*storage);
    auto a = storage->GetOut();
    storage->PutInAfter(a->cacheComponent(), 0.5f);
    // The typed wait is a component on the copy itself, so it ends when the copy is hidden,
    // whereas the plain wait stops with the manager.
    EXPECT_NE(a->sceneObject()->GetComponent<ObjectPoolSystem::PutInAfter>(), nullptr);
    GetWorld().RunFor(0.7);
    EXPECT_FALSE(a->sceneObject()->ActiveSelf());
    EXPECT_EQ(typed.NotUsingCount(), 1);

    // Hidden before its time: the wait ends with nothing put back (it is still counted in use).
    auto b = storage->GetOut();
    EXPECT_EQ(b, a);
    storage->PutInAfter(b->sceneObject(), 0.5f);
    b->sceneObject()->SetActive(false);
    b->sceneObject()->SetActive(true);
    GetWorld().RunFor(0.7);
    EXPECT_TRUE(b->sceneObject()->ActiveSelf());
    EXPECT_EQ(typed.UsingCount(), 1);

    // Taken out again by someone else meanwhile: the earlier wait no longer applies.
    EXPECT_TRUE(Manager().PutInAfter<DamageText>("text", b->sceneObject(), 0.5f));
    storage->PutIn(b->sceneObject());
    auto c = storage->GetOut();
    EXPECT_EQ(c, b);
    GetWorld().RunFor(0.7);
    EXPECT_TRUE(c->sceneObject()->ActiveSelf());

    // A copy destroyed while in use is dropped when it comes back by its component.
    Ref<DamageText> text = c->cacheComponent();
    GetWorld().Destroy(*c->sceneObject());
    GetWorld().RunFrames(1);
    // The call reports failure yet still removes the dead copy's record, taking the use count from
    // 1 to 0.
    EXPECT_FALSE(storage->PutIn(text));
    EXPECT_EQ(typed.UsingCount(), 0);
}

// ---------------------------------------------------------------- the manager

TEST_F(Pools, TheManagerIsOnePerSceneAndASecondOneRemovesItself) {
    // Has to exist before the managers are created, since the message is logged while the second
    // one is being added.
    LogCapture logs;
    ObjectPoolSystemManager& first = Manager();
    EXPECT_EQ(first.GetGameObject().Name(), "Singleton - Object Pool System");
    Ref<GameObject> second = GetWorld().CreateGameObject("Pools Of Scene");
    second->AddComponent<ObjectPoolSystemManager>();
    EXPECT_TRUE(
        logs.Contains("Scene đã tồn tại 1 Object Pool System: Singleton - Object Pool System\nXóa Object "
                      "Pool System: Pools Of Scene",
                      LogLevel::Info));
    // The surplus manager takes its whole object with it, and the removal completes when a frame
    // runs.
    GetWorld().RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(&Manager(), &first);
}

TEST_F(Pools, ASceneManagerCreatesItsListedStoragesInOrder) {
    GetWorld().Scenes().Register("Battle", [](World& w, Scene&) {
        auto* m = w.CreateGameObject("Object Pool")->AddComponent<ObjectPoolSystemManager>();
        Template* hit = w.GetResources().Load("Effect/hit");
        // Lists hit twice with different models; the repeated id is refused and the first model
        // stays.
        m->m_listStorageInit = {
            {"hit", hit}, {"slash", hit}, {"hit", w.GetResources().Load("Effect/hidden")}};
    });
    GetWorld().Scenes().LoadScene("Battle");
    GetWorld().RunFrames(3);
    ObjectPoolSystemManager& m = Manager();
    EXPECT_EQ(m.GetGameObject().Name(), "Object Pool");
    ASSERT_TRUE(m.GetStorage("hit"));
    EXPECT_TRUE(m.GetStorage("slash"));
    EXPECT_EQ(static_cast<PoolStorage<>&>(*m.GetStorage("hit")).PoolModelPath(),
              "Effect/hit");  // the first entry won
    EXPECT_TRUE(m.GetOut("hit")->ActiveSelf());
}

TEST_F(Pools, PreWarmIsADeveloperStub) {
    LogCapture logs;
    // The flag decides whether anything happens: false creates no helper object, true creates it
    // and logs the count, and neither builds a copy.
    Manager().PreWarm(2, false);
    EXPECT_EQ(GetWorld().Find("PreWarm Async Process -  Don't Delete"), nullptr);
    Manager().PreWarm(2, true);
    EXPECT_NE(GetWorld().Find("PreWarm Async Process -  Don't Delete"), nullptr);
    EXPECT_TRUE(logs.Contains("dc start"));
    EXPECT_TRUE(logs.Contains("2"));
    EXPECT_EQ(built, 0);
}

}  // namespace
