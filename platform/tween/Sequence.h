#pragma once
// A tween made of other tweens and callbacks placed on a timeline. Append puts an item after
// everything so far, Join starts it with the item added last, Insert at a given time; intervals
// leave gaps. Items run in start order (items that start together in the order they were added),
// so a tween appended after another starts from the value the first one left. A tween given to a
// sequence belongs to it from then on: it no longer runs on its own, and its delay and loops count
// within its slot. A sequence eases linearly unless told otherwise and can loop like any tween.
// Items can be added until the sequence first advances.

#include <functional>

#include "platform/tween/Tween.h"

namespace platform {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    bool CanAdd(const char* what) const;
    void Place(double start, const Tween& tween, bool updateJoinPoint);
};

}  // namespace platform
