// The animator-driven popup: status, notifications and their order, interrupted opens and closes,
// durations of zero, instant operations, delays on real time, the start-up action and the mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/popup/PopupAnimator.h"
#include "foundation/popup/PopupMask.h"
#include "foundation/popup/PopupTemplate.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using namespace Kovalt::PopupSystem;
using thornvale::test::WorldTest;
using Type = Popup::ActionOnStart::ActionType;

namespace {

// Drives one popup at a time and records its notifications as text, so a case can compare order
// and content. Time moves when the world runs frames; checks made directly after a call see what
// happened inside that call.
class Popups : public WorldTest {
protected:
    PopupAnimator* popup = nullptr;
    std::vector<std::string> log;

    // A popup with the component's own defaults (0.5 s each way, open on start) unless told otherwise.
    PopupAnimator* Make(PopupValues values = Defaults(), OpenLook look = {}) {
        // The listeners are attached inside the construction block, so they are in place before
        // the start-up action can raise its notifications.
        GetWorld().BeginConstruction();
        GameObject* go = GetWorld().CreateGameObject("popup test");
        PopupAnimator& p = PopupTemplate::MakePopup(*go, look, values);
        Listen(p);
        GetWorld().EndConstruction();
        return &p;
    }
    static PopupValues Defaults() {
        PopupValues v;
        v.openDuration = 0.5f;
        v.closeDuration = 0.5f;
        v.actionOnStart = {};
        return v;
    }
    void Listen(Popup& p) {
        // Builds a listener for one label. The suffix is decided when the notification arrives, so
        // "closed hidden" records that the object was already inactive at that moment.
        auto note = [this](const char* what) {
            return [this, what](Popup& who) {
                log.push_back(std::string(what) + (who.GetGameObject().ActiveSelf() ? "" : " hidden"));
            };
        };
        p.m_popupEvent.m_OnOpen.AddListener(note("open"));
        p.m_popupEvent.m_OnOpened.AddListener(note("opened"));
        p.m_popupEvent.m_OnClose.AddListener(note("close"));
        p.m_popupEvent.m_OnClosed.AddListener(note("closed"));
    }
    float Scale() const { return popup->GetTransform().LocalScale().x; }
    float Alpha() const { return popup->GetGameObject().GetComponent<CanvasGroup>()->alpha; }
    // Opened by code before its first frame, so the start-up action does not run.
    void OpenFully() {
        popup->Open();
        GetWorld().RunFor(0.7);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(popup->IsOpened());
        log.clear();
    }
};

TEST_F(Popups, AnOpenRaisesOpenAtOnceAndOpenedOnALaterFrameAtTheOpenLook) {
    popup = Make();
    EXPECT_TRUE(popup->IsClosed());
    popup->Open();
    EXPECT_EQ(log, std::vector<std::string>{"open"});
    EXPECT_TRUE(popup->IsOpening());
    EXPECT_NEAR(Scale(), 0.85f, 1e-4f);  // the closed look
    EXPECT_NEAR(Alpha(), 0.0f, 1e-4f);
    GetWorld().RunFor(0.25);
    EXPECT_TRUE(popup->IsOpening());
    EXPECT_GT(Alpha(), 0.3f);
    GetWorld().RunFor(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "opened"}));
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(popup->Normalized(), 1.0f);
}

TEST_F(Popups, OpeningAnOpenPopupAndClosingAClosedOneChangeNothing) {
    popup = Make();
    popup->Close();
    // The arguments are the delay, whether to skip the animation, and whether to raise
    // notifications.
    popup->CloseWithOption(0, false, true);
    EXPECT_TRUE(log.empty());
    popup->Open();
    GetWorld().RunFor(0.1);
    log.clear();
    // Asked again at 0.1 seconds, the open neither restarts nor raises a second open; by 0.7
    // seconds it has ended once.
    popup->Open();
    popup->OpenWithOption(0, false, true);
    GetWorld().RunFor(0.6);
    EXPECT_EQ(log, std::vector<std::string>{"opened"});  // only the first open's end
    log.clear();
    popup->Open();
    EXPECT_TRUE(log.empty());
    popup->Close();
    GetWorld().RunFor(0.1);
    popup->Close();
    EXPECT_EQ(log, std::vector<std::string>{"close"});
}

