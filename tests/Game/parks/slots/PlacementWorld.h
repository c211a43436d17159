#pragma once
// A small park for placement tests: the built-in configuration (or a changed
// copy of it), the real parks registry and buildings catalogue over an
// in-memory save with the main park current, and an injection container that
// gives the slots, the slots manager and the buildings their services. Level
// objects are built in code with MakeSlot and injected with Inject.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Container.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/buildings/catalogue/BuildingsManager.h"
#include "Game/buildings/attractions/AttractionKinds.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/boot/installers/AttractionCatalogue.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigDataNew.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/session/ParkSession.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParksManager.h"
#include "Game/parks/slots/AttractionsFactory.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotKinds.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/ConfigProgressSource.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VEventManager/EventManager.h"
#include "tests/support/FakePlayerService.h"

namespace PlacementTests {

namespace P = Bustlefield::Progress;

class Players : public TestSupport::FakePlayerService {
public:
    std::vector<bool> remoteSaves;  // whether each save asked for the remote copy
    void Save(const std::string& reason, bool remotely) override {
        FakePlayerService::Save(reason, remotely);
        remoteSaves.push_back(remotely);
    }
    void SetCurrentPark(const std::string& parkId) override { progress.SetCurrentPark(parkId); }
};

using Document = VModules::GameConfiguration::ConfigLoader::ConfigDataNew;

// The built-in document changed by `edit` (its JSON form) before it is read.
inline std::shared_ptr<const Document> EditedWholeDocument(const std::function<void(nlohmann::json& document)>& edit) {
    auto text = Engine::Resources::LoadText(std::string(Config::ResourcePath) + ".json");
    auto json = nlohmann::json::parse(text.value());
    edit(json);
    return Document::FromJson(json.dump());
}
// The same, with each row of the buildings sheet handed to `edit`.
inline std::shared_ptr<const Document> EditedDocument(const std::function<void(nlohmann::json& buildingRow)>& edit) {
    return EditedWholeDocument([&](nlohmann::json& json) {
        for (auto& row : json["buildings"]) edit(row);
    });
}

class World {
public:
    explicit World(std::shared_ptr<const Document> document = nullptr)
        : parks(&players, &config), manager(&config, &players, nullptr, nullptr, &parks) {
        Engine::World::Instance().Reset();
        Engine::Assets::Catalogue::Reset();
        Engine::SceneKinds::RegisterEngineKinds();
        Bustlefield::ParkBuildings::RegisterBuildingKinds();
        Bustlefield::ParkBuildings::RegisterAttractionKinds();
        // The coaster and the space ride are multi-cart rides.
        Bustlefield::MultiCart::RegisterMultiCartKinds();
        Bustlefield::ParksSystem::RegisterSlotKinds();
        Bustlefield::ParksSystem::RegisterParkLevelKinds();
        config.UpdateConfig(document ? document : Config::LoadBuiltInDocument(Config::ResourcePath));
        source = std::make_unique<P::ConfigProgressSource>(config);
        players.progress.SetupConfig(source.get());
        players.progress.parksData.emplace();
        auto main = std::make_shared<P::ParkData>();
        main->unlockedAreas.emplace(std::vector<std::string>{"main_area_1"});
        (*players.progress.parksData)["main"] = main;
        parks.Initialize();
        VEventManager::EventManager::Instance().Raise(Bustlefield::Configs::ConfigLoadedEvent{});
        manager.Initialize();
        players.playerDataLoaded();
        parks.UpdateCurrentPark("main");
        emotions = Bustlefield::Visitors::EmotionManager::Create(&config, &parks, &players);
        buildingsList = std::make_shared<BuildingsList>(*LoadLookupList<BuildingsList>(BuildingsList::DefaultPath));
        factory = std::make_shared<Bustlefield::ParksSystem::AttractionsFactory>(&container, buildingsList);
        container.Bind<P::IPlayerService>().FromInstance(&players);
        container.Bind<Bustlefield::ParkBuildings::IBuildingsManager>().FromInstance(&manager);
        container.Bind<Bustlefield::ParkBuildings::IAttractionCatalogue>().FromInstance(&attractions);
        container.Bind<Config>().FromInstance(&config);
        container.Bind<Bustlefield::ParksSystem::IParksManager>().FromInstance(&parks);
        container.Bind<BuildingsList>().FromInstance(buildingsList);
        container.Bind<Bustlefield::Visitors::EmotionManager>().FromInstance(emotions);
        container.Bind<Bustlefield::ParksSystem::AttractionsFactory>().FromInstance(factory);
        container.Bind<Bustlefield::Session::ParkSession>().FromInstance(&session);
        container.Start();
    }
    ~World() {
        Engine::World::Instance().Reset();
        Engine::Assets::Catalogue::Reset();
        manager.Dispose();
        parks.Dispose();
    }

