// The tutorial's stored side: the battle's completion flag, the status of guided steps along the chain
// of `tutorial`, the first load of a run after the battle, and a step's press of its real control.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "progress/common/ProgressStore.h"
#include "progress/tutorial/TutorialDI.h"
#include "progress/tutorial/TutorialInfo.h"
#include "storage/savegame/DatabaseAPI.h"
#include "tests/progress/ProgressTest.h"

using Kovalt::SaveGame::DatabaseAPI;
using thornvale::test::ProgressTest;

namespace {

// Checks how one stored id, completeToTutID, decides the status of the guided steps through the
// row order and the step numbers of the `tutorial` table. The row after the stored id gives the
// next number, and each step is compared with it. Two tests replace the table with short chains,
// while the others use the packed rows. The session tests show that the battle's flag moves the
// stored id to the end of the chain, but only after a restart. The last test leaves storage aside
// and drives the button press of TutorialInfo.
constexpr TutorialStatus C = TutorialStatus::Complete;
constexpr TutorialStatus N = TutorialStatus::Next;
constexpr TutorialStatus F = TutorialStatus::Future;

class Tutorial : public ProgressTest {
protected:
    // Loads first so that the battle's flag keeps its value. The id is written unchecked, which
    // lets tests store one that is empty or not in the table.
    static void Completed(const std::string& id) {
        TutorialDM data = TutorialDI::Load();
        data.completeToTutID = id;
        TutorialDI::Save(data);
    }
    static std::vector<TutorialStatus> Statuses(const std::vector<std::string>& ids) {
        std::vector<TutorialStatus> out;
        for (const auto& id : ids) out.push_back(TutorialDI::GetStatus(id));
        return out;
    }
};

TEST_F(Tutorial, AStepIsCompleteBelowTheNextNumberNextAtItAndFutureAbove) {
    // The packed rows are deleted first, so the chain is exactly these three steps.
    PackGameData(
        "DELETE FROM tutorial; INSERT INTO tutorial (id, step) VALUES ('a', 1.0), ('b', 2.0), ('c', 3.0);");
    struct {
        const char* completed;
        std::vector<TutorialStatus> abc;
    } cases[] = {{"", {N, F, F}}, {"a", {C, N, F}}, {"b", {C, C, N}}, {"c", {C, C, C}}};
    // With "a" stored the next row is b, number 2: a (1) is below it and Complete, b is Next, c
    // (3) is Future. With "c" stored no row follows, and the whole chain is Complete.
    for (const auto& c : cases) {
        Completed(c.completed);
        EXPECT_EQ(Statuses({"a", "b", "c"}), c.abc) << "completed '" << c.completed << "'";
    }
    // Relies on the last case of the loop, which left "c" stored.
    EXPECT_TRUE(TutorialDI::IsCompleteTutorial());
    // A stored id the chain does not know leaves every step waiting.
    Completed("gone");
    EXPECT_EQ(Statuses({"a", "b", "c"}), (std::vector<TutorialStatus>{F, F, F}));
    EXPECT_FALSE(TutorialDI::IsCompleteTutorial());
}

TEST_F(Tutorial, StepsWithTheSameNumberAreNextTogether) {
    PackGameData(
        "DELETE FROM tutorial; INSERT INTO tutorial (id, step) VALUES ('a', 1.0), ('b', 2.0), ('c', 2.0), "
        "('d', 3.0);");
    Completed("a");
    // The row after a is b with number 2, and c has the same number, so both answer Next.
    EXPECT_EQ(Statuses({"a", "b", "c", "d"}), (std::vector<TutorialStatus>{C, N, N, F}));
    Completed("b");  // the row after b is c, of the same number: both still answer Next
    EXPECT_EQ(Statuses({"a", "b", "c", "d"}), (std::vector<TutorialStatus>{C, N, N, F}));
    Completed("c");
    // The next number is now 3, so b and c turn Complete in the same moment.
    EXPECT_EQ(Statuses({"a", "b", "c", "d"}), (std::vector<TutorialStatus>{C, C, C, N}));
}

TEST_F(Tutorial, TheChainFollowsTheRowsOfTheTable) {
    EXPECT_EQ(TutorialDI::GetNextTutID(""), "mo tui do");
    EXPECT_EQ(TutorialDI::GetNextTutID("mo tui do"), "chon vu khi");
    // The last row and an unknown id both have no next step, so this result alone cannot tell a
    // finished chain from a broken one. GetStatus does tell them apart: Complete for the first,
    // Future for the second.
    EXPECT_FALSE(TutorialDI::GetNextTutID("chien dau"));
    EXPECT_FALSE(TutorialDI::GetNextTutID("gone"));
    // The empty id stands for "nothing completed yet" and has a number of its own, while an
    // unknown id throws.
    EXPECT_EQ(TutorialDI::GetStep(""), -1);
    EXPECT_EQ(TutorialDI::GetStep("chon man 1"), 10);
    EXPECT_THROW(TutorialDI::GetStep("gone"), std::out_of_range);
    EXPECT_THROW(TutorialDI::GetStatus("gone"), std::out_of_range);
    EXPECT_EQ(TutorialDI::GetMaxStep(), "chien dau");

    EXPECT_FALSE(TutorialDI::IsCompleteTutorial());
    // Stored straight from the empty state: the steps before it are not completed one by one, yet
    // the step after it becomes Next.
    TutorialDI::CompleteTutorialStep("mo phieu luu");
    EXPECT_EQ(TutorialDI::GetStatus("chon man 1"), TutorialStatus::Next);
    TutorialDI::SkipTutorial();
    EXPECT_TRUE(TutorialDI::IsCompleteTutorial());
    // Skipping moves the id to the last row but leaves the battle's flag false.
    EXPECT_EQ(DatabaseAPI::LoadUserData("Tutorial"),
              R"({"completeTutorialScene":false,"completeToTutID":"chien dau"})");
}

TEST_F(Tutorial, GuidedStepsRunOnlyInTheSessionOfTheBattle) {
    EXPECT_FALSE(TutorialDI::IsCompleteTutorialScene());
    TutorialDI::CompleteTutorialScene();
    EXPECT_TRUE(TutorialDI::IsCompleteTutorialScene());
    // The same session goes on with the guided steps.
    TutorialDI::CompleteTutorialStep("mo tui do");
    EXPECT_EQ(TutorialDI::Load().completeToTutID, "mo tui do");
    EXPECT_EQ(TutorialDI::GetStatus("chon vu khi"), TutorialStatus::Next);

    // The next session's first load counts the menu tutorial as done, and saves it.
    RestartGame();
    // The same step answered Next before the restart, and no step was completed in between.
    EXPECT_EQ(TutorialDI::GetStatus("chon vu khi"), TutorialStatus::Complete);
    EXPECT_TRUE(TutorialDI::IsCompleteTutorial());
    // Read as raw text, which shows that the new id was written back and not just worked out on
    // loading.
    EXPECT_EQ(DatabaseAPI::LoadUserData("Tutorial"),
              R"({"completeTutorialScene":true,"completeToTutID":"chien dau"})");
}

TEST_F(Tutorial, ASessionBeforeTheBattleKeepsTheStoredStep) {
    Completed("mo tui do");
    // The battle's flag is still false here, so the first load after the restart leaves the id
    // alone.
    RestartGame();
    EXPECT_EQ(TutorialDI::Load().completeToTutID, "mo tui do");
    EXPECT_FALSE(TutorialDI::IsCompleteTutorial());
}

TEST_F(Tutorial, AStepPressesItsRealButtonThenItsExtraAction) {
    std::vector<std::string> pressed;
    platform::GameObject* canvas = platform::ui::AddCanvas(GetWorld(), "Canvas");
    platform::Button* button = platform::ui::AddButton(canvas, "Open Bag", platform::ui::Place::Fill(0));
    button->onClick.AddListener([&] { pressed.push_back("button"); });

    TutorialInfo info;
    info.m_id = "mo tui do";
    // The cast gives null if the object has another kind of transform. The button is then found
    // through this rectangle, as the next check shows.
    info.m_targetHighLight = dynamic_cast<platform::RectTransform*>(&button->GetGameObject().GetTransform());
    info.m_onCalledButtonOnClick.AddListener([&] { pressed.push_back("extra"); });
    EXPECT_EQ(info.ButtonAttached(), button);
    info.CallButtonOnClick();
    EXPECT_EQ(pressed, (std::vector<std::string>{"button", "extra"}));

    TutorialInfo bare;
    // A rectangle without a button: the call logs and stops before the extra action, so `pressed`
    // stays at two entries.
    bare.m_targetHighLight = platform::ui::AddRect(canvas, "Label Only", platform::ui::Place::Fill(0));
    bare.m_onCalledButtonOnClick.AddListener([&] { pressed.push_back("bare"); });
    bare.CallButtonOnClick();
    EXPECT_EQ(pressed.size(), 2u);
    EXPECT_TRUE(logs_.Contains("<color=red>Button attached null!</color>"));
}

}  // namespace
