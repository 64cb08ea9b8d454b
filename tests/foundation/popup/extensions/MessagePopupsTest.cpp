// Yes/no questions, the three toasts and the small notice, on the game's own templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/popup/extensions/MessagePopups.h"
#include "foundation/popup/extensions/PopupNotifySmall.h"
#include "foundation/popup/extensions/PopupYesNo.h"
#include "foundation/popup/extensions/ToastFlyUp.h"
#include "foundation/popup/extensions/ToastMultiple.h"
#include "foundation/popup/extensions/ToastSingle.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "tests/foundation/PackedDataTest.h"

using namespace platform;
using namespace Kovalt::PopupExtensions;
using Kovalt::Language::LanguageGroup;
using Kovalt::PopupSystem::Popup;
using PopupAskYesNo::PopupYesNo;
using thornvale::test::PackedDataTest;
using Toast::ToastFlyUp;
using Toast::ToastMultiple;
using Toast::ToastSingle;

namespace {

// Fixture that packs a small language table, creates the message popups from their templates and
// runs one frame so that they start out closed. Tests reach each popup through its own Instance(),
// show a message, move time forward and then read labels, lists or callbacks. Plain Show calls
// take finished text, while the _L calls take a key that is looked up in the table packed here.
class Messages : public PackedDataTest {
protected:
    void SetUp() override {
        // Each pair is a key and its text, so 'hoi mua' becomes "Buy it?". The texts differ from
        // their keys, so a label shows whether a lookup took place.
        PackLanguage(
            "('thong bao', 'Notice'), ('co', 'Yes'), ('khong', 'No'), ('ban khong du coin', 'Not enough "
            "coins'), "
            "('Notify', 'Heads up'), ('hoi mua', 'Buy it?')");
        CreateMessagePopups(GetWorld());
        GetWorld().RunFrames(1);  // every message popup snaps shut on its first frame
    }
    // Follows the instance without a null check, so it may be used only while the popups made in
    // SetUp exist, not after Restart.
    PopupYesNo& Ask() { return *PopupYesNo::Instance(); }
    Popup& AskPopup() { return *Ask().PopupAttached(); }
    static std::string Text(const PopupYesNo::ElementTextUI& slot) { return slot.m_textUI->text; }
};

TEST_F(Messages, YesClosesThePopupFirstAndThenRunsTheYesAction) {
    std::vector<std::string> log;
    // The action notes the popup's state at the moment it runs, which proves that the close begins
    // before the action is called.
    Ask().Show(
        "Sell it?", [&] { log.push_back(AskPopup().IsClosing() ? "yes while closing" : "yes"); },
        [&] { log.push_back("no"); });
    EXPECT_EQ(Text(Ask().m_textContent), "Sell it?");
    EXPECT_EQ(Text(Ask().m_textTitle), "Notice");  // the slots' defaults, looked up by key
    EXPECT_EQ(Text(Ask().m_textYes), "Yes");
    EXPECT_EQ(Text(Ask().m_textNo), "No");
    // Gives the popup time to finish opening before the button is pressed.
    GetWorld().RunFor(0.5);
    ASSERT_TRUE(AskPopup().IsOpened());
    Ask().ButtonYes_OnClick();
    EXPECT_EQ(log, std::vector<std::string>{"yes while closing"});
    // The message counts as answered right after the press, although the popup is still closing.
    EXPECT_FALSE(Ask().MessageShowing());
    Ask().ButtonYes_OnClick();  // a second press while it closes does nothing more
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Messages, NoRunsTheNoActionAndAnEmptyActionOnlyCloses) {
    int yes = 0, no = 0;
    Ask().Show(
        "Sell it?", [&] { ++yes; }, [&] { ++no; });
    GetWorld().RunFor(0.5);
    Ask().ButtonNo_OnClick();
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
    // The first question has to close fully before the popup is used again.
    GetWorld().RunFor(0.5);
    EXPECT_TRUE(AskPopup().IsClosed());

    // Only a yes action is given. The no action of the first question must not be left behind, so
    // the count of no stays at 1 after the next press.
    Ask().Show_L(
        "hoi mua", [&] { ++yes; }, LanguageGroup::UI);
    EXPECT_EQ(Text(Ask().m_textContent), "Buy it?");
    GetWorld().RunFor(0.5);
    Ask().ButtonNo_OnClick();  // no action given
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(AskPopup().IsClosing());
}

TEST_F(Messages, AnActionThatAsksTheNextQuestionKeepsIt) {
    int second = 0;
    // The inner Show runs inside the yes action, while the popup is already closing from the first
    // answer. It must turn the popup round, and the cleanup of the first answer must not wipe the
    // second question.
    Ask().Show("First?", [&] { Ask().Show("Second?", [&] { ++second; }); });
    GetWorld().RunFor(0.5);
    Ask().ButtonYes_OnClick();
    ASSERT_TRUE(Ask().MessageShowing());
    EXPECT_EQ(Text(Ask().m_textContent), "Second?");
    // The popup opens again from its interrupted close and ends fully open.
    GetWorld().RunFor(0.6);
    EXPECT_TRUE(AskPopup().IsOpened());
    Ask().ButtonYes_OnClick();
    // The second question's own action survived and ran once.
    EXPECT_EQ(second, 1);
}

TEST_F(Messages, ThreeToastsStackOlderOnesHigher) {
    ToastMultiple& toast = *ToastMultiple::Instance();
    toast.Show("one");
    GetWorld().RunFor(0.2);
    toast.Show_L("ban khong du coin", LanguageGroup::UI);
    GetWorld().RunFor(0.2);
    toast.Show("three");
    GetWorld().RunFor(0.4);  // the slides take 0.3 s
    // The list runs from oldest to newest: shown[0] is "one" and shown[2] is "three".
    auto shown = toast.ListPopupMessageShowing();
    ASSERT_EQ(shown.size(), 3u);
    // The newest toast gives the base height, and the older ones are measured up from it.
    const float model = shown[2]->AnchoredPosition().y;
    const float h = shown[0]->Size().y;
    // Each newer toast lifts an older one by its height plus a gap of 20. With a height of 100,
    // "Not enough coins" sits 120 above the newest toast and "one" sits 240 above it.
    EXPECT_NEAR(shown[1]->AnchoredPosition().y, model + h + 20, 0.01f);
    EXPECT_NEAR(shown[0]->AnchoredPosition().y, model + 2 * h + 40, 0.01f);
    EXPECT_EQ(shown[1]->GetGameObject().Find("Text")->GetComponent<Label>()->text, "Not enough coins");
    // They close one after the other and leave the list; copies are destroyed.
    GetWorld().RunFor(3.5);
    EXPECT_TRUE(toast.ListPopupMessageShowing().empty());
    // The copies are children of the toast object, so a child count of 0 shows that they were
    // destroyed and not merely hidden.
    EXPECT_EQ(toast.GetGameObject().ChildCount(), 0);
}

TEST_F(Messages, AToastShorterThanItsOpenStartsClosingBeforeItHasOpened) {
    ToastMultiple& toast = *ToastMultiple::Instance();
    ToastMultiple::Message m = toast.CreateMessage(false);
    EXPECT_EQ(m.backgroundColor, (Color{0, 0, 0, 0}));
    m.message = "quick";
    // 0.1 s ends before the open animation does.
    m.duration = 0.1f;
    toast.Show(m);
    // The list holds rect transforms; the popup is another component on the same object.
    Popup* copy = toast.ListPopupMessageShowing().front()->GetGameObject().GetComponent<Popup>();
    int opened = 0, closed = 0;
    copy->m_popupEvent.m_OnOpened.AddListener([&](Popup&) { ++opened; });
    copy->m_popupEvent.m_OnClosed.AddListener([&](Popup&) { ++closed; });
    GetWorld().RunFor(1);
    // Closing cuts the opening short, so the opened event never fires, while the closed event
    // still fires exactly once.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(Messages, ASingleToastShowsQueuedMessagesOneAfterTheOtherForTheirOwnDurations) {
    ToastSingle& toast = *ToastSingle::Instance();
    Label& label = *toast.m_textMessage;
    // The first element spells out std::pair to fix the type for the two plain brace lists after
    // it.
    for (auto [text, seconds] : {std::pair{"a", 0.5f}, {"b", 1.5f}, {"c", 0.5f}}) {
        ToastSingle::Message m = toast.CreateMessage(true);
        m.message = text;
        m.duration = seconds;
        toast.Show(m);
    }
    EXPECT_EQ(label.text, "a");
    // "a" goes on show at once, so only "b" and "c" wait in the queue.
    EXPECT_EQ(toast.QueueLength(), 2u);
    GetWorld().RunFor(0.9);  // 0.5 s, then its close of 0.3 s
    EXPECT_EQ(label.text, "b");
    // Total 2.1 s. "b" came up at about 0.8 s and stays until about 2.3 s, so a duration of 0.5 s
    // taken over from "a" would already have ended.
    GetWorld().RunFor(1.2);
    EXPECT_EQ(label.text, "b");  // b stays its own 1.5 s
    // Total 2.9 s. "b" has finished closing at about 2.6 s, and "c" is on show.
    GetWorld().RunFor(0.8);
    EXPECT_EQ(label.text, "c");
    // Total 3.9 s. "c" ended at about 3.1 s and its close at about 3.4 s, so the queue is empty
    // and the popup shut.
    GetWorld().RunFor(1);
    EXPECT_FALSE(toast.MessageShowing());
    EXPECT_TRUE(toast.m_popupMessage->IsClosed());
}

TEST_F(Messages, AFlyUpToastRisesOverThePointOfAnotherCanvas) {
    // 1000 by 500 at a scale of 0.01 makes a canvas 10 by 5 world units, centred on the position
    // set below.
    GameObject* other = ui::AddWorldCanvas(GetWorld(), "World Canvas", {1000, 500}, 0.01f);
    other->GetTransform().SetPosition({3, 1, 0});
    ToastFlyUp& toast = *ToastFlyUp::Instance();
    GetWorld().RunFrames(1);  // the screen canvas takes the window's size
    // A point a quarter across and half up the other canvas.
    Vec2 at = toast.CreateAnchoredPosition(*other->GetComponent<Canvas>(), {3 - 2.5f, 1, 0});
    // The result is in the toast canvas's own units. The point lies 2.5 left of the centre of a
    // canvas 10 wide, so (5 - 2.5) / 10 gives a quarter of the width.
    Vec2 own = toast.GetGameObject().GetComponent<Canvas>()->GetRectTransform().Size();
    EXPECT_NEAR(at.x, own.x / 4, 0.01f);
    EXPECT_NEAR(at.y, own.y / 2, 0.01f);
    ToastFlyUp::Message m = toast.CreateMessage(true);
    m.message = "+50";
    m.anchoredPosition = at;
    toast.Show(m);
    auto* copy = dynamic_cast<RectTransform*>(&toast.GetGameObject().GetChild(0)->GetTransform());
    // Anchored at the lower left corner, the same origin that the position above is measured from.
    EXPECT_EQ(copy->AnchorMin(), (Vec2{0, 0}));
    GetWorld().RunFor(1);
    EXPECT_GT(copy->AnchoredPosition().y, at.y + 10);
    GetWorld().RunFor(2);
    // The copy has been destroyed by now, so the pointer to it must not be used any more.
    EXPECT_EQ(toast.GetGameObject().ChildCount(), 0);
}

TEST_F(Messages, TheSmallNoticeLooksItsDefaultTitleUpAsAKey) {
    PopupNotifySmall& notify = *PopupNotifySmall::Instance();
    notify.Show("plain");
    // Plain Show leaves the default title as it is, while Show_L uses that same default as a key
    // and finds "Heads up".
    EXPECT_EQ(notify.m_textTitle->text, "Notify");
    notify.Show_L("ban khong du coin", LanguageGroup::UI);
    EXPECT_EQ(notify.m_textTitle->text, "Heads up");
    EXPECT_EQ(notify.m_textContent->text, "Not enough coins");
    EXPECT_TRUE(notify.m_popupOfThis->IsOpening());
}

// Goes through the five message popups with one table. For each, a second copy is made from the
// registered template; it must log its line at once, be gone a frame later and leave the first
// instance in place.
TEST_F(Messages, ASecondRegisteredCopyLogsAndDestroysItself) {
    struct Case {
        const char* path;
        const char* line;
        // The Instance() functions return different types, so each lambda, which captures nothing,
        // converts its result to a common Component pointer.
        Component* (*instance)();
    };
    const Case cases[] = {
        {kPopupYesNoPath, "<color=red>Chỉ được có 1 PopupYesNo Instance tồn tại ---> Xóa</color>",
         [] { return static_cast<Component*>(PopupYesNo::Instance()); }},
        {kPopupNotifySmallPath, "<color=red>Chỉ được có 1 PopupNotifySmall Instance tồn tại ---> Xóa</color>",
         [] { return static_cast<Component*>(PopupNotifySmall::Instance()); }},
        {kToastMultiplePath, "<color=red>Chỉ được có 1 Toast Multiple Instance tồn tại ---> Xóa</color>",
         [] { return static_cast<Component*>(ToastMultiple::Instance()); }},
        {kToastSinglePath, "<color=red>Chỉ được có 1 Toast Single Instance tồn tại ---> Xóa</color>",
         [] { return static_cast<Component*>(ToastSingle::Instance()); }},
        {kToastFlyUpPath, "<color=red>Chỉ được có 1 Toast FlyUp Instance tồn tại ---> Xóa</color>",
         [] { return static_cast<Component*>(ToastFlyUp::Instance()); }},
    };
    for (const Case& c : cases) {
        // Taken before the copy is made, so that it can be compared once the copy is gone.
        Component* first = c.instance();
        GameObject* second = GetWorld().Instantiate(*GetWorld().GetResources().Load(c.path));
        Ref<GameObject> secondRef = second;
        EXPECT_TRUE(logs_.Contains(c.line)) << c.path;
        GetWorld().RunFrames(1);
        EXPECT_FALSE(secondRef) << c.path;
        EXPECT_EQ(c.instance(), first) << c.path;
    }
    // The registered copies survive scene loads; a new world has none.
    GetWorld().Scenes().Register("Main Menu", [](World&, Scene&) {});
    GetWorld().Scenes().LoadScene("Main Menu");
    GetWorld().RunFor(0.2);
    EXPECT_NE(ToastMultiple::Instance(), nullptr);
    Restart();
    EXPECT_EQ(ToastMultiple::Instance(), nullptr);
}

TEST_F(Messages, WithoutARegisteredCopyAMessageIsLoggedAndDropped) {
    // The new world has none of the popups from SetUp, because CreateMessagePopups is not called
    // again.
    Restart();
    EXPECT_FALSE(ToastMultiple::TryShow("lost"));
    EXPECT_FALSE(ToastMultiple::TryShow_L("ban khong du coin", LanguageGroup::UI));
    EXPECT_FALSE(ToastSingle::TryShow("lost"));
    EXPECT_FALSE(PopupYesNo::TryShow_L(
        "hoi mua", [] {}, LanguageGroup::UI));
    EXPECT_FALSE(PopupNotifySmall::TryShow("t", "c"));
    // The text of the dropped message is part of the log line, so a lost message can still be
    // traced.
    EXPECT_TRUE(logs_.ContainsSubstring("No ToastMultiple is registered; the message is dropped: lost"));
}

}  // namespace
