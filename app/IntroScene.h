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

// The title scene shown at start-up until the game's own start-up sequence replaces it. It logs the save
// game in, makes sure the first character is owned and selected, applies the stored settings, starts the
// energy clock, carries the language manager, and its subtitle is a translated label.
void RegisterIntroScene(platform::World& world, IntroOptions options = {});

}  // namespace thornvale
