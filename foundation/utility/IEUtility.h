#pragma once
// The host of timed callbacks that survive scene loads: the object "IEnumeratorUtility", kept for
// the whole run. Nothing cancels its timers but stopping the host.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class IEUtility : public platform::Component {
public:
    // The live host; a new one when there is none.
    static IEUtility& Instance();
    // Calls `action` after `time` seconds (real seconds when `realtime`, else scaled game time, which
    // a pause holds). A time of exactly 0 calls it before returning.
    static platform::RoutineHandle StartTimer(std::function<void()> action, float time, bool realtime);

    void Awake() override;
    void OnDestroy() override;
};

// The timed routine both timer forms run.
platform::Routine TimerRoutine(std::function<void()> action, float time, bool realtime);
