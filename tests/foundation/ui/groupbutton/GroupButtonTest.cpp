// Button groups: selection order and the veto, selecting again, silent variants, indices, the start
// selection, and clicks routed to the nearest group.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ui/groupbutton/ElementButton.h"
#include "foundation/ui/groupbutton/GroupButton.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using namespace Kovalt::GroupButton;
using State = ElementButton::ELState;
using thornvale::test::WorldTest;

namespace {

constexpr Color kNormal{0.4f, 0.4f, 0.4f, 1};
constexpr Color kSelected{1, 1, 1, 1};

// Build appends to `buttons` and repoints `group` at the newest group, so a test that builds twice
// must empty the vectors itself or index 0 still means the first group's button.
class Groups : public WorldTest {
protected:
    GroupButton* group = nullptr;
    std::vector<ElementButton*> buttons;
    std::vector<std::string> log;

    // A group over `count` buttons; the builder's values are set before anything wakes.
    void Build(int count, GroupButton::SelectMode mode = GroupButton::SelectMode::Single) {
        // The nesting matters: everything between BeginConstruction and EndConstruction is
        // configured first, so the mode and the buttons are in place when the group wakes.
        GetWorld().BeginConstruction();
        GameObject* root = GetWorld().CreateGameObject("Group");
        group = root->AddComponent<GroupButton>();
        group->m_selectMode = mode;
        // Names come from the index, so a count of 3 gives A, B and C; the log entries below are
        // matched against these letters.
        for (int i = 0; i < count; ++i)
            buttons.push_back(AddButton(root, std::string(1, static_cast<char>('A' + i))));
        GetWorld().EndConstruction();
        // Returns a listener that appends "<what> <object name>" to the log. The pointer `what` is
        // copied into it, which is sound because the callers pass string literals that outlive the
        // listener.
        auto note = [this](const char* what) {
            return [this, what](ElementButton& b) {
                log.push_back(std::string(what) + " " + b.GetGameObject().Name());
            };
        };
        // These listeners are added after EndConstruction, so nothing raised while the group wakes
        // would reach the log.
        group->m_event.m_OnSelect.AddListener(note("select"));
        group->m_event.m_OnSelected.AddListener(note("selected"));
        group->m_event.m_onSelectedAgain.AddListener(note("again"));
        group->m_event.m_OnUnSelected.AddListener(note("unselected"));
    }
    ElementButton* AddButton(GameObject* parent, const std::string& name) {
        GameObject* go = GetWorld().CreateGameObject(name, parent);
        auto* image = go->AddComponent<Image>();
        auto* b = go->AddComponent<ElementButton>();
        // The image is kept as the button's target graphic so that Look can read the drawn tint.
        // The two colours differ, which lets a test check the look apart from the state.
        b->targetGraphic = image;
        b->colors.normalColor = kNormal;
        b->colors.highlightedColor = kSelected;
        return b;
    }
    // Dereferences targetGraphic without a check, so it suits only buttons that have one, as those
    // from AddButton do.
    static Color Look(ElementButton* b) { return b->targetGraphic->TintColor(); }
};

TEST_F(Groups, SingleSelectionUnselectsTheOtherBetweenTheTwoNotifications) {
    Build(2);
    ElementButton *a = buttons[0], *b = buttons[1];
    group->Select(a);
    // Drops the entries of the first selection, so the comparison covers only the change from A to
    // B.
    log.clear();
    group->Select(b);
    // The old button is released only after the "select" notification, the point at which a
    // listener may still refuse. That order lets a veto leave A untouched, as the next test
    // checks.
    EXPECT_EQ(log, (std::vector<std::string>{"select B", "unselected A", "selected B"}));
    EXPECT_EQ(a->State(), State::UnSelected);
    EXPECT_EQ(b->State(), State::Selected);
    EXPECT_EQ(Look(a), kNormal);
    EXPECT_EQ(Look(b), kSelected);
    EXPECT_EQ(group->GetButtonSelected(), b);
}

TEST_F(Groups, ASelectListenerVetoesTheSelectionInProgress) {
    Build(2);
    ElementButton *a = buttons[0], *b = buttons[1];
    group->Select(a);
    // Added after A is selected, so the veto applies to B alone. The logging listener was
    // registered earlier by Build, hence "select B" still appears although the selection fails.
    group->m_event.m_OnSelect.AddListener([&](ElementButton& button) {
        EXPECT_EQ(group->GetButtonSelect(), &button);  // the button whose selection is in progress
        button.SetIsCancelEventSelect(true);
    });
    log.clear();
    group->Select(b);
    EXPECT_EQ(log, (std::vector<std::string>{"select B"}));
    EXPECT_EQ(b->State(), State::UnSelected);
    EXPECT_EQ(a->State(), State::Selected);
    EXPECT_EQ(Look(a), kSelected);
    EXPECT_EQ(Look(b), kNormal);
}

TEST_F(Groups, SelectingASelectedButtonRaisesAgainOrUnselectsIt) {
    struct Case {
        bool clickAgainToUnSelect;
        std::vector<std::string> log;
        State state;
    };
    // The same second Select on A has two outcomes: with the flag off it raises "again" and A
    // stays selected, with it on A is unselected and "again" is not raised.
    for (const Case& c :
         {Case{false, {"again A"}, State::Selected}, Case{true, {"unselected A"}, State::UnSelected}}) {
        // The second pass builds another group in the same world. Without this, buttons[0] would
        // belong to the first group while `group` points at the second.
        buttons.clear();
        log.clear();
        Build(2);
        group->m_clickAgainToUnSelect = c.clickAgainToUnSelect;
        group->Select(buttons[0]);
        log.clear();
        group->Select(buttons[0]);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(buttons[0]->State(), c.state);
    }
}

TEST_F(Groups, UnselectingAnUnselectedButtonAndSilentChangesRaiseNothing) {
    Build(3, GroupButton::SelectMode::Multiple);
    // Nothing is selected yet, so this call has no change to report and must stay silent even
    // though it is the notifying variant.
    group->UnSelect(buttons[0]);
    group->Select_NoFireEvent(buttons[0]);
    // In Multiple mode this adds B beside A. Removing A on the next line therefore leaves B
    // selected, which the state checks confirm.
    group->Select_NoFireEvent(1);
    group->UnSelect_NoFireEvent(buttons[0]);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(buttons[0]->State(), State::UnSelected);
    EXPECT_EQ(buttons[1]->State(), State::Selected);
    EXPECT_EQ(Look(buttons[1]), kSelected);
    // Silent single selection still keeps one selected.
    group->m_selectMode = GroupButton::SelectMode::Single;
    // B is still selected from before the mode change. Selecting C must release it without a
    // notification, so the list holds C alone.
    group->Select_NoFireEvent(buttons[2]);
    EXPECT_EQ(group->GetButtonsSelected(), std::vector<ElementButton*>{buttons[2]});
    EXPECT_TRUE(log.empty());
}

TEST_F(Groups, SelectByIndexCountsInactiveButtonsAndGetButtonAtSkipsThem) {
    Build(3);
    buttons[0]->GetGameObject().SetActive(false);
    // Two ways of counting meet here. With A inactive, Select(1) counts A and reaches B, while
    // GetButtonAt(0) passes over A and reaches B too.
    group->Select(1);
    EXPECT_EQ(buttons[1]->State(), State::Selected);
    EXPECT_EQ(group->GetButtonAt(0), buttons[1]);
    EXPECT_THROW(group->Select(3), std::out_of_range);
    // Only B and C are active, so GetButtonAt accepts 0 and 1 and throws for 2, although Select
    // would take 2 and refuse only 3.
    EXPECT_THROW(group->GetButtonAt(2), std::out_of_range);
    // Inactive buttons still count as selected ones.
    group->Select_NoFireEvent(buttons[0]);
    EXPECT_EQ(group->GetButtonSelected(), buttons[0]);
}

TEST_F(Groups, TheStartSelectionRunsWithNotificationsUnlessSomethingCameFirst) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture; the group and the
        // buttons built for each case are passed in instead.
        void (*before)(GroupButton&, std::vector<ElementButton*>&);
        State startButton;
    };
    const Case cases[] = {
        {"nothing before", [](GroupButton&, std::vector<ElementButton*>&) {}, State::Selected},
        {"another selected", [](GroupButton& g, std::vector<ElementButton*>& b) { g.Select(b[1]); },
         State::UnSelected},
        {"start button unselected", [](GroupButton& g, std::vector<ElementButton*>& b) { g.UnSelect(b[0]); },
         State::UnSelected},
    };
    for (const Case& c : cases) {
        Restart();
        buttons.clear();
        log.clear();
        Build(2);
        // Set after EndConstruction yet still in time, because the start selection is applied
        // during the first frame, run below, and not on waking.
        group->m_selectOnStart = buttons[0];
        // In the third case the button was not selected to begin with, so UnSelect changes no
        // state and raises nothing. It still counts as something coming first and cancels the
        // start selection.
        c.before(*group, buttons);
        // Removes what the step before caused, so a log that stays empty proves the frame itself
        // selected nothing.
        log.clear();
        GetWorld().RunFrames(1);
        EXPECT_EQ(buttons[0]->State(), c.startButton) << c.name;
        if (c.startButton == State::Selected)
            EXPECT_EQ(log, (std::vector<std::string>{"select A", "selected A"}));
        else
            EXPECT_TRUE(log.empty()) << c.name;
    }
}

