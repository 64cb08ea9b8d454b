#include "foundation/ui/widgets/GUICameraSingleton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {
struct Statics {
    platform::Ref<GUICameraSingleton> m_instance;
};
}  // namespace

GUICameraSingleton* GUICameraSingleton::Instance() {
    platform::World* world = platform::World::CurrentOrNull();
    auto* s = world ? world->TryService<Statics>() : nullptr;
    return s ? s->m_instance.Get() : nullptr;
}

void GUICameraSingleton::Awake() {
    auto& s = world().Service<Statics>();
    if (s.m_instance && s.m_instance.Get() != this) {
        platform::Log::Info("Chỉ có một GUICamera được tồn tại ---> Xóa", gameObject().Name());
        world().Destroy(gameObject());
        return;
    }
    s.m_instance = this;
    world().DontDestroyOnLoad(gameObject());
    m_camera = gameObject().GetComponent<platform::Camera>();
}

void GUICameraSingleton::OnDestroy() {
    auto* s = world().TryService<Statics>();
    if (s && s->m_instance.Get() == this) s->m_instance.Reset();
}
