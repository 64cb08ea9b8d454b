// Doors: the status rule, the animated and instant requests with their delays and notifications,
// the start action, time, and the triggers that operate doors.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/door/DoorAnimator.h"
#include "battle/door/DoorTemplate.h"
#include "battle/door/DoorTrigger.h"
#include "platform/camera/CameraController2D.h"
#include "platform/camera/CameraShake.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/BattleTest.h"
#include "tests/support/TestNames.h"

namespace {

using thornvale::test::PrintTo;

using platform::GameObject;
using platform::Vec3;
using thornvale::test::BattleTest;

// Fixture for doors made from the stone gate template. A test makes a door, sends it requests,
// advances time and compares the status, the position and the notifications gathered in events_.
// Most tests begin with HiddenDoor, which gives a closed door and an empty event list.
class Doors : public BattleTest {
protected:
    // MakeDoor loads the gate by name, so the template has to be registered first.
    Doors() { DoorTemplate::Register(GetWorld()); }

    // A stone gate whose start action is `action`; its notifications go to the log as "open",
    // "opened", "close" and "closed".
    DoorAnimator* MakeDoor(ActionOnStart::ActionType action, bool fireEvent = true, Vec3 at = {}) {
        platform::Template* t = GetWorld().GetResources().Load(DoorTemplate::kStoneGate);
        GameObject* go = GetWorld().Instantiate(*t, nullptr, at);
        auto* door = go->GetComponent<DoorAnimator>();
        // The start action runs with the door's first frame, so it can still be chosen here, after
        // Instantiate. Callers must run a frame before they expect its effect.
        door->m_actionOnStart.m_actionType = action;
        door->m_actionOnStart.m_fireEvent = fireEvent;
        door->m_doorEvent.m_OnOpen.AddListener([this](Door&) { events_.push_back("open"); });
        door->m_doorEvent.m_OnOpened.AddListener([this](Door&) { events_.push_back("opened"); });
        door->m_doorEvent.m_OnClose.AddListener([this](Door&) { events_.push_back("close"); });
        door->m_doorEvent.m_OnClosed.AddListener([this](Door&) { events_.push_back("closed"); });
        return door;
    }
    // A door closed and hidden by its start action, without notifications.
    DoorAnimator* HiddenDoor() {
        DoorAnimator* door = MakeDoor(ActionOnStart::ActionType::CloseInstant, false);
        // This frame carries out the start action; before it the door is neither closed nor hidden
        // by it.
        GetWorld().RunFrames(1);
        return door;
    }
    // Hands over the notifications gathered since the last call and leaves the list empty, so each
    // check sees just what happened in between.
    std::vector<std::string> Take() { return std::exchange(events_, {}); }
    // Height of the gate relative to its door, so the door's place in the world does not matter.
    // It runs from 0 when closed to half of kGateHeight when open.
    float GateY(DoorAnimator& door) {
        return door.GetGameObject().Find("Gate")->GetTransform().LocalPosition().y;
    }

