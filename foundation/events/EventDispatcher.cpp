/*
 * Keeps one shared, unchanging listener list per event key and calls it on a post. Every listener
 * is stored there in the three-argument form: full callbacks directly, shorter ones through a
 * wrapper. A table per arity leads from the caller's key to the wrapper's key, which is how
 * RemoveListener finds the entry to take out. The references to the scene bus and the persistent
 * bus belong to the world, and the accessors create a bus when its reference is empty.
 */
#include "foundation/events/EventDispatcher.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using platform::Ref;
using platform::World;

namespace {

// The buses of one world: a new world starts without either.
struct Buses {
    Ref<EventDispatcher> instance;
    Ref<EventDispatcher> persistent;
};

Buses& BusesOf(World& world) {
    return world.Service<Buses>();
}

}  // namespace

EventDispatcher& EventDispatcher::Instance() {
    World& world = World::Current();
    Buses& buses = BusesOf(world);
    if (auto* bus = buses.instance.Get()) return *bus;
    auto* holder = world.CreateGameObject("Singleton - EventDispatcher");
    auto* bus = holder->AddComponent<EventDispatcher>();
    // Inside a scene's construction Awake comes later; the new bus is the scene bus from now on.
    if (!buses.instance) buses.instance = bus;
    return *bus;
}

EventDispatcher& EventDispatcher::Persistent() {
    World& world = World::Current();
    Buses& buses = BusesOf(world);
    if (auto* bus = buses.persistent.Get()) return *bus;
    auto* holder = world.CreateGameObject("Singleton - EventDispatcher Persistent");
    // Added while inactive so that its Awake sees the persistent flag and never claims the scene bus.
    holder->SetActive(false);
    auto* bus = holder->AddComponent<EventDispatcher>();
    buses.persistent = bus;
    bus->m_isPersistent = true;
    holder->SetActive(true);
    world.DontDestroyOnLoad(*holder);
    return *bus;
}

// The first scene bus to awake takes the slot; a further one logs both object names and destroys
// its own object.
void EventDispatcher::Awake() {
    if (m_isPersistent) return;
    Buses& buses = BusesOf(GetWorld());
    if (!buses.instance) {
        buses.instance = this;
        return;
    }
    // Instance() may have stored this bus before a delayed Awake; without this check it would
    // destroy itself as a duplicate.
    if (buses.instance.Get() == this) return;
    platform::Log::Info("Scene đã tồn tại 1 EventDispatcher: " + buses.instance->GetGameObject().Name() +
                        "\nXóa dispatcher: " + GetGameObject().Name());
    GetWorld().Destroy(GetGameObject());
}

void EventDispatcher::OnDestroy() {
    Buses& buses = BusesOf(GetWorld());
    // A rejected duplicate or the persistent bus leaves here, so its end does not empty the slot
    // of the scene bus.
    if (buses.instance.Get() != this) return;
    ClearAllListener();
    buses.instance.Reset();
}

// ---------------------------------------------------------------- listeners

void EventDispatcher::AddFull(EventKey eventID, const ListenerKey& key, CallbackFull fn) {
    auto& slot = m_listeners[eventID];
    // A new list each time: a post that is calling the old one keeps it unchanged.
    auto next = slot ? std::make_shared<std::vector<Entry>>(*slot) : std::make_shared<std::vector<Entry>>();
    next->push_back({key, std::move(fn)});
    slot = std::move(next);
}

void EventDispatcher::RemoveFull(EventKey eventID, const ListenerKey& key) {
    auto it = m_listeners.find(eventID);
    if (it == m_listeners.end() || !it->second) return;
    const auto& list = *it->second;
    // Removes one entry, the latest match. A three-argument member function can be registered
    // twice under the same key: a list A, B, A becomes A, B, and a second removal leaves B.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].key != key) continue;
        auto next = std::make_shared<std::vector<Entry>>(list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        it->second = std::move(next);  // the key stays, also with an empty list
        return;
    }
}

// Only arities 0 to 2 have a table. A full listener is listed under its own key and needs no
// lookup, so asking for its table is a programming error.
EventDispatcher::WrapperTable& EventDispatcher::TableOf(int arity) {
    switch (arity) {
        case 0:
            return m_dictCallBack_Zero;
        case 1:
            return m_dictCallBack_One;
        case 2:
            return m_dictCallBack_Two;
        default:
            throw std::logic_error("EventDispatcher: no short-form table for this listener");
    }
}

