#pragma once
// The sparks of the hero's basic attacks: a pool storage of spark copies, and where a spark goes for
// one hit. The spark sits where a ray from the attack's origin towards the receiver first meets one
// of the receiver's colliders, pushed `inset` further along the ray; a receiver standing exactly on
// the origin gets its spark on the origin, and a ray that meets none of its colliders gives none.

#include <memory>
#include <optional>
#include <string>

#include "battle/live/DamageInfo.h"
#include "foundation/pool/IPoolStorage.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace HitSparks {

using Storage = std::shared_ptr<ObjectPoolSystem::IPoolStorage<>>;

// Seconds a spark stays out before it goes back into its pool.
inline constexpr float kLifetime = 2;

// The scene's storage of that id, or a new one of the template's copies, shown when taken out and
// hidden when put back; none (logged) without either.
Storage Open(const std::string& storageID, platform::Template* sparkTemplate, const std::string& owner);
std::optional<platform::Vec2> SparkPoint(platform::Vec2 origin, const DamageResult& hit, uint32_t layerMask,
                                         float inset);
// Takes a spark out at the point and puts it back after kLifetime.
void Show(const Storage& storage, platform::Vec2 at);

}  // namespace HitSparks
