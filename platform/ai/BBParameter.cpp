#include "platform/ai/BBParameter.h"

namespace platform {

Blackboard* BBParameterBase::Board() const {
    if (blackboard_) return blackboard_.Get();
    if (!cachedBoard_) {
        Component* owner = owner_.Get();
        cachedBoard_ = owner ? owner->GetGameObject().GetComponent<Blackboard>() : nullptr;
        cached_ = nullptr;
    }
    return cachedBoard_.Get();
}

BlackboardVariable* BBParameterBase::Variable() const {
    if (name_.empty()) return nullptr;
    Blackboard* board = Board();
    if (!board) return nullptr;
    // Variables are never removed, so a found one stays valid with its blackboard.
    if (!cached_ || cachedFrom_.Get() != board) {
        cached_ = board->Find(name_);
        cachedFrom_ = board;
    }
    return cached_;
}

}  // namespace platform
