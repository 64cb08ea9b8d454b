/*
 * Keeps two separate lists, searched in order by exact name, so a shake and a constant shake may
 * share a name. Registering a known name overwrites its entry in place, which keeps names unique
 * within a list.
 */
#include "platform/camera/CameraShakePresets.h"

namespace platform {

CameraShakePresets::CameraShakePresets() {
    Register(ShakePreset{"Shake Light", {0.25f, 0.25f}, 0.25f, 8, 0.5f});
    Register(ConstantShakePreset{"EarthquakeSoft", {0.08f, 0.12f}, 14});
}

void CameraShakePresets::Register(ShakePreset preset) {
    for (auto& p : shakes_)
        if (p.name == preset.name) {
            p = std::move(preset);
            return;
        }
    shakes_.push_back(std::move(preset));
}

void CameraShakePresets::Register(ConstantShakePreset preset) {
    for (auto& p : constants_)
        if (p.name == preset.name) {
            p = std::move(preset);
            return;
        }
    constants_.push_back(std::move(preset));
}

// The pointer aims into the vector, so a later Register may invalidate it or change what it shows;
// copy the preset to keep it.
const ShakePreset* CameraShakePresets::FindShake(std::string_view name) const {
    for (auto& p : shakes_)
        if (p.name == name) return &p;
    return nullptr;
}

const ConstantShakePreset* CameraShakePresets::FindConstant(std::string_view name) const {
    for (auto& p : constants_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace platform
