#pragma once
// A named number built from modifier nodes:
//   value = (B x (1 + BM) + A x (1 + AM)), then the queue nodes in list order, then x (1 + F)
// The value is computed only by UpdateValue (and by the first read of Value); every other read
// returns the cached result, so callers change the nodes and then call UpdateValue once.

#include <memory>
#include <string>
#include <vector>

#include "foundation/floatnodes/Node.h"

namespace FloatNodes {

using NodeList = std::vector<std::shared_ptr<Node>>;

class FloatNode {
public:
    FloatNode();
    explicit FloatNode(std::string name);
    // Adopts the given list itself (not a copy): nodes added to it later count too.
    FloatNode(std::string name, std::shared_ptr<NodeList> listNode);
    FloatNode(std::string name, std::shared_ptr<Node> node);
    ~FloatNode();
    // A number has one identity (timed modifiers refer to it); moving keeps that identity.
    FloatNode(const FloatNode&) = delete;
    FloatNode& operator=(const FloatNode&) = delete;
    FloatNode(FloatNode&& other) noexcept;
    FloatNode& operator=(FloatNode&& other) noexcept;

    float Value();
    void UpdateValue();

    void AddNode(std::shared_ptr<Node> component);
    std::shared_ptr<Node> AddNode(std::string name, NodeType type, float value);
    std::shared_ptr<Node> AddNode(NodeType type, float value);
    void AddNodes(const NodeList& components);
    bool RemoveNode(const std::shared_ptr<Node>& component);
    bool RemoveNode(const std::string& name);
    void RemoveNodes(const std::string& name);
    // The node at that position; an index outside the list throws std::out_of_range.
    std::shared_ptr<Node> GetNode(size_t index) const;
    std::shared_ptr<Node> GetNode(const std::string& name) const;
    NodeList GetNodes(const std::string& name) const;  // a copy, in list order
    bool HasNode(const std::string& name) const;
    bool HasNode(const std::shared_ptr<Node>& node) const;
    bool UpdateNode(const std::string& name, NodeType newType, float newValue);
    bool UpdateNode(const std::string& name, float newValue);
    bool UpdateNode(const std::string& name, NodeType newType);
    void UpdateOrAddNode(const std::string& name, NodeType newType, float newValue);

    // A handle that reads empty once this number is gone (moves follow the number).
    std::weak_ptr<FloatNode*> Anchor() const { return anchor_; }

    bool inited = false;
    std::string name;
    float finalValue = 0;
    std::shared_ptr<NodeList> listNode;
    float totalBaseValue = 0;
    float totalBaseMultiply = 0;
    float totalAddValue = 0;
    float totalAddMultiply = 0;
    float totalFinalMultiply = 0;

private:
    NodeList::iterator FindByName(const std::string& name) const;
    std::shared_ptr<FloatNode*> anchor_;
};

}  // namespace FloatNodes