TEST_F(Popups, AnOpenDuringAHalfDoneCloseGoesUpFromWhereItIsAndTheCloseNeverEnds) {
    popup = Make();
    OpenFully();
    popup->Close();
    GetWorld().RunFor(0.25);
    // About 0.5 after half of a 0.5 second close; the bounds are wide because the value depends on
    // frame steps.
    const float halfway = popup->Normalized();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    popup->Open();
    EXPECT_EQ(log, (std::vector<std::string>{"close", "open"}));
    EXPECT_TRUE(popup->IsOpening());
    GetWorld().RunFrames(1);
    EXPECT_GE(popup->Normalized(), halfway);  // from the current point, not from 0
    // The rest of the way takes the rest of the duration.
    GetWorld().RunFor(0.5 * (1 - halfway) + 0.05);
    // With a halfway value of 0.5 the run above lasts 0.5 * 0.5 + 0.05 = 0.3 seconds. An open that
    // restarted from 0 would need 0.5 and would not have ended yet.
    EXPECT_EQ(log, (std::vector<std::string>{"close", "open", "opened"}));
    // Gives the interrupted close time to raise a late closed, which must not come.
    GetWorld().RunFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"close", "open", "opened"}));
    EXPECT_TRUE(popup->IsOpened());
}

TEST_F(Popups, ADurationOfZeroJumpsAtOnceAndStillTellsOnALaterFrame) {
    PopupValues v = Defaults();
    v.openDuration = 0;
    v.closeDuration = 0;
    popup = Make(v);
    popup->Open();
    // The pose and the opened notification are separate: the pose is at its end inside the call,
    // the notification waits for a frame.
    EXPECT_FLOAT_EQ(popup->Normalized(), 1.0f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_EQ(log, std::vector<std::string>{"open"});
    GetWorld().RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "opened"}));
    popup->Close();
    EXPECT_FLOAT_EQ(popup->Normalized(), 0.0f);
    GetWorld().RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "opened", "close", "closed hidden"}));
}

TEST_F(Popups, AClosedPopupIsHiddenBeforeTheClosedNotification) {
    popup = Make();
    OpenFully();
    popup->Close();
    GetWorld().RunFor(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"close", "closed hidden"}));
    EXPECT_TRUE(popup->IsClosed());
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

TEST_F(Popups, OneShotCallbacksRunOnceAfterTheEditorListInTheOrderAdded) {
    popup = Make();
    // Registered after the fixture's own listener yet runs before it, so the order goes by kind:
    // editor list, runtime listeners, then one-shot callbacks.
    popup->m_popupEvent.m_OnOpened.AddPersistentListener([this](Popup&) { log.push_back("editor"); });
    popup->m_popupActionOnce.OnOpened += [this](Popup&) { log.push_back("once 1"); };
    popup->m_popupActionOnce.OnOpened += [this](Popup& p) {
        log.push_back("once 2");
        // Added while the chain runs: emptied with it.
        p.m_popupActionOnce.OnOpened += [this](Popup&) { log.push_back("late"); };
    };
    popup->Open();
    GetWorld().RunFor(0.7);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "editor", "opened", "once 1", "once 2"}));
    popup->Close();
    GetWorld().RunFor(0.7);
    log.clear();
    // The second open shows that the one-shot list was emptied, including the callback added while
    // it ran.
    popup->Open();
    GetWorld().RunFor(0.7);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "editor", "opened"}));
}

