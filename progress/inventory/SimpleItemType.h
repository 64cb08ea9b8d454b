#pragma once
// A component that only names an item type, set where the object is built: the sell-all popup's
// filter toggles carry one each to say which type they stand for.

#include "platform/core/Component.h"
#include "progress/inventory/ItemType.h"

class SimpleItemType : public platform::Component {
public:
    ItemType itemType = ItemType::Null;
};
