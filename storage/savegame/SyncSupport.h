#pragma once
// Shared pieces of the save game's server sync: the time-out race of a hook call and the tally of
// an operation on several items.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/services/Async.h"
#include "storage/db/CellValue.h"
#include "storage/savegame/SyncStatus.h"

namespace Kovalt::SaveGame::detail {

// Completes with 0 when the hook's operation finishes first, 1 when the time-out does.
template <class T>
platform::Async<int> RaceTimeout(const platform::Async<T>& operation, int timeoutMilliseconds) {
    auto& async = platform::World::Current().Service<platform::AsyncService>();
    return platform::FirstOf(operation, async.Delay(timeoutMilliseconds));
}

inline void Report(const std::function<void(bool)>& onTaskEnd, bool result) {
    if (onTaskEnd) onTaskEnd(result);
}

// Counts the per-item results and reports (successes, failures) once every item has answered.
inline std::function<void(bool)> Tally(int total, std::function<void(int, int)> onTaskEnd) {
    struct Counts {
        int successes = 0, failures = 0, total = 0;
        std::function<void(int, int)> onTaskEnd;
    };
    auto counts = std::make_shared<Counts>();
    counts->total = total;
    counts->onTaskEnd = std::move(onTaskEnd);
    return [counts](bool ok) {
        ok ? ++counts->successes : ++counts->failures;
        if (counts->successes + counts->failures == counts->total && counts->onTaskEnd)
            counts->onTaskEnd(counts->successes, counts->failures);
    };
}

inline SyncStatus StatusOf(const CellValue& cell) {
    return cell.IsNull() ? SyncStatus::NotSync : static_cast<SyncStatus>(static_cast<int>(cell.AsInt64()));
}

inline std::string TextOf(const CellValue& cell) {
    return cell.IsNull() ? std::string() : cell.AsText();
}

inline std::string Blue(const std::string& s) {
    return "<color=blue>" + s + "</color>";
}

}  // namespace Kovalt::SaveGame::detail
