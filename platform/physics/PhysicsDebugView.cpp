/*
 * Switches a per-world debug drawing on and off: a service of the world registers a draw source
 * that reads the physics outlines each time it draws, and turns on query recording while it is
 * active.
 */
#include "platform/physics/PhysicsDebugView.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

#include "platform/render/RenderService.h"

namespace platform {

namespace {

class PhysicsDebugSource {
public:
    explicit PhysicsDebugSource(World& world) : world_(world) {}
    ~PhysicsDebugSource() { Disable(); }

    void Enable() {
        // A nonzero source_ doubles as the "on" flag, so enabling twice registers one source.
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
        // Disable also runs from the destructor, when the other services may already be gone.
        if (auto* render = world_.TryService<RenderService>()) render->RemoveDrawSource(source_);
        if (auto* physics = world_.TryService<PhysicsWorld>()) physics->SetRecordQueries(false);
        source_ = 0;
    }

private:
    World& world_;
    int source_ = 0;
};

}  // namespace

void EnablePhysicsDebugView(World& world) {
    world.Service<PhysicsDebugSource>().Enable();
}

void DisablePhysicsDebugView(World& world) {
    if (auto* view = world.TryService<PhysicsDebugSource>()) view->Disable();
}

}  // namespace platform
