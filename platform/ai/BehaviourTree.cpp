/*
 * Drives a tree of bt nodes from one component: Update ticks the root with the frame's delta time,
 * while stops, restarts, disabling, destruction and root changes all go through AbortRunning. That
 * call raises restarts_, which a tick in progress watches through its TickContext so that it can
 * end early. Without a root a tick does nothing.
 */
#include "platform/ai/BehaviourTree.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

BehaviourTree::BehaviourTree() = default;
BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::SetRoot(bt::Node root) {
    AbortRunning();
    root_ = std::move(root).Release();
    awoken_ = false;
}

void BehaviourTree::AbortRunning() {
    // Raised before the early return, so a tick in progress also ends when the root is not
    // running.
    ++restarts_;
    if (!root_ || !root_->Running() || !Alive()) return;
    bt::TickContext ctx{GetWorld(), 0};
    root_->Abort(ctx);
}

void BehaviourTree::StartBehaviour() {
    AbortRunning();
    stoppedByCode_ = false;
    running_ = true;
}

void BehaviourTree::StopBehaviour() {
    stoppedByCode_ = true;
    running_ = false;
    AbortRunning();
}

void BehaviourTree::Tick(float deltaTime) {
    if (!running_ || !root_) return;
    bt::TickContext ctx{GetWorld(), deltaTime, &restarts_, restarts_};
    if (!awoken_) {
        awoken_ = true;
        root_->Wake(ctx, *this);
        if (ctx.Interrupted()) return;
    }
    ++ticks_;
    root_->Tick(ctx);  // a finished root starts again on the next tick
}

void BehaviourTree::OnEnable() {
    if (!stoppedByCode_) running_ = true;
}

void BehaviourTree::OnDisable() {
    AbortRunning();
}

void BehaviourTree::Update() {
    Tick(GetWorld().GetTime().DeltaTime());
}

void BehaviourTree::OnDestroy() {
    AbortRunning();
    running_ = false;
}

}  // namespace platform
