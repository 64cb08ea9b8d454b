#pragma once
// Developer scenes (--developer --scene NAME) that show the interface foundation at work: a popup
// from the registry with tabs, a button group, stars, a greyed button and countdowns; a yes/no
// question; stacking toasts; and a scene transition through the loading panel into a second scene.

namespace platform {
class World;
}

namespace thornvale {

inline constexpr const char* kFoundationDemoScene = "foundation-demo";
inline constexpr const char* kFoundationDemoNextScene = "foundation-demo next";

// Registers both demo scenes and the demo's popup template.
void RegisterFoundationDemoScenes(platform::World& world);

}  // namespace thornvale
