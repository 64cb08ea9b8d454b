/*
 * Exercises the event dispatcher end to end: registering, posting and removing listeners, then the
 * lifetimes of the scene bus and the persistent bus. Listeners append text to a shared vector or
 * raise counters, and a test compares that record with the calls and the order it expects. Because
 * listeners run inside PostEvent, the results can be read on the line after a post. Scene loads
 * and object destruction, by contrast, need frames to be run before their effect is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventDispatcherExtention.h"
#include "foundation/events/EventID.h"
#include "foundation/events/TutorialEventID.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// A listener that records what it heard, registered through its member functions.
struct Listener : Component {
    // Handlers dereference this without a check, so it must be set before an event reaches the
    // listener; MakeListener does that.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnZero() { log->push_back(tag); }
    // The cast throws std::bad_any_cast unless the first argument was posted as exactly int, so
    // events sent here must carry an int first.
    void OnOne(const std::any& a) { log->push_back(tag + ":" + std::to_string(std::any_cast<int>(a))); }
    // Writes one digit per argument, 1 where a value arrived and 0 where it is empty. A post with
    // two arguments gives "a:110". The values are never cast, so arguments of other types work
    // too.
    void OnFull(const std::any& a, const std::any& b, const std::any& c) {
        log->push_back(tag + ":" + std::to_string(a.has_value()) + std::to_string(b.has_value()) +
                       std::to_string(c.has_value()));
    }
};

// Gives each test a running world and one call record that listeners of different kinds share,
// which is what makes their relative order visible.
class EventBus : public WorldTest {
protected:
    std::vector<std::string> calls;
    // The listener lives on its own game object, so a test can destroy one without touching
    // another. The returned pointer is valid only as long as that object is.
    Listener* MakeListener(const std::string& tag) {
        auto* l = GetWorld().CreateGameObject("listener " + tag)->AddComponent<Listener>();
        l->log = &calls;
        l->tag = tag;
        return l;
    }
    // Asks for the instance on each use rather than keeping a reference, since the scene bus is
    // replaced when the scene changes.
    EventDispatcher& Bus() { return EventDispatcher::Instance(); }
    // Must run before ChangeScene, which loads these names. The builders are empty, so the scenes
    // add no listeners or bus of their own.
    void RegisterScenes() {
        GetWorld().Scenes().Register("A", [](World&, Scene&) {});
        GetWorld().Scenes().Register("B", [](World&, Scene&) {});
    }
    // Loading takes effect over the following frames, so some are run before the active scene is
    // checked. A failed ASSERT here leaves only this helper; the calling test carries on.
    void ChangeScene(const std::string& name) {
        GetWorld().Scenes().LoadScene(name);
        GetWorld().RunFrames(4);
        ASSERT_EQ(GetWorld().Scenes().ActiveScene()->Name(), name);
    }
};

TEST_F(EventBus, PostCallsListenersInRegistrationOrderWithTheirArguments) {
    // One event accepts callables taking zero, one, two or three arguments, and each receives as
    // many of the posted arguments as it has parameters.
    Bus().RegisterListener(EventID::Inventory::OnEnergyChanged, [&] { calls.push_back("zero"); });
    Bus().RegisterListener(EventID::Inventory::OnEnergyChanged, [&](const std::any& max) {
        calls.push_back("one:" + std::to_string(std::any_cast<int>(max)));
    });
    Bus().RegisterListener(EventID::Inventory::OnEnergyChanged,
                           [&](const std::any& max, const std::any& energy) {
                               calls.push_back("two:" + std::to_string(std::any_cast<int>(max)) + "/" +
                                               std::to_string(std::any_cast<int>(energy)));
                           });
    Bus().RegisterListener(EventID::Inventory::OnEnergyChanged,
                           [&](const std::any& a, const std::any& b, const std::any& c) {
                               // Only two arguments are posted, so c is empty and gives "0", while
                               // a and b both hold values and give "1": together "full:01".
                               calls.push_back("full:" + std::to_string(c.has_value()) +
                                               std::to_string(a.has_value() && b.has_value()));
                           });
    Bus().PostEvent(EventID::Inventory::OnEnergyChanged, 60, 42);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "one:60", "two:60/42", "full:01"}));
}

TEST_F(EventBus, MembersOfDifferentEnumerationsWithTheSameNumberAreDifferentEvents) {
    int vip = 0, firstTopUp = 0, equipped = 0, killed = 0, tutorial = 0;
    // An event's identity includes its enumeration as well as its number. The two OnCollectGift
    // members share a name but belong to different enumerations, so posting one must leave the
    // other's counter at 0.
    Bus().RegisterListener(EventID::Vip::OnCollectGift, [&] { ++vip; });
    Bus().RegisterListener(EventID::LanDauNapThe::OnCollectGift, [&] { ++firstTopUp; });
    Bus().RegisterListener(EventID::Inventory::OnEquippedChanged, [&] { ++equipped; });
    Bus().RegisterListener(EventID::Battle::OnLiveObjectKilled, [&] { ++killed; });
    Bus().RegisterListener(TutorialEventID::OnStepEnd, [&] { ++tutorial; });

    Bus().PostEvent(EventID::Vip::OnCollectGift);
    Bus().PostEvent(EventID::Inventory::OnEquippedChanged);
    EXPECT_EQ(vip, 1);
    EXPECT_EQ(firstTopUp, 0);
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(tutorial, 0);
    // Compares the keys directly: members of different enumerations differ, while two keys built
    // from the same member are equal, which finding a registered listener depends on.
    EXPECT_NE(EventKey(EventID::Vip::OnCollectGift), EventKey(EventID::LanDauNapThe::OnCollectGift));
    EXPECT_EQ(EventKey(EventID::UserData::OnCharacterLevelUp),
              EventKey(EventID::UserData::OnCharacterLevelUp));
}

TEST_F(EventBus, EventTableNumbers) {
    // Pins the numeric values, so inserting or reordering enumerators ahead of these members makes
    // the test fail.
    EXPECT_EQ(static_cast<int>(EventID::Inventory::OnSkillPointChanged), 8);
    EXPECT_EQ(static_cast<int>(EventID::Inventory::OnDiemThuocTinhChanged), 7);
    EXPECT_EQ(static_cast<int>(EventID::Inventory::OnEnergyChanged), 4);
    EXPECT_EQ(static_cast<int>(EventID::Battle::UseSkill), 3);
    EXPECT_EQ(static_cast<int>(EventID::UserData::OnCharacterLevelUp), 2);
    EXPECT_EQ(static_cast<int>(EventID::LuckyWheel::OnSpinByAds), 1);
    EXPECT_EQ(static_cast<int>(TutorialEventID::OnStepEnd), 0);
}

TEST_F(EventBus, ChangesDuringAPostApplyFromTheNextPost) {
    // Both keys are declared ahead of the first lambda because it captures them by reference. The
    // key in second is assigned only after that lambda is registered, but before the post that
    // reads it.
    ListenerKey second, added;
    int secondRuns = 0, addedRuns = 0, firstRuns = 0;
    Bus().RegisterListener(EventID::UserData::OnResetDay, [&] {
        ++firstRuns;
        Bus().RemoveListener(EventID::UserData::OnResetDay, second);  // its turn has not come yet
        // The check keeps later posts from adding yet another listener; without it the second post
        // would register one more.
        if (!added) added = Bus().RegisterListener(EventID::UserData::OnResetDay, [&] { ++addedRuns; });
    });
    second = Bus().RegisterListener(EventID::UserData::OnResetDay, [&] { ++secondRuns; });

    // The post works through the listeners present when it began, so the removal and the addition
    // made by the first one leave this round unchanged.
    Bus().PostEvent(EventID::UserData::OnResetDay);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);  // still called in the post that removed it
    EXPECT_EQ(addedRuns, 0);   // first called by the next post

    // Now the first listener's removal of second finds nothing left to remove, and the added
    // listener has its first turn.
    Bus().PostEvent(EventID::UserData::OnResetDay);
    EXPECT_EQ(firstRuns, 2);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(addedRuns, 1);
}

TEST_F(EventBus, NestedPostCompletesBeforeTheOuterPostGoesOn) {
    // The inner post is an ordinary call inside this listener, so all of its listeners finish
    // before control returns here and the outer post moves on to "money-2".
    Bus().RegisterListener(EventID::Inventory::OnMoneyChanged, [&] {
        calls.push_back("money-1");
        Bus().PostEvent(EventID::Inventory::OnNguyenLieuChanged);
    });
    Bus().RegisterListener(EventID::Inventory::OnMoneyChanged, [&] { calls.push_back("money-2"); });
    Bus().RegisterListener(EventID::Inventory::OnNguyenLieuChanged, [&] { calls.push_back("material"); });
    Bus().PostEvent(EventID::Inventory::OnMoneyChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"money-1", "material", "money-2"}));
}

TEST_F(EventBus, FullListenerRegisteredTwiceRunsTwiceAndOneRemovalTakesTheLast) {
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    // The three-argument member form allows the same object and member more than once under one
    // event, unlike the shorter forms, which refuse duplicates.
    Bus().RegisterListener(EventID::Battle::OnCharacterHpChanged, a, &Listener::OnFull);
    Bus().RegisterListener(EventID::Battle::OnCharacterHpChanged, b, &Listener::OnFull);
    Bus().RegisterListener(EventID::Battle::OnCharacterHpChanged, a, &Listener::OnFull);
    Bus().PostEvent(EventID::Battle::OnCharacterHpChanged, 100.0f, 50.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:110", "b:110", "a:110"}));

    calls.clear();
    // The registrations stand as a, b, a. Taking the last match leaves a, b, whereas taking the
    // first would leave b, a, so the order of the next post shows which one was removed.
    Bus().RemoveListener(EventID::Battle::OnCharacterHpChanged, a, &Listener::OnFull);
    Bus().PostEvent(EventID::Battle::OnCharacterHpChanged, 100.0f, 50.0f, EventParam(a));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:111", "b:111"}));  // the later registration went
}

TEST_F(EventBus, DuplicateShortFormRegistrationIsRefusedBeforeItChangesAnything) {
    auto* a = MakeListener("a");
    Bus().RegisterListener(EventID::Inventory::OnExpChanged, a, &Listener::OnZero);
    // For a member with fewer than three parameters, a second registration of the same object,
    // member and event throws instead of adding another call.
    EXPECT_THROW(Bus().RegisterListener(EventID::Inventory::OnExpChanged, a, &Listener::OnZero),
                 std::invalid_argument);
    // A count of 1 after the exception shows that the refused listener was not left in the list;
    // the single "a" from the post confirms it.
    EXPECT_EQ(Bus().ListenerCount(EventID::Inventory::OnExpChanged), 1);
    Bus().PostEvent(EventID::Inventory::OnExpChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    // One removal takes it away completely, and it may be registered again afterwards.
    Bus().RemoveListener(EventID::Inventory::OnExpChanged, a, &Listener::OnZero);
    calls.clear();
    Bus().PostEvent(EventID::Inventory::OnExpChanged);
    EXPECT_TRUE(calls.empty());
    // This works only if the removal also cleared whatever the duplicate check looks at, not just
    // the entry in the call list.
    EXPECT_NO_THROW(Bus().RegisterListener(EventID::Inventory::OnExpChanged, a, &Listener::OnZero));
    // The same member under another event is another registration.
    EXPECT_NO_THROW(Bus().RegisterListener(EventID::Inventory::OnVipPointChanged, a, &Listener::OnZero));
}

TEST_F(EventBus, ShortAndFullFormsOfOneObjectAreRemovedSeparately) {
    auto* a = MakeListener("a");
    Bus().RegisterListener(EventID::Inventory::OnEnergyChanged, a, &Listener::OnOne);
    Bus().RegisterListener(EventID::Inventory::OnEnergyChanged, a, &Listener::OnFull);
    // Removal matches the member as well as the object, so OnOne stays. Had OnFull stayed too,
    // "a:110" would follow "a:7".
    Bus().RemoveListener(EventID::Inventory::OnEnergyChanged, a, &Listener::OnFull);
    Bus().PostEvent(EventID::Inventory::OnEnergyChanged, 7, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7"}));
}

TEST_F(EventBus, AKeyEmptiedByRemovalStaysUntilItsNextPost) {
    auto key =
        Bus().RegisterListener(EventID::UserData::OnUserActionHistoryChanged, [&] { calls.push_back("x"); });
    // Removal takes the listener out but leaves the event's key behind with an empty list, so
    // HasEvent answers true while ListenerCount answers 0. HasEvent alone therefore doesn't prove
    // that somebody is listening.
    Bus().RemoveListener(EventID::UserData::OnUserActionHistoryChanged, key);
    EXPECT_TRUE(Bus().HasEvent(EventID::UserData::OnUserActionHistoryChanged));
    EXPECT_EQ(Bus().ListenerCount(EventID::UserData::OnUserActionHistoryChanged), 0);

    // Posting to the empty list calls nobody and drops the key.
    Bus().PostEvent(EventID::UserData::OnUserActionHistoryChanged);
    EXPECT_FALSE(Bus().HasEvent(EventID::UserData::OnUserActionHistoryChanged));
    EXPECT_TRUE(calls.empty());

    // Registering again after the key was dropped creates it anew.
    Bus().RegisterListener(EventID::UserData::OnUserActionHistoryChanged, [&] { calls.push_back("y"); });
    Bus().PostEvent(EventID::UserData::OnUserActionHistoryChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"y"}));
}

TEST_F(EventBus, RemovingWhatWasNeverRegisteredDoesNothing) {
    auto* a = MakeListener("a");
    Bus().RemoveListener(EventID::LuckyWheel::OnSpinByFree, a, &Listener::OnZero);  // key never used
    // From here the event has a listener, so the next two removals test a member that isn't
    // registered and a default key that stands for no registration. Neither may take the lambda
    // away.
    Bus().RegisterListener(EventID::LuckyWheel::OnSpinByFree, [&] { calls.push_back("kept"); });
    Bus().RemoveListener(EventID::LuckyWheel::OnSpinByFree, a, &Listener::OnZero);
    Bus().RemoveListener(EventID::LuckyWheel::OnSpinByFree, ListenerKey{});
    Bus().PostEvent(EventID::LuckyWheel::OnSpinByAds);  // nobody registered it
    Bus().PostEvent(EventID::LuckyWheel::OnSpinByFree);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(EventBus, AFailingListenerEndsThePostAndReachesThePoster) {
    Bus().RegisterListener(EventID::Inventory::OnMoneyChanged, [&] { calls.push_back("first"); });
    // The exception is not caught by the bus: it leaves PostEvent, so listeners registered after
    // this one miss the event, and whoever posts must be ready for it.
    Bus().RegisterListener(EventID::Inventory::OnMoneyChanged,
                           [&] { throw std::runtime_error("listener broke"); });
    Bus().RegisterListener(EventID::Inventory::OnMoneyChanged, [&] { calls.push_back("third"); });
    EXPECT_THROW(Bus().PostEvent(EventID::Inventory::OnMoneyChanged), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    calls.clear();
    // A post cut short by an exception must not leave the bus unable to register or deliver
    // afterwards.
    Bus().RegisterListener(EventID::Inventory::OnExpChanged, [&] { calls.push_back("still works"); });
    Bus().PostEvent(EventID::Inventory::OnExpChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"still works"}));
}

TEST_F(EventBus, RequestAndReplyThroughASynchronousPost) {
    // Posting has no return value, so the reply travels through a pointer passed as an argument.
    // The listener writes into the poster's local struct, which is valid because it runs before
    // PostEvent returns.
    struct SkillResult {
        bool executed = false;
        float coolDown = 0;
    };
    Bus().RegisterListener(EventID::Battle::UseSkill, [](const std::any& info, const std::any& result) {
        // any_cast needs the exact stored type; a literal kept as const char* would throw here, so
        // the conversion to std::string on posting matters to listeners.
        if (std::any_cast<std::string>(info) == "skill_2") {
            auto* r = std::any_cast<SkillResult*>(result);
            r->executed = true;
            r->coolDown = 4.5f;
        }
    });
    SkillResult result;
    Bus().PostEvent(EventID::Battle::UseSkill, "skill_2",
                    &result);  // a text literal arrives as a std::string
    EXPECT_TRUE(result.executed);
    EXPECT_FLOAT_EQ(result.coolDown, 4.5f);
}

TEST_F(EventBus, ADestroyedMemberListenerIsSkipped) {
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    Bus().RegisterListener(EventID::Inventory::OnMoneyChanged, a, &Listener::OnZero);
    Bus().RegisterListener(EventID::Inventory::OnMoneyChanged, b, &Listener::OnZero);
    GetWorld().Destroy(a->GetGameObject());
    // The frame lets the destruction finish. The registration was never removed by hand, so the
    // bus itself has to notice that the object is gone.
    GetWorld().RunFrames(1);
    Bus().PostEvent(EventID::Inventory::OnMoneyChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventBus, ACallableWithADestroyedOwnerIsSkipped) {
    // Lambdas that read their component: called after it is gone they would read freed memory.
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    const auto id = EventID::Inventory::OnMoneyChanged;
    // Passing *l names the component that owns the callable, since the bus can't tell from a
    // lambda what it captured. The loop covers all four parameter counts for both owners.
    for (Listener* l : {a, b}) {
        Bus().RegisterListener(id, *l, [l] { l->log->push_back(l->tag + "0"); });
        Bus().RegisterListener(id, *l, [l](const std::any&) { l->log->push_back(l->tag + "1"); });
        Bus().RegisterListener(id, *l,
                               [l](const std::any&, const std::any&) { l->log->push_back(l->tag + "2"); });
        Bus().RegisterListener(id, *l, [l](const std::any&, const std::any&, const std::any&) {
            l->log->push_back(l->tag + "3");
        });
    }
    // With no arguments posted, the lambdas that take parameters still run and receive empty
    // values, which they don't read.
    Bus().PostEvent(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3"}));
    calls.clear();
    GetWorld().Destroy(a->GetGameObject());
    GetWorld().RunFrames(1);
    Bus().PostEvent(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"b0", "b1", "b2", "b3"}));
    // The key of an owned callable removes it like any other.
    calls.clear();
    // The owner b is still alive here, so only the removal by key can explain why "removed" is
    // missing.
    auto key = Bus().RegisterListener(id, *b, [&] { calls.push_back("removed"); });
    Bus().RemoveListener(id, key);
    Bus().PostEvent(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"b0", "b1", "b2", "b3"}));
}

TEST_F(EventBus, ExtensionUsesTheSceneBusAndTheCallersMembers) {
    auto* a = MakeListener("a");
    // The extension functions take the calling component first, so the member pointer needs no
    // separate object. Lambdas return a key, and members are later removed by naming the member
    // again.
    EventDispatcherExtention::RegisterListener(*a, EventID::Inventory::OnTrangBiChanged, &Listener::OnOne);
    auto key = EventDispatcherExtention::RegisterListener(*a, EventID::Inventory::OnTrangBiChanged,
                                                          [&] { calls.push_back("lambda"); });
    EventDispatcherExtention::PostEvent(*a, EventID::Inventory::OnTrangBiChanged, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "lambda"}));

    calls.clear();
    EventDispatcherExtention::RemoveListener(*a, EventID::Inventory::OnTrangBiChanged, &Listener::OnOne);
    EventDispatcherExtention::RemoveListener(*a, EventID::Inventory::OnTrangBiChanged, key);
    // Posts through Bus() directly: the extension works on this same scene bus, so after both
    // removals nothing may be heard here either.
    Bus().PostEvent(EventID::Inventory::OnTrangBiChanged, 5);
    EXPECT_TRUE(calls.empty());
}

// ---------------------------------------------------------------- the two buses

TEST_F(EventBus, TheSceneBusIsCreatedOnceAndGoesWithItsScene) {
    RegisterScenes();
    EventDispatcher& first = EventDispatcher::Instance();
    EXPECT_EQ(first.GetGameObject().Name(), "Singleton - EventDispatcher");
    EXPECT_EQ(&EventDispatcher::Instance(), &first);
    first.RegisterListener(EventID::Inventory::OnMoneyChanged, [&] { calls.push_back("old scene"); });
    // A Ref turns false once its object is destroyed. The plain reference first dangles after the
    // scene change and must not be used from then on.
    Ref<EventDispatcher> old = &first;

    ChangeScene("A");
    EXPECT_FALSE(old);
    // The old bus went with its scene, so this call creates another one, which starts without the
    // listener registered above.
    EventDispatcher& fresh = EventDispatcher::Instance();
    EXPECT_FALSE(fresh.HasEvent(EventID::Inventory::OnMoneyChanged));
    fresh.PostEvent(EventID::Inventory::OnMoneyChanged);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, ThePersistentBusSurvivesASceneChange) {
    RegisterScenes();
    EventDispatcher& persistent = EventDispatcher::Persistent();
    EXPECT_TRUE(persistent.IsPersistent());
    EXPECT_EQ(persistent.GetGameObject().Name(), "Singleton - EventDispatcher Persistent");
    EXPECT_NE(&persistent, &EventDispatcher::Instance());  // never the scene bus

    persistent.RegisterListener(
        EventID::Inventory::OnEnergyChanged, [&](const std::any& max, const std::any& energy) {
            calls.push_back("persistent " + std::to_string(std::any_cast<int>(energy)) + "/" +
                            std::to_string(std::any_cast<int>(max)));
        });
    // Registered on the bus of the current scene, so it is lost at the first scene change while
    // the persistent listener stays.
    EventDispatcher::Instance().RegisterListener(EventID::Inventory::OnEnergyChanged,
                                                 [&] { calls.push_back("scene"); });

    ChangeScene("A");
    ChangeScene("B");
    EXPECT_EQ(&EventDispatcher::Persistent(), &persistent);
    // This post reaches a new scene bus with no listeners, and the next one reaches the persistent
    // listener. One line in the record shows that the buses don't forward to each other;
    // forwarding would give more. The listener prints energy before max, hence "12/60".
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnEnergyChanged, 60, 12);
    EventDispatcher::Persistent().PostEvent(EventID::Inventory::OnEnergyChanged, 60, 12);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent 12/60"}));
}

// Uses the bus from its own teardown, as a component might when it announces its end. The flag
// belongs to the test and must outlive the component.
struct TeardownPoster : Component {
    bool* sawEmptyBus = nullptr;
    void OnDestroy() override {
        // Instance() returns a reference, so it must deliver a usable bus even while the scene is
        // being torn down.
        auto& bus = EventDispatcher::Instance();
        *sawEmptyBus = !bus.HasEvent(EventID::Inventory::OnMoneyChanged);
        bus.PostEvent(EventID::Inventory::OnMoneyChanged);
    }
};

TEST_F(EventBus, UsingTheSceneBusAfterItWasDestroyedGivesANewEmptyBus) {
    RegisterScenes();
    bool sawEmptyBus = false;
    int oldListener = 0;
    // Registers on the bus of the first scene. If teardown were handed that bus, HasEvent would be
    // true and the post would raise oldListener, so the flag and the counter both reveal it.
    EventDispatcher::Instance().RegisterListener(EventID::Inventory::OnMoneyChanged, [&] { ++oldListener; });
    // Destroyed after the bus: its teardown asks for the bus again.
    GetWorld().CreateGameObject("late")->AddComponent<TeardownPoster>()->sawEmptyBus = &sawEmptyBus;
    ChangeScene("A");
    EXPECT_TRUE(sawEmptyBus);
    EXPECT_EQ(oldListener, 0);
    EXPECT_FALSE(EventDispatcher::Instance().HasEvent(EventID::Inventory::OnMoneyChanged));
}

TEST_F(EventBus, ASecondSceneBusLogsAndRemovesItself) {
    // Has to exist before the second bus is added, because the message is logged during
    // AddComponent.
    LogCapture logs;
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::Vip::OnCollectGift, [&] { calls.push_back("kept"); });
    Ref<GameObject> other = GetWorld().CreateGameObject("Second Bus");
    other->AddComponent<EventDispatcher>();
    EXPECT_TRUE(logs.Contains(
        "Scene đã tồn tại 1 EventDispatcher: Singleton - EventDispatcher\nXóa dispatcher: Second Bus",
        LogLevel::Info));
    // The duplicate announces its removal at once but is gone only after a frame. Its whole game
    // object goes with it, not just the component, so a bus shouldn't be put on an object that has
    // other duties.
    GetWorld().RunFrames(1);
    EXPECT_FALSE(other);
    EXPECT_EQ(&EventDispatcher::Instance(), &bus);
    bus.PostEvent(EventID::Vip::OnCollectGift);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(EventBus, ABusPlacedByASceneBecomesTheSceneBus) {
    // The scene brings its own bus on an object with its own name, which tells it apart from one
    // that Instance() creates under "Singleton - EventDispatcher".
    GetWorld().Scenes().Register(
        "Placed", [](World& w, Scene&) { w.CreateGameObject("Scene Bus")->AddComponent<EventDispatcher>(); });
    GetWorld().Scenes().LoadScene("Placed");
    GetWorld().RunFrames(3);
    EXPECT_EQ(EventDispatcher::Instance().GetGameObject().Name(), "Scene Bus");
}

TEST_F(EventBus, ANewWorldStartsWithoutListeners) {
    EventDispatcher::Persistent().RegisterListener(EventID::Inventory::OnMoneyChanged,
                                                   [&] { calls.push_back("old"); });
    EventDispatcher::Instance().RegisterListener(EventID::Inventory::OnMoneyChanged,
                                                 [&] { calls.push_back("old"); });
    // Restarting the world ends both buses. The persistent one outlives scenes but not its world,
    // so no listener carries over into the next one.
    Restart();
    EventDispatcher::Persistent().PostEvent(EventID::Inventory::OnMoneyChanged);
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnMoneyChanged);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
