// The networked battle's on-screen controls.
#include "NetBattleFixture.h"
#include "engine/render/Sprite.h"
#include "meta/settings/Settings.h"
#include "view/camera/CamController.h"

namespace kestrune::nettest {
namespace {

// Presses the on-screen buttons of a hosted battle directly through the mobile component and
// checks what becomes visible and whether the camera moves. SetUp wakes the hidden controls and
// gives the camera a speed; a test then calls Join() when it needs a second player and lets Run()
// or Frame() advance the game before it looks. The modes and the camera speed are static, so they
// are shared with the deployment code and are not tied to one object's lifetime.
class Controls : public HostBattle {
protected:
    void SetUp() override {
        HostBattle::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would run on a half-built battle.
        if (HasFatalFailure()) return;
        // Hidden in content until the first touch; the tests show it.
        for (auto& go : engine::LiveObjects().objects())
            if (go->name == "Mobile multiplayer") mobileObject = go.get();
        ASSERT_TRUE(mobileObject);
        mobileObject->SetActive(true);
        mobile = mobileObject->GetComponent<MobileMultiplayer>();
        CamController::movespeed = 10.0f;
        Frame();
    }
    void TearDown() override {
        // The speed is static and would otherwise carry over into the next test in this process.
        CamController::movespeed = 0.0f;
        HostBattle::TearDown();
    }
    static Vector3 CameraAt() { return engine::Camera::main()->transform()->position(); }
    GameObject* mobileObject = nullptr;
    MobileMultiplayer* mobile = nullptr;
};

TEST_F(Controls, TheControlsHideAndTheCameraStaysWhileThereAreNotTwoPlayers) {
    // Pressed while alone and not released in this test, so the same held button that moves
    // nothing now has to move the camera after Join().
    mobile->moveCameraButtonDown("right");
    const Vector3 before = CameraAt();
    Run(0.5f);
    EXPECT_FALSE(mobile->buttons->activeSelf());
    EXPECT_EQ(CameraAt(), before);
    Join();
    Run(1.0f);
    EXPECT_TRUE(mobile->buttons->activeSelf());
    EXPECT_NE(CameraAt(), before);
    hub->Drop(client);
    Frame(2);
    EXPECT_FALSE(mobile->buttons->activeSelf());
}

TEST_F(Controls, OppositeButtonsCancelAndDeployModeFreezesTheCamera) {
    Join();
    Run(1.0f);
    mobile->moveCameraButtonDown("left");
    mobile->moveCameraButtonDown("right");
    Vector3 before = CameraAt();
    Run(0.5f);
    // Two opposite pushes may leave a rounding error, hence the tolerance; the frozen camera
    // further down is compared exactly.
    EXPECT_LT(Vector3::Distance(CameraAt(), before), 1e-4f);
    // From here "right" is still held, so deploy mode alone keeps the camera still, and leaving it
    // sets the camera moving again without a new press.
    mobile->moveCameraButtonUp("left");
    mobile->moveCameraButtonDown("sideways");  // not a direction: nothing
    mobile->toggleDeployMode();
    EXPECT_TRUE(MobileMultiplayer::deployMode);
    EXPECT_FALSE(MobileMultiplayer::camEnabled);
    before = CameraAt();
    Run(0.5f);
    EXPECT_EQ(CameraAt(), before);
    mobile->toggleDeployMode();
    EXPECT_TRUE(MobileMultiplayer::camEnabled);
    Run(0.5f);
    EXPECT_NE(CameraAt(), before);
}

TEST_F(Controls, DeployModeAndSelectionModeExcludeEachOther) {
    Join();
    Run(1.0f);
    auto* d = OwnDeployment();
    d->selectCharacters();
    EXPECT_TRUE(CharacterManagerMultiplayer::selectionMode);
    EXPECT_FALSE(MobileMultiplayer::camEnabled);
    Frame();
    EXPECT_TRUE(GameObject::Find("Switch selection mode button"));  // shown with the selection mode
    mobile->toggleDeployMode();                                     // switches the selection mode off
    EXPECT_FALSE(CharacterManagerMultiplayer::selectionMode);
    EXPECT_TRUE(MobileMultiplayer::deployMode);
    Frame();
    EXPECT_FALSE(mobile->selectionModeButton->activeSelf());
    d->selectCharacters();  // switches deploy mode off
    EXPECT_FALSE(MobileMultiplayer::deployMode);
    EXPECT_TRUE(CharacterManagerMultiplayer::selectionMode);
    // Placing by tap needs deploy mode while the on-screen controls are there.
    d->selectCharacters();
    // Neither mode is on at this point. The same click is made twice, and deploy mode is the one
    // thing changed in between, so the drop in gold comes from it.
    const float gold = d->gold;
    d->ClickSteps(Vector3(-20, 0, 0), GameObject::Find("Battlefield/Ground"), false);
    EXPECT_EQ(d->gold, gold);
    mobile->toggleDeployMode();
    d->ClickSteps(Vector3(-20, 0, 0), GameObject::Find("Battlefield/Ground"), false);
    EXPECT_LT(d->gold, gold);
}

TEST_F(Controls, TheControlsHideOnceTheResultShowsAndWhileTheSettingsAreOpen) {
    Join();
    Run(1.0f);
    ASSERT_TRUE(mobile->buttons->activeSelf());
    Settings::settingsMenuStatic->SetActive(true);
    Frame();
    EXPECT_FALSE(mobile->buttons->activeSelf());
    Settings::settingsMenuStatic->SetActive(false);
    Frame();
    // Showing the controls again first means that the ended battle, not the settings menu,
    // accounts for their hiding below.
    EXPECT_TRUE(mobile->buttons->activeSelf());
    OwnManager()->endBattle(0, 100, 10, 0, 0);
    Frame();
    EXPECT_FALSE(mobile->buttons->activeSelf());
}

TEST_F(Controls, TheSelectionSwitchShowsItsTwoFaces) {
    mobile->switchSelectionMode();
    EXPECT_TRUE(MobileMultiplayer::selectionModeMove);
    auto* image = mobile->selectionModeButton->GetComponent<engine::Image>();
    // Compares the sprite objects by address, so an equal-looking copy would not pass.
    EXPECT_EQ(image->sprite.get(), mobile->moveUnits.get());
    mobile->switchSelectionMode();
    EXPECT_EQ(image->sprite.get(), mobile->selectUnits.get());
}

}  // namespace
}  // namespace kestrune::nettest
