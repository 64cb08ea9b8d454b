/*
 * Keeps one page of a tab list active and walks links down through nested managers. Clicks and
 * links both end in OpenTab, which closes the other tabs, activates the page, fires the opened
 * event and then updates the button group. No current tab is stored: the active flag of each page
 * is the only record, and the queries read it back.
 */
#include "foundation/ui/tabs/TabManager.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"

namespace Kovalt::TabSystem {

namespace {
// Both separators split, and empty pieces are kept: "Shop\Vu Khi" gives "shop" and "vu khi", while
// an empty link gives one empty piece.
std::vector<std::string> SplitLink(const std::string& link) {
    std::string text = platform::ToLowerAscii(link);
    for (char& c : text)
        if (c == '\\') c = '/';
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t slash = text.find('/', start);
        pieces.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return pieces;
}
}  // namespace

void TabManager::Open(const std::string& link, bool fireEvent) {
    TabManager* current = this;
    for (const std::string& piece : SplitLink(link)) {
        if (!current) return;
        // A link opened before Awake thus replaces the one set for wake-up.
        m_hasOpenLinkOnAwake = false;
        Tab* found = nullptr;
        for (Tab& tab : current->m_listTab)
            if (platform::EqualsIgnoreCaseAscii(tab.id, piece)) {
                found = &tab;
                break;
            }
        if (!found) {
            platform::Log::Info("<color=red>Không tìm thấy tab:</color> <color=blue>" + piece + "</color>",
                                current->GetGameObject().Name());
            return;
        }
        // Copied first because OpenTab can run listeners; the tab is not read again after them.
        platform::Ref<TabManager> child = found->tabManagerChild;
        current->OpenTab(*found, fireEvent);
        current = child.Get();
    }
}

void TabManager::OpenTab(Tab& tab, bool fireEvent) {
    // Closed events therefore come before the opened event. The tab must be an element of
    // m_listTab, since the others are told apart by address; a copy would not protect its own
    // entry.
    CloseAnotherTab(&tab, fireEvent);
    platform::GameObject* page = tab.tabContent.Get();
    if (page && page->ActiveSelf()) {
        platform::Log::Info("<color=green>Tab đã mở rồi: " + tab.id + "</color>", GetGameObject().Name());
    } else {
        if (page) page->SetActive(true);
        if (fireEvent) m_event.m_onTabOpened.Invoke(tab);
    }
    if (auto* group = m_groupTabButton.Get()) group->Select_NoFireEvent(tab.tabButton.Get());
}

void TabManager::CloseTab(Tab& tab, bool fireEvent) {
    platform::GameObject* page = tab.tabContent.Get();
    // Closing a tab that is not open, or has no page, fires nothing.
    if (!page || !page->ActiveSelf()) return;
    page->SetActive(false);
    if (fireEvent) m_event.m_onTabClosed.Invoke(tab);
}

void TabManager::CloseAnotherTab(const Tab* ignore, bool fireEvent) {
    for (Tab& tab : m_listTab)
        if (&tab != ignore) CloseTab(tab, fireEvent);
}

Tab* TabManager::GetCurrentTab() {
    for (Tab& tab : m_listTab)
        if (tab.tabContent && tab.tabContent->ActiveSelf()) return &tab;
    return nullptr;
}

std::string TabManager::GetCurrentLink() {
    std::string link;
    TabManager* manager = this;
    while (manager) {
        Tab* tab = manager->GetCurrentTab();
        if (!tab) break;
        link += tab->id + "/";
        manager = tab->tabManagerChild.Get();
    }
    // Drops the last separator: "trang bi/vu khi/" becomes "trang bi/vu khi". With no tab open the
    // link is empty and must not be popped.
    if (!link.empty()) link.pop_back();
    return platform::ToLowerAscii(link);
}

void TabManager::Awake() {
    if (m_hasOpenLinkOnAwake) {
        if (m_openLinkOnAwake.empty())
            platform::Log::Info("<color=red>Chưa cài đặt OpenLinkOnAwake</color>", GetGameObject().Name());
        else
            Open(m_openLinkOnAwake, true);
    }
    platform::Ref<TabManager> self = this;
    for (size_t i = 0; i < m_listTab.size(); ++i) {
        auto* button = m_listTab[i].tabButton.Get();
        if (!button) continue;
        // The listener holds an index and a Ref, not a Tab pointer, which would dangle if the
        // vector reallocated. Both are checked again at each click.
        button->onClick.AddListener([self, i] {
            if (auto* m = self.Get(); m && i < m->m_listTab.size()) m->TabButton_OnClick(m->m_listTab[i]);
        });
    }
}

}  // namespace Kovalt::TabSystem
