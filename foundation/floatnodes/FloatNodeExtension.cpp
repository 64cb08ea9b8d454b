/*
 * Puts a node on a number for a limited time: the node is appended at once, and a routine started
 * on the world's timer component later removes it and recomputes the number.
 */
#include "foundation/floatnodes/FloatNodeExtension.h"

#include "platform/core/World.h"

using platform::Ref;
using platform::World;

namespace FloatNodes::FloatNodeExtension {
namespace {
struct TimerHolder {
    Ref<FloatNodeTimer> timer;
};
}  // namespace

FloatNodeTimer* floatNodeTimer() {
    auto* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto* holder = world->TryService<TimerHolder>();
    return holder ? holder->timer.Get() : nullptr;
}

void AddNodeInDuration(FloatNode& floatNode, std::shared_ptr<Node> node, float duration) {
    World& world = World::Current();
    auto& holder = world.Service<TimerHolder>();
    if (!holder.timer)
        holder.timer = world.CreateGameObject("FloatNode Timer")->AddComponent<FloatNodeTimer>();
    // Passes a copy of the pointer, since the routine needs the same node to find it again.
    floatNode.AddNode(node);
    holder.timer->StartRoutine(RemoveNodeAfter(floatNode.Anchor(), std::move(node), duration));
}

platform::Routine RemoveNodeAfter(std::weak_ptr<FloatNode*> floatNode, std::shared_ptr<Node> node,
                                  float duration) {
    co_await platform::Seconds(duration);
    // Locked only after the wait, so a number moved meanwhile is found at its new address.
    auto anchor = floatNode.lock();
    if (!anchor) co_return;
    FloatNode& number = **anchor;
    number.RemoveNode(node);
    number.UpdateValue();
}

}  // namespace FloatNodes::FloatNodeExtension
