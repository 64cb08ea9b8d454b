/*
 * Moves tweens to a point in time. GotoTime turns a time into a loop and a progress, ApplyAt eases
 * the progress and hands it to the core's apply function, and the update and completion callbacks
 * follow. ApplySequence takes the same arguments as apply and runs a sequence's timeline, which
 * calls GotoTime again for the child tweens. Callbacks can kill or complete a core in the middle
 * of this, so killed and finished are tested again along the way.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Guarded.h"

namespace platform::detail {
namespace {

// A frame that spans more loops than this (a tiny duration) skips the loops in between.
constexpr int kMaxLoopsPerStep = 64;

float EasedProgress(const TweenCore& core, float p) {
    if (core.curve) {
        float t0 = core.curve->StartTime();
        float t1 = core.curve->EndTime();
        // The curve's own time range stands for 0 to 1: with keys from 2 to 4, p 0.5 reads time 3.
        return core.curve->Evaluate(t0 + p * (t1 - t0));
    }
    return EaseValue(core.ease, p);
}

bool Forward(const TweenCore& core, int loop) {
    return core.loopType != LoopType::Yoyo || loop % 2 == 0;
}

// Writes the value at progress p (0..1) of the given loop.
void ApplyAt(TweenCore& core, int loop, float p, bool callbacks) {
    if (!core.apply) return;
    // apply has no parameter for this flag; ApplySequence reads it from the core.
    core.applyCallbacks = callbacks;
    // Mirrored before easing, so a Yoyo loop retraces the same path: loop 1 at p 0.25 eases 0.75,
    // as loop 0 did at p 0.75.
    float local = Forward(core, loop) ? p : 1.0f - p;
    float eased = EasedProgress(core, local);
    if (!RunGuarded(
            core, [&] { core.apply(core, eased, loop); }, "Tween"))
        core.killed = true;
}

}  // namespace

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

double TweenCore::TotalLength() const {
    return static_cast<double>(delay) + static_cast<double>(duration) * (loops < 0 ? 1 : loops);
}

std::string TweenCore::Describe() const {
    if (target && targetLife && targetLife->alive) return target->Name();
    return {};
}

bool RunGuarded(const TweenCore& core, const std::function<void()>& fn, const char* what) {
    if (!fn) return true;
    return platform::RunGuarded(std::string(what) + " callback", core.Describe(), fn);
}

// time includes the delay. With delay 1, duration 2 and 3 loops, time 6 is loop 2 at p 0.5, and
// time 7 finishes in loop 2 with p 1.
void GotoTime(TweenCore& core, double time, bool callbacks) {
    if (core.killed) return;
    if (core.TargetGone()) {
        core.killed = true;
        return;
    }
    if (time < core.delay) {
        // Only a sequence moving backwards gets here with a started tween.
        if (core.started && !core.finished) ApplyAt(core, 0, 0.0f, false);
        return;
    }
    if (!core.started) {
        core.started = true;
        if (core.begin && !RunGuarded(
                              core, [&] { core.begin(core); }, "Tween")) {
            core.killed = true;
            return;
        }
    }
    double local = time - core.delay;
    double d = core.duration;
    bool endless = core.loops < 0;
    int loopCount = endless ? 1 : std::max(core.loops, 1);
    bool done;
    int loop;
    float p;
    if (d <= 0) {
        done = true;  // an endless loop of no length would never advance
        loop = loopCount - 1;
        p = 1.0f;
    } else if (!endless && local >= d * loopCount) {
        done = true;
        loop = loopCount - 1;
        p = 1.0f;
    } else {
        done = false;
        double k = std::floor(local / d);
        // Converting a double too large for int is undefined, so loop is capped; p below uses the
        // uncapped k and stays within one loop.
        loop = k > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() / 2
                                                       : static_cast<int>(k);
        p = static_cast<float>((local - k * d) / d);
    }
    ApplyAt(core, loop, p, callbacks);
    // A sequence's callback may have completed it (or killed it) while its timeline ran.
    if (core.killed || core.finished) return;
    if (callbacks && core.onUpdate && !RunGuarded(core, core.onUpdate, "Tween OnUpdate")) {
        core.killed = true;
        return;
    }
    if (done && !core.finished) {
        // Set before OnComplete runs, so a nested GotoTime cannot run it a second time.
        core.finished = true;
        if (callbacks) RunGuarded(core, core.onComplete, "Tween OnComplete");
    }
}

void CompleteCore(TweenCore& core, bool callbacks) {
    if (!core.Stoppable()) return;
    core.completing = true;
    // With delay 1, duration 2 and 6 seconds elapsed, 2.5 loops have run, so loops becomes 3 and
    // the jump goes to time 7.
    if (core.loops < 0) {
        // An endless tween ends where its current loop ends.
        core.loops =
            core.duration > 0
                ? static_cast<int>(std::floor(std::max(0.0, core.elapsed - core.delay) / core.duration)) + 1
                : 1;
    }
    GotoTime(core, core.TotalLength(), callbacks);
    core.finished = true;
    core.completing = false;
}

// started stays set, so the next pass does not call begin again.
void RewindCore(TweenCore& core) {
    if (core.killed || !core.started) return;
    if (core.sequence)
        core.sequence->Rewind();
    else
        ApplyAt(core, 0, 0.0f, false);
    core.finished = false;
}

void SequenceData::RunTo(TweenCore& self, double time, bool callbacks) {
    if (time >= cursor) {
        for (size_t i = 0; i < items.size(); ++i) {
            SequenceItem& item = items[i];
            if (item.callback) {
                if (!Passed(i) && item.start <= time) {
                    // Moved onto the callback before it runs, so a callback that moves the
                    // timeline again continues from here.
                    cursor = item.start;
                    passedAtCursor = i + 1;
                    if (callbacks) RunGuarded(self, item.callback, "Sequence");
                }
            } else if (item.tween && time >= item.start) {
                TweenCore& child = *item.tween;
                if (child.finished || child.killed) continue;
                GotoTime(child, time - item.start, callbacks);
            }
            if (self.killed || self.finished) return;
        }
    } else {
        // Walks the list from the back, so where two tweens drive the same value the earlier one
        // writes last.
        for (size_t i = items.size(); i-- > 0;) {
            SequenceItem& item = items[i];
            if (item.callback) {
                if (Passed(i) && time < item.start) {
                    cursor = item.start;
                    passedAtCursor = i;
                    if (callbacks) RunGuarded(self, item.callback, "Sequence");
                }
            } else if (item.tween && item.tween->started && !item.tween->killed) {
                TweenCore& child = *item.tween;
                double local = time - item.start;
                // A child starting at 2 with length 1 has local 0.5 at time 2.5 and becomes
                // playable again; at time 1 its local -1 is raised to 0, its start. Left finished,
                // it would be skipped when the timeline next runs forwards.
                if (local < child.TotalLength()) child.finished = false;
                GotoTime(child, std::max(0.0, local), false);
            }
            if (self.killed || self.finished) return;
        }
    }
    cursor = time;
    passedAtCursor = items.size();
}

void SequenceData::Rewind() {
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].tween) RewindCore(*items[i].tween);
    // Lies before the start times, which begin at 0, so a RunTo to 0 or later takes the forward
    // branch.
    cursor = -1;
    passedAtCursor = 0;
    lastLoop = -1;
}

void ApplySequence(TweenCore& self, float eased, int loop) {
    SequenceData& s = *self.sequence;
    bool callbacks = self.applyCallbacks;
    double length = self.duration;
    if (s.lastLoop >= 0 && loop != s.lastLoop) {
        // Going from loop 0 to 2, loops 0 and 1 are played out first so that their remaining items
        // still run. Going from loop 0 to 100, from is 36 and loops 36 to 99 are played.
        int from = std::max(s.lastLoop, loop - kMaxLoopsPerStep);
        for (int k = from; k < loop; ++k) {
            s.RunTo(self, Forward(self, k) ? length : 0.0, callbacks);
            if (self.killed || self.finished) return;
            if (self.loopType != LoopType::Yoyo) s.Rewind();
        }
    }
    s.lastLoop = loop;
    s.RunTo(self, eased * length, callbacks);
}

}  // namespace platform::detail
