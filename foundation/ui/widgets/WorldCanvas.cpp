#include "foundation/ui/widgets/WorldCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
struct Statics {
    platform::Ref<WorldCanvas> m_instance;
};
}  // namespace

WorldCanvas* WorldCanvas::Instance() {
    platform::World* world = platform::World::CurrentOrNull();
    auto* s = world ? world->TryService<Statics>() : nullptr;
    return s ? s->m_instance.Get() : nullptr;
}

void WorldCanvas::Awake() {
    auto& s = world().Service<Statics>();
    if (s.m_instance && s.m_instance.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    s.m_instance = this;
}

platform::Canvas* WorldCanvas::worldCanvs() {
    if (!m_looked) {
        m_looked = true;
        m_canvas = gameObject().GetComponent<platform::Canvas>();
    }
    return m_canvas.Get();
}

platform::Transform* WorldCanvas::CanvasTransform() {
    platform::Canvas* canvas = worldCanvs();
    return canvas ? &canvas->transform() : nullptr;
}
