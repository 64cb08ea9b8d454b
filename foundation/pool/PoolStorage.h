#pragma once
// Storages of copies of one template. PoolStorage<> keeps scene objects, PoolStorage<T> keeps
// PoolObject<T> entries and can notify the copies (IPoolEvent) when they are taken out and put back.
//
// A copy is in use, idle (hidden when automatic show and hide is on), or dropped (found destroyed).
// Idle copies are handed out again in the order they were put back. Every take-out is a new lease:
// a delayed put-back only applies to the lease during which it was asked for.

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "foundation/pool/IPoolStorage.h"
#include "foundation/pool/PutInAfter.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace ObjectPoolSystem {

class ObjectPoolSystemManager;

namespace detail {

// What both kinds of storage share: the owner, the id and how new copies are made.
class StorageBase {
public:
    StorageBase(std::string id, platform::Template& poolModel, bool auto_Active_Inactive);
    virtual ~StorageBase();

    // These apply to copies made from now on.
    void SetStartPosition(bool isStartPosition, platform::Vec3 position);
    void SetStartRotation(bool isStartRotation, platform::Quat rotation);
    void SetParentTransform(bool hasParentTransform, platform::Transform* parent);
    void SetID(std::string id);
    void SetManager(ObjectPoolSystemManager* manager);
    const std::string& StorageID() const { return id; }
    const std::string& PoolModelPath() const { return poolModelPath; }

protected:
    // A new copy of the model placed by the start settings; none (logged) when the template is gone.
    platform::GameObject* MakeCopy() const;

    platform::Ref<ObjectPoolSystemManager> manager;
    std::string id;
    std::string poolModelPath;  // the template, found again by its path for every new copy
    platform::Vec3 startPosition{0, 0, 0};
    bool isStartPosition = false;
    platform::Quat startRotation{0, 0, 0, 0};
    bool isStartRotation = false;
    platform::Ref<platform::Transform> parentTransform;
    bool hasParentTransform = false;
    bool auto_Active_Inactive = true;
};

// The copies of one storage in their two lists, each found again through its handle.
template <class Entry>
class StorageCore {
public:
    struct Slot {
        Entry entry;
        platform::Ref<platform::GameObject> object;
        uint64_t lease = 0;
        bool inUse = false;
    };
    using List = std::list<Slot>;
    using Iter = typename List::iterator;

    // The idle copy put back earliest that still exists, now in use under a new lease.
    std::optional<Iter> TakeIdle() {
        while (!listNotUsing.empty()) {
            Iter it = listNotUsing.begin();
            --listNotUsingCount;
            if (!it->object) {
                listAll.erase(KeyOf(it->object));
                listNotUsing.erase(it);
                continue;
            }
            listUsing.splice(listUsing.end(), listNotUsing, it);
            it->inUse = true;
            ++it->lease;
            return it;
        }
        return std::nullopt;
    }

    Iter AddInUse(Entry entry, platform::GameObject& obj) {
        listUsing.push_back(Slot{std::move(entry), platform::Ref<platform::GameObject>(&obj), 1, true});
        Iter it = std::prev(listUsing.end());
        listAll[KeyOf(it->object)] = it;
        return it;
    }

    std::optional<Iter> Find(const platform::Ref<platform::GameObject>& obj) {
        auto found = listAll.find(KeyOf(obj));
        if (found == listAll.end()) return std::nullopt;
        return found->second;
    }

    void MoveToIdle(Iter it) {
        listNotUsing.splice(listNotUsing.end(), listUsing, it);
        it->inUse = false;
    }

    void DropInUse(Iter it) {
        listAll.erase(KeyOf(it->object));
        listUsing.erase(it);
    }

    uint64_t LeaseOf(const platform::Ref<platform::GameObject>& obj) {
        auto it = Find(obj);
        return it ? (*it)->lease : 0;
    }

    // The handle's life marker names the copy; the slot's own handle keeps that marker alive, so it
    // cannot be reused for another object while the slot exists.
    static const void* KeyOf(const platform::Ref<platform::GameObject>& obj) {
        return obj.LifeHandle().get();
    }

    std::unordered_map<const void*, Iter> listAll;
    List listNotUsing;
    List listUsing;
    int listNotUsingCount = 0;
};

}  // namespace detail

template <class T = void>
class PoolStorage;

template <>
class PoolStorage<void> final : public IPoolStorage<>,
                                public detail::StorageBase,
                                public std::enable_shared_from_this<PoolStorage<void>> {
public:
    PoolStorage(std::string id, platform::Template& poolModel, bool auto_Active_Inactive);

    platform::GameObject* GetOut() override;
    bool PutIn(const platform::Ref<platform::GameObject>& obj) override;
    // Runs on the manager: it stops with the manager's scene.
    void PutInAfter(const platform::Ref<platform::GameObject>& obj, float time) override;
    const std::string& ID() const override { return id; }

    int UsingCount() const { return static_cast<int>(core_.listUsing.size()); }
    int NotUsingCount() const { return static_cast<int>(core_.listNotUsing.size()); }

private:
    bool PutInLeased(const platform::Ref<platform::GameObject>& obj, uint64_t lease);
    static platform::Routine PutInLater(std::weak_ptr<PoolStorage> self,
                                        platform::Ref<platform::GameObject> obj, uint64_t lease, float time);

    detail::StorageCore<platform::Ref<platform::GameObject>> core_;
};

