#pragma once
// The physics debug drawing (the --debug-physics mode): outlines of every collider and trigger and
// of the query shapes of the last two frames, drawn over the world.

namespace platform {

class World;

void EnablePhysicsDebugView(World& world);
void DisablePhysicsDebugView(World& world);

}  // namespace platform
