#pragma once
// Inside of a tween, shared by the tween system, tween handles and sequences (not for game code).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {
class TweenSystem;
}

namespace platform::detail {

struct TweenCore;

// Timeline of a sequence: tweens and callbacks at start times, kept in start order.
struct SequenceItem {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
};
struct SequenceData {
    std::vector<SequenceItem> items;
    double lastStart = 0;  // where Join places the next item
    double cursor = -1;    // timeline position reached (-1 before the start, so items at 0 run)
    // Of the items starting exactly at the cursor, those before this index count as passed. The
    // cursor moves to a callback before it runs, so a callback that completes its own sequence
    // goes on from the items after it instead of running again.
    size_t passedAtCursor = 0;
    int lastLoop = -1;
    void RunTo(TweenCore& self, double time, bool callbacks);
    void Rewind();
    bool Passed(size_t index) const {
        return items[index].start < cursor || (items[index].start == cursor && index < passedAtCursor);
    }
};

struct TweenCore {
    TweenCore();
    ~TweenCore();

    TweenSystem* system = nullptr;
    int64_t bornFrame = 0;
    bool killed = false;
    bool started = false;         // the start value has been captured
    bool finished = false;        // reached its end (OnComplete ran or was skipped)
    bool completing = false;      // jumping to its end: its own callbacks cannot kill or complete it again
    TweenCore* parent = nullptr;  // the sequence that owns it
    bool realTime = false;
    bool applyCallbacks = true;  // whether the move being applied runs callbacks (sequences pass it on)

    float delay = 0;
    float duration = 0;  // one loop; for a sequence its timeline
    int loops = 1;       // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> curve;
    double elapsed = 0;  // top-level tweens: seconds advanced, delay included

    const Object* target = nullptr;
    std::shared_ptr<Life> targetLife;

    std::function<void(TweenCore&)> begin;                         // captures the start value
    std::function<void(TweenCore&, float eased, int loop)> apply;  // writes the value
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::unique_ptr<SequenceData> sequence;

    bool TargetGone() const { return targetLife && !targetLife->alive; }
    bool Active() const { return !killed && !finished; }
    // Can be killed or completed now (not while it is already completing).
    bool Stoppable() const { return Active() && !completing; }
    // Seconds from the start to the end of the last loop, the delay included (one loop when endless).
    double TotalLength() const;
    std::string Describe() const;
};

// Moves a tween to `time` seconds after its start (delay included): captures the start value on
// the first move past the delay, writes the value, runs OnUpdate and, on reaching the end, OnComplete
// (when callbacks are on). Failures of the value functions or callbacks are logged; a failing
// tween is killed.
void GotoTime(TweenCore& core, double time, bool callbacks);
// The apply function of every sequence: walks the loops it passes, then its timeline.
void ApplySequence(TweenCore& self, float eased, int loop);
// Jumps to the end and marks the tween finished (nothing while it is already completing).
void CompleteCore(TweenCore& core, bool callbacks);
// Writes the start value again (a sequence rewinding its children), without callbacks.
void RewindCore(TweenCore& core);
// Runs a callback guarded: a failure is logged with the tween's target; returns false then.
bool RunGuarded(const TweenCore& core, const std::function<void()>& fn, const char* what);

}  // namespace platform::detail
