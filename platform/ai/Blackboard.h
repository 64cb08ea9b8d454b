#pragma once
// Named variables shared by the nodes of one object (bool, int, float, string, vector, object and
// component). Object and component values are weak: they read empty once the target is destroyed.
// A missing variable reads as empty, false or zero.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {

enum class BlackboardType { Bool, Int, Float, String, Vector, Object, Component };

namespace detail {
template <class T>
constexpr BlackboardType BlackboardTypeOf() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return BlackboardType::Bool;
    else if constexpr (std::is_same_v<U, int>)
        return BlackboardType::Int;
    else if constexpr (std::is_same_v<U, float>)
        return BlackboardType::Float;
    else if constexpr (std::is_same_v<U, std::string>)
        return BlackboardType::String;
    else if constexpr (std::is_same_v<U, Vec3> || std::is_same_v<U, Vec2>)
        return BlackboardType::Vector;
    else if constexpr (std::is_same_v<U, GameObject*>)
        return BlackboardType::Object;
    else {
        static_assert(std::is_pointer_v<U> && std::is_base_of_v<Component, std::remove_pointer_t<U>>,
                      "blackboard values are bool, int, float, std::string, Vec2/Vec3, GameObject* or a "
                      "component pointer");
        return BlackboardType::Component;
    }
}
}  // namespace detail

class BlackboardVariable {
public:
    BlackboardVariable(std::string name, BlackboardType type);

    const std::string& Name() const { return name_; }
    BlackboardType Type() const { return type_; }

    // The value as T; a variable of another kind reads as T's empty value.
    template <class T>
    T Get() const;
    // Sets the value; a value of another kind is refused (false).
    template <class T>
    bool Set(const T& value);
    // No object or component behind an object or component variable.
    bool IsEmpty() const;

private:
    using Value = std::variant<bool, int, float, std::string, Vec3, Ref<GameObject>, Ref<Component>>;
    std::string name_;
    BlackboardType type_;
    Value value_;
};

class Blackboard : public Component {
public:
    BlackboardVariable* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    // Adds a variable of T's kind; an existing variable of that name is returned as it is.
    template <class T>
    BlackboardVariable& Add(std::string name, const T& initial = T{});
    BlackboardVariable& Add(std::string name, BlackboardType type);

    template <class T>
    T Get(std::string_view name) const {
        BlackboardVariable* v = Find(name);
        return v ? v->Get<T>() : T{};
    }
    // Adds the variable when it is missing.
    template <class T>
    bool Set(std::string_view name, const T& value) {
        if (BlackboardVariable* v = Find(name)) return v->Set(value);
        Add<T>(std::string(name), value);
        return true;
    }

    bool Set(std::string_view name, const char* text) {
        return Set<std::string>(name, std::string(text ? text : ""));
    }
    BlackboardVariable& Add(std::string name, const char* text) {
        return Add<std::string>(std::move(name), text ? text : "");
    }

    const std::vector<std::unique_ptr<BlackboardVariable>>& Variables() const { return variables_; }

private:
    std::vector<std::unique_ptr<BlackboardVariable>> variables_;
};

// ---- template implementations ----

template <class T>
T BlackboardVariable::Get() const {
    constexpr BlackboardType kind = detail::BlackboardTypeOf<T>();
    if (kind != type_) return T{};
    if constexpr (kind == BlackboardType::Bool)
        return std::get<bool>(value_);
    else if constexpr (kind == BlackboardType::Int)
        return std::get<int>(value_);
    else if constexpr (kind == BlackboardType::Float)
        return std::get<float>(value_);
    else if constexpr (kind == BlackboardType::String)
        return std::get<std::string>(value_);
    else if constexpr (kind == BlackboardType::Vector)
        return T(std::get<Vec3>(value_));
    else if constexpr (kind == BlackboardType::Object)
        return std::get<Ref<GameObject>>(value_).Get();
    else
        return dynamic_cast<T>(std::get<Ref<Component>>(value_).Get());
}

template <class T>
bool BlackboardVariable::Set(const T& value) {
    constexpr BlackboardType kind = detail::BlackboardTypeOf<T>();
    if (kind != type_) return false;
    if constexpr (kind == BlackboardType::Vector)
        value_ = Vec3(value);
    else if constexpr (kind == BlackboardType::Object)
        value_ = Ref<GameObject>(value);
    else if constexpr (kind == BlackboardType::Component)
        value_ = Ref<Component>(static_cast<Component*>(value));
    else
        value_ = value;
    return true;
}

template <class T>
BlackboardVariable& Blackboard::Add(std::string name, const T& initial) {
    if (BlackboardVariable* existing = Find(name)) return *existing;
    BlackboardVariable& v = Add(std::move(name), detail::BlackboardTypeOf<T>());
    v.Set(initial);
    return v;
}

}  // namespace platform
