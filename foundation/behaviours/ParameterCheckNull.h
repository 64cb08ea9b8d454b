#pragma once
// A behaviour-tree condition on whether a blackboard parameter holds anything. A parameter naming no
// variable, or an object or component variable whose target is gone, is empty.

#include <cstdint>

#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourNodes.h"

class ParameterCheckNull : public platform::DecoratorNode {
public:
    enum class TypeCheck : int32_t { NullIsTrue = 0, NotNullIsTrue = 1 };

    platform::BBParameter<platform::GameObject*> m_parameter{this};
    TypeCheck m_typeCheck = TypeCheck::NullIsTrue;

    bool Condition() override;
};
