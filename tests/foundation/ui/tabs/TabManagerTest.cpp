// Tab managers: links across nested managers, letter case and back slashes, reopening the open tab,
// empty pieces, the link on creation and the tab buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ui/groupbutton/GroupButton.h"
#include "foundation/ui/tabs/TabManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using namespace Kovalt::TabSystem;
using Kovalt::GroupButton::ElementButton;
using Kovalt::GroupButton::GroupButton;
using thornvale::test::WorldTest;

namespace {

// A shop with the tabs "trang bi" and "nguyen lieu"; the page of "trang bi" holds a manager with
// the tabs "vu khi" and "ao".
class Tabs : public WorldTest {
protected:
    TabManager* shop = nullptr;
    // Stays null in a test that creates only the shop and does not call Build.
    TabManager* equipment = nullptr;
    // Both managers write to the same two lists, so the entries show the order of events across
    // the levels and not per manager.
    std::vector<std::string> opened, closed;
    // Being a member, the capture exists before any manager wakes, so messages logged during
    // EndConstruction are caught as well.
    LogCapture logs;

    TabManager* AddManager(GameObject* parent, const std::string& name, const std::vector<std::string>& ids,
                           const std::string& linkOnAwake) {
        GameObject* go = GetWorld().CreateGameObject(name, parent);
        GameObject* buttons = GetWorld().CreateGameObject("Buttons", go);
        auto* group = buttons->AddComponent<GroupButton>();
        auto* manager = go->AddComponent<TabManager>();
        manager->m_groupTabButton = group;
        manager->m_openLinkOnAwake = linkOnAwake;
        for (const std::string& id : ids) {
            GameObject* b = GetWorld().CreateGameObject("Tab " + id, buttons);
            b->AddComponent<Image>();
            auto* button = b->AddComponent<ElementButton>();
            GameObject* page = GetWorld().CreateGameObject("Page " + id, go);
            // Pages start hidden. A manager placed inside one therefore does not wake with the
            // rest, but only when its page is first shown.
            page->SetActive(false);
            // The last field is the nested manager; Build fills it in for the one tab that has
            // one.
            manager->m_listTab.push_back({id, button, page, nullptr});
        }
        // Added before EndConstruction, so the tabs opened by the link on creation are recorded
        // too. Tests that care only about later events clear the lists first.
        manager->m_event.m_onTabOpened.AddListener([this](Tab& t) { opened.push_back(t.id); });
        manager->m_event.m_onTabClosed.AddListener([this](Tab& t) { closed.push_back(t.id); });
        return manager;
    }