    // Notifications in the order they arrived, from all doors of the test together.
    std::vector<std::string> events_;
};

TEST_F(Doors, HiddenDoorOpensOverHalfASecondOfRealTime) {
    DoorAnimator* door = HiddenDoor();
    ASSERT_FALSE(door->GetGameObject().ActiveSelf());
    EXPECT_EQ(door->GetDoorStatus(), DoorStatus::Closed);
    EXPECT_TRUE(Take().empty());

    // The request reaches a door whose object is inactive and has to show it again at once, before
    // any frame runs.
    door->Open();
    EXPECT_TRUE(door->GetGameObject().ActiveSelf());
    EXPECT_EQ(Take(), std::vector<std::string>{"open"});
    EXPECT_EQ(door->GetDoorStatus(), DoorStatus::Opening);
    GetWorld().RunFor(0.25);
    EXPECT_TRUE(door->IsOpening());
    // 0.25 s of a 0.5 s opening is 0.5; the tolerance leaves room for time moving in whole frames.
    EXPECT_NEAR(door->Normalized(), 0.5f, 0.04f);
    EXPECT_NEAR(GateY(*door), DoorTemplate::kGateHeight / 4, 0.2f);  // half grown out of the ground
    EXPECT_TRUE(Take().empty());
    // 0.55 s in total, just past the end of the opening.
    GetWorld().RunFor(0.3);
    EXPECT_TRUE(door->IsOpened());
    EXPECT_EQ(Take(), std::vector<std::string>{"opened"});
    EXPECT_NEAR(GateY(*door), DoorTemplate::kGateHeight / 2, 1e-4f);
    // Opening what is open changes nothing.
    door->Open();
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Doors, HalfOpenDoorClosesFromWhereItIsInAQuarterSecond) {
    DoorAnimator* door = HiddenDoor();
    door->Open();
    GetWorld().RunFor(0.25);
    // Drops the "open" of the set-up so that the next check sees the closing alone.
    Take();
    door->Close();
    EXPECT_EQ(Take(), std::vector<std::string>{"close"});
    EXPECT_TRUE(door->IsClosing());
    EXPECT_NEAR(door->Normalized(), 0.5f, 0.04f);
    // From 0.5 the way back takes 0.25 s: at 0.2 s the door still moves, at 0.3 s it is shut. A
    // closing that started from fully open would need 0.5 s and fail the second check.
    GetWorld().RunFor(0.2);
    EXPECT_TRUE(door->IsClosing());
    EXPECT_TRUE(door->GetGameObject().ActiveSelf());
    GetWorld().RunFor(0.1);
    EXPECT_TRUE(door->IsClosed());
    EXPECT_FALSE(door->GetGameObject().ActiveSelf());  // hidden once closed
    EXPECT_EQ(Take(), std::vector<std::string>{"closed"});
}

// The delayed close waits while the opening goes on, then takes over from where the door is.
TEST_F(Doors, DelayedCloseDuringAnOpeningWaitsThenClosesFromWhereTheDoorIs) {
    DoorAnimator* door = HiddenDoor();
    door->Open();
    GetWorld().RunFor(0.1);
    // Asked for at 0.1 s with a delay of 1 s, so the closing is due at 1.1 s. The checks in
    // between fall at 0.4 s and 0.7 s.
    door->Close(1);
    GetWorld().RunFor(0.3);
    EXPECT_TRUE(door->IsOpening());
    GetWorld().RunFor(0.3);
    EXPECT_TRUE(door->IsOpened());
    // No "close" yet: the notification comes when the closing begins, not when it is requested.
    EXPECT_EQ(Take(), (std::vector<std::string>{"open", "opened"}));
    GetWorld().RunFor(0.45);  // 1.15 s: closing from fully open
    EXPECT_TRUE(door->IsClosing());
    EXPECT_EQ(Take(), std::vector<std::string>{"close"});
    // About 0.05 s into a 0.5 s closing the position is near 0.9, which shows that the door
    // started from fully open.
    EXPECT_GT(door->Normalized(), 0.6f);
    // Reaches 1.65 s; the closing that began at 1.1 s ends at 1.6 s.
    GetWorld().RunFor(0.5);
    EXPECT_TRUE(door->IsClosed());
    EXPECT_EQ(Take(), std::vector<std::string>{"closed"});
}

TEST_F(Doors, StartActionCloseShowsTheDoorOpenThenClosesItWithCloseNotificationsOnly) {
    DoorAnimator* door = MakeDoor(ActionOnStart::ActionType::Close);
    GetWorld().RunFrames(1);
    EXPECT_TRUE(door->IsClosing());
    // One frame into the closing the door is still almost open, so the start action put it in the
    // open position first.
    EXPECT_GT(door->Normalized(), 0.9f);
    EXPECT_EQ(Take(), std::vector<std::string>{"close"});
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(door->IsClosed());
    EXPECT_EQ(Take(), std::vector<std::string>{"closed"});
}

// A request before the door starts replaces its start action.
TEST_F(Doors, ARequestBeforeTheStartSkipsTheStartAction) {
    DoorAnimator* door = MakeDoor(ActionOnStart::ActionType::Open);
    EXPECT_TRUE(door->HasExecuteActionOnAwake());
    // Closes at once and without notifications. The pending start action is dropped by the request
    // itself, before any frame has run.
    door->CloseWithOption(0, true, false);
    EXPECT_FALSE(door->HasExecuteActionOnAwake());
    // Long enough for the 0.5 s start opening to finish, had it still run; its notifications would
    // show in the list as well.
    GetWorld().RunFor(1);
    EXPECT_TRUE(door->IsClosed());
    EXPECT_TRUE(Take().empty());
}

// By default doors keep real time: a paused game does not hold them; a door on game time waits.
TEST_F(Doors, DoorsMoveWhilePausedUnlessTheyFollowGameTime) {
    DoorAnimator* realTime = HiddenDoor();
    DoorAnimator* gameTime = HiddenDoor();
    gameTime->m_config.m_ignoreTimeScale = false;
    // With the scale at 0 game time stands still while RunFor goes on advancing real time.
    GetWorld().GetTime().SetTimeScale(0);
    realTime->Open();
    gameTime->Open();
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(realTime->IsOpened());
    // The waiting door already reads as opening although its position is still 0, because the
    // status follows the direction of the last request.
    EXPECT_TRUE(gameTime->IsOpening());
    EXPECT_NEAR(gameTime->Normalized(), 0, 1e-6f);
    GetWorld().GetTime().SetTimeScale(1);
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(gameTime->IsOpened());
}

// A door closed at once that stays shown reads closed, so it can open again.
TEST_F(Doors, InstantCloseOfAShownDoorLetsItOpenAgain) {
    DoorAnimator* door = HiddenDoor();
    // Keeps the object shown when shut, so the closed status below must come from the position and
    // not from a hidden object.
    door->m_deactiveWhenClosed = false;
    door->Open();
    GetWorld().RunFor(0.6);
    ASSERT_TRUE(door->IsOpened());
    Take();
    door->CloseWithOption(0, true, true);
    // An instant close sends both notifications within the call; no frame is needed.
    EXPECT_EQ(Take(), (std::vector<std::string>{"close", "closed"}));
    EXPECT_TRUE(door->GetGameObject().ActiveSelf());
    EXPECT_EQ(door->Normalized(), 0);
    EXPECT_TRUE(door->IsClosed());
    door->Open();
    EXPECT_TRUE(door->IsOpening());
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(door->IsOpened());
}

// The status reads from the door's object, its position and the way it last moved.
struct StatusCase {
    const char* name;
    // Zero counts as opening. For example, -0.25 opens the door fully, starts closing it and stops
    // 0.25 s later, halfway down.
    float runFor;    // seconds after an opening began (a negative value: closing from open)
    bool hideAfter;  // the door's object hidden by hand afterwards
    DoorStatus expected;
};

// Runs the same check for each row of the table below, with the fixture's doors.
class DoorStatusRule : public Doors, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(DoorStatusRule, FollowsThePositionTheDirectionAndTheObject) {
    const StatusCase& c = GetParam();
    DoorAnimator* door = HiddenDoor();
    // Otherwise the door would hide itself at the end of a closing, and the "closed but shown"
    // case could not arise.
    door->m_deactiveWhenClosed = false;
    door->Open();
    if (c.runFor >= 0) {
        GetWorld().RunFor(c.runFor);
    } else {
        // The opening takes 0.5 s, so the closing starts from fully open.
        GetWorld().RunFor(0.6);
        door->Close();
        GetWorld().RunFor(-c.runFor);
    }
    // Hiding the object overrides the position: a fully open door then reads as closed.
    if (c.hideAfter) door->GetGameObject().SetActive(false);
    EXPECT_EQ(door->GetDoorStatus(), c.expected);
    // Exactly one of the four questions may answer yes, the one that matches the status.
    EXPECT_EQ(door->IsOpening(), c.expected == DoorStatus::Opening);
    EXPECT_EQ(door->IsOpened(), c.expected == DoorStatus::Opened);
    EXPECT_EQ(door->IsClosing(), c.expected == DoorStatus::Closing);
    EXPECT_EQ(door->IsClosed(), c.expected == DoorStatus::Closed);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorStatusRule,
                         ::testing::Values(StatusCase{"just opening", 0, false, DoorStatus::Opening},
                                           StatusCase{"halfway opening", 0.25f, false, DoorStatus::Opening},
                                           StatusCase{"fully open", 0.6f, false, DoorStatus::Opened},
                                           StatusCase{"halfway closing", -0.25f, false, DoorStatus::Closing},
                                           StatusCase{"closed but shown", -0.6f, false, DoorStatus::Closed},
                                           StatusCase{"open but hidden", 0.6f, true, DoorStatus::Closed}),
                         thornvale::test::CaseName{});

// ---------------------------------------------------------------- triggers

class DoorTriggers : public Doors {
protected:
    // A static 2 by 2 area around the origin that operates the given doors. Each firing raises
    // triggered_, so tests can tell one entry from several even when the doors would not show the
    // difference.
    DoorTrigger* MakeTrigger(std::vector<DoorAnimator*> doors, DoorTrigger::ActionTrigger action) {
        GameObject* go = GetWorld().CreateGameObject("Door Trigger");
        go->SetLayer(BattleLayers::CharacterSensor);
        go->GetTransform().SetPosition({0, 0, 0});
        auto* area = go->AddComponent<platform::BoxCollider2D>();
        area->SetIsTrigger(true);
        area->SetSize({2, 2});
        auto* trigger = go->AddComponent<DoorTrigger>();
        trigger->m_action = action;
        for (DoorAnimator* d : doors) trigger->m_listDoor.emplace_back(d);
        trigger->m_onTrigger.AddListener([this] { ++triggered_; });
        return trigger;
    }
    // Something on `layer` that walks into the trigger on the next physics step.
    GameObject* Walker(int layer) {
        GameObject* go = GetWorld().CreateGameObject("walker");
        go->SetLayer(layer);
        go->GetTransform().SetPosition({10, 0, 0});
        // The trigger has no body of its own, so the walker brings one; it is kinematic and stays
        // where the test puts it.
        go->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
        go->AddComponent<platform::BoxCollider2D>()->SetSize({1, 1});
        return go;
    }
    // Jumps from wherever the walker stands into the middle of the area. The frames let physics
    // notice the overlap and the trigger act on it.
    void WalkIn(GameObject& walker) {
        walker.GetTransform().SetPosition({0, 0, 0});
        GetWorld().RunFrames(3);
    }
    int triggered_ = 0;
};

TEST_F(DoorTriggers, OnlyTheHeroOperatesTheDoorsOnceAndTheTriggerGoes) {
    DoorAnimator* a = HiddenDoor();
    DoorAnimator* b = HiddenDoor();
    DoorTrigger* trigger = MakeTrigger({a, b}, DoorTrigger::ActionTrigger::Open);
    // Becomes empty when the trigger is destroyed; the plain pointer would dangle and could not be
    // tested.
    platform::Ref<DoorTrigger> triggerRef = trigger;
    GetWorld().RunFrames(1);
    for (int layer : {BattleLayers::Monster, BattleLayers::MonsterAttack, 0}) {
        GameObject* other = Walker(layer);
        WalkIn(*other);
        // Clears the area, so the next walker is tested alone.
        GetWorld().Destroy(*other);
    }
    EXPECT_TRUE(a->IsClosed());
    EXPECT_EQ(triggered_, 0);

    WalkIn(*Walker(BattleLayers::Character));
    // A few frames after the entry the doors are still on their way up, so the check is that they
    // have left the closed state.
    EXPECT_FALSE(a->IsClosed());
    EXPECT_FALSE(b->IsClosed());
    EXPECT_EQ(triggered_, 1);
    EXPECT_FALSE(triggerRef);  // destroyed at the end of that frame
}

TEST_F(DoorTriggers, AKeptTriggerOperatesItsDoorsAtEveryEntry) {
    DoorAnimator* door = HiddenDoor();
    DoorTrigger* trigger = MakeTrigger({door}, DoorTrigger::ActionTrigger::Open);
    // Without this the trigger would be gone after the first entry.
    trigger->m_destroy = false;
    GetWorld().RunFrames(1);
    GameObject* hero = Walker(BattleLayers::Character);
    WalkIn(*hero);
    GetWorld().RunFor(0.6);
    ASSERT_TRUE(door->IsOpened());
    door->Close();
    GetWorld().RunFor(0.6);
    ASSERT_TRUE(door->IsClosed());
    // The hero has to leave the area first: the trigger acts on an entry, and a hero who stayed
    // inside would not enter again. The frames let physics see the exit.
    hero->GetTransform().SetPosition({10, 0, 0});
    GetWorld().RunFrames(3);
    WalkIn(*hero);
    EXPECT_EQ(triggered_, 2);
    EXPECT_TRUE(door->IsOpening());
}

TEST_F(DoorTriggers, CloseTriggerClosesItsDoors) {
    DoorAnimator* door = MakeDoor(ActionOnStart::ActionType::OpenInstant, false);
    MakeTrigger({door}, DoorTrigger::ActionTrigger::Close);
    // One frame serves both objects: the door carries out its instant opening and the trigger gets
    // its start.
    GetWorld().RunFrames(1);
    ASSERT_TRUE(door->IsOpened());
    WalkIn(*Walker(BattleLayers::Character));
    EXPECT_TRUE(door->IsClosing());
}

// The rumble goes with the first door's first opening and first closing, and with nothing else.
TEST_F(DoorTriggers, CameraRumblesWithTheFirstDoorsFirstOpeningAndClosing) {
    // Nobody walks into the trigger in this test. The doors are operated directly, so the rumble
    // must come from the trigger following its first door's own opening and closing.
    GameObject* cam = GetWorld().CreateGameObject("Main Camera");
    auto* controller = cam->AddComponent<platform::CameraController2D>();
    platform::CameraShake& shaker = controller->Shaker();
    DoorAnimator* first = HiddenDoor();
    DoorAnimator* second = HiddenDoor();
    MakeTrigger({first, second}, DoorTrigger::ActionTrigger::Open);
    GetWorld().RunFrames(1);

    second->Open();
    EXPECT_FALSE(shaker.IsShaking());
    first->Open();
    EXPECT_TRUE(shaker.IsShaking());
    // Just before the opening ends at 0.5 s, the camera must still shake.
    GetWorld().RunFor(0.45);
    EXPECT_TRUE(shaker.IsShaking());
    // 0.95 s after the opening began, past the 0.8 s at which opening and fade are both over.
    GetWorld().RunFor(0.5);  // opened, then the rumble fades over 0.3 s
    EXPECT_FALSE(shaker.IsShaking());
    first->Close();
    EXPECT_TRUE(shaker.IsShaking());
    GetWorld().RunFor(1);
    EXPECT_FALSE(shaker.IsShaking());
    // The first opening has used up its rumble, so a repeat stays quiet.
    first->Open();
    EXPECT_FALSE(shaker.IsShaking());
}

}  // namespace
