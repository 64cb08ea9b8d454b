/*
 * Registers plain storages under string ids and tracks which manager is current for a World. The
 * CreateStorage overloads turn their arguments into a Placement and meet in MakePlain, which
 * reserves the id, builds the storage, files it and applies the placement. The id-based shortcuts
 * look a storage up and forward to it. The current manager sits in a World service that Instance,
 * Awake and OnDestroy share, so these three must agree on who owns that slot.
 */
#include "foundation/pool/ObjectPoolSystemManager.h"

#include "platform/core/World.h"

using platform::GameObject;
using platform::Ref;
using platform::World;

namespace ObjectPoolSystem {
namespace {

// Kept as a World service instead of a static, so the slot belongs to the World it is asked from.
struct CurrentManager {
    // A handle, not an owner: it reads empty once the manager is destroyed, and Instance then
    // makes a new one.
    Ref<ObjectPoolSystemManager> instance;
};

CurrentManager& CurrentOf(World& world) {
    return world.Service<CurrentManager>();
}

// Only writes to the log: amount 3 gives "dc start" and then "3" three times, while zero or a
// negative amount gives the first line alone. It then waits one frame and ends.
platform::Routine PreWarmRoutine(int amount) {
    platform::Log::Info("dc start");
    for (int i = 0; i < amount; ++i) platform::Log::Info(std::to_string(amount));
    co_await platform::NextFrame();
}

// Runs the developer pre-warm routine; it has nothing else to do.
class PreWarmProcess : public platform::Component {};

}  // namespace

ObjectPoolSystemManager& ObjectPoolSystemManager::Instance() {
    World& world = World::Current();
    auto& current = CurrentOf(world);
    // An empty handle covers both cases, no manager yet and a manager already destroyed.
    if (auto* m = current.instance.Get()) return *m;
    auto* manager =
        world.CreateGameObject("Singleton - Object Pool System")->AddComponent<ObjectPoolSystemManager>();
    // Inside a scene's construction Awake comes later; the new manager is the current one already.
    if (!current.instance) current.instance = manager;
    return *manager;
}

// Settles which manager is current before any storage is built, so a duplicate never fills its own
// lists from m_listStorageInit.
void ObjectPoolSystemManager::Awake() {
    auto& current = CurrentOf(GetWorld());
    // A slot that already holds this object is no conflict: Instance may have filled it before
    // Awake ran.
    if (current.instance && current.instance.Get() != this) {
        platform::Log::Info(
            "Scene đã tồn tại 1 Object Pool System: " + current.instance->GetGameObject().Name() +
            "\nXóa Object Pool System: " + GetGameObject().Name());
        // The whole game object goes, along with whatever other components it carries. The return
        // leaves the slot with the first manager.
        GetWorld().Destroy(GetGameObject());
        return;
    }
    current.instance = this;
    // A repeated Awake would find the startup ids claimed already, so the list is read once only.
    if (initialised_) return;
    initialised_ = true;
    // Entries without a template are skipped. When two entries share an id the first wins, because
    // the second CreateStorage returns none and that result is ignored. These storages show and
    // hide their copies automatically.
    for (const KeyValue& entry : m_listStorageInit)
        if (entry.sceneObject) CreateStorage(entry.storageID, *entry.sceneObject, true);
}

void ObjectPoolSystemManager::OnDestroy() {
    auto& current = CurrentOf(GetWorld());
    // The check matters for a rejected duplicate: its destruction must not empty the slot of the
    // manager that stays.
    if (current.instance.Get() == this) current.instance.Reset();
}

// The counter starts at -1 and is raised before use, so the first id is "autoID_0". Plain and
// typed storages draw from the same counter, and a number is spent even if the id turns out to be
// taken.
std::string ObjectPoolSystemManager::NextAutoID() {
    ++indexPoolStorageIDAuto;
    return "autoID_" + std::to_string(indexPoolStorageIDAuto);
}

// Tests and reserves in one step: insert reports false when the id was there already. The set
// spans both kinds of storage, so a typed storage blocks a plain one of the same id.
bool ObjectPoolSystemManager::Claim(const std::string& id) {
    return listStorageID.insert(id).second;
}

// A null position or rotation means "leave as the model has it". The parent needs its own flag
// because a null parent is a real setting: new copies are then explicitly given no parent.
void ObjectPoolSystemManager::Place(detail::StorageBase& storage, const Placement& placement) {
    if (placement.position) storage.SetStartPosition(true, *placement.position);
    if (placement.rotation) storage.SetStartRotation(true, *placement.rotation);
    if (placement.hasParent) storage.SetParentTransform(true, placement.parent);
}

// All plain creation ends here. The id is claimed first, so a duplicate returns none before
// anything is built and the existing storage stays untouched.
std::shared_ptr<PoolStorage<>> ObjectPoolSystemManager::MakePlain(std::string id, Template& poolModel,
                                                                  bool auto_Active_Inactive,
                                                                  Placement placement) {
    if (!Claim(id)) return nullptr;
    // The id is copied, not moved, because it is still needed as the map key below. Shared
    // ownership is required too: delayed put-backs take a weak pointer from the storage itself.
    auto storage = std::make_shared<PoolStorage<>>(id, poolModel, auto_Active_Inactive);
    // Without a manager the storage's PutInAfter returns without starting anything.
    storage->SetManager(this);
    listPoolStorage[id] = storage;
    Place(*storage, placement);
    return storage;
}

ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(std::string storageID,
                                                                      Template& poolModel,
                                                                      bool auto_Active_Inactive) {
    return MakePlain(std::move(storageID), poolModel, auto_Active_Inactive, {});
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(std::string storageID,
                                                                      Template& poolModel, Vec3 position,
                                                                      bool auto_Active_Inactive) {
    // The address of a by-value parameter is enough here, since Place copies the value before
    // MakePlain returns.
    return MakePlain(std::move(storageID), poolModel, auto_Active_Inactive, {&position});
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(std::string storageID,
                                                                      Template& poolModel, Vec3 position,
                                                                      Quat rotation,
                                                                      bool auto_Active_Inactive) {
    return MakePlain(std::move(storageID), poolModel, auto_Active_Inactive, {&position, &rotation});
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(std::string storageID,
                                                                      Template& poolModel, Vec3 position,
                                                                      Quat rotation, Transform* parent,
                                                                      bool auto_Active_Inactive) {
    return MakePlain(std::move(storageID), poolModel, auto_Active_Inactive,
                     {&position, &rotation, true, parent});
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(std::string storageID,
                                                                      Template& poolModel, Transform* parent,
                                                                      bool auto_Active_Inactive) {
    // No position or rotation is set, and the flag stays true even when the parent is null.
    return MakePlain(std::move(storageID), poolModel, auto_Active_Inactive, {nullptr, nullptr, true, parent});
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(std::string storageID,
                                                                      Template& poolModel, Vec3 position,
                                                                      Transform* parent,
                                                                      bool auto_Active_Inactive) {
    return MakePlain(std::move(storageID), poolModel, auto_Active_Inactive,
                     {&position, nullptr, true, parent});
}

ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(Template& poolModel,
                                                                      bool auto_Active_Inactive) {
    // The overloads without an id only add one and pass on to their named counterparts, so the
    // rules for claiming and placing stay in one place.
    return CreateStorage(NextAutoID(), poolModel, auto_Active_Inactive);
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(Template& poolModel, Vec3 position,
                                                                      bool auto_Active_Inactive) {
    return CreateStorage(NextAutoID(), poolModel, position, auto_Active_Inactive);
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(Template& poolModel, Vec3 position,
                                                                      Quat rotation,
                                                                      bool auto_Active_Inactive) {
    return CreateStorage(NextAutoID(), poolModel, position, rotation, auto_Active_Inactive);
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(Template& poolModel, Vec3 position,
                                                                      Quat rotation, Transform* parent,
                                                                      bool auto_Active_Inactive) {
    return CreateStorage(NextAutoID(), poolModel, position, rotation, parent, auto_Active_Inactive);
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(Template& poolModel, Transform* parent,
                                                                      bool auto_Active_Inactive) {
    return CreateStorage(NextAutoID(), poolModel, parent, auto_Active_Inactive);
}
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::CreateStorage(Template& poolModel, Vec3 position,
                                                                      Transform* parent,
                                                                      bool auto_Active_Inactive) {
    return CreateStorage(NextAutoID(), poolModel, position, parent, auto_Active_Inactive);
}

// Searches the plain list only, so the id of a typed storage gives none here although
// ContainsStorage reports it.
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::GetStorage(const std::string& storageID) const {
    auto it = listPoolStorage.find(storageID);
    return it == listPoolStorage.end() ? nullptr : it->second;
}

// An existing storage is returned as it is and poolModel is ignored. If a typed storage holds the
// id, the lookup finds nothing and the creation is refused as well, so the result is none.
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::GetOrCreateStorage(const std::string& id,
                                                                           Template& poolModel) {
    if (auto s = GetStorage(id)) return s;
    return CreateStorage(id, poolModel, true);
}

// The parent counts only when the storage is created now; an existing one keeps its own parent
// setting.
ObjectPoolSystemManager::Plain ObjectPoolSystemManager::GetOrCreateStorage(const std::string& id,
                                                                           Template& poolModel,
                                                                           Transform* parent) {
    if (auto s = GetStorage(id)) return s;
    return CreateStorage(id, poolModel, parent, true);
}

// None can also mean that the storage exists but could not make a copy.
GameObject* ObjectPoolSystemManager::GetOut(const std::string& storageID) {
    auto s = GetStorage(storageID);
    return s ? s->GetOut() : nullptr;
}

bool ObjectPoolSystemManager::PutIn(const std::string& storageKey, const Ref<GameObject>& obj) {
    auto s = GetStorage(storageKey);
    return s && s->PutIn(obj);
}

// True says that the storage was found, not that the copy will go back: that is decided when the
// time is up.
bool ObjectPoolSystemManager::PutInAfter(const std::string& storageKey, const Ref<GameObject>& obj,
                                         float afterTime) {
    auto s = GetStorage(storageKey);
    if (!s) return false;
    s->PutInAfter(obj, afterTime);
    return true;
}

void ObjectPoolSystemManager::PreWarm(int amount, bool aSync) {
    // Without aSync the call has no effect at all.
    if (!aSync) return;
    auto* process =
        GetWorld().CreateGameObject("PreWarm Async Process -  Don't Delete")->AddComponent<PreWarmProcess>();
    // The routine runs on its own game object, so it does not depend on the manager's own
    // routines.
    process->StartRoutine(PreWarmRoutine(amount));
}

}  // namespace ObjectPoolSystem
