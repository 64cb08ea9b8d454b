// The popup registry: names in any letter case, templates loaded once per scene, stale entries,
// runtime registration, opening after a scene load, the open count and the single registry.
#include <gtest/gtest.h>

#include <string>

#include "foundation/popup/AddToPopupResourceRuntime.h"
#include "foundation/popup/PopupResources.h"
#include "foundation/popup/PopupTemplate.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using namespace Kovalt::PopupSystem;
using thornvale::test::WorldTest;

namespace {

class Registry : public WorldTest {
protected:
    int built = 0;
    LogCapture logs;

    void SetUp() override {
        world().scenes().Register("Main Menu", [](World&, Scene&) {});
        world().scenes().Register("Adventure", [](World&, Scene&) {});
        for (const char* name : {"Popup Inventory", "popup shop"})
            PopupTemplate::Register(world(), name, [this](PopupTemplate::Frame&) { ++built; });
        LoadScene("Main Menu");
    }
    PopupResources& registry() { return PopupResources::Instance(); }
    void LoadScene(const std::string& name) {
        world().scenes().LoadScene(name);
        ASSERT_TRUE(world().RunUntil(
            [&] {
                Scene* s = world().scenes().ActiveScene();
                return s && s->Name() == name && !world().scenes().IsLoading();
            },
            1));
    }
};

TEST_F(Registry, APopupIsFoundInAnyLetterCaseAndLoadedOnce) {
    Popup* a = registry().GetPopupForce("Popup Inventory");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(registry().GetPopupForce("POPUP INVENTORY"), a);
    EXPECT_EQ(registry().GetPopup("popup inventory"), a);
    EXPECT_EQ(built, 1);
    // The template's own path is the lower-cased name; a registration in capitals is found too.
    EXPECT_TRUE(world().resources().IsRegistered("Popup/popup inventory"));
    world().resources().Register("Popup/Popup Choose Level",
                                 [](GameObject& root) { PopupTemplate::MakePopup(root); });
    EXPECT_NE(registry().GetPopupForce("popup choose level"), nullptr);
    EXPECT_EQ(registry().gameObject().Name(), PopupResources::kObjectName);
}

TEST_F(Registry, UnknownNamesAreLoggedAndGiveNothing) {
    EXPECT_EQ(registry().GetPopup("Popup Cheat"), nullptr);
    EXPECT_TRUE(logs.Contains("<color=red>Không tìm thấy Popup: popup cheat</color>"));
    EXPECT_EQ(registry().GetPopupForce("Popup Cheat"), nullptr);
    EXPECT_TRUE(logs.Contains(
        "<color=red>Không thể load popup từ resource: popup cheat</color>\nPath: Popup/popup cheat"));
    registry().OpenPopup("popup cheat");
    registry().OpenPopupForce("popup cheat");
    registry().ClosePopup("popup cheat");
    EXPECT_EQ(registry().CountPopupOpen(), 0);
}

TEST_F(Registry, APopupDiesWithItsSceneAndIsMadeAgainInTheNext) {
    Popup* first = registry().GetPopupForce("popup shop");
    ASSERT_NE(first, nullptr);
    Ref<Popup> old = first;
    LoadScene("Adventure");
    EXPECT_FALSE(old);
    EXPECT_EQ(registry().GetPopup("popup shop"), nullptr);
    EXPECT_TRUE(logs.Contains("<color=red>Không tìm thấy Popup: popup shop</color>"));
    Popup* second = registry().GetPopupForce("popup shop");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(registry().GetPopup("Popup Shop"), second);
    // The registry itself survived the load.
    EXPECT_TRUE(PopupResources::HasInstance());
}

TEST_F(Registry, RuntimeRegistrationKeepsALiveEntryAndReplacesAStaleOne) {
    world().BeginConstruction();
    GameObject* go = world().CreateGameObject("Popup Main Menu");
    PopupAnimator& menu = PopupTemplate::MakePopup(*go);
    auto* add = go->AddComponent<AddToPopupResourceRuntime>();
    add->m_popupName = "Popup Main Menu";
    add->m_popup = &menu;
    world().EndConstruction();
    EXPECT_EQ(registry().GetPopup("popup main menu"), &menu);

    Popup* shop = registry().GetPopupForce("popup shop");
    EXPECT_FALSE(registry().AddPopupRuntime("POPUP SHOP", &menu));
    EXPECT_TRUE(logs.Contains("<color=red>Popup này đã tồn tại</color>"));
    EXPECT_EQ(registry().GetPopup("popup shop"), shop);

    world().Destroy(shop->gameObject());
    world().RunFrames(1);
    EXPECT_TRUE(registry().AddPopupRuntime("popup shop", &menu));
    EXPECT_EQ(registry().GetPopup("popup shop"), &menu);
    EXPECT_FALSE(registry().AddPopupRuntime("popup empty", nullptr));
}

TEST_F(Registry, OnlyTheLastRequestBeforeASceneLoadOpensItsPopupAfterTheDelay) {
    registry().OpenPopupWhenSceneLoaded("popup shop", 0, true);
    registry().OpenPopupWhenSceneLoaded("Popup Inventory", 0.5f, true);
    Time::SetTimeScale(0);  // the delay is real time
    LoadScene("Adventure");
    EXPECT_EQ(built, 0);
    world().RunFor(0.6);
    EXPECT_EQ(built, 1);
    Popup* inventory = registry().GetPopup("popup inventory");
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->IsOpening());
    EXPECT_EQ(registry().GetPopup("popup shop"), nullptr);
    // The action ran once.
    LoadScene("Main Menu");
    world().RunFor(1);
    EXPECT_EQ(built, 1);
}

TEST_F(Registry, TheOpenCountTakesOpeningAndOpenPopupsAndSkipsDestroyedOnes) {
    Popup* shop = registry().GetPopupForce("popup shop");
    Popup* inventory = registry().GetPopupForce("popup inventory");
    world().RunFrames(1);  // both snap shut on their first frame
    EXPECT_EQ(registry().CountPopupOpen(), 0);
    shop->Open();
    EXPECT_EQ(registry().CountPopupOpen(), 1);
    inventory->Open();
    world().RunFor(0.5);
    EXPECT_EQ(registry().CountPopupOpen(), 2);
    inventory->Close();
    EXPECT_EQ(registry().CountPopupOpen(), 1);
    world().Destroy(shop->gameObject());
    world().RunFrames(1);
    EXPECT_EQ(registry().CountPopupOpen(), 0);
}

TEST_F(Registry, ASecondRegistryDestroysItselfAndANewWorldStartsWithoutOne) {
    PopupResources& first = registry();
    auto* second = world().CreateGameObject("Another Popup Resource")->AddComponent<PopupResources>();
    Ref<PopupResources> secondRef = second;
    EXPECT_TRUE(logs.Contains("Chỉ có một Popup Resource được tồn tại ---> Xóa"));
    world().RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(&registry(), &first);
    Restart();
    EXPECT_FALSE(PopupResources::HasInstance());
}

}  // namespace
