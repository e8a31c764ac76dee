#pragma once
// A clean world with the game's classes, an in-memory key-value store and fresh side lists, plus a small
// deployment scene built in code: the controller with two troops made from prototype units, the gold
// warning and the added-gold popup, and a stand-in castle gate.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/campaign/Manager.h"
#include "battle/deployment/CharacterManager.h"
#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "model/GameModel.h"
#include "model/UnitsRegistry.h"
#include "units/field/PlayerCastleVisuals.h"
#include "view/hud/TutorialController.h"

namespace kestrune::test {

class DeploymentTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 50.0f;

    void SetUp() override {
        engine::World::Get().Reset();
        engine::InputState::Clear();
        engine::app::RegisterEngineModules();
        RegisterGameClasses();
        engine::ResourceStore::SetRoot(KESTRUNE_CONTENT_DIR);
        engine::PlayerPrefs::OpenInMemory();
        GameModel::ResetProcessState();
        GameModel::ResetBattle();
        GameModel::LocationInfo = nullptr;
        UnitsRegistry::Init();
        Manager::gameOver = false;
        CharacterManager::selectionMode = false;
        TutorialController::TrainedGoldMiners = TutorialController::TrainedSoldiers = 0;
        engine::Random::InitState(7);
        engine::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        engine::World::Get().Reset();
        GameModel::ResetProcessState();
        GameModel::LocationInfo = nullptr;
        engine::PlayerPrefs::Close();
    }

    // A prototype unit: turned and scaled so that tests can tell the placement's own pose from it.
    engine::GameObject* MakePrototype(const std::string& name) {
        engine::GameObject* unit = engine::GameObject::Create(name, _prototypes);
        unit->transform()->SetEulerAngles(engine::Vector3(0.0f, 30.0f, 0.0f));
        unit->transform()->SetLocalScale(engine::Vector3(1.5f, 1.5f, 1.5f));
        return unit;
    }

    // The controller with `count` troops (troop i costs prices[i], builds in 1 s, is a Knight) and each
    // troop's button an object with an Image.
    CharacterManager* MakeController(std::initializer_list<int> prices) {
        goldWarning = engine::GameObject::Create(CharacterManager::kGoldWarningName);
        addedGold = engine::GameObject::Create(CharacterManager::kAddedGoldTextName);
        addedGoldLabel = addedGold->AddComponent<engine::Text>();
        engine::GameObject* go = engine::GameObject::Create(CharacterManager::kObjectName);
        CharacterManager* manager = go->AddComponent<CharacterManager>();
        int i = 0;
        for (int price : prices) {
            Troop troop;
            troop.deployableTroops = MakePrototype("Unit" + std::to_string(i));
            troop.troopCosts = price;
            troop.UnitType = UnitType::Knight;
            troop.buildTime = 1.0f;
            engine::GameObject* button = engine::GameObject::Create("Button" + std::to_string(i));
            button->AddComponent<engine::Image>();
            troop.button = button;
            manager->troops.push_back(troop);
            ++i;
        }
        return manager;
    }

    // The player castle's gate marker at `at`.
    engine::Transform* MakeGate(const engine::Vector3& at) {
        engine::GameObject* castle = engine::GameObject::Create("PlayerCastle");
        engine::GameObject* gate = engine::GameObject::Create("GatePosPlayer");
        gate->transform()->SetParent(castle->transform(), false);
        gate->transform()->SetPosition(at);
        castle->AddComponent<PlayerCastleVisuals>()->GatePosPlayer = gate->transform();
        return gate->transform();
    }

    static engine::Color ButtonColor(const CharacterManager* m, int i) {
        return m->troops[static_cast<std::size_t>(i)].button->GetComponent<engine::Image>()->color;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    engine::ObjectStore _prototypes;
    engine::GameObject* goldWarning = nullptr;
    engine::GameObject* addedGold = nullptr;
    engine::Text* addedGoldLabel = nullptr;
};

}  // namespace kestrune::test
