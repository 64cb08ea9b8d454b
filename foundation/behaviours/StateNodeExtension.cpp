/*
 * Guards a transition request: the link overload rejects an empty target, then relies on the
 * enabled and machine checks of the node overload.
 */
#include "foundation/behaviours/StateNodeExtension.h"

bool StateNodeExtension::Transition(platform::StateNode& state, const platform::StateNode& nextState) {
    if (!state.Enabled() || !state.Machine()) return false;
    return state.Transition(nextState);
}

bool StateNodeExtension::Transition(platform::StateNode& state, const platform::TransitionLink& nextState) {
    if (!nextState.target) return false;
    return Transition(state, *nextState.target);
}
