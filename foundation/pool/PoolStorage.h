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
#include <utility>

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
    // Still out under the lease it was taken under (a delayed put-back applies only then).
    bool Leased(const platform::Ref<platform::GameObject>& obj, uint64_t lease) {
        return lease != 0 && LeaseOf(obj) == lease;
    }

    // The take-out of both kinds: the idle copy put back earliest, shown again when show and hide
    // are automatic, then `onTaken` sees its entry; else a new copy from `make`, which makes the
    // copy and its entry (a null copy when it could not) and is shown once it is in use.
    template <class OnTaken, class Make>
    Entry TakeOut(bool autoActive, OnTaken&& onTaken, Make&& make) {
        if (auto it = TakeIdle()) {
            Show(*(*it)->object.Get(), autoActive);
            onTaken((*it)->entry);
            return (*it)->entry;
        }
        auto [entry, copy] = make();
        if (!copy) return Entry{};
        AddInUse(entry, *copy);
        Show(*copy, autoActive);
        return entry;
    }

    // The put-back of both kinds: false when the copy is not out of this storage, and a copy found
    // destroyed is dropped; else it is idle, hidden when show and hide are automatic, then
    // `onPutBack` sees its entry.
    template <class OnPutBack>
    bool PutBack(const platform::Ref<platform::GameObject>& obj, bool autoActive, OnPutBack&& onPutBack) {
        auto it = Find(obj);
        if (!it || !(*it)->inUse) return false;
        if (!obj) {
            DropInUse(*it);
            return false;
        }
        Entry entry = (*it)->entry;
        MoveToIdle(*it);
        platform::GameObject* go = obj.Get();
        if (autoActive && go->ActiveSelf()) go->SetActive(false);
        ++listNotUsingCount;
        onPutBack(entry);
        return true;
    }

    // The handle's life marker names the copy; the slot's own handle keeps that marker alive, so it
    // cannot be reused for another object while the slot exists.
    static const void* KeyOf(const platform::Ref<platform::GameObject>& obj) {
        return obj.LifeHandle().get();
    }
    static void Show(platform::GameObject& go, bool autoActive) {
        if (autoActive && !go.ActiveSelf()) go.SetActive(true);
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
        auto notify = [this](const Entry& entry) {
            if (callEvent)
                if (IPoolEvent* ev = entry->poolEvent()) ev->OnGetOut();
        };
        auto make = [this]() -> std::pair<Entry, platform::GameObject*> {
            platform::GameObject* go = MakeCopy();
            if (!go) return {};
            IPoolEvent* ev = callEvent ? go->GetComponent<IPoolEvent>() : nullptr;
            T* comp = cacheComponent ? go->GetComponent<T>() : nullptr;
            auto entry = std::make_shared<PoolObject<T>>(*go, ev, comp);
            if (ev) ev->OnGetOut();                // a new copy hears it before it is shown
            if (!entry->sceneObject()) return {};  // the notification destroyed it
            return {entry, go};
        };
        return core_.TakeOut(auto_Active_Inactive, notify, make);
    }

    bool PutIn(const platform::Ref<platform::GameObject>& obj) override {
        return core_.PutBack(obj, auto_Active_Inactive, [this](const Entry& entry) {
            if (callEvent)
                if (IPoolEvent* ev = entry->poolEvent()) ev->OnPutIn();
        });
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
        if (storage && storage->core_.Leased(obj, lease)) storage->PutIn(obj);
    }

    bool callEvent;
    bool cacheComponent;
    detail::StorageCore<Entry> core_;
};

}  // namespace ObjectPoolSystem