TEST_F(Groups, AClickRunsTheClickListFirstThenSelectsInTheNearestGroup) {
    Build(2);
    std::vector<std::string> order;
    // The state is read inside the listener, so the entry records the button as it was while the
    // click list ran, before the group's "selected" was raised.
    buttons[1]->onClick.AddListener(
        [&] { order.push_back("click list " + std::to_string(int(buttons[1]->State()))); });
    group->m_event.m_OnSelected.AddListener([&](ElementButton&) { order.push_back("selected"); });
    PointerEventData data;
    buttons[1]->OnPointerClick(data);
    EXPECT_EQ(order, (std::vector<std::string>{"click list 3", "selected"}));
    EXPECT_EQ(buttons[1]->State(), State::Selected);
    // A non-interactable button only runs nothing.
    buttons[0]->SetInteractable(false);
    buttons[0]->OnPointerClick(data);
    EXPECT_EQ(buttons[0]->State(), State::UnSelected);
}

TEST_F(Groups, AFirstLayerGroupIgnoresDeeperButtons) {
    GetWorld().BeginConstruction();
    GameObject* root = GetWorld().CreateGameObject("Group");
    group = root->AddComponent<GroupButton>();
    group->m_onlyFirstLayer = true;
    ElementButton* direct = AddButton(root, "Direct");
    // Box carries no group of its own, so the nearest group above Deep is still this one. Only the
    // extra level keeps Deep out, both from the button list and from clicks.
    GameObject* box = GetWorld().CreateGameObject("Box", root);
    ElementButton* deep = AddButton(box, "Deep");
    GetWorld().EndConstruction();
    EXPECT_EQ(group->GetAllButton(), std::vector<ElementButton*>{direct});
    PointerEventData data;
    deep->OnPointerClick(data);
    EXPECT_EQ(deep->State(), State::UnSelected);
    direct->OnPointerClick(data);
    EXPECT_EQ(direct->State(), State::Selected);
}