    void Build(const std::string& shopLink = "nguyen lieu", const std::string& equipmentLink = "ao") {
        GetWorld().BeginConstruction();
        GameObject* root = GetWorld().CreateGameObject("Popup Shop");
        shop = AddManager(root, "Shop", {"trang bi", "nguyen lieu"}, shopLink);
        equipment =
            AddManager(shop->m_listTab[0].tabContent.Get(), "Equipment", {"vu khi", "ao"}, equipmentLink);
        // Parenting alone does not join the two levels. This reference lets the shop pass the rest
        // of a link down and add the nested tab to its current link.
        shop->m_listTab[0].tabManagerChild = equipment;
        GetWorld().EndConstruction();
    }
    // Reads the page's own flag, not whether its parents are active, so a nested page can count as
    // shown while the shop page around it is hidden.
    bool Shown(TabManager* m, int i) { return m->m_listTab[static_cast<size_t>(i)].tabContent->ActiveSelf(); }
    ElementButton* Button(TabManager* m, int i) {
        return m->m_listTab[static_cast<size_t>(i)].tabButton.Get();
    }
};

TEST_F(Tabs, ANestedLinkInCapitalsWithABackSlashOpensBothLevels) {
    Build();
    EXPECT_EQ(shop->GetCurrentLink(), "nguyen lieu");
    opened.clear();
    // The escaped pair is one back slash. The link splits into "trang bi" for the shop and "vu
    // khi" for the nested manager, and the current link comes back in lower case with a forward
    // slash.
    shop->Open("TRANG BI\\VU KHI");
    EXPECT_TRUE(Shown(shop, 0));
    EXPECT_FALSE(Shown(shop, 1));
    EXPECT_TRUE(Shown(equipment, 0));
    EXPECT_FALSE(Shown(equipment, 1));
    EXPECT_EQ(shop->GetCurrentLink(), "trang bi/vu khi");
    // The nested manager woke when its page was first shown and opened its own link, before the
    // shop told that its tab opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"ao", "trang bi", "vu khi"}));
    // "ao" is closed as well because the nested manager had just opened it through its own link
    // and then had to switch to "vu khi".
    EXPECT_EQ(closed, (std::vector<std::string>{"nguyen lieu", "ao"}));
    // The tab buttons follow silently.
    EXPECT_TRUE(Button(shop, 0)->IsSelected());
    EXPECT_FALSE(Button(shop, 1)->IsSelected());
    EXPECT_TRUE(Button(equipment, 0)->IsSelected());
}

TEST_F(Tabs, OpeningTheOpenTabLogsAndClosesTheOthersWithoutAnOpenedNotification) {
    Build();
    shop->m_listTab[0].tabContent->SetActive(true);  // a page the scene left open
    // Showing the page above also wakes the nested manager, which opens "ao". Clearing here keeps
    // that entry out of the check that reopening notifies nobody.
    opened.clear();
    closed.clear();
    shop->Open("nguyen lieu");
    EXPECT_TRUE(logs.Contains("<color=green>Tab đã mở rồi: nguyen lieu</color>"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(closed, (std::vector<std::string>{"trang bi"}));
    EXPECT_FALSE(Shown(shop, 0));
}

TEST_F(Tabs, AnEmptyPieceAfterASlashIsATabThatIsNotThere) {
    Build();
    // Splits into "trang bi" and an empty piece. The shop opens the first; the nested manager has
    // no tab for the second, so the message ends with an empty name and the shop's page stays
    // open.
    shop->Open("trang bi/");
    EXPECT_TRUE(Shown(shop, 0));
    EXPECT_TRUE(logs.Contains("<color=red>Không tìm thấy tab:</color> <color=blue></color>"));
    // An unknown first piece stops at once; what was open stays.
    shop->Open("khong co/vu khi");
    EXPECT_TRUE(Shown(shop, 0));
    EXPECT_TRUE(logs.Contains("<color=red>Không tìm thấy tab:</color> <color=blue>khong co</color>"));
}

TEST_F(Tabs, WithoutALinkOnCreationTheManagerLogsAndLeavesThePagesAsTheyAre) {
    // Only the shop loses its link. The nested manager keeps "ao", but its page stays hidden, so
    // it does not open anything either.
    Build("");
    EXPECT_TRUE(logs.Contains("<color=red>Chưa cài đặt OpenLinkOnAwake</color>"));
    EXPECT_EQ(shop->GetCurrentTab(), nullptr);
    EXPECT_EQ(shop->GetCurrentLink(), "");
}

TEST_F(Tabs, OpenBeforeCreationCancelsTheLinkOnCreation) {
    GetWorld().BeginConstruction();
    GameObject* root = GetWorld().CreateGameObject("Popup Shop");
    shop = AddManager(root, "Shop", {"trang bi", "nguyen lieu"}, "nguyen lieu");
    // Called before the manager wakes, so its own link to "nguyen lieu" must then be skipped. The
    // false argument makes the opening silent, which is why `opened` stays empty.
    shop->Open("trang bi", false);
    GetWorld().EndConstruction();
    EXPECT_TRUE(Shown(shop, 0));
    EXPECT_FALSE(Shown(shop, 1));
    EXPECT_TRUE(opened.empty());
}

TEST_F(Tabs, ATabButtonClickOpensItsTab) {
    Build();
    PointerEventData data;
    Button(shop, 0)->OnPointerClick(data);
    EXPECT_TRUE(Shown(shop, 0));
    EXPECT_FALSE(Shown(shop, 1));
    // The click names only the shop's tab. The second piece comes from the nested manager, which
    // wakes as its page appears and opens its own link "ao".
    EXPECT_EQ(shop->GetCurrentLink(), "trang bi/ao");
    EXPECT_TRUE(Button(shop, 0)->IsSelected());
}

}  // namespace
