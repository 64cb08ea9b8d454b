/*
 * Checks a one-per-type instance slot through a component that claims it in Awake and gives it up
 * in OnDestroy. One world goes through a second claim, a scene load, the holder's destruction and
 * a new claim, then is restarted. The steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/core/SingleInstance.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

struct Manager : Component {
    void Awake() override { SingleInstance<Manager>::Claim(*this, "Đã tồn tại 1 Manager ---> xóa!"); }
    void OnDestroy() override { SingleInstance<Manager>::Release(*this); }
};

class SingleInstances : public WorldTest {};

TEST_F(SingleInstances, FirstCopyKeepsTheSlotAndSurvivesSceneLoadsASecondOneGoes) {
    GetWorld().Scenes().Register("Next", [](World&, Scene&) {});
    LogCapture logs;
    auto* first = GetWorld().CreateGameObject("first")->AddComponent<Manager>();
    auto* second = GetWorld().CreateGameObject("second")->AddComponent<Manager>();
    // Reads false once its object is destroyed, so it can still be asked after the load, when the
    // raw pointer must not be used.
    Ref<Manager> secondRef = second;
    EXPECT_EQ(SingleInstance<Manager>::Get(), first);
    EXPECT_TRUE(logs.Contains("Đã tồn tại 1 Manager ---> xóa!", LogLevel::Info));

    GetWorld().Scenes().LoadScene("Next");
    GetWorld().RunFrames(4);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SingleInstance<Manager>::Get(), first);  // kept across the load

    GetWorld().Destroy(first->GetGameObject());
    // The destroy is carried out within a frame, so a step has to pass before the slot reads
    // empty.
    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ(SingleInstance<Manager>::Get(), nullptr);
    auto* third = GetWorld().CreateGameObject("third")->AddComponent<Manager>();
    EXPECT_EQ(SingleInstance<Manager>::Get(), third);

    Restart();  // a new world starts without an instance
    EXPECT_EQ(SingleInstance<Manager>::Get(), nullptr);
}

}  // namespace
