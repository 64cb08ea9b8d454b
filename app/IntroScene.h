#pragma once

namespace platform {
class World;
}

namespace thornvale {

// The title scene shown at start-up until the game's own start-up sequence replaces it.
void RegisterIntroScene(platform::World& world);

}  // namespace thornvale