TEST_F(Groups, SelectAllNeedsMultipleModeAndSingleModeKeepsTheFirstSelected) {
    Build(3);
    LogCapture logs;
    group->SelectAll();
    group->SelectAll_NoFireEvent();
    // Each of the two refused calls logs one Info line, the silent variant included: it skips
    // notifications, not the message.
    EXPECT_EQ(logs.Count(LogLevel::Info), 2);
    EXPECT_TRUE(logs.Contains("<color=red>You cannot select all in select mode single</color>"));
    EXPECT_EQ(group->GetButtonSelected(), nullptr);

    group->SetSelectMode(GroupButton::SelectMode::Multiple);
    group->SelectAll();
    EXPECT_EQ(group->GetButtonsSelected().size(), 3u);
    log.clear();
    // Going back to Single keeps A, the first in order, and releases B and C with notifications. A
    // gets no entry because its state does not change.
    group->SetSelectMode(GroupButton::SelectMode::Single);
    EXPECT_EQ(group->GetButtonsSelected(), std::vector<ElementButton*>{buttons[0]});
    EXPECT_EQ(log, (std::vector<std::string>{"unselected B", "unselected C"}));
}

TEST_F(Groups, LosingInteractabilityDrawsTheDisabledLookWithoutChangingTheState) {
    Build(1);
    ElementButton* b = buttons[0];
    b->colors.disabledColor = {0.1f, 0.1f, 0.1f, 0.5f};
    group->Select(b);
    b->SetInteractable(false);
    EXPECT_EQ(Look(b), b->colors.disabledColor);
    EXPECT_EQ(b->State(), State::Selected);
    // The tint returns to the selected one without another Select, because the state was kept
    // while the disabled look was drawn.
    b->SetInteractable(true);
    EXPECT_EQ(Look(b), kSelected);
}

}  // namespace
