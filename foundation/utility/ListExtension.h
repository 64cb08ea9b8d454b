#pragma once
// Small list operations.

#include <cstddef>
#include <utility>

#include "platform/core/World.h"

namespace ListExtension {

// Shuffles in place: every index in order swaps with a uniformly drawn index of the whole list.
template <class List>
void RandomIndex(List& list) {
    auto& random = platform::World::Current().GetRandom();
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        int j = random.Range(0, count);
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

// Calls action(index, item) for every item in list order.
template <class List, class Action>
void Foreach(List& list, Action&& action) {
    for (size_t i = 0; i < list.size(); ++i) action(static_cast<int>(i), list[i]);
}

}  // namespace ListExtension
