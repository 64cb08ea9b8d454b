#pragma once

#include <string>

namespace platform {
class World;
}

namespace thornvale {

struct IntroOptions {
    // The language to show the game in; empty keeps the default one.
    std::string language;
};

// The title scene shown at start-up until the game's own start-up sequence replaces it. It carries
// the language manager, and its subtitle is a translated label.
void RegisterIntroScene(platform::World& world, IntroOptions options = {});

}  // namespace thornvale
