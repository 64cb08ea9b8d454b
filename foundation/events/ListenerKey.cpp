#include "foundation/events/ListenerKey.h"

ListenerKey ListenerKey::Fresh(int arity) {
    // Main thread only, like every bus operation.
    static uint64_t next = 1;
    ListenerKey k;
    k.token_ = next++;
    k.arity_ = static_cast<int8_t>(arity);
    return k;
}
