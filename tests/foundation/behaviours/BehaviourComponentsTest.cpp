#include <gtest/gtest.h>

#include "foundation/behaviours/FreezeRotation.h"
#include "foundation/behaviours/NotifyCenterManager.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// Turns its object a little every frame, as a rotating parent would.
struct Spinner : Component {
    void Update() override { transform().Rotate({0, 0, 10}); }
};

class Freezing : public WorldTest {};

TEST_F(Freezing, WorldRotationStaysWhileTheParentTurnsAndLocalRotationTurnsWithIt) {
    auto* parent = world().CreateGameObject("parent");
    parent->AddComponent<Spinner>();
    auto* held = world().CreateGameObject("frozen world", parent);
    held->transform().SetLocalEulerAngles({0, 0, 30});
    held->AddComponent<FreezeRotation>();
    auto* local = world().CreateGameObject("frozen local", parent);
    local->transform().SetLocalEulerAngles({0, 0, 30});
    local->AddComponent<FreezeLocalRotation>();
    world().RunFrames(3);

    EXPECT_NEAR(parent->transform().EulerAngles().z, 30, 1e-3);
    EXPECT_NEAR(held->transform().EulerAngles().z, 30, 1e-3);
    EXPECT_NEAR(local->transform().EulerAngles().z, 60, 1e-3);
    EXPECT_NEAR(local->transform().LocalEulerAngles().z, 30, 1e-3);
}

TEST_F(Freezing, ACustomRotationIsHeldFromTheStart) {
    world().resources().Register("Effect/frozen", [](GameObject& root) {
        auto* f = root.AddComponent<FreezeRotation>();
        f->m_useCustomRotation = true;
        f->m_customRotation = {0, 0, 45};
    });
    auto* go = world().Instantiate(*world().resources().Load("Effect/frozen"));
    world().RunFrames(1);
    EXPECT_NEAR(go->transform().EulerAngles().z, 45, 1e-3);
}

class NotifyCenter : public WorldTest {};

TEST_F(NotifyCenter, TheFirstCopyRegistersAndSurvivesSceneLoads) {
    world().scenes().Register("Next", [](World&, Scene&) {});
    LogCapture logs;
    EXPECT_EQ(NotifyCenterManager::Instance(), nullptr);
    auto* first = world().CreateGameObject("Notify Center")->AddComponent<NotifyCenterManager>();
    EXPECT_EQ(NotifyCenterManager::Instance(), first);
    Ref<GameObject> second = world().CreateGameObject("Notify Center 2");
    second->AddComponent<NotifyCenterManager>();
    EXPECT_TRUE(logs.Contains("Chỉ nên có một Notify Center -> xóa"));
    world().scenes().LoadScene("Next");
    world().RunFrames(4);
    EXPECT_FALSE(second);
    EXPECT_EQ(NotifyCenterManager::Instance(), first);
    world().Destroy(first->gameObject());
    world().RunFrames(1);
    EXPECT_EQ(NotifyCenterManager::Instance(), nullptr);
}

}  // namespace
