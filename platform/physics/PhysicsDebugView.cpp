#include "platform/physics/PhysicsDebugView.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

#if __has_include("platform/render/RenderService.h")
#include "platform/render/RenderService.h"
#define THORNVALE_HAS_RENDERER 1
#endif

namespace platform {

#ifdef THORNVALE_HAS_RENDERER
namespace {

class PhysicsDebugSource {
  public:
    explicit PhysicsDebugSource(World& world) : world_(world) {}
    ~PhysicsDebugSource() { Disable(); }

    void Enable() {
        if (source_) return;
        world_.Service<PhysicsWorld>().SetRecordQueries(true);
        source_ =
            world_.Service<RenderService>().AddDrawSource(DrawOrder::WorldDebug, [this](DrawContext& ctx) {
                for (const PhysicsDebugLine& l : world_.Service<PhysicsWorld>().DebugOutlines())
                    ctx.list.Lines({ctx.WorldToScreen(l.a), ctx.WorldToScreen(l.b)}, l.color, 1);
            });
    }
    void Disable() {
        if (!source_) return;
        if (auto* render = world_.TryService<RenderService>()) render->RemoveDrawSource(source_);
        if (auto* physics = world_.TryService<PhysicsWorld>()) physics->SetRecordQueries(false);
        source_ = 0;
    }

  private:
    World& world_;
    int source_ = 0;
};

}  // namespace

bool EnablePhysicsDebugView(World& world) {
    world.Service<PhysicsDebugSource>().Enable();
    return true;
}

void DisablePhysicsDebugView(World& world) {
    if (auto* view = world.TryService<PhysicsDebugSource>()) view->Disable();
}

#else

bool EnablePhysicsDebugView(World& world) {
    world.Service<PhysicsWorld>().SetRecordQueries(true);
    Log::Warning("The physics debug view needs the renderer; only the outline data is recorded");
    return false;
}

void DisablePhysicsDebugView(World& world) {
    if (auto* physics = world.TryService<PhysicsWorld>()) physics->SetRecordQueries(false);
}

#endif

}  // namespace platform
