/*
 * Forwards a component's requests to its object and to the world, which runs activation and
 * routines. The forwarding calls need a component that is already attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}
World& Component::GetWorld() const {
    return gameObject_->GetWorld();
}
const std::string& Component::Name() const {
    return gameObject_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag is stored, and this test returns without touching the object.
    if (!Alive() || !(flags_ & kAwoken) || !gameObject_->ActiveInHierarchy()) return;
    if (enabled)
        GetWorld().Activate(*this);
    else
        GetWorld().Deactivate(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && (flags_ & kAwoken) && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component is passed as the owner, which is how StopAllRoutines later finds its routines.
    return GetWorld().Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) {
    GetWorld().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOf(*this);
}

}  // namespace platform
