#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::Name() const {
    return gameObject_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!Alive() || !(flags_ & kAwoken) || !gameObject_->ActiveInHierarchy()) return;
    if (enabled)
        world().Activate(*this);
    else
        world().Deactivate(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && (flags_ & kAwoken) && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) {
    world().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    world().routines().StopAllOf(*this);
}

}  // namespace platform
