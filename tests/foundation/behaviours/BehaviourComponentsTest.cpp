/*
 * Checks components that hold a rotation under a turning parent and a manager that keeps a single
 * instance across scene loads. The rotation tests let frames pass and compare world with local
 * angles; the manager test follows the instance from the first copy, past a rejected second one
 * and a scene change, to its destruction.
 */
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
    void Update() override { GetTransform().Rotate({0, 0, 10}); }
};

class Freezing : public WorldTest {};

TEST_F(Freezing, WorldRotationStaysWhileTheParentTurnsAndLocalRotationTurnsWithIt) {
    auto* parent = GetWorld().CreateGameObject("parent");
    parent->AddComponent<Spinner>();
    auto* held = GetWorld().CreateGameObject("frozen world", parent);
    held->GetTransform().SetLocalEulerAngles({0, 0, 30});
    held->AddComponent<FreezeRotation>();
    auto* local = GetWorld().CreateGameObject("frozen local", parent);
    local->GetTransform().SetLocalEulerAngles({0, 0, 30});
    local->AddComponent<FreezeLocalRotation>();
    // Three frames of 10 degrees turn the parent to 30. The held child would stand at 60 without
    // its component, while the local one does: 30 of its own plus the parent's 30.
    GetWorld().RunFrames(3);

    EXPECT_NEAR(parent->GetTransform().EulerAngles().z, 30, 1e-3);
    EXPECT_NEAR(held->GetTransform().EulerAngles().z, 30, 1e-3);
    EXPECT_NEAR(local->GetTransform().EulerAngles().z, 60, 1e-3);
    EXPECT_NEAR(local->GetTransform().LocalEulerAngles().z, 30, 1e-3);
}

TEST_F(Freezing, ACustomRotationIsHeldFromTheStart) {
    GetWorld().GetResources().Register("Effect/frozen", [](GameObject& root) {
        auto* f = root.AddComponent<FreezeRotation>();
        // The values are set in the template's builder, so the copy has them before its first
        // frame.
        f->m_useCustomRotation = true;
        f->m_customRotation = {0, 0, 45};
    });
    auto* go = GetWorld().Instantiate(*GetWorld().GetResources().Load("Effect/frozen"));
    GetWorld().RunFrames(1);
    EXPECT_NEAR(go->GetTransform().EulerAngles().z, 45, 1e-3);
}

class NotifyCenter : public WorldTest {};

TEST_F(NotifyCenter, TheFirstCopyRegistersAndSurvivesSceneLoads) {
    GetWorld().Scenes().Register("Next", [](World&, Scene&) {});
    LogCapture logs;
    EXPECT_EQ(NotifyCenterManager::Instance(), nullptr);
    auto* first = GetWorld().CreateGameObject("Notify Center")->AddComponent<NotifyCenterManager>();
    EXPECT_EQ(NotifyCenterManager::Instance(), first);
    // A Ref turns empty once its object is destroyed, so the removal can be checked safely below.
    Ref<GameObject> second = GetWorld().CreateGameObject("Notify Center 2");
    second->AddComponent<NotifyCenterManager>();
    EXPECT_TRUE(logs.Contains("Chỉ nên có một Notify Center -> xóa"));
    GetWorld().Scenes().LoadScene("Next");
    GetWorld().RunFrames(4);
    EXPECT_FALSE(second);
    EXPECT_EQ(NotifyCenterManager::Instance(), first);
    // Destroying the registered copy must clear the instance too, or it would point to a dead
    // object.
    GetWorld().Destroy(first->GetGameObject());
    GetWorld().RunFrames(1);
    EXPECT_EQ(NotifyCenterManager::Instance(), nullptr);
}

}  // namespace
