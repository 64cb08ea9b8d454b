#pragma once
// The stage door "Door/stone gate": a stone barrier that grows out of the ground as it opens (its
// animator's "Open" state raises the "Gate" child, which blocks the way) and sinks back as it closes,
// hidden once closed. Default door settings: half a second each way, real time, start action Open.

namespace platform {
class World;
}

namespace DoorTemplate {

inline constexpr const char* kStoneGate = "Door/stone gate";
inline constexpr float kGateHeight = 3.2f;
inline constexpr float kGateWidth = 0.9f;

// Registers the template (unless it is registered already).
void Register(platform::World& world);

}  // namespace DoorTemplate
