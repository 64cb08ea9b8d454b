/*
 * Builds the timeline of a sequence: tweens and callbacks sorted by start time, plus the total
 * length. The adding methods first ask CanAdd, which refuses a dead handle silently and a started
 * sequence with a logged error, and then work out a start time; Place does the checks shared by
 * the tween methods. duration is where the next Append lands, lastStart where the next Join lands.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"

namespace platform {
namespace {

// Negative, infinite and NaN times count as 0, so they cannot upset the sorted order.
double Span(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

void AddItem(detail::SequenceData& s, detail::SequenceItem item) {
    // After every item that starts at the same time or earlier: items starting together keep the
    // order they were added in.
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                               [](double t, const detail::SequenceItem& i) { return t < i.start; });
    s.items.insert(at, std::move(item));
}

}  // namespace

bool Sequence::CanAdd(const char* what) const {
    auto c = Lock();
    if (!c || !c->sequence) return false;
    if (c->started || !c->Active()) {
        Log::Error(std::string("Sequence: cannot ") + what + " once the sequence has started or ended",
                   c->Describe());
        return false;
    }
    return true;
}

void Sequence::Place(double start, const Tween& tween, bool updateJoinPoint) {
    auto self = Lock();
    auto child = tween.Core().lock();
    if (!child || !child->Active()) {
        Log::Error("Sequence: the tween to add has already ended", self->Describe());
        return;
    }
    if (child->parent) {
        Log::Error("Sequence: the tween already belongs to a sequence", self->Describe());
        return;
    }
    for (detail::TweenCore* p = self.get(); p; p = p->parent)
        if (p == child.get()) {
            Log::Error("Sequence: a sequence cannot contain itself", self->Describe());
            return;
        }
    // elapsed also catches a tween still waiting out its delay, which has not started yet.
    if (child->started || child->elapsed > 0) {
        Log::Error("Sequence: a tween that is already running cannot join a sequence", self->Describe());
        return;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: an endless tween plays one loop inside a sequence", self->Describe());
        // GotoTime does not finish an endless tween that has a length, so its slot would have no
        // end.
        child->loops = 1;
    }
    // From here on SetDelay and SetLoops refuse to change the child, which keeps the length
    // measured below valid.
    child->parent = self.get();
    auto& s = *self->sequence;
    if (updateJoinPoint) s.lastStart = start;
    // A tween placed at 2 with delay 0.5, duration 1 and 2 loops ends at 4.5; one that ends before
    // the current duration leaves it alone.
    self->duration = static_cast<float>(std::max<double>(self->duration, start + child->TotalLength()));
    AddItem(s, {start, child, nullptr});
}

Sequence& Sequence::Append(const Tween& tween) {
    if (CanAdd("append")) Place(Lock()->duration, tween, true);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (CanAdd("join")) Place(Lock()->sequence->lastStart, tween, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (CanAdd("insert")) Place(Span(atSeconds), tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanAdd("append an interval")) {
        auto c = Lock();
        // lastStart stays put, so a Join after an interval still starts with the last tween
        // placed.
        c->duration = static_cast<float>(c->duration + Span(seconds));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanAdd("prepend an interval")) {
        auto c = Lock();
        double shift = Span(seconds);
        for (auto& item : c->sequence->items) item.start += shift;
        c->sequence->lastStart += shift;
        c->duration = static_cast<float>(c->duration + shift);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (callback && CanAdd("append a callback")) {
        auto c = Lock();
        // duration does not grow, so a tween appended next starts at the same time but runs after
        // the callback.
        AddItem(*c->sequence, {c->duration, nullptr, std::move(callback)});
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (callback && CanAdd("insert a callback")) {
        auto c = Lock();
        double at = Span(atSeconds);
        c->duration = static_cast<float>(std::max<double>(c->duration, at));
        AddItem(*c->sequence, {at, nullptr, std::move(callback)});
    }
    return *this;
}

}  // namespace platform