TEST_F(Popups, InstantOperationsRaiseBothNotificationsBackToBackOrNone) {
    struct Case {
        bool fire;
        std::vector<std::string> open, close;
    };
    // An instant close hides the object before raising close, so both entries read hidden; an
    // animated close raises close while the popup is still shown.
    for (const Case& c :
         {Case{true, {"open", "opened"}, {"close hidden", "closed hidden"}}, Case{false, {}, {}}}) {
        Restart();
        log.clear();
        popup = Make();
        popup->OpenWithOption(0, true, c.fire);
        // No frame has run, so both notifications came from within the call.
        EXPECT_EQ(log, c.open);
        EXPECT_TRUE(popup->IsOpened());
        log.clear();
        popup->CloseWithOption(0, true, c.fire);
        EXPECT_EQ(log, c.close);
        EXPECT_TRUE(popup->IsClosed());
    }
}

TEST_F(Popups, AnInstantOpenSnapsAnOpeningPopupOpen) {
    popup = Make();
    popup->Open();
    GetWorld().RunFor(0.1);
    // Replaces the running open and raises its own pair. The log gets a second open, and the first
    // one's opened never follows in the extra second.
    popup->OpenWithOption(0, true, true);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    GetWorld().RunFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "open", "opened"}));  // the animated one never ends
}

TEST_F(Popups, APopupLeftActiveAfterAnInstantCloseOpensAgain) {
    PopupValues v = Defaults();
    v.deactiveWhenClosed = false;
    popup = Make(v);
    OpenFully();
    // The object stays active here, so the next open starts from an active popup with the closed
    // look, not from a hidden object.
    popup->CloseWithOption(0, true, true);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup->IsClosed());
    EXPECT_NEAR(Alpha(), 0.0f, 1e-4f);
    log.clear();
    popup->Open();
    GetWorld().RunFor(0.7);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "opened"}));
    EXPECT_TRUE(popup->IsOpened());
}

TEST_F(Popups, ADelayedOpenHoldsTheClosedLookOnRealTimeEvenWhilePaused) {
    popup = Make();
    Time::SetTimeScale(0);
    popup->Open(0.5f);
    GetWorld().RunFor(0.4);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(Alpha(), 0.0f, 1e-4f);
    EXPECT_TRUE(popup->IsClosed());
    // 0.4 + 0.2 = 0.6 seconds of real time pass the 0.5 delay although the time scale is 0; the
    // animation also ends at that scale.
    GetWorld().RunFor(0.2);
    EXPECT_EQ(log, std::vector<std::string>{"open"});
    GetWorld().RunFor(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "opened"}));
    // A delayed close waits with the popup unchanged.
    popup->Close(0.3f);
    GetWorld().RunFor(0.2);
    EXPECT_TRUE(popup->IsOpened());
    GetWorld().RunFor(0.8);
    EXPECT_TRUE(popup->IsClosed());
}

TEST_F(Popups, ADelayedOpenDuringACloseHoldsThePoseAndThenOpens) {
    for (bool instant : {false, true}) {
        SCOPED_TRACE(instant ? "instant open" : "animated open");
        Restart();
        log.clear();
        popup = Make();
        OpenFully();
        popup->Close();
        GetWorld().RunFor(0.2);
        // About 0.6, as 0.2 of the 0.5 second close has run.
        const float pose = popup->Normalized();
        ASSERT_GT(pose, 0.2f);
        ASSERT_LT(pose, 0.8f);
        popup->OpenWithOption(0.5f, instant, true);
        // The close stopped where it was and the popup waits there, shown.
        GetWorld().RunFor(0.4);
        EXPECT_FLOAT_EQ(popup->Normalized(), pose);
        EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
        EXPECT_EQ(log, std::vector<std::string>{"close"});
        // 1.2 seconds since the request: 0.5 of delay leaves 0.7, enough even for a full open of
        // 0.5.
        GetWorld().RunFor(0.8);
        EXPECT_TRUE(popup->IsOpened());
        EXPECT_EQ(log, (std::vector<std::string>{"close", "open", "opened"}));
    }
}

