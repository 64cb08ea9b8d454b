/*
 * Makes the copies for both kinds of storage and implements the plain one. Taking out and putting
 * back are left to StorageCore, with empty callbacks because plain storages notify nobody. A
 * delayed put-back runs as a routine on the manager and checks the copy's lease before acting.
 */
#include "foundation/pool/PoolStorage.h"

#include "foundation/pool/ObjectPoolSystemManager.h"
#include "platform/core/World.h"

using platform::GameObject;
using platform::Ref;
using platform::World;

namespace ObjectPoolSystem {
namespace detail {

// Keeps only the model's path, not a pointer, so MakeCopy looks the template up each time.
StorageBase::StorageBase(std::string id_, platform::Template& poolModel, bool auto_Active_Inactive_)
    : id(std::move(id_)), poolModelPath(poolModel.Path()), auto_Active_Inactive(auto_Active_Inactive_) {}

StorageBase::~StorageBase() = default;

void StorageBase::SetStartPosition(bool isStartPosition_, platform::Vec3 position) {
    isStartPosition = isStartPosition_;
    startPosition = position;
}

void StorageBase::SetStartRotation(bool isStartRotation_, platform::Quat rotation) {
    isStartRotation = isStartRotation_;
    startRotation = rotation;
}

void StorageBase::SetParentTransform(bool hasParentTransform_, platform::Transform* parent) {
    hasParentTransform = hasParentTransform_;
    parentTransform = parent;
}

// Renames the storage itself; the manager still finds it under the id it was created with.
void StorageBase::SetID(std::string id_) {
    id = std::move(id_);
}

void StorageBase::SetManager(ObjectPoolSystemManager* manager_) {
    manager = manager_;
}

GameObject* StorageBase::MakeCopy() const {
    World& world = World::Current();
    platform::Template* model = world.GetResources().Load(poolModelPath);
    if (!model) {
        platform::Log::Error("Pool storage '" + id + "' has no model: no template is registered at '" +
                             poolModelPath + "'");
        return nullptr;
    }
    GameObject* copy = world.Instantiate(*model);
    if (!copy) return nullptr;
    if (isStartPosition) copy->GetTransform().SetPosition(startPosition);
    if (isStartRotation) copy->GetTransform().SetRotation(startRotation);
    // A set flag with an empty parent handle, whether given as null or destroyed since, makes a
    // copy without a parent.
    if (hasParentTransform)
        copy->SetParent(parentTransform ? &parentTransform->GetGameObject() : nullptr, true);
    return copy;
}

}  // namespace detail

PoolStorage<void>::PoolStorage(std::string id_, platform::Template& poolModel, bool auto_Active_Inactive_)
    : StorageBase(std::move(id_), poolModel, auto_Active_Inactive_) {}

GameObject* PoolStorage<void>::GetOut() {
    auto make = [this]() -> std::pair<Ref<GameObject>, GameObject*> {
        GameObject* go = MakeCopy();
        return {Ref<GameObject>(go), go};
    };
    return core_
        .TakeOut(
            auto_Active_Inactive, [](const Ref<GameObject>&) {}, make)
        .Get();
}

bool PoolStorage<void>::PutIn(const Ref<GameObject>& obj) {
    return core_.PutBack(obj, auto_Active_Inactive, [](const Ref<GameObject>&) {});
}

void PoolStorage<void>::PutInAfter(const Ref<GameObject>& obj, float time) {
    ObjectPoolSystemManager* owner = manager.Get();
    if (!owner) return;  // the manager's scene is gone, and with it every pending put-back
    // The lease is read now, not after the wait. If the copy is under lease 1 here, then returned
    // and taken out again under lease 2, the routine finds 1 outdated and leaves it alone.
    owner->StartRoutine(PutInLater(weak_from_this(), obj, core_.LeaseOf(obj), time));
}

// Holds the storage weakly, so a waiting put-back does not keep it alive.
platform::Routine PoolStorage<void>::PutInLater(std::weak_ptr<PoolStorage> self, Ref<GameObject> obj,
                                                uint64_t lease, float time) {
    co_await platform::Seconds(time);
    auto storage = self.lock();
    if (storage && storage->core_.Leased(obj, lease)) storage->PutIn(obj);
}

}  // namespace ObjectPoolSystem
