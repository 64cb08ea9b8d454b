#include "foundation/behaviours/NotifyCenterManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using platform::Ref;
using platform::World;

namespace {
struct Registered {
    Ref<NotifyCenterManager> instance;
};
}  // namespace

NotifyCenterManager* NotifyCenterManager::Instance() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto* registered = world->TryService<Registered>();
    return registered ? registered->instance.Get() : nullptr;
}

void NotifyCenterManager::Awake() {
    auto& registered = world().Service<Registered>();
    if (registered.instance && registered.instance.Get() != this) {
        platform::Log::Info("Chỉ nên có một Notify Center -> xóa", gameObject().Name());
        world().Destroy(gameObject());
        return;
    }
    registered.instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void NotifyCenterManager::OnDestroy() {
    auto& registered = world().Service<Registered>();
    if (registered.instance.Get() == this) registered.instance.Reset();
}
