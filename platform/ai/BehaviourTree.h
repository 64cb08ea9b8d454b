#pragma once
// A behaviour tree component: one tick per frame (in Update, on scaled time); the root starts again
// on the tick after it finished. StopBehaviour ends every running node with OnEnd(true) and halts
// the ticks; StartBehaviour starts again from the root. Either, called by a node during a tick, ends
// that tick at once: the nodes it ended get no further calls, and a restart begins at the root on
// the next tick. The tree starts by itself when enabled, unless it was stopped in code before.

#include <memory>

#include "platform/ai/TreeNodes.h"
#include "platform/core/Component.h"

namespace platform {

class BehaviourTree : public Component {
public:
    BehaviourTree();
    ~BehaviourTree() override;

    void SetRoot(bt::Node root);
    bool HasRoot() const { return root_ != nullptr; }

    void StartBehaviour();
    void StopBehaviour();
    bool IsRunning() const { return running_; }

    // One tick of `deltaTime` seconds (the component's Update ticks once per frame).
    void Tick(float deltaTime);
    int64_t TickCount() const { return ticks_; }

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AbortRunning();

    std::unique_ptr<bt::TreeNode> root_;
    uint64_t restarts_ = 0;  // grows with every stop and start: a tick in progress ends at once
    bool running_ = false;
    bool stoppedByCode_ = false;
    bool awoken_ = false;
    int64_t ticks_ = 0;
};

}  // namespace platform
