#pragma once
// A state node asking its machine to move to the state that holds another node. The move happens at
// the end of the frame, and a later request of the same frame replaces an earlier one.

#include "platform/ai/StateNode.h"

namespace StateNodeExtension {

// False, requesting nothing, when `state` is disabled or belongs to no machine; otherwise what the
// machine's request answers (false when `nextState` is not in the machine or `state` is not active).
bool Transition(platform::StateNode& state, const platform::StateNode& nextState);
// The same for a template-set link; an empty link is false.
bool Transition(platform::StateNode& state, const platform::TransitionLink& nextState);

}  // namespace StateNodeExtension
