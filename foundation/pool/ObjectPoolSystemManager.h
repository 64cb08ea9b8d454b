/*
 * Declares the registry of pools and defines its typed half, which has to be visible to callers
 * because it is made of templates. Typed creation follows the same path as plain creation: an
 * overload packs its arguments into a Placement, and MakeTyped claims the id, builds, files and
 * places the storage. Typed storages are filed under their common base class and cast back on
 * lookup, which is where a wrong component type is noticed. Ids and the automatic counter are
 * shared by both kinds.
 */
#pragma once
// The pools of one scene, found by string id: plain storages of scene objects and typed storages of
// PoolObject<T>. Reached through Instance(), which creates "Singleton - Object Pool System" in the
// current scene on first use; the manager and its storages go with that scene.
//
// Storages are shared with the callers that hold them; once the manager is gone they still hand out
// and take back copies, but their delayed plain put-backs no longer run.

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/pool/PoolStorage.h"
#include "platform/core/Component.h"

namespace ObjectPoolSystem {

// Invariant: each id in either map is also in listStorageID, and an id is in at most one of the
// maps. Create storages through MakePlain or MakeTyped to keep it so.
class ObjectPoolSystemManager : public platform::Component {
public:
    // One storage of the scene's list, created with the manager.
    struct KeyValue {
        // Must differ from the ids already in use, otherwise the entry creates nothing.
        std::string storageID;
        // Not owned; an entry left at null is passed over in Awake.
        platform::Template* sceneObject = nullptr;
    };

    using Plain = std::shared_ptr<IPoolStorage<>>;
    // Callers share ownership through the interface, so a storage lives on while someone holds it,
    // even after the manager is gone.
    template <class T>
    using Typed = std::shared_ptr<IPoolStorage<T>>;
    using Template = platform::Template;
    using Vec3 = platform::Vec3;
    using Quat = platform::Quat;
    using Transform = platform::Transform;

    // The reference is good only as long as that scene's manager exists, so ask again after a
    // scene change instead of keeping it.
    static ObjectPoolSystemManager& Instance();

    // ---- plain storages: none when the id is in use (then nothing else is set either) ----
    Plain CreateStorage(std::string storageID, Template& poolModel, bool auto_Active_Inactive);
    // The position is given to a copy when it is made. A copy that comes back out of the idle list
    // is not moved there again.
    Plain CreateStorage(std::string storageID, Template& poolModel, Vec3 position, bool auto_Active_Inactive);
    Plain CreateStorage(std::string storageID, Template& poolModel, Vec3 position, Quat rotation,
                        bool auto_Active_Inactive);
    Plain CreateStorage(std::string storageID, Template& poolModel, Vec3 position, Quat rotation,
                        Transform* parent, bool auto_Active_Inactive);
    // Passing a null parent differs from leaving the parent out: new copies are then explicitly
    // detached, where the other overloads do not touch the parent.
    Plain CreateStorage(std::string storageID, Template& poolModel, Transform* parent,
                        bool auto_Active_Inactive);
    Plain CreateStorage(std::string storageID, Template& poolModel, Vec3 position, Transform* parent,
                        bool auto_Active_Inactive);
    // The same with the next automatic id ("autoID_0", "autoID_1", ...).
    Plain CreateStorage(Template& poolModel, bool auto_Active_Inactive);
    Plain CreateStorage(Template& poolModel, Vec3 position, bool auto_Active_Inactive);
    Plain CreateStorage(Template& poolModel, Vec3 position, Quat rotation, bool auto_Active_Inactive);
    Plain CreateStorage(Template& poolModel, Vec3 position, Quat rotation, Transform* parent,
                        bool auto_Active_Inactive);
    Plain CreateStorage(Template& poolModel, Transform* parent, bool auto_Active_Inactive);
    Plain CreateStorage(Template& poolModel, Vec3 position, Transform* parent, bool auto_Active_Inactive);
    // A parent where the show-and-hide flag belongs would silently read as that flag.
    Plain CreateStorage(std::string, Template&, Transform*) = delete;
    Plain CreateStorage(Template&, Transform*) = delete;

