/*
 * Forwards registering, posting and removing to the dispatcher that EventDispatcher::Instance()
 * returns, so listener and poster meet there without holding a reference to it. Registration
 * returns a ListenerKey. For a callable that key must be kept, because removal asks for it; an
 * object and its member function can simply be named again. Callbacks and parameters are taken by
 * value and moved on to the dispatcher.
 */
#pragma once
// Shortcuts any component calls on itself to use the scene bus. The calling component is only the
// receiver of the member-function forms (its member becomes the listener); otherwise it is not used.

#include <type_traits>

#include "foundation/events/EventDispatcher.h"

namespace EventDispatcherExtention {

inline ListenerKey RegisterListener(const platform::Component&, EventKey eventID,
                                    EventDispatcher::CallbackFull callBack) {
    return EventDispatcher::Instance().RegisterListener(eventID, std::move(callBack));
}
inline ListenerKey RegisterListener(const platform::Component&, EventKey eventID,
                                    EventDispatcher::CallbackZero callBack) {
    return EventDispatcher::Instance().RegisterListener(eventID, std::move(callBack));
}
inline ListenerKey RegisterListener(const platform::Component&, EventKey eventID,
                                    EventDispatcher::CallbackOne callBack) {
    return EventDispatcher::Instance().RegisterListener(eventID, std::move(callBack));
}
inline ListenerKey RegisterListener(const platform::Component&, EventKey eventID,
                                    EventDispatcher::CallbackTwo callBack) {
    return EventDispatcher::Instance().RegisterListener(eventID, std::move(callBack));
}
// The constraint keeps lambdas and function objects out of this template, so they convert to one
// of the callback types above. The listener is passed on by address, not as a copy.
template <class T, class M>
requires std::is_member_function_pointer_v<M> ListenerKey RegisterListener(T& listener, EventKey eventID,
                                                                           M method) {
    return EventDispatcher::Instance().RegisterListener(eventID, &listener, method);
}

inline void PostEvent(const platform::Component&, EventKey eventID, EventParam param1 = {},
                      EventParam param2 = {}, EventParam param3 = {}) {
    EventDispatcher::Instance().PostEvent(eventID, std::move(param1), std::move(param2), std::move(param3));
}

inline void RemoveListener(const platform::Component&, EventKey eventID, const ListenerKey& callBack) {
    EventDispatcher::Instance().RemoveListener(eventID, callBack);
}
// Needs the same object and method, under the same eventID, as the registration.
template <class T, class M>
requires std::is_member_function_pointer_v<M>
void RemoveListener(const T& listener, EventKey eventID, M method) {
    EventDispatcher::Instance().RemoveListener(eventID, &listener, method);
}

}  // namespace EventDispatcherExtention
