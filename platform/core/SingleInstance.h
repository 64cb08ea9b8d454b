#pragma once
// The one live instance of a long-lived manager type in a world. The first copy to claim the slot
// keeps it (and, when asked, survives scene loads); a later copy logs the manager's own line and
// destroys its object. The slot lives in the world, so a new world starts without an instance, and
// it reads empty once the instance is destroyed.
//
// clang-format off
//   void PopupResources::Awake() {
//       if (!platform::SingleInstance<PopupResources>::Claim(*this, "Chỉ có một Popup Resource ...")) return;
//       ...
//   }
//   void PopupResources::OnDestroy() { platform::SingleInstance<PopupResources>::Release(*this); }
// clang-format on

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

template <class T>
class SingleInstance {
public:
    // The instance of the current world, or nullptr.
    static T* Get() {
        World* w = World::CurrentOrNull();
        return w ? Get(*w) : nullptr;
    }
    static T* Get(World& world) {
        auto* slot = world.TryService<Slot>();
        return slot ? slot->instance.Get() : nullptr;
    }
    // From the manager's Awake. False when another instance is alive: `duplicateLine` is logged
    // (unless empty) and this copy's object is destroyed.
    static bool Claim(T& self, std::string_view duplicateLine, bool surviveSceneLoads = true) {
        World& world = self.GetWorld();
        auto& slot = world.template Service<Slot>();
        if (slot.instance && slot.instance.Get() != &self) {
            if (!duplicateLine.empty()) Log::Info(duplicateLine, self.GetGameObject().Name());
            world.Destroy(self.GetGameObject());
            return false;
        }
        slot.instance = &self;
        if (surviveSceneLoads) world.DontDestroyOnLoad(self.GetGameObject());
        return true;
    }
    // Makes `self` the instance at once (a holder created on first use, before its Awake).
    static void Set(T& self) { self.GetWorld().template Service<Slot>().instance = &self; }
    // From OnDestroy: true when `self` was the instance, which is then cleared.
    static bool Release(T& self) {
        auto* slot = self.GetWorld().template TryService<Slot>();
        if (!slot || slot->instance.Get() != &self) return false;
        slot->instance.Reset();
        return true;
    }

private:
    struct Slot {
        Ref<T> instance;
    };
};

}  // namespace platform
