/*
 * Provides a lasting host for timed callbacks, created on first use, and the coroutine that waits
 * and then calls the action. StartTimer joins the two; other components can run the same coroutine
 * themselves.
 */
#include "foundation/utility/IEUtility.h"

#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

using platform::World;
using Single = platform::SingleInstance<IEUtility>;

IEUtility& IEUtility::Instance() {
    World& world = World::Current();
    if (auto* h = Single::Get(world)) return *h;
    auto* go = world.CreateGameObject("IEnumeratorUtility");
    auto* created = go->AddComponent<IEUtility>();
    // The slot is already filled if AddComponent ran Awake, which claims it. Otherwise it is
    // filled here, so a second call before Awake finds this host instead of creating another.
    if (!Single::Get(world)) {
        // Inside a scene's construction Awake comes later; the holder serves from now on.
        Single::Set(*created);
        world.DontDestroyOnLoad(*go);
    }
    return *created;
}

void IEUtility::Awake() {
    Single::Claim(*this, "Chỉ có một IEnumeratorUtility được tồn tại ---> xóa!");
}

void IEUtility::OnDestroy() {
    Single::Release(*this);
}

platform::RoutineHandle IEUtility::StartTimer(std::function<void()> action, float time, bool realtime) {
    return Instance().StartRoutine(TimerRoutine(std::move(action), time, realtime));
}

platform::Routine TimerRoutine(std::function<void()> action, float time, bool realtime) {
    // A zero time reaches no co_await, so the action runs in the step that starts the routine.
    if (time != 0) {
        if (realtime)
            co_await platform::RealSeconds(time);
        else
            co_await platform::Seconds(time);
    }
    // Calling an empty std::function would throw, so a timer without an action just ends.
    if (action) action();
}
