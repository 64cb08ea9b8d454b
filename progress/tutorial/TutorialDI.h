#pragma once
// The tutorial's stored side: the battle scene's completion flag and the chain of guided menu steps
// of the table `tutorial` (rows in table order, each with a step number; rows with equal numbers are
// shown side by side). The chain is read once per run. The first load of a run that starts after the
// tutorial battle was completed counts the whole menu tutorial as done, so the guided steps only run
// in the session of the battle.

#include <optional>
#include <string>

#include "progress/tutorial/TutorialDM.h"
#include "progress/tutorial/TutorialStatus.h"

class TutorialDI {
public:
    TutorialDI() = delete;

    static constexpr const char* kPath = "Tutorial";

    static std::string GetPath() { return kPath; }
    static TutorialDM CreateDefault() { return TutorialDM(); }
    static TutorialDM Load();
    static void Save(const TutorialDM& dataModel);

    static bool IsCompleteTutorialScene();
    static void CompleteTutorialScene();
    // The last completed step is the final one (the step with the highest number).
    static bool IsCompleteTutorial();

    // Complete below the step that comes next, Next at its number, Future above it. Once the chain is
    // finished every step is Complete; a stored id the chain does not know makes every step Future.
    // A step id outside the chain fails (std::out_of_range) wherever it has to be compared.
    static TutorialStatus GetStatus(const std::string& tutorialID);
    // Stores the step as the last completed one (no order check).
    static void CompleteTutorialStep(const std::string& tutorialID);
    // Stores the final step.
    static void SkipTutorial();

    // The id of the row after this one ("" gives the first row); none after the last row or for an id
    // outside the chain.
    static std::optional<std::string> GetNextTutID(const std::string& currentTutorialID);
    // The step's number ("" is -1); std::out_of_range for an id outside the chain.
    static float GetStep(const std::string& tutorialID);
    // The id of the (first) step with the highest number; none for an empty table.
    static std::optional<std::string> GetMaxStep();
};