// Lists the wrapper under a new full key and links the caller's key to it. The caller gets its own
// key back, the one RemoveListener expects.
ListenerKey EventDispatcher::AddShort(EventKey eventID, const ListenerKey& callBack, CallbackFull wrapper) {
    auto& inner = TableOf(callBack.Arity())[eventID];
    // Refused before anything changes: a second wrapper would make the callback run twice per post
    // while only one of them could ever be removed.
    if (inner.count(callBack))
        throw std::invalid_argument("EventDispatcher: this callback is already registered for the event");
    ListenerKey wrapperKey = ListenerKey::Fresh(ListenerKey::kFull);
    AddFull(eventID, wrapperKey, std::move(wrapper));
    inner.emplace(callBack, wrapperKey);
    return callBack;
}

ListenerKey EventDispatcher::RegisterListener(EventKey eventID, CallbackFull callBackFull) {
    ListenerKey key = ListenerKey::Fresh(ListenerKey::kFull);
    AddFull(eventID, key, std::move(callBackFull));
    return key;
}

// The fresh key makes each registration separate: the same callable registered twice runs twice
// per post and needs two removals.
ListenerKey EventDispatcher::RegisterListener(EventKey eventID, CallbackZero callBack) {
    return AddShort(eventID, ListenerKey::Fresh(0),
                    [cb = std::move(callBack)](const std::any&, const std::any&, const std::any&) { cb(); });
}

ListenerKey EventDispatcher::RegisterListener(EventKey eventID, CallbackOne callBack) {
    return AddShort(
        eventID, ListenerKey::Fresh(1),
        [cb = std::move(callBack)](const std::any& a, const std::any&, const std::any&) { cb(a); });
}

ListenerKey EventDispatcher::RegisterListener(EventKey eventID, CallbackTwo callBack) {
    return AddShort(
        eventID, ListenerKey::Fresh(2),
        [cb = std::move(callBack)](const std::any& a, const std::any& b, const std::any&) { cb(a, b); });
}

// An empty key, an unknown event or an unregistered callback is ignored.
void EventDispatcher::RemoveListener(EventKey eventID, const ListenerKey& callBack) {
    if (!callBack) return;
    if (callBack.Arity() == ListenerKey::kFull) {
        RemoveFull(eventID, callBack);
        return;
    }
    auto& table = TableOf(callBack.Arity());
    auto inner = table.find(eventID);
    if (inner == table.end()) return;
    auto wrapper = inner->second.find(callBack);
    if (wrapper == inner->second.end()) return;
    // Must come before the erase, which destroys the wrapper key read here.
    RemoveFull(eventID, wrapper->second);
    inner->second.erase(wrapper);  // an emptied inner table stays under its key
}

void EventDispatcher::PostEvent(EventKey eventID, EventParam param1, EventParam param2, EventParam param3) {
    auto it = m_listeners.find(eventID);
    if (it == m_listeners.end()) return;
    if (!it->second || it->second->empty()) {
        // An emptied list is dropped only by the next post. After one listener is added and
        // removed, HasEvent is still true while ListenerCount is 0; a post then makes HasEvent
        // false.
        m_listeners.erase(it);
        return;
    }
    List snapshot = it->second;  // the list of this post, whatever listeners do meanwhile
    const std::any& a = param1;
    const std::any& b = param2;
    const std::any& c = param3;
    // The map iterator is not used from here on, because a listener may register events or clear
    // the bus and so invalidate it. The snapshot keeps the callbacks alive until the loop ends.
    for (const Entry& e : *snapshot) e.fn(a, b, c);
}

// The lists and the tables must be emptied together: a key left in a table would make AddShort
// refuse that callback as already registered although no post calls it.
void EventDispatcher::ClearAllListener() {
    m_listeners.clear();
    m_dictCallBack_Zero.clear();
    m_dictCallBack_One.clear();
    m_dictCallBack_Two.clear();
}

int EventDispatcher::ListenerCount(EventKey eventID) const {
    auto it = m_listeners.find(eventID);
    return it == m_listeners.end() || !it->second ? 0 : static_cast<int>(it->second->size());
}
