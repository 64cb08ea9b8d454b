#pragma once
// The tweens of one world (a world service). Advances every running tween in the frame's animation
// step, on scaled or real time each, and finds tweens by target. Game code reaches it through the
// helpers of Tweens.h.

#include <memory>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {

class Object;
class World;

namespace detail {
struct TweenCore;
}

class TweenSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    World& GetWorld() const { return world_; }

    // Registers a tween built by a helper; it advances from the next frame on.
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    Sequence NewSequence();

    // Every running tween whose target is the object (tweens inside sequences belong to their
    // sequence and are not counted). Kill stops them (completing them first when asked); Complete
    // jumps them to their end. Both return how many they reached.
    int Kill(const Object& target, bool complete = false);
    int Complete(const Object& target, bool withCallbacks = true);
    bool IsTweening(const Object& target) const;
    void KillAll(bool complete = false);
    // Running top-level tweens (sequences count once).
    int ActiveCount() const;

private:
    void Update();
    template <class F>
    int ForTarget(const Object& target, F&& f);

    World& world_;
    int systemId_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace platform