    // ---- typed storages ----
    template <class T>
    Typed<T> CreateStorage(std::string storageID, Template& poolModel, bool auto_Active_Inactive,
                           bool callEvent) {
        // callEvent is a request: the storage notifies only if the model also carries an
        // IPoolEvent component.
        return MakeTyped<T>(std::move(storageID), poolModel, auto_Active_Inactive, callEvent, {});
    }
    template <class T>
    Typed<T> CreateStorage(std::string storageID, Template& poolModel, Vec3 position,
                           bool auto_Active_Inactive, bool callEvent) {
        // MakeTyped gets pointers to this function's own parameters, which is enough because Place
        // copies the values during the call.
        return MakeTyped<T>(std::move(storageID), poolModel, auto_Active_Inactive, callEvent, {&position});
    }
    template <class T>
    Typed<T> CreateStorage(std::string storageID, Template& poolModel, Vec3 position, Quat rotation,
                           bool auto_Active_Inactive, bool callEvent) {
        return MakeTyped<T>(std::move(storageID), poolModel, auto_Active_Inactive, callEvent,
                            {&position, &rotation});
    }
    template <class T>
    Typed<T> CreateStorage(std::string storageID, Template& poolModel, Vec3 position, Quat rotation,
                           Transform* parent, bool auto_Active_Inactive, bool callEvent) {
        return MakeTyped<T>(std::move(storageID), poolModel, auto_Active_Inactive, callEvent,
                            {&position, &rotation, true, parent});
    }
    template <class T>
    Typed<T> CreateStorage(std::string storageID, Template& poolModel, Transform* parent,
                           bool auto_Active_Inactive, bool callEvent) {
        return MakeTyped<T>(std::move(storageID), poolModel, auto_Active_Inactive, callEvent,
                            {nullptr, nullptr, true, parent});
    }
    template <class T>
    Typed<T> CreateStorage(std::string storageID, Template& poolModel, Vec3 position, Transform* parent,
                           bool auto_Active_Inactive, bool callEvent) {
        return MakeTyped<T>(std::move(storageID), poolModel, auto_Active_Inactive, callEvent,
                            {&position, nullptr, true, parent});
    }
    template <class T>
    Typed<T> CreateStorage(Template& poolModel, bool auto_Active_Inactive, bool callEvent) {
        // T must be spelled out in this call, since it cannot be deduced from the arguments and
        // selects the typed overloads.
        return CreateStorage<T>(NextAutoID(), poolModel, auto_Active_Inactive, callEvent);
    }
    template <class T>
    Typed<T> CreateStorage(Template& poolModel, Vec3 position, bool auto_Active_Inactive, bool callEvent) {
        return CreateStorage<T>(NextAutoID(), poolModel, position, auto_Active_Inactive, callEvent);
    }
    template <class T>
    Typed<T> CreateStorage(Template& poolModel, Vec3 position, Quat rotation, bool auto_Active_Inactive,
                           bool callEvent) {
        return CreateStorage<T>(NextAutoID(), poolModel, position, rotation, auto_Active_Inactive, callEvent);
    }
    template <class T>
    Typed<T> CreateStorage(Template& poolModel, Vec3 position, Quat rotation, Transform* parent,
                           bool auto_Active_Inactive, bool callEvent) {
        return CreateStorage<T>(NextAutoID(), poolModel, position, rotation, parent, auto_Active_Inactive,
                                callEvent);
    }
    template <class T>
    Typed<T> CreateStorage(Template& poolModel, Transform* parent, bool auto_Active_Inactive,
                           bool callEvent) {
        return CreateStorage<T>(NextAutoID(), poolModel, parent, auto_Active_Inactive, callEvent);
    }
    template <class T>
    Typed<T> CreateStorage(Template& poolModel, Vec3 position, Transform* parent, bool auto_Active_Inactive,
                           bool callEvent) {
        return CreateStorage<T>(NextAutoID(), poolModel, position, parent, auto_Active_Inactive, callEvent);
    }
    // Without this, CreateStorage<T>(id, model, parent, true) would compile as show-and-hide on
    // for a non-null parent and callEvent true, and the parent would be lost. The pointer overload
    // is the better match, so the call fails to compile instead.
    template <class T>
    Typed<T> CreateStorage(std::string, Template&, Transform*, bool) = delete;
    template <class T>
    Typed<T> CreateStorage(Template&, Transform*, bool) = delete;

    // ---- lookup ----
    Plain GetStorage(const std::string& storageID) const;
    // None under an unused id or a plain storage's id; a typed storage of another component type is
    // a misuse and throws std::logic_error.
    template <class T>
    Typed<T> GetStorage(const std::string& storageID) const;
    // Answers for both kinds, so true does not promise that a given GetStorage finds the id: plain
    // and typed lookups each see only their own list.
    bool ContainsStorage(const std::string& id) const { return listStorageID.count(id) > 0; }
    Plain GetOrCreateStorage(const std::string& id, Template& poolModel);
    Plain GetOrCreateStorage(const std::string& id, Template& poolModel, Transform* parent);
    // Creates with show and hide on and notifications off, so a pool that needs IPoolEvent calls
    // has to be made with CreateStorage. It gives none when a plain storage holds the id and
    // throws when the typed storage there has another component type.
    template <class T>
    Typed<T> GetOrCreateStorage(const std::string& id, Template& poolModel) {
        if (auto s = GetStorage<T>(id)) return s;
        return CreateStorage<T>(id, poolModel, true, false);
    }
    template <class T>
    Typed<T> GetOrCreateStorage(const std::string& id, Template& poolModel, Transform* parent) {
        if (auto s = GetStorage<T>(id)) return s;
        // The two flags after the parent are show-and-hide and callEvent, in that order.
        return CreateStorage<T>(id, poolModel, parent, true, false);
    }

