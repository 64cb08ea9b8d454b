#pragma once
// A node's reference to a blackboard variable, by name, on the blackboard of the node's own object.
// Without a name it holds a value of its own. Templates set the name (node->m_enemy = "enemy").
//
// clang-format off
//   BBParameter<GameObject*> m_enemy{this};
//   if (GameObject* enemy = m_enemy.Value()) ...
// clang-format on

#include <string>

#include "platform/ai/Blackboard.h"

namespace platform {

// The untyped part: which variable, and whether it holds anything.
class BBParameterBase {
public:
    explicit BBParameterBase(const Component* owner = nullptr, std::string name = {})
        : owner_(const_cast<Component*>(owner)), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        cached_ = nullptr;
    }
    // Reads the variables of this blackboard instead of the owner's.
    void Bind(Blackboard* blackboard) {
        blackboard_ = blackboard;
        cached_ = nullptr;
    }
    void SetOwner(const Component* owner) { owner_ = const_cast<Component*>(owner); }

    // The variable behind the name, or nullptr (no name, no blackboard, or no such variable).
    BlackboardVariable* Variable() const;
    Blackboard* Board() const;
    // True when there is no variable, or an object or component variable holds nothing.
    virtual bool IsEmpty() const {
        BlackboardVariable* v = Variable();
        return !v || v->IsEmpty();
    }

protected:
    ~BBParameterBase() = default;

    Ref<Component> owner_;
    std::string name_;
    Ref<Blackboard> blackboard_;
    mutable Ref<Blackboard> cachedBoard_;
    // The variable last found and the board it belongs to: it is looked up again once the board
    // read is another one or is gone (a variable lives as long as its board).
    mutable BlackboardVariable* cached_ = nullptr;
    mutable Ref<Blackboard> cachedFrom_;
};

template <class T>
class BBParameter : public BBParameterBase {
public:
    explicit BBParameter(const Component* owner = nullptr, std::string name = {})
        : BBParameterBase(owner, std::move(name)) {}
    BBParameter& operator=(std::string name) {
        SetName(std::move(name));
        return *this;
    }
    BBParameter& operator=(const char* name) { return *this = std::string(name); }

    // The value kept when the parameter names no variable.
    void SetLocalValue(const T& v) { local_ = v; }

    T Value() const {
        if (name_.empty()) return local_;
        BlackboardVariable* v = Variable();
        return v ? v->Get<T>() : T{};
    }
    // Writes the variable, adding it to the blackboard when it is missing.
    void SetValue(const T& value) {
        if (name_.empty()) {
            local_ = value;
            return;
        }
        if (BlackboardVariable* v = Variable()) {
            v->Set(value);
        } else if (Blackboard* b = Board()) {
            b->Add<T>(name_, value);
            cached_ = nullptr;
        }
    }
    bool IsEmpty() const override {
        if (name_.empty()) {
            if constexpr (std::is_pointer_v<T>)
                return local_ == nullptr;
            else
                return false;
        }
        return BBParameterBase::IsEmpty();
    }

private:
    T local_{};
};

}  // namespace platform
