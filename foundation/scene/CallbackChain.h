#pragma once
// Callbacks that components add to a static notification of the scene transitioner. A failing
// callback is logged and the others still run. InvokeOnce runs the chain and empties it; what is
// added while it runs waits for the next notification.

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

template <class... Args>
class CallbackChain {
public:
    using Callback = std::function<void(Args...)>;

    void Add(Callback c) {
        if (c) callbacks_.push_back(std::move(c));
    }
    CallbackChain& operator+=(Callback c) {
        Add(std::move(c));
        return *this;
    }
    // Runs every callback and keeps them.
    void Invoke(Args... args) const {
        auto run = callbacks_;
        for (auto& c : run) platform::detail::RunGuarded([&] { c(args...); }, "Scene transition callback");
    }
    // Runs every callback and empties the chain.
    void InvokeOnce(Args... args) {
        auto run = std::exchange(callbacks_, {});
        for (auto& c : run) platform::detail::RunGuarded([&] { c(args...); }, "Scene transition callback");
    }
    void Clear() { callbacks_.clear(); }
    bool Empty() const { return callbacks_.empty(); }
    size_t Size() const { return callbacks_.size(); }

private:
    std::vector<Callback> callbacks_;
};