    // ---- shortcuts by id: none or false when no such storage exists ----
    platform::GameObject* GetOut(const std::string& storageID);
    // Goes through GetStorage<T>, so an id that belongs to another component type throws instead
    // of returning none. The same holds for the typed PutIn and PutInAfter.
    template <class T>
    std::shared_ptr<PoolObject<T>> GetOut(const std::string& storageID) {
        auto s = GetStorage<T>(storageID);
        return s ? s->GetOut() : nullptr;
    }
    bool PutIn(const std::string& storageKey, const platform::Ref<platform::GameObject>& obj);
    template <class T>
    bool PutIn(const std::string& storageKey, const platform::Ref<platform::GameObject>& obj) {
        auto s = GetStorage<T>(storageKey);
        return s && s->PutIn(obj);
    }
    bool PutInAfter(const std::string& storageKey, const platform::Ref<platform::GameObject>& obj,
                    float afterTime);
    // True only means that the storage was found. For a copy that is already destroyed the storage
    // starts no wait, and the result is still true.
    template <class T>
    bool PutInAfter(const std::string& storageKey, const platform::Ref<platform::GameObject>& obj,
                    float afterTime) {
        auto s = GetStorage<T>(storageKey);
        if (!s) return false;
        s->PutInAfter(obj, afterTime);
        return true;
    }

    // Developer stub: creates no copies.
    void PreWarm(int amount, bool aSync);

    // Read once, in Awake; entries added later create nothing.
    std::vector<KeyValue> m_listStorageInit;

    void Awake() override;
    // Gives up the current-manager slot only if this manager holds it.
    void OnDestroy() override;

private:
    // Optional start settings on their way to Place. The pointers are borrowed for the length of
    // one call, and the overloads fill the members by position, so their order must not change.
    struct Placement {
        const Vec3* position = nullptr;
        const Quat* rotation = nullptr;
        // Separate from parent because null is a valid parent choice.
        bool hasParent = false;
        Transform* parent = nullptr;
    };

    std::string NextAutoID();
    bool Claim(const std::string& id);
    std::shared_ptr<PoolStorage<>> MakePlain(std::string id, Template& poolModel, bool auto_Active_Inactive,
                                             Placement placement);
    template <class T>
    Typed<T> MakeTyped(std::string id, Template& poolModel, bool auto_Active_Inactive, bool callEvent,
                       Placement placement);
    static void Place(detail::StorageBase& storage, const Placement& placement);

    // Ids of both kinds. None of the methods here takes an id out again, so it stays reserved for
    // the manager's lifetime.
    std::set<std::string> listStorageID;
    std::map<std::string, std::shared_ptr<PoolStorage<>>> listPoolStorage;
    // Held by the base class because each T is a different storage type; its virtual destructor is
    // also what makes the cast in GetStorage<T> possible.
    std::map<std::string, std::shared_ptr<detail::StorageBase>> listPoolStorage_T;
    // The last number given out; -1 means none so far.
    int indexPoolStorageIDAuto = -1;
    bool initialised_ = false;
};

// ---- template implementations ----

template <class T>
ObjectPoolSystemManager::Typed<T> ObjectPoolSystemManager::MakeTyped(std::string id, Template& poolModel,
                                                                     bool auto_Active_Inactive,
                                                                     bool callEvent, Placement placement) {
    // Must come first: filing a second storage under the same key would replace the one that is
    // there.
    if (!Claim(id)) return nullptr;
    // Has to be created as a shared pointer, because the storage's delayed put-backs ask it for a
    // weak pointer to itself.
    auto storage = std::make_shared<PoolStorage<T>>(id, poolModel, auto_Active_Inactive, callEvent);
    storage->SetManager(this);
    listPoolStorage_T[id] = storage;
    Place(*storage, placement);
    return storage;
}

// The type must match exactly: a storage made for a derived component is not found as one of its
// base class, but throws. An unknown id is an ordinary miss and gives none.
template <class T>
ObjectPoolSystemManager::Typed<T> ObjectPoolSystemManager::GetStorage(const std::string& storageID) const {
    auto it = listPoolStorage_T.find(storageID);
    if (it == listPoolStorage_T.end()) return nullptr;
    // The cast result shares ownership with the map entry, so the caller's pointer keeps the
    // storage alive.
    auto typed = std::dynamic_pointer_cast<PoolStorage<T>>(it->second);
    if (!typed)
        throw std::logic_error("Pool storage '" + storageID + "' holds copies of another component type");
    return typed;
}

}  // namespace ObjectPoolSystem
