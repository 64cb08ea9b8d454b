#include "foundation/utility/IEUtility.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using platform::Ref;
using platform::World;

namespace {
struct Host {
    Ref<IEUtility> instance;
};
}  // namespace

IEUtility& IEUtility::Instance() {
    World& world = World::Current();
    auto& host = world.Service<Host>();
    if (auto* h = host.instance.Get()) return *h;
    auto* go = world.CreateGameObject("IEnumeratorUtility");
    auto* created = go->AddComponent<IEUtility>();
    if (!host.instance) {
        // Inside a scene's construction Awake comes later; the host serves from now on.
        host.instance = created;
        world.DontDestroyOnLoad(*go);
    }
    return *created;
}

void IEUtility::Awake() {
    auto& host = world().Service<Host>();
    if (host.instance && host.instance.Get() != this) {
        platform::Log::Info("Chỉ có một IEnumeratorUtility được tồn tại ---> xóa!", gameObject().Name());
        world().Destroy(gameObject());
        return;
    }
    host.instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void IEUtility::OnDestroy() {
    auto& host = world().Service<Host>();
    if (host.instance.Get() == this) host.instance.Reset();
}

platform::RoutineHandle IEUtility::StartTimer(std::function<void()> action, float time, bool realtime) {
    return Instance().StartRoutine(TimerRoutine(std::move(action), time, realtime));
}

platform::Routine TimerRoutine(std::function<void()> action, float time, bool realtime) {
    if (time != 0) {
        if (realtime)
            co_await platform::RealSeconds(time);
        else
            co_await platform::Seconds(time);
    }
    if (action) action();
}
