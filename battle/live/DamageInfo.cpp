/*
 * Pairs a weak link to the sender's live stats with a copy of them, and reads the copy only once
 * that link is empty.
 */
#include "battle/live/DamageInfo.h"

void DamageInfo::SetSender(platform::GameObject* senderObject, LiveAttributes* attributes) {
    sender = senderObject;
    senderAttr = attributes;
    senderAttrCopy = attributes ? attributes->Values() : LiveAttributeValues{};
}

LiveAttributeValues DamageInfo::SenderValues() const {
    if (LiveAttributes* live = senderAttr.Get()) return live->Values();
    return senderAttrCopy;
}