template <class T>
class PoolStorage final : public IPoolStorage<T>,
                          public detail::StorageBase,
                          public std::enable_shared_from_this<PoolStorage<T>> {
public:
    using Entry = std::shared_ptr<PoolObject<T>>;

    // Notifications are on only when asked for and the model carries an IPoolEvent component.
    PoolStorage(std::string id, platform::Template& poolModel, bool auto_Active_Inactive, bool callEvent_)
        : StorageBase(std::move(id), poolModel, auto_Active_Inactive),
          callEvent(callEvent_ && poolModel.Prototype().GetComponent<IPoolEvent>() != nullptr),
          cacheComponent(poolModel.Prototype().GetComponent<T>() != nullptr) {}

    Entry GetOut() override {
        if (auto it = core_.TakeIdle()) {
            Entry entry = (*it)->entry;
            platform::GameObject* go = (*it)->object.Get();
            if (auto_Active_Inactive && !go->ActiveSelf()) go->SetActive(true);
            if (callEvent)
                if (IPoolEvent* ev = entry->poolEvent()) ev->OnGetOut();
            return entry;
        }
        platform::GameObject* go = MakeCopy();
        if (!go) return nullptr;
        IPoolEvent* ev = callEvent ? go->GetComponent<IPoolEvent>() : nullptr;
        T* comp = cacheComponent ? go->GetComponent<T>() : nullptr;
        auto entry = std::make_shared<PoolObject<T>>(*go, ev, comp);
        if (ev) ev->OnGetOut();
        if (!entry->sceneObject()) return nullptr;  // the notification destroyed it
        core_.AddInUse(entry, *go);
        if (auto_Active_Inactive && !go->ActiveSelf()) go->SetActive(true);
        return entry;
    }

    bool PutIn(const platform::Ref<platform::GameObject>& obj) override {
        auto it = core_.Find(obj);
        if (!it || !(*it)->inUse) return false;
        if (!obj) {
            core_.DropInUse(*it);
            return false;
        }
        Entry entry = (*it)->entry;
        core_.MoveToIdle(*it);
        platform::GameObject* go = obj.Get();
        if (auto_Active_Inactive && go->ActiveSelf()) go->SetActive(false);
        ++core_.listNotUsingCount;
        if (callEvent)
            if (IPoolEvent* ev = entry->poolEvent()) ev->OnPutIn();
        return true;
    }

    bool PutIn(const platform::Ref<platform::Component>& component) override {
        if (auto* c = component.Get()) return PutIn(platform::Ref<platform::GameObject>(&c->GetGameObject()));
        // The component is gone: find its copy among those in use, and drop it when the copy went too.
        if (!component.LifeHandle()) return false;
        for (auto it = core_.listUsing.begin(); it != core_.listUsing.end(); ++it) {
            if (it->entry->CacheComponentRef().LifeHandle() != component.LifeHandle()) continue;
            if (!it->object) core_.DropInUse(it);
            return false;
        }
        return false;
    }

    // Runs on the copy's PutInAfter component.
    void PutInAfter(const platform::Ref<platform::GameObject>& obj, float time) override {
        platform::GameObject* go = obj.Get();
        if (!go) return;
        auto* host = go->GetComponent<ObjectPoolSystem::PutInAfter>();
        if (!host) host = go->AddComponent<ObjectPoolSystem::PutInAfter>();
        host->StartRoutine(PutInLater(this->weak_from_this(), obj, core_.LeaseOf(obj), time));
    }

    void PutInAfter(const platform::Ref<platform::Component>& component, float time) override {
        if (auto* c = component.Get())
            PutInAfter(platform::Ref<platform::GameObject>(&c->GetGameObject()), time);
    }

    const std::string& ID() const override { return id; }
    int UsingCount() const { return static_cast<int>(core_.listUsing.size()); }
    int NotUsingCount() const { return static_cast<int>(core_.listNotUsing.size()); }
    bool CallEvent() const { return callEvent; }
    bool CacheComponent() const { return cacheComponent; }

private:
    static platform::Routine PutInLater(std::weak_ptr<PoolStorage> self,
                                        platform::Ref<platform::GameObject> obj, uint64_t lease, float time) {
        co_await platform::Seconds(time);
        auto storage = self.lock();
        if (!storage || lease == 0 || storage->core_.LeaseOf(obj) != lease) co_return;
        storage->PutIn(obj);
    }

    bool callEvent;
    bool cacheComponent;
    detail::StorageCore<Entry> core_;
};

}  // namespace ObjectPoolSystem
