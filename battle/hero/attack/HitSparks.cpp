/*
 * Opens the spark pool, works out where a hit's spark belongs and lends a spark out for a fixed
 * time. Callers pass the storage from Open to Show, which accepts an empty one and then shows
 * nothing.
 */
#include "battle/hero/attack/HitSparks.h"

#include "foundation/pool/ObjectPoolSystemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace HitSparks {

Storage Open(const std::string& storageID, platform::Template* sparkTemplate, const std::string& owner) {
    auto& pools = ObjectPoolSystem::ObjectPoolSystemManager::Instance();
    // An existing storage wins, and the template passed in is then not used.
    if (Storage storage = pools.GetStorage(storageID)) return storage;
    if (!sparkTemplate) {
        platform::Log::Warning("No spark template for the pool '" + storageID + "'", owner);
        return nullptr;
    }
    return pools.CreateStorage(storageID, *sparkTemplate, true);
}

std::optional<platform::Vec2> SparkPoint(platform::Vec2 origin, const DamageResult& hit, uint32_t layerMask,
                                         float inset) {
    platform::GameObject* receiver = hit.receiver.Get();
    if (!receiver) return std::nullopt;
    const platform::Vec3 at = receiver->GetTransform().Position();
    const platform::Vec2 towards = platform::Vec2{at.x, at.y} - origin;
    const float length = towards.Magnitude();
    // Also keeps the division by length below away from zero.
    if (length <= 1e-5f) return origin;
    const platform::GameObject* root = receiver->Root();
    for (const platform::RaycastHit2D& ray :
         platform::Physics2D::RaycastAll(origin, towards, length, layerMask))
        if (ray.collider && ray.collider->GetGameObject().Root() == root)
            return ray.point + towards * (inset / length);
    return std::nullopt;
}

void Show(const Storage& storage, platform::Vec2 at) {
    if (!storage) return;
    platform::GameObject* spark = storage->GetOut();
    if (!spark) return;
    spark->GetTransform().SetPosition({at.x, at.y, 0});
    storage->PutInAfter(spark, kLifetime);
}

}  // namespace HitSparks