TEST_F(Popups, OnGameTimeThePauseHoldsTheAnimation) {
    PopupValues v = Defaults();
    v.ignoreTimeScale = false;
    popup = Make(v);
    popup->Open();
    // Paused right after the open starts; a whole second passes without finishing it, then 0.6
    // scaled seconds complete it.
    Time::SetTimeScale(0);
    GetWorld().RunFor(1);
    EXPECT_TRUE(popup->IsOpening());
    Time::SetTimeScale(1);
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(popup->IsOpened());
}

TEST_F(Popups, TheStartUpActionRunsOnTheFirstFrameUnlessCodeCameFirst) {
    struct Case {
        Type type;
        bool openedByCode;
        PopupStatus after;
        std::vector<std::string> log;
    };
    // A start-up close raises its notifications although the popup has never been open, whereas
    // Close called by code on a new popup raises none. In the last row code opens the popup first,
    // and the start-up close is dropped.
    const Case cases[] = {
        {Type::Open, false, PopupStatus::Opened, {"open", "opened"}},
        {Type::OpenInstant, false, PopupStatus::Opened, {"open", "opened"}},
        {Type::Close, false, PopupStatus::Closed, {"close", "closed hidden"}},
        {Type::CloseInstant, false, PopupStatus::Closed, {"close hidden", "closed hidden"}},
        {Type::CloseInstant, true, PopupStatus::Opened, {"open", "opened"}},
    };
    for (const Case& c : cases) {
        Restart();
        log.clear();
        PopupValues v = Defaults();
        v.actionOnStart = {c.type, true, 0};
        popup = Make(v);
        // True while the start-up action is still due.
        EXPECT_TRUE(popup->HasExecuteActionOnAwake());
        if (c.openedByCode) popup->Open();
        GetWorld().RunFor(1.2);
        // The row's type is printed on failure, since the loop gives no other hint of which case
        // ran.
        EXPECT_EQ(popup->GetPopupStatus(), c.after) << int(c.type);
        EXPECT_EQ(log, c.log) << int(c.type);
    }
}

TEST_F(Popups, AMissingOpenStateIsLoggedAndTheTimingRunsAsUsual) {
    PopupValues v = Defaults();
    popup = Make(v);
    // Names a state the animator does not have; the popup still reaches opened after its usual
    // duration.
    popup->m_config.m_stateNameOpen = "Show";
    LogCapture logs;
    popup->Open();
    EXPECT_TRUE(logs.ContainsSubstring("<color=blue>Show</color>"));
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(popup->IsOpened());
}

TEST_F(Popups, AClosedPopupDeactivatedFromOutsideReadsClosed) {
    popup = Make();
    OpenFully();
    // Skips the close altogether: the status reads closed once the object is inactive, and a later
    // open must still work.
    popup->GetGameObject().SetActive(false);
    EXPECT_TRUE(popup->IsClosed());
    popup->Open();
    GetWorld().RunFor(0.7);
    EXPECT_TRUE(popup->IsOpened());
}

TEST_F(Popups, AMaskForwardsEveryOperation) {
    GetWorld().BeginConstruction();
    auto* mask = GetWorld().CreateGameObject("mask")->AddComponent<PopupMask>();
    mask->m_actionOnStart = {Type::OpenInstant, false, 0};
    popup = Make();  // its own start-up would animate the open
    // The link is needed before the first frame, when the mask applies its start-up action to the
    // popup.
    mask->m_popupToMask = popup;
    GetWorld().EndConstruction();
    EXPECT_TRUE(mask->HasExecuteActionOnAwake());
    GetWorld().RunFrames(1);
    // The mask started first and ran its own start-up on the popup, whose start-up was then no longer due.
    EXPECT_TRUE(popup->IsOpened());
    // Empty because the mask's start-up action was set not to notify.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(mask->HasExecuteActionOnAwake());
    mask->Close();
    EXPECT_TRUE(mask->IsClosing());
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(mask->IsClosed());
    mask->m_popupToMask = nullptr;
    mask->Open();
    // Without a popup the mask reads closed and Open has no effect on it.
    EXPECT_TRUE(mask->IsClosed());
}

}  // namespace
