#pragma once
// Added to a copy of a typed storage to run that copy's delayed put-back: the wait belongs to the
// copy, so it ends without putting anything back when the copy is hidden or destroyed first.

#include "platform/core/Component.h"

namespace ObjectPoolSystem {

class PutInAfter : public platform::Component {};

}  // namespace ObjectPoolSystem
