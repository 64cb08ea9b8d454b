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

// Fixture for the registry tests, which all begin with Main Menu active, two popup templates
// registered and the captured log at hand. A test asks the registry for popups by name and reads
// built to tell a freshly made popup from one handed out again. Main Menu and Adventure are both
// empty, so moving between them shows only what a scene load does to the registry.
class Registry : public WorldTest {
protected:
    // One counter serves both templates, so a test that uses both names sees their sum.
    int built = 0;
    LogCapture logs;

    void SetUp() override {
        GetWorld().Scenes().Register("Main Menu", [](World&, Scene&) {});
        GetWorld().Scenes().Register("Adventure", [](World&, Scene&) {});
        // One name has capitals and the other has none, so lookups cross letter case in both
        // directions.
        for (const char* name : {"Popup Inventory", "popup shop"})
            PopupTemplate::Register(GetWorld(), name, [this](PopupTemplate::Frame&) { ++built; });
        LoadScene("Main Menu");
    }
    PopupResources& GetRegistry() { return PopupResources::Instance(); }
    // Returns once the named scene is active and no load is running. An ASSERT in a helper leaves
    // only the helper, so after a timeout the calling test still carries on.
    void LoadScene(const std::string& name) {
        GetWorld().Scenes().LoadScene(name);
        ASSERT_TRUE(GetWorld().RunUntil(
            [&] {
                // The pointer is tested first because there may be no active scene while a load is
                // under way.
                Scene* s = GetWorld().Scenes().ActiveScene();
                return s && s->Name() == name && !GetWorld().Scenes().IsLoading();
            },
            1));
    }
};

TEST_F(Registry, APopupIsFoundInAnyLetterCaseAndLoadedOnce) {
    Popup* a = GetRegistry().GetPopupForce("Popup Inventory");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetRegistry().GetPopupForce("POPUP INVENTORY"), a);
    // GetPopup only looks up what was loaded before; it succeeds here because the forced call
    // above filled the entry.
    EXPECT_EQ(GetRegistry().GetPopup("popup inventory"), a);
    EXPECT_EQ(built, 1);
    // The template's own path is the lower-cased name; a registration in capitals is found too.
    EXPECT_TRUE(GetWorld().GetResources().IsRegistered("Popup/popup inventory"));
    GetWorld().GetResources().Register("Popup/Popup Choose Level",
                                       [](GameObject& root) { PopupTemplate::MakePopup(root); });
    EXPECT_NE(GetRegistry().GetPopupForce("popup choose level"), nullptr);
    EXPECT_EQ(GetRegistry().GetGameObject().Name(), PopupResources::kObjectName);
}

TEST_F(Registry, UnknownNamesAreLoggedAndGiveNothing) {
    EXPECT_EQ(GetRegistry().GetPopup("Popup Cheat"), nullptr);
    EXPECT_TRUE(logs.Contains("<color=red>Không tìm thấy Popup: popup cheat</color>"));
    // The forced lookup fails one step later than the plain one, at the resource path, so it logs
    // a different line. Both lines carry the name in lower case.
    EXPECT_EQ(GetRegistry().GetPopupForce("Popup Cheat"), nullptr);
    EXPECT_TRUE(logs.Contains(
        "<color=red>Không thể load popup từ resource: popup cheat</color>\nPath: Popup/popup cheat"));
    // Opening or closing an unknown name must do nothing, which the count of 0 confirms.
    GetRegistry().OpenPopup("popup cheat");
    GetRegistry().OpenPopupForce("popup cheat");
    GetRegistry().ClosePopup("popup cheat");
    EXPECT_EQ(GetRegistry().CountPopupOpen(), 0);
}

TEST_F(Registry, APopupDiesWithItsSceneAndIsMadeAgainInTheNext) {
    Popup* first = GetRegistry().GetPopupForce("popup shop");
    ASSERT_NE(first, nullptr);
    // The Ref turns false when the popup is destroyed. The raw pointer first must not be followed
    // after the load.
    Ref<Popup> old = first;
    LoadScene("Adventure");
    EXPECT_FALSE(old);
    // The entry left from the old scene counts as missing: the lookup gives null and logs the same
    // line as for an unknown name.
    EXPECT_EQ(GetRegistry().GetPopup("popup shop"), nullptr);
    EXPECT_TRUE(logs.Contains("<color=red>Không tìm thấy Popup: popup shop</color>"));
    Popup* second = GetRegistry().GetPopupForce("popup shop");
    ASSERT_NE(second, nullptr);
    // One build for each of the two scenes.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(GetRegistry().GetPopup("Popup Shop"), second);
    // The registry itself survived the load.
    EXPECT_TRUE(PopupResources::HasInstance());
}

