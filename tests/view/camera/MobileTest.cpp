/*
 * Drives the on-screen controls by calling the handlers their buttons would call, then runs frames
 * and looks at the camera, the button faces and the shared flags. Mobile and CharacterManager work
 * on the same static state: deploy mode and selection mode exclude each other, and both freeze the
 * camera through Mobile::camEnabled. The tests therefore check that flag after each switch, as
 * ending one mode must not unfreeze the camera while the other begins.
 */
#include <vector>

#include "CameraFixture.h"
#include "battle/deployment/CharacterManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "meta/settings/Settings.h"

namespace kestrune::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// A scene with the on-screen controls: the main camera, "Mobile" with its button group, the deploy
// button and the selection switch, and "Manager" with the deployment controller.
class MobileTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // These two statics are not part of Clean, so this fixture resets them itself, here and in
        // TearDown.
        CharacterManager::selectionMode = false;
        Settings::settingsMenuStatic = nullptr;
        camera = GameObject::Create("Main Camera");
        camera->tag = engine::Camera::kMainCameraTag;
        // The quarter turn keeps the camera's own x axis apart from the world's, so a pan along
        // the wrong axes shows up in the position checks.
        camera->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // own +x is world −z
        camera->AddComponent<engine::Camera>();
        GameObject* mobileObject = GameObject::Create(CamController::kMobileName);
        group = GameObject::Create(Mobile::kButtonsName);
        group->transform()->SetParent(mobileObject->transform());
        deployButton = GameObject::Create(Mobile::kDeployUnitsButtonName)->AddComponent<engine::Image>();
        deployButton->transform()->SetParent(group->transform());
        switchButton = GameObject::Create(Mobile::kSelectionModeButtonName)->AddComponent<engine::Image>();
        switchButton->transform()->SetParent(group->transform());
        // Mobile is added after the group and both buttons exist under their constant names. The
        // test never hands them over, so Mobile has to find them by name.
        mobile = mobileObject->AddComponent<Mobile>();
        mobile->moveUnits = &moveFace;
        mobile->selectUnits = &selectFace;
        Frames(1);
    }
    void TearDown() override {
        CharacterManager::selectionMode = false;
        Settings::settingsMenuStatic = nullptr;
        CameraFixture::TearDown();
    }
    Vector3 CameraPos() const { return camera->transform()->position(); }

    GameObject* camera = nullptr;
    GameObject* group = nullptr;
    engine::Image* deployButton = nullptr;
    engine::Image* switchButton = nullptr;
    Mobile* mobile = nullptr;
    // Mobile and the switch image refer to these members by address. TearDown resets the world
    // before the fixture is destroyed, so the sprites outlive their users.
    engine::Sprite moveFace, selectFace;
};

TEST_F(MobileTest, DirectionButtonsPanWhileHeldAndOppositesCancel) {
    const Vector3 start = CameraPos();
    mobile->moveCameraButtonDown("left");
    mobile->moveCameraButtonDown("right");
    mobile->moveCameraButtonDown("sideways");  // not a direction: nothing changes
    Frames(10);
    EXPECT_TRUE(Near(CameraPos(), start));
    mobile->moveCameraButtonUp("right");
    Frames(50);  // one second at movespeed 10, along own −x (world +z)
    EXPECT_TRUE(Near(CameraPos(), start + Vector3(0, 0, 10), 0.05f));
    mobile->moveCameraButtonUp("left");
    // With left released z stays at the 10 already gained, and one second of up adds 10 to y.
    mobile->moveCameraButtonDown("up");
    Frames(50);
    EXPECT_TRUE(Near(CameraPos(), start + Vector3(0, 10, 10), 0.05f));
    // moveUp is left out because that button is still held.
    EXPECT_FALSE(mobile->moveLeft || mobile->moveRight || mobile->moveDown);
}

