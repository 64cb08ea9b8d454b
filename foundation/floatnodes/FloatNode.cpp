/*
 * Keeps a list of shared modifier nodes and folds it into one cached number. The add, remove and
 * update methods touch only the list, so a change made after the first read shows in Value() once
 * UpdateValue() has run. FindByName stops at the first match, while GetNodes and RemoveNodes take
 * every match. The anchor is a small shared cell holding the number's current address; timed
 * removals reach the number through it, and moves rewrite it.
 */
#include "foundation/floatnodes/FloatNode.h"

#include <algorithm>
#include <utility>

namespace FloatNodes {

FloatNode::FloatNode()
    : listNode(std::make_shared<NodeList>()), anchor_(std::make_shared<FloatNode*>(this)) {}

FloatNode::FloatNode(std::string name_) : FloatNode() {
    name = std::move(name_);
}

// A null list is replaced by a new empty one, because the other methods dereference listNode
// without a check.
FloatNode::FloatNode(std::string name_, std::shared_ptr<NodeList> listNode_)
    : name(std::move(name_)),
      listNode(listNode_ ? std::move(listNode_) : std::make_shared<NodeList>()),
      anchor_(std::make_shared<FloatNode*>(this)) {}

FloatNode::FloatNode(std::string name_, std::shared_ptr<Node> node) : FloatNode() {
    name = std::move(name_);
    listNode->push_back(std::move(node));
}

FloatNode::~FloatNode() = default;

// Takes over the anchor cell and points it at the new address, so handles given out earlier follow
// the content. The source gets a new empty list and its own cell, but its cached value stays until
// it is recomputed.
FloatNode::FloatNode(FloatNode&& o) noexcept
    : inited(o.inited),
      name(std::move(o.name)),
      finalValue(o.finalValue),
      listNode(std::exchange(o.listNode, std::make_shared<NodeList>())),
      totalBaseValue(o.totalBaseValue),
      totalBaseMultiply(o.totalBaseMultiply),
      totalAddValue(o.totalAddValue),
      totalAddMultiply(o.totalAddMultiply),
      totalFinalMultiply(o.totalFinalMultiply),
      anchor_(std::exchange(o.anchor_, std::make_shared<FloatNode*>(&o))) {
    *anchor_ = this;
}

FloatNode& FloatNode::operator=(FloatNode&& o) noexcept {
    // Without this check name would be moved into itself, which leaves its content unspecified.
    if (this == &o) return *this;
    inited = o.inited;
    name = std::move(o.name);
    finalValue = o.finalValue;
    listNode = std::exchange(o.listNode, std::make_shared<NodeList>());
    totalBaseValue = o.totalBaseValue;
    totalBaseMultiply = o.totalBaseMultiply;
    totalAddValue = o.totalAddValue;
    totalAddMultiply = o.totalAddMultiply;
    totalFinalMultiply = o.totalFinalMultiply;
    // This number's own pending timed removals end with its old content.
    anchor_ = std::exchange(o.anchor_, std::make_shared<FloatNode*>(&o));
    *anchor_ = this;
    return *this;
}

float FloatNode::Value() {
    if (!inited) UpdateValue();
    return finalValue;
}

void FloatNode::UpdateValue() {
    double b = 0, bm = 0, a = 0, am = 0, f = 0;
    // First pass: these kinds are summed, so their order has no effect on the formula. The sums
    // run in double to lose less to rounding. Two BaseMultiply nodes of 0.5 add up to x2, not
    // x2.25.
    for (const auto& n : *listNode) {
        if (!n) continue;
        switch (n->type) {
            case NodeType::BaseValue:
                b += n->value;
                break;
            case NodeType::BaseMultiply:
                bm += n->value;
                break;
            case NodeType::AddValue:
                a += n->value;
                break;
            case NodeType::AddMultiply:
                am += n->value;
                break;
            case NodeType::FinalMultiply:
                f += n->value;
                break;
            default:
                break;
        }
    }
    totalBaseValue = static_cast<float>(b);
    totalBaseMultiply = static_cast<float>(bm);
    totalAddValue = static_cast<float>(a);
    totalAddMultiply = static_cast<float>(am);
    // With base 100, base multiplier 0.5, added 20 and added multiplier 0.25 this gives 150 + 25 =
    // 175.
    float t = totalBaseValue * (1.0f + totalBaseMultiply) + totalAddValue * (1.0f + totalAddMultiply);
    // Second pass: queue nodes act on the running total, so their order counts. From 175, adding
    // 25 and then applying a multiplier of 0.5 gives 300; the other way round gives 287.5. A final
    // multiplier of 0.5 then turns 300 into 450.
    for (const auto& n : *listNode) {
        if (!n) continue;
        if (n->type == NodeType::QueueValue)
            t = t + n->value;
        else if (n->type == NodeType::QueueMultiply)
            t = t * (1.0f + n->value);
    }
    totalFinalMultiply = static_cast<float>(f);
    finalValue = t * (1.0f + totalFinalMultiply);
    inited = true;
}

void FloatNode::AddNode(std::shared_ptr<Node> component) {
    listNode->push_back(std::move(component));
}

std::shared_ptr<Node> FloatNode::AddNode(std::string name_, NodeType type, float value) {
    auto node = std::make_shared<Node>(std::move(name_), type, value);
    listNode->push_back(node);
    return node;
}

std::shared_ptr<Node> FloatNode::AddNode(NodeType type, float value) {
    return AddNode(std::string(), type, value);
}

void FloatNode::AddNodes(const NodeList& components) {
    listNode->insert(listNode->end(), components.begin(), components.end());
}

// Compares pointers, not contents, and erases one entry, so a node added twice still counts once
// afterwards.
bool FloatNode::RemoveNode(const std::shared_ptr<Node>& component) {
    auto it = std::find(listNode->begin(), listNode->end(), component);
    if (it == listNode->end()) return false;
    listNode->erase(it);
    return true;
}

NodeList::iterator FloatNode::FindByName(const std::string& name_) const {
    return std::find_if(listNode->begin(), listNode->end(),
                        [&](const auto& n) { return n && n->name == name_; });
}

bool FloatNode::RemoveNode(const std::string& name_) {
    auto it = FindByName(name_);
    if (it == listNode->end()) return false;
    listNode->erase(it);
    return true;
}

// The remaining nodes keep their order, which the queue kinds depend on.
void FloatNode::RemoveNodes(const std::string& name_) {
    std::erase_if(*listNode, [&](const auto& n) { return n && n->name == name_; });
}

std::shared_ptr<Node> FloatNode::GetNode(size_t index) const {
    return listNode->at(index);
}

std::shared_ptr<Node> FloatNode::GetNode(const std::string& name_) const {
    auto it = FindByName(name_);
    return it == listNode->end() ? nullptr : *it;
}

NodeList FloatNode::GetNodes(const std::string& name_) const {
    NodeList out;
    for (const auto& n : *listNode)
        if (n && n->name == name_) out.push_back(n);
    return out;
}

bool FloatNode::HasNode(const std::string& name_) const {
    return FindByName(name_) != listNode->end();
}

bool FloatNode::HasNode(const std::shared_ptr<Node>& node) const {
    return std::find(listNode->begin(), listNode->end(), node) != listNode->end();
}

// Edits the shared node in place, so whoever holds a pointer to it sees the change, and its
// position in the list stays.
bool FloatNode::UpdateNode(const std::string& name_, NodeType newType, float newValue) {
    auto it = FindByName(name_);
    if (it == listNode->end()) return false;
    (*it)->type = newType;
    (*it)->value = newValue;
    return true;
}

bool FloatNode::UpdateNode(const std::string& name_, float newValue) {
    auto it = FindByName(name_);
    if (it == listNode->end()) return false;
    (*it)->value = newValue;
    return true;
}

bool FloatNode::UpdateNode(const std::string& name_, NodeType newType) {
    auto it = FindByName(name_);
    if (it == listNode->end()) return false;
    (*it)->type = newType;
    return true;
}

// A name not found is appended, so a new queue node is applied after those already in the list.
void FloatNode::UpdateOrAddNode(const std::string& name_, NodeType newType, float newValue) {
    if (!UpdateNode(name_, newType, newValue)) AddNode(name_, newType, newValue);
}

}  // namespace FloatNodes
