/*
 * Tracks the guided steps by comparing one stored step id with a chain built from the table. The
 * chain is two maps kept with the world: id to step number, and id to the id of the next row, with
 * "" as the place before the first row. Row order decides what comes next while step numbers
 * decide the status, so the two have to agree for progress to run forward. Load also carries the
 * run's single check for a battle completed earlier, so whichever method loads first triggers it.
 */
#include "progress/tutorial/TutorialDI.h"

#include <map>
#include <stdexcept>

#include "platform/core/World.h"
#include "progress/common/ProgressStore.h"
#include "storage/datasystem/GameData.h"

namespace {

// The step chain and whether this run's first load was examined; both live for the run (the world).
struct TutorialChain {
    bool m_built = false;
    std::map<std::string, float> m_dictTutorial;
    std::map<std::string, std::string> m_dictTutorialNext;
    bool m_checkedBreakTutorial = false;
};

TutorialChain& State() {
    return platform::World::Current().Service<TutorialChain>();
}

TutorialChain& Chain() {
    TutorialChain& chain = State();
    if (chain.m_built) return chain;
    // Built in locals and moved over only when whole, so a duplicate id that throws leaves m_built
    // false and the next call builds again.
    std::map<std::string, float> steps{{"", -1.0f}};
    std::map<std::string, std::string> next;
    std::string previous;
    for (const auto& row : DataSystem::GameData().GetData("SELECT * FROM tutorial")) {
        const std::string& id = row[0].AsText();
        if (!steps.emplace(id, row[1].AsFloat()).second)
            throw std::runtime_error("The tutorial table holds the step '" + id + "' twice");
        // Rows a and b give "" to a and a to b. The last row gets no entry, which is how the end
        // of the chain is recognised.
        next[previous] = id;
        previous = id;
    }
    chain.m_dictTutorial = std::move(steps);
    chain.m_dictTutorialNext = std::move(next);
    chain.m_built = true;
    return chain;
}

}  // namespace

TutorialDM TutorialDI::Load() {
    TutorialDM data = ProgressStore::Load<TutorialDM>(kPath);
    TutorialChain& state = State();
    if (!state.m_checkedBreakTutorial) {
        // Set on the first load whatever it finds, so a battle completed later in this run does
        // not mark the guided steps as done.
        state.m_checkedBreakTutorial = true;
        if (data.completeTutorialScene) {
            std::string last = GetMaxStep().value_or("");
            if (data.completeToTutID != last) {
                data.completeToTutID = last;
                Save(data);
            }
        }
    }
    return data;
}

void TutorialDI::Save(const TutorialDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

bool TutorialDI::IsCompleteTutorialScene() {
    return Load().completeTutorialScene;
}

void TutorialDI::CompleteTutorialScene() {
    // Loading before the flag is set matters: even if this is the run's first load, its check
    // still sees the battle as open.
    TutorialDM data = Load();
    data.completeTutorialScene = true;
    Save(data);
}

bool TutorialDI::IsCompleteTutorial() {
    return Load().completeToTutID == GetMaxStep().value_or("");
}

TutorialStatus TutorialDI::GetStatus(const std::string& tutorialID) {
    TutorialDM data = Load();
    const TutorialChain& chain = Chain();
    bool known = chain.m_dictTutorial.count(data.completeToTutID) > 0;
    std::optional<std::string> next = GetNextTutID(data.completeToTutID);
    // An id the chain lacks has no next row either, so a missing next row means finished only for
    // a known id.
    bool finished = known && (!next || data.completeToTutID == GetMaxStep().value_or(""));
    if (finished) {
        GetStep(tutorialID);  // an id outside the chain is still an error
        return TutorialStatus::Complete;
    }
    if (!next) return TutorialStatus::Future;
    float step = GetStep(tutorialID);
    float nextStep = GetStep(*next);
    // With steps a=1, b=2, c=2, d=3 and a stored, the next row is b: a is Complete, b and c are
    // both Next, and d is Future.
    if (step < nextStep) return TutorialStatus::Complete;
    if (step == nextStep) return TutorialStatus::Next;
    return TutorialStatus::Future;
}

void TutorialDI::CompleteTutorialStep(const std::string& tutorialID) {
    TutorialDM data = Load();
    data.completeToTutID = tutorialID;
    Save(data);
}

void TutorialDI::SkipTutorial() {
    TutorialDM data = Load();
    data.completeToTutID = GetMaxStep().value_or("");
    Save(data);
}

std::optional<std::string> TutorialDI::GetNextTutID(const std::string& currentTutorialID) {
    const auto& next = Chain().m_dictTutorialNext;
    auto it = next.find(currentTutorialID);
    if (it == next.end()) return std::nullopt;
    return it->second;
}

float TutorialDI::GetStep(const std::string& tutorialID) {
    const auto& steps = Chain().m_dictTutorial;
    auto it = steps.find(tutorialID);
    if (it == steps.end()) throw std::out_of_range("The tutorial has no step '" + tutorialID + "'");
    return it->second;
}

std::optional<std::string> TutorialDI::GetMaxStep() {
    return DataSystem::GameData().GetObject<std::string>(
        "SELECT id FROM tutorial WHERE step = (SELECT max(step) FROM tutorial)");
}
