// The camera rig and settings menu templates load, land in the scene as the battle needs them, and their
// controls reach the components they are bound to.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "engine/app/App.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "meta/settings/Settings.h"
#include "model/GameModel.h"
#include "view/camera/MoveCamera.h"
#include "view/camera/PointerPressEvents.h"

namespace kestrune::test {
namespace {

using engine::GameObject;

class CameraRigContentTest : public CameraFixture {
protected:
    // Preferences are opened in memory and emptied, so settings saved by an earlier test cannot
    // change what the menu applies. The static menu pointer is nulled here because Clean does not
    // touch it.
    void SetUp() override {
        CameraFixture::SetUp();
        engine::app::RegisterEngineModules();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::ResourceStore::SetRoot(KESTRUNE_CONTENT_DIR);
        Settings::settingsMenuStatic = nullptr;
    }
    // The world is reset first, so instances go while the templates they were made from are still
    // in the store.
    void TearDown() override {
        CameraFixture::TearDown();
        engine::ResourceStore::Clear();
        engine::PlayerPrefs::Close();
    }
};

TEST_F(CameraRigContentTest, RigHasTheMainCameraWithItsControlsAndTheMenuStartsClosed) {
    // Capture starts before the templates load, so messages from loading, instantiating and the
    // first frame are all caught for the check at the end of the test.
    engine::LogCapture log;
    GameObject* prototype = engine::ResourceStore::LoadTemplate("Game/CameraRig");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(engine::ResourceStore::LoadTemplate("Game/SettingsMenu") != nullptr, true);
    GameObject* rig = engine::Instantiate(prototype);
    ASSERT_NE(rig, nullptr);
    Frames(1);

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    GameObject* cam = camera->gameObject();
    EXPECT_NE(cam->GetComponent<engine::AudioListener>(), nullptr);
    EXPECT_NE(cam->GetComponent<CamController>(), nullptr);
    Inertia* inertia = cam->GetComponent<Inertia>();
    ASSERT_NE(inertia, nullptr);
    EXPECT_EQ(Inertia::Instance.get(), inertia);
    // Inertia moves the camera's parent and the camera follows as its child, so the reference must
    // be that parent and not the camera itself.
    EXPECT_EQ(inertia->refObject.get(), cam->transform()->parent());
    // The fatal check guards the dereferences below. The camera has to start strictly between the
    // markers, since Inertia puts an object that lies outside them back on the marker.
    ASSERT_TRUE(inertia->_minXPos && inertia->_maxXPos);
    EXPECT_LT(inertia->_minXPos->position().x, cam->transform()->position().x);
    EXPECT_GT(inertia->_maxXPos->position().x, cam->transform()->position().x);
    EXPECT_EQ(cam->GetComponent<MoveCamera>()->inertia.get(), inertia);

    // On the desktop the on-screen controls stay hidden, so keys and mouse drive the camera.
    EXPECT_EQ(GameObject::Find(CamController::kMobileName), nullptr);
    // The menu applied content's defaults and starts closed; its open button is shown.
    EXPECT_GT(CamController::movespeed, 0.0f);
    EXPECT_GT(CamController::clampAngle, 0.0f);
    EXPECT_FALSE(Settings::IsMenuOpen());
    ASSERT_NE(GameObject::Find("Settings button"), nullptr);
    // Each captured line becomes a failure of its own, so a template that loads but logs anything
    // still fails the test, with the message shown.
    for (const auto& line : log.lines()) ADD_FAILURE() << line;
}

TEST_F(CameraRigContentTest, ButtonsOpenTheMenuAndHoldingAnArrowPans) {
    GameObject* rig = engine::Instantiate(engine::ResourceStore::LoadTemplate("Game/CameraRig"));
    ASSERT_NE(rig, nullptr);
    Frames(1);
    GameObject::Find("Settings button")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Settings::IsMenuOpen());
    // The open menu pauses the game through timeScale, and closing it has to bring the scale back
    // to 1, or game time would stay stopped.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    GameObject::Find("Close button")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Settings::IsMenuOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);

    engine::Input::touchSupported = true;  // a touch shows the on-screen controls
    Frames(2);
    GameObject* mobile = GameObject::Find(CamController::kMobileName);
    ASSERT_NE(mobile, nullptr);
    // The handlers are called directly with empty event data, so this checks the binding from the
    // arrow to Mobile's flag and not the hit test on the screen.
    auto* left = GameObject::Find("Camera left")->GetComponent<PointerPressEvents>();
    left->OnPointerDown({});
    EXPECT_TRUE(mobile->GetComponent<Mobile>()->moveLeft);
    left->OnPointerUp({});
    EXPECT_FALSE(mobile->GetComponent<Mobile>()->moveLeft);
    GameObject::Find("Deploy units button")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Mobile::deployMode);
    EXPECT_FALSE(Mobile::camEnabled);
}

TEST_F(CameraRigContentTest, BattleSceneCarriesTheRigAndTheKeysPanItsCamera) {
    RegisterGameClasses();
    ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
    GameModel::ResetProcessState();
    engine::SceneManager::LoadScene("Game");
    // Loads the requested scene at once, so its name can be asserted before any frame runs.
    engine::World::Get().LoadPendingScene();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Game") << "the battle scene does not load (errors above)";
    Frames(5);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<CamController>(), nullptr);
    EXPECT_TRUE(Inertia::Instance);
    EXPECT_TRUE(Settings::settingsMenuStatic);
    const engine::Vector3 start = camera->transform()->position();
    engine::InputState::KeyDown("d");
    // 25 frames are half a second, about 5 units at the fixture's movespeed of 10. The check below
    // asks for more than 1 only, because the settings menu may have applied another speed.
    Frames(25);
    engine::InputState::KeyUp("d");
    Frames(1);
    EXPECT_GT(camera->transform()->position().x, start.x + 1.0f);
    // Clean makes no call to reset the scene manager or the game model, so the test that loads a
    // real scene puts both back itself.
    engine::SceneManager::ResetState();
    GameModel::ResetProcessState();
}

}  // namespace
}  // namespace kestrune::test