TEST_F(MobileTest, DeployModeFreezesTheCameraAndEndsSelectionMode) {
    GameObject* managerObject = GameObject::Create(Mobile::kManagerName);
    managerObject->AddComponent<CharacterManager>();
    Frames(1);
    CharacterManager::selectionMode = true;
    Mobile::camEnabled = false;  // selection mode froze it

    // Ending selection mode by itself gives the camera back, as the next test shows. Here deploy
    // mode takes over in the same call, so camEnabled must still be false afterwards.
    mobile->toggleDeployMode();
    EXPECT_TRUE(Mobile::deployMode);
    EXPECT_FALSE(CharacterManager::selectionMode);
    EXPECT_FALSE(Mobile::camEnabled);
    EXPECT_EQ(deployButton->color, engine::Color::red);

    const Vector3 start = CameraPos();
    mobile->moveCameraButtonDown("left");
    Frames(10);
    EXPECT_TRUE(Near(CameraPos(), start));

    mobile->toggleDeployMode();
    EXPECT_FALSE(Mobile::deployMode);
    EXPECT_TRUE(Mobile::camEnabled);
    EXPECT_EQ(deployButton->color, engine::Color::white);
    // The left button was never released, so its flag is still set and panning resumes as soon as
    // the camera is enabled, without a new press.
    Frames(10);
    EXPECT_FALSE(Near(CameraPos(), start));
}

TEST_F(MobileTest, TheDeploymentsSelectionModeFreezesTheCameraUntilItEnds) {
    GameObject* managerObject = GameObject::Create(Mobile::kManagerName);
    auto* deployment = managerObject->AddComponent<CharacterManager>();
    Frames(1);
    // Deploy mode has already frozen the camera, so the switch to selection mode must clear
    // deployMode yet leave camEnabled false.
    mobile->toggleDeployMode();
    ASSERT_TRUE(Mobile::deployMode);

    deployment->selectCharacters();  // on: deploy mode goes, the camera stays frozen
    EXPECT_TRUE(CharacterManager::selectionMode);
    EXPECT_FALSE(Mobile::deployMode);
    EXPECT_FALSE(Mobile::camEnabled);

    deployment->selectCharacters();  // off: the camera takes touch input again
    EXPECT_FALSE(CharacterManager::selectionMode);
    EXPECT_TRUE(Mobile::camEnabled);
}

TEST_F(MobileTest, SelectionSwitchShowsTheFaceOfItsState) {
    // Clean left selectionModeMove false, so the first call turns it on and shows moveUnits, and
    // the second returns to selectUnits. This flag is separate from
    // CharacterManager::selectionMode.
    mobile->switchSelectionMode();
    EXPECT_TRUE(Mobile::selectionModeMove);
    EXPECT_EQ(switchButton->sprite.get(), &moveFace);
    mobile->switchSelectionMode();
    EXPECT_FALSE(Mobile::selectionModeMove);
    EXPECT_EQ(switchButton->sprite.get(), &selectFace);
}

TEST_F(MobileTest, ButtonGroupHiddenWhileAnythingCoversTheBattle) {
    GameObject* startMenu = GameObject::Create("Start panel");
    GameObject* settingsMenu = GameObject::Create("Settings menu");
    settingsMenu->SetActive(false);
    Settings::settingsMenuStatic = settingsMenu;
    Manager::StartMenu = startMenu;
    struct Case {
        bool startShown, victory, gameOver, settingsOpen;
    };
    // The first four cases each have a single cause for hiding. The fifth has none, so the group
    // must come back after being hidden; that works because Mobile sits on the parent and keeps
    // running while the group is inactive. The last combines three causes.
    const std::vector<Case> cases = {{true, false, false, false},  {false, true, false, false},
                                     {false, false, true, false},  {false, false, false, true},
                                     {false, false, false, false}, {true, true, false, true}};
    for (const Case& c : cases) {
        startMenu->SetActive(c.startShown);
        Manager::victory = c.victory;
        Manager::gameOver = c.gameOver;
        settingsMenu->SetActive(c.settingsOpen);
        Frames(1);
        const bool expectShown = !c.startShown && !c.victory && !c.gameOver && !c.settingsOpen;
        EXPECT_EQ(group->activeSelf(), expectShown) << c.startShown << c.victory << c.gameOver << c.settingsOpen;
    }
}

}  // namespace
}  // namespace kestrune::test
