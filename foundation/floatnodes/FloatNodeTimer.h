#pragma once
// Host of timed modifiers: the object "FloatNode Timer" of the current scene. Pending removals go
// with it when the scene goes (their nodes then stay in their numbers).

#include "platform/core/Component.h"

namespace FloatNodes {

class FloatNodeTimer : public platform::Component {};

}  // namespace FloatNodes
