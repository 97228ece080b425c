// A toggle's graphic: the child shown exactly while it is on.
#include "platform/Scene.h"
#include "platform/Toggle.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

TEST(ToggleTest, ItsGraphicIsShownExactlyWhileItIsOn)
{
    Scene scene;
    GameObject* row = scene.CreateRoot("Row");
    row->SetActive(false);
    GameObject* on = row->CreateChild("switch")->CreateChild("on");
    auto* toggle = row->AddComponent<Toggle>();
    toggle->graphic = "switch/on";
    toggle->isOn = false;
    row->SetActive(true);
    EXPECT_FALSE(on->activeSelf()) << "set from the toggle when it first wakes";

    EXPECT_TRUE(toggle->OnPointerClick());
    EXPECT_TRUE(on->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_FALSE(on->activeSelf());

    // Without a graphic, or with one that is not there, nothing else is touched.
    toggle->graphic = "nowhere";
    toggle->SetIsOn(true);
    EXPECT_FALSE(on->activeSelf());
}

} // namespace
} // namespace Rillway::Testing
