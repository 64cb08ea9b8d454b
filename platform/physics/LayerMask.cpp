/*
 * Looks up layers in the current world's PhysicsWorld, so results depend on which world is
 * current.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    auto& physics = World::Current().Service<PhysicsWorld>();
    uint32_t mask = 0;
    // Masks are joined with OR, so a repeated name changes nothing and an empty list gives 0.
    for (auto name : names) mask |= Of(physics.NameToLayer(name));
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    return World::Current().Service<PhysicsWorld>().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return World::Current().Service<PhysicsWorld>().LayerName(layer);
}

}  // namespace platform
