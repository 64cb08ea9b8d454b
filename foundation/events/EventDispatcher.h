#pragma once
// The event bus: one component announces a change, any number of others react without knowing it.
// Two buses exist: the scene bus (Instance), created on first use and gone with its scene, and the
// persistent bus (Persistent), created on first use and kept for the whole run.
//
// Posting is synchronous and calls the listeners in registration order. Each post calls the list
// stored when it began, so listeners added or removed meanwhile take effect from the next post, and
// posts may nest. A listener's failure ends the post and reaches the poster.
//
// Arguments travel untyped (std::any; an empty one is null). A text literal is carried as a
// std::string so that listeners can read every text argument the same way.
//
// Components register with an owner: a member function of theirs (`RegisterListener(id, this,
// &Menu::OnMoney)`), or a callable with the component as its owner (`RegisterListener(id, *this,
// [this] { ... })`). Either is skipped once the owner has been destroyed, so a forgotten removal never
// calls into a dead component. The plain callable forms are for listeners that are no scene objects.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "foundation/events/EventKey.h"
#include "foundation/events/ListenerKey.h"
#include "platform/core/Component.h"

// One untyped event argument.
class EventParam : public std::any {
public:
    using std::any::any;
    EventParam() = default;
    EventParam(const char* text) : std::any(std::string(text)) {}  // NOLINT: texts box as strings
};

class EventDispatcher : public platform::Component {
public:
    using CallbackFull = std::function<void(const std::any&, const std::any&, const std::any&)>;
    using CallbackZero = std::function<void()>;
    using CallbackOne = std::function<void(const std::any&)>;
    using CallbackTwo = std::function<void(const std::any&, const std::any&)>;

    // The scene bus; a new one (object "Singleton - EventDispatcher") when there is none.
    static EventDispatcher& Instance();
    // The bus of the whole run (object "Singleton - EventDispatcher Persistent").
    static EventDispatcher& Persistent();

    // A plain callable gets a fresh key: keep it to remove the listener.
    ListenerKey RegisterListener(EventKey eventID, CallbackFull callBackFull);
    ListenerKey RegisterListener(EventKey eventID, CallbackZero callBack);
    ListenerKey RegisterListener(EventKey eventID, CallbackOne callBack);
    ListenerKey RegisterListener(EventKey eventID, CallbackTwo callBack);
    // A callable owned by a scene object or component (a lambda that captures it), taking no, one, two
    // or three `const std::any&`: skipped once the owner has been destroyed. The key is fresh, as for a
    // plain callable.
    template <class F>
    ListenerKey RegisterListener(EventKey eventID, const platform::Object& owner, F callBack);
    // An object's member function taking no, one, two or three `const std::any&`. A listener that is
    // a scene object or component is skipped once it has been destroyed.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> ListenerKey RegisterListener(EventKey eventID, T* target,
                                                                               M method);

    void RemoveListener(EventKey eventID, const ListenerKey& callBack);
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void RemoveListener(EventKey eventID, const T* target, M method) {
        RemoveListener(eventID, ListenerKey::Of(target, method));
    }

    void PostEvent(EventKey eventID, EventParam param1 = {}, EventParam param2 = {}, EventParam param3 = {});
    void ClearAllListener();

    bool IsPersistent() const { return m_isPersistent; }
    // Whether the key is in the listener table (its list may be empty), and the length of its list.
    bool HasEvent(EventKey eventID) const { return m_listeners.count(eventID) > 0; }
    int ListenerCount(EventKey eventID) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        ListenerKey key;
        CallbackFull fn;
    };
    using List = std::shared_ptr<const std::vector<Entry>>;
    using WrapperTable = std::unordered_map<EventKey, std::map<ListenerKey, ListenerKey>>;

    void AddFull(EventKey eventID, const ListenerKey& key, CallbackFull fn);
    void RemoveFull(EventKey eventID, const ListenerKey& key);
    ListenerKey AddShort(EventKey eventID, const ListenerKey& callBack, CallbackFull wrapper);
    WrapperTable& TableOf(int arity);

    template <class T, class Call>
    static CallbackFull Bind(T* target, Call call);
    // The callable, run only while the owner lives.
    template <class F>
    static auto Owned(const platform::Object& owner, F fn) {
        platform::Ref<platform::Object> ref(const_cast<platform::Object*>(&owner));
        return [ref, fn = std::move(fn)](const auto&... args) {
            if (ref) fn(args...);
        };
    }

    std::unordered_map<EventKey, List> m_listeners;
    WrapperTable m_dictCallBack_Zero;
    WrapperTable m_dictCallBack_One;
    WrapperTable m_dictCallBack_Two;
    bool m_isPersistent = false;
};

// ---- template implementations ----

template <class T, class Call>
EventDispatcher::CallbackFull EventDispatcher::Bind(T* target, Call call) {
    if constexpr (std::is_base_of_v<platform::Object, T>) {
        platform::Ref<T> ref(target);
        return [ref, call](const std::any& a, const std::any& b, const std::any& c) {
            if (T* t = ref.Get()) call(*t, a, b, c);
        };
    } else {
        return [target, call](const std::any& a, const std::any& b, const std::any& c) {
            call(*target, a, b, c);
        };
    }
}

template <class F>
ListenerKey EventDispatcher::RegisterListener(EventKey eventID, const platform::Object& owner, F callBack) {
    using A = const std::any&;
    if constexpr (std::is_invocable_v<F&, A, A, A>)
        return RegisterListener(eventID, CallbackFull(Owned(owner, std::move(callBack))));
    else if constexpr (std::is_invocable_v<F&, A, A>)
        return RegisterListener(eventID, CallbackTwo(Owned(owner, std::move(callBack))));
    else if constexpr (std::is_invocable_v<F&, A>)
        return RegisterListener(eventID, CallbackOne(Owned(owner, std::move(callBack))));
    else {
        static_assert(std::is_invocable_v<F&>, "a listener takes at most three const std::any& arguments");
        return RegisterListener(eventID, CallbackZero(Owned(owner, std::move(callBack))));
    }
}

template <class T, class M>
requires std::is_member_function_pointer_v<M> ListenerKey EventDispatcher::RegisterListener(EventKey eventID,
                                                                                            T* target,
                                                                                            M method) {
    constexpr int arity = detail::ListenerMethod<M>::kArity;
    static_assert(arity <= 3, "a listener takes at most three arguments");
    ListenerKey key = ListenerKey::Of(target, method);
    if constexpr (arity == 0) {
        return AddShort(eventID, key, Bind(target, [method](T& t, auto&, auto&, auto&) { (t.*method)(); }));
    } else if constexpr (arity == 1) {
        return AddShort(eventID, key,
                        Bind(target, [method](T& t, auto& a, auto&, auto&) { (t.*method)(a); }));
    } else if constexpr (arity == 2) {
        return AddShort(eventID, key,
                        Bind(target, [method](T& t, auto& a, auto& b, auto&) { (t.*method)(a, b); }));
    } else {
        AddFull(eventID, key,
                Bind(target, [method](T& t, auto& a, auto& b, auto& c) { (t.*method)(a, b, c); }));
        return key;
    }
}
