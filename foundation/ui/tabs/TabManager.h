#pragma once
// Shows one page of a list of tabs at a time, driven by its own group of tab buttons, and opens
// tabs of nested tab managers from a link: tab ids separated by "/" (or "\"), one per nesting level,
// compared without regard to case.
//
//   shop->Open("Trang Bi/vu khi");   // the "trang bi" tab, then "vu khi" in the manager on its page
//   shop->GetCurrentLink();          // "trang bi/vu khi"

#include <string>
#include <vector>

#include "foundation/ui/groupbutton/GroupButton.h"
#include "foundation/ui/tabs/Tab.h"
#include "platform/core/Component.h"

namespace Kovalt::TabSystem {

class TabManager : public platform::Component {
public:
    // Editor values.
    platform::Ref<Kovalt::GroupButton::GroupButton> m_groupTabButton;
    std::string m_openLinkOnAwake;
    std::vector<Tab> m_listTab;
    TabEvent m_event;
    bool m_hasOpenLinkOnAwake = true;

    void Open(const std::string& link) { Open(link, true); }
    void Open(const std::string& link, bool fireEvent);
    void OpenTab(Tab& tab, bool fireEvent);
    void CloseTab(Tab& tab, bool fireEvent);
    void CloseAnotherTab(const Tab* ignore, bool fireEvent);
    // The first tab whose page is active, or none.
    Tab* GetCurrentTab();
    // The ids of the open tabs of this manager and its nested managers, lower case, joined by "/".
    std::string GetCurrentLink();
    void TabButton_OnClick(Tab& tab) { OpenTab(tab, true); }

    void Awake() override;
};

}  // namespace Kovalt::TabSystem