TEST_F(Registry, RuntimeRegistrationKeepsALiveEntryAndReplacesAStaleOne) {
    // Name and popup are set before construction ends, so the component has both when it
    // registers. The lookup below succeeds without a frame being run.
    GetWorld().BeginConstruction();
    GameObject* go = GetWorld().CreateGameObject("Popup Main Menu");
    PopupAnimator& menu = PopupTemplate::MakePopup(*go);
    auto* add = go->AddComponent<AddToPopupResourceRuntime>();
    add->m_popupName = "Popup Main Menu";
    add->m_popup = &menu;
    GetWorld().EndConstruction();
    EXPECT_EQ(GetRegistry().GetPopup("popup main menu"), &menu);

    Popup* shop = GetRegistry().GetPopupForce("popup shop");
    // The shop entry is still alive, so the call is refused although the case differs, and the old
    // popup stays.
    EXPECT_FALSE(GetRegistry().AddPopupRuntime("POPUP SHOP", &menu));
    EXPECT_TRUE(logs.Contains("<color=red>Popup này đã tồn tại</color>"));
    EXPECT_EQ(GetRegistry().GetPopup("popup shop"), shop);

    // After the frame the shop is gone and its entry is stale, so the same name can now be taken
    // by another popup.
    GetWorld().Destroy(shop->GetGameObject());
    GetWorld().RunFrames(1);
    EXPECT_TRUE(GetRegistry().AddPopupRuntime("popup shop", &menu));
    EXPECT_EQ(GetRegistry().GetPopup("popup shop"), &menu);
    EXPECT_FALSE(GetRegistry().AddPopupRuntime("popup empty", nullptr));
}

TEST_F(Registry, OnlyTheLastRequestBeforeASceneLoadOpensItsPopupAfterTheDelay) {
    // With no delay this request would open first if it were kept; the next call replaces it.
    GetRegistry().OpenPopupWhenSceneLoaded("popup shop", 0, true);
    GetRegistry().OpenPopupWhenSceneLoaded("Popup Inventory", 0.5f, true);
    Time::SetTimeScale(0);  // the delay is real time
    LoadScene("Adventure");
    // The scene is active, but the 0.5 s wait is still running, so nothing has been built.
    EXPECT_EQ(built, 0);
    // 0.6 s passes the 0.5 s delay but leaves the popup little time, which is why it is still
    // opening below.
    GetWorld().RunFor(0.6);
    EXPECT_EQ(built, 1);
    Popup* inventory = GetRegistry().GetPopup("popup inventory");
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->IsOpening());
    EXPECT_EQ(GetRegistry().GetPopup("popup shop"), nullptr);
    // The action ran once.
    LoadScene("Main Menu");
    // Waits past the 0.5 s delay again, so an action left over from the first load would show.
    GetWorld().RunFor(1);
    EXPECT_EQ(built, 1);
}

TEST_F(Registry, TheOpenCountTakesOpeningAndOpenPopupsAndSkipsDestroyedOnes) {
    Popup* shop = GetRegistry().GetPopupForce("popup shop");
    Popup* inventory = GetRegistry().GetPopupForce("popup inventory");
    GetWorld().RunFrames(1);  // both snap shut on their first frame
    EXPECT_EQ(GetRegistry().CountPopupOpen(), 0);
    shop->Open();
    // No frame has run since Open, so a popup counts from the moment it starts to open.
    EXPECT_EQ(GetRegistry().CountPopupOpen(), 1);
    inventory->Open();
    GetWorld().RunFor(0.5);
    EXPECT_EQ(GetRegistry().CountPopupOpen(), 2);
    inventory->Close();
    // A closing popup leaves the count at once, before its close has finished.
    EXPECT_EQ(GetRegistry().CountPopupOpen(), 1);
    GetWorld().Destroy(shop->GetGameObject());
    GetWorld().RunFrames(1);
    EXPECT_EQ(GetRegistry().CountPopupOpen(), 0);
}

TEST_F(Registry, ASecondRegistryDestroysItselfAndANewWorldStartsWithoutOne) {
    PopupResources& first = GetRegistry();
    auto* second = GetWorld().CreateGameObject("Another Popup Resource")->AddComponent<PopupResources>();
    Ref<PopupResources> secondRef = second;
    // The second registry logs as soon as it is added but is destroyed only by the next frame.
    EXPECT_TRUE(logs.Contains("Chỉ có một Popup Resource được tồn tại ---> Xóa"));
    GetWorld().RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(&GetRegistry(), &first);
    // The reference first belongs to the world that ends here and must not be used afterwards.
    Restart();
    EXPECT_FALSE(PopupResources::HasInstance());
}

}  // namespace
