#pragma once
// Timed modifiers: a node that counts for a number of seconds of scaled game time (a pause holds it).

#include <memory>

#include "foundation/floatnodes/FloatNode.h"
#include "foundation/floatnodes/FloatNodeTimer.h"
#include "platform/core/Routine.h"

namespace FloatNodes::FloatNodeExtension {

// The holder of the current world, or none.
FloatNodeTimer* floatNodeTimer();

// Appends the node now (without recomputing); after `duration` seconds removes that node and
// recomputes the number. A number destroyed meanwhile is left alone.
void AddNodeInDuration(FloatNode& floatNode, std::shared_ptr<Node> node, float duration);

platform::Routine RemoveNodeAfter(std::weak_ptr<FloatNode*> floatNode, std::shared_ptr<Node> node,
                                  float duration);

}  // namespace FloatNodes::FloatNodeExtension