    P::ParkData& Main() { return *players.progress.parksData->at("main"); }

    // A level root with a ParkLayout (the slots' park) and the slots manager.
    Bustlefield::ParksSystem::SlotsManager* MakeLevel() {
        level = Engine::GameObject::Create("ParkLayout");
        // The layout only stands above the slots here: the tests announce the park themselves.
        level->AddComponent<Bustlefield::ParksSystem::ParkLayout>()->SetEnabled(false);
        return level->AddComponent<Bustlefield::ParksSystem::SlotsManager>();
    }
    Bustlefield::ParksSystem::Slot* MakeSlot(const std::string& name, Engine::Transform* parent = nullptr,
                                              bool left = false) {
        auto* go = Engine::GameObject::Create(name, parent ? parent : level->transform());
        auto* slot = go->AddComponent<Bustlefield::ParksSystem::Slot>();
        slot->m_left = left;
        return slot;
    }
    // Inactive until the caller has injected it, as a level's slots are.
    Bustlefield::ParksSystem::Slot* MakePremiumSlot(const std::string& name, const std::string& expansionId) {
        auto* go = Engine::GameObject::Create(name, level->transform());
        go->SetActive(false);
        auto* slot = go->AddComponent<Bustlefield::ParksSystem::Slot>();
        slot->m_premium = true;
        slot->m_expansionId = expansionId;
        return slot;
    }
    void Inject() { container.InjectGameObject(level); }
    // Injection, the manager's initialise hook and the park's start.
    void StartPark(Bustlefield::ParksSystem::SlotsManager* slots) {
        Inject();
        slots->Initialize();
        VEventManager::EventManager::Instance().Raise(GameEvents::ParkInitialised{
            .parkId = "main", .listUnlockedExpansions = {"main_area_1"}, .parkLayout = nullptr});
    }
    // Marks an owned attraction as standing in a slot (the saved-game form).
    void SavePlaced(const std::string& id, const std::string& slot) {
        if (auto record = Main().GetBuildingData(id)) {
            record->locked = false;
            record->opened = true;
        }
        Main().SetAttractionPlaced(id, true, slot);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::World::Instance().RunFrame();
    }

    Config config;
    std::unique_ptr<P::ConfigProgressSource> source;
    Players players;
    Bustlefield::ParksSystem::ParksManager parks;
    Bustlefield::ParkBuildings::BuildingsManager manager;
    Bustlefield::Installers::AttractionCatalogue attractions{&manager};
    std::shared_ptr<Bustlefield::Visitors::EmotionManager> emotions;
    std::shared_ptr<BuildingsList> buildingsList;
    // This world's run (selection, building-id counter, speed): every world starts a fresh one.
    Bustlefield::Session::ParkSession session;
    Engine::DI::Container container{"placement-test"};
    std::shared_ptr<Bustlefield::ParksSystem::AttractionsFactory> factory;
    Engine::GameObject* level = nullptr;
};

// Records every raise of an event type while it lives.
template <class E>
class Heard {
public:
    Heard() { VEventManager::EventManager::Instance().AddListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { VEventManager::EventManager::Instance().RemoveListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    std::vector<E> events;
    std::vector<int> frames;
    size_t size() const { return events.size(); }

private:
    void On(const E& e) {
        events.push_back(e);
        frames.push_back(Engine::Time::frameCount());
    }
};

}  // namespace PlacementTests
