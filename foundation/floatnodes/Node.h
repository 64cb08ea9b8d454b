#pragma once
// One modifier of a FloatNode: a named amount of one kind. Nodes are shared by reference: the caller
// that added one keeps it to remove that very node later.

#include <cstdint>
#include <string>

namespace FloatNodes {

enum class NodeType : int32_t {
    BaseValue = 0,      // summed into the base part
    BaseMultiply = 1,   // summed into the multiplier of the base part
    AddValue = 2,       // summed into the added part
    AddMultiply = 3,    // summed into the multiplier of the added part
    QueueValue = 4,     // applied in list order: adds its value
    QueueMultiply = 5,  // applied in list order: multiplies by one plus its value
    FinalMultiply = 6,  // summed into the final multiplier
};

class Node {
public:
    Node() = default;
    explicit Node(std::string name_) : name(std::move(name_)) {}
    Node(NodeType type_, float value_) : type(type_), value(value_) {}
    Node(std::string name_, NodeType type_, float value_)
        : name(std::move(name_)), type(type_), value(value_) {}

    std::string name;
    NodeType type = NodeType::BaseValue;
    float value = 0;  // multipliers are fractions: 0.25 is +25 %
};

}  // namespace FloatNodes
