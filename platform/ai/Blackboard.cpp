/*
 * Stores named, typed values in a list that is searched by name. A variable's type is fixed when
 * it is built, and the typed templates in the header check it before they touch the value.
 */
#include "platform/ai/Blackboard.h"

namespace platform {

BlackboardVariable::BlackboardVariable(std::string name, BlackboardType type)
    : name_(std::move(name)), type_(type) {
    // Puts the variant on the alternative that matches type_; std::get in IsEmpty and Get would
    // throw on another one.
    switch (type) {
        case BlackboardType::Bool:
            value_ = false;
            break;
        case BlackboardType::Int:
            value_ = 0;
            break;
        case BlackboardType::Float:
            value_ = 0.0f;
            break;
        case BlackboardType::String:
            value_ = std::string();
            break;
        case BlackboardType::Vector:
            value_ = Vec3{};
            break;
        case BlackboardType::Object:
            value_ = Ref<GameObject>();
            break;
        case BlackboardType::Component:
            value_ = Ref<Component>();
            break;
    }
}

bool BlackboardVariable::IsEmpty() const {
    if (type_ == BlackboardType::Object) return !std::get<Ref<GameObject>>(value_);
    if (type_ == BlackboardType::Component) return !std::get<Ref<Component>>(value_);
    return false;
}

BlackboardVariable* Blackboard::Find(std::string_view name) const {
    for (auto& v : variables_)
        if (v->Name() == name) return v.get();
    return nullptr;
}

BlackboardVariable& Blackboard::Add(std::string name, BlackboardType type) {
    // An existing variable comes back unchanged even when its type differs from the one asked for.
    if (BlackboardVariable* existing = Find(name)) return *existing;
    variables_.push_back(std::make_unique<BlackboardVariable>(std::move(name), type));
    return *variables_.back();
}

}  // namespace platform
