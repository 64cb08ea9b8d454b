#pragma once
// One tab of a TabManager: its id, its button in the manager's group, its page (the tab is open
// exactly while the page is active) and the tab manager nested in the page, if any.

#include <string>

#include "foundation/ui/groupbutton/ElementButton.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Kovalt::TabSystem {

class TabManager;

struct Tab {
    std::string id;
    platform::Ref<Kovalt::GroupButton::ElementButton> tabButton;
    platform::Ref<platform::GameObject> tabContent;
    platform::Ref<TabManager> tabManagerChild;
};

// Listeners receive the tab.
using TabChangeEvent = platform::Event<Tab&>;

struct TabEvent {
    TabChangeEvent m_onTabOpened;
    TabChangeEvent m_onTabClosed;
};

}  // namespace Kovalt::TabSystem
