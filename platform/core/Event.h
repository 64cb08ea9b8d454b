#pragma once
// Event lists wired by templates: persistent listeners (set by a builder, each can be switched off
// and on) run first, then runtime listeners in the order they were added. A failing listener is
// logged and the others still run. OneShot is a chain of callbacks that runs once and is emptied.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Guarded.h"

namespace platform {

struct ListenerToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ListenerToken&) const = default;
};

namespace detail {
inline uint64_t NextListenerId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace detail

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Persistent listeners: returns the listener's index.
    int AddPersistentListener(Listener l, std::string description = {}) {
        persistent_.push_back({std::move(l), true, std::move(description)});
        return static_cast<int>(persistent_.size()) - 1;
    }
    void SetPersistentListenerEnabled(int index, bool enabled) {
        if (index >= 0 && index < static_cast<int>(persistent_.size())) persistent_[index].enabled = enabled;
    }
    int PersistentListenerCount() const { return static_cast<int>(persistent_.size()); }

    ListenerToken AddListener(Listener l) {
        ListenerToken t{detail::NextListenerId()};
        runtime_.push_back({t, std::move(l)});
        return t;
    }
    void RemoveListener(ListenerToken t) {
        for (auto it = runtime_.begin(); it != runtime_.end(); ++it)
            if (it->token == t) {
                runtime_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { runtime_.clear(); }
    int ListenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) const {
        // Snapshots: listeners added or removed while invoking take effect from the next call.
        auto persistent = persistent_;
        auto runtime = runtime_;
        for (auto& p : persistent)
            if (p.enabled && p.fn) RunGuarded("Event listener", {}, [&] { p.fn(args...); });
        for (auto& r : runtime)
            if (r.fn) RunGuarded("Event listener", {}, [&] { r.fn(args...); });
    }

private:
    struct Persistent {
        Listener fn;
        bool enabled;
        std::string description;
    };
    struct Runtime {
        ListenerToken token;
        Listener fn;
    };
    std::vector<Persistent> persistent_;
    std::vector<Runtime> runtime_;
};

// Callbacks that run once, in the order added, and are then emptied (also when one fails), together
// with whatever a callback added while they ran: a callback meant for the next time is added after the
// call, never from inside it.
template <class... Args>
class OneShot {
public:
    using Callback = std::function<void(Args...)>;
    void Add(Callback c) {
        if (c) callbacks_.push_back(std::move(c));
    }
    OneShot& operator+=(Callback c) {
        Add(std::move(c));
        return *this;
    }
    // Runs every callback and empties the chain, what was added meanwhile included.
    void Invoke(Args... args) {
        auto run = std::exchange(callbacks_, {});
        for (auto& c : run) RunGuarded("One-shot callback", {}, [&] { c(args...); });
        callbacks_.clear();
    }
    // Runs every callback and keeps them for the emptying Invoke that ends the chain's use (progress
    // reports before the final one).
    void InvokeKeeping(Args... args) const {
        auto run = callbacks_;
        for (auto& c : run) RunGuarded("One-shot callback", {}, [&] { c(args...); });
    }
    void Clear() { callbacks_.clear(); }
    bool Empty() const { return callbacks_.empty(); }
    size_t Size() const { return callbacks_.size(); }

private:
    std::vector<Callback> callbacks_;
};

}  // namespace platform
