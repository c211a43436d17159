#pragma once
// The catalogue of buyable areas of every park. Each expansion carries its
// price in one currency of its park; an expansion that names a multiplier
// ladder is repriced from its configured price whenever the ladder's park
// action is counted, and once when the catalogue is built from the counts
// already rebuilt from the save (so a restart keeps the scaled prices).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IAreaOffers.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/OrderedMap.h"
#include "Game/core/faces/IParkActionsService.h"

class Config;
namespace VModules::GameConfiguration::ConfigLoader { class Expansions; }

namespace Bustlefield::ParksSystem {

class IParksManager;
class ParkInfo;

class AreaExpandButton;

// Held by shared pointer; the plates and buttons watching its price keep weak ones, as it may go first.
class ParkExpansionInfo : public Progression::IMultiplierable, public std::enable_shared_from_this<ParkExpansionInfo> {
public:
    using Row = VModules::GameConfiguration::ConfigLoader::Expansions;
    ParkExpansionInfo(const Row& row, const ParkInfo* park);

    Progression::CallbackList<> MultiplierApplied;
    std::string ParkId;
    std::string Id;
    int level = 0;
    std::map<Currencies::Currency, int64_t> unlockCost;
    std::string multiplierId;
    std::vector<std::string> listUnlockableIds;
    std::vector<std::string> listUnlockablePreviewIds;
    std::string expandButtonImage;
    Currencies::Currency Currency = Currencies::Currency::Gold;
    Currencies::CurrencyType CurrencyType = Currencies::CurrencyType::Unknown;
    // The one expand button offering this area: two gates facing it show one
    // button; empty again once that button is destroyed.
    Engine::Ref<AreaExpandButton> expandButton;

    // The current price in its currency (0 once disposed).
    int64_t Price() const;
    void ApplyMultiplier(float factor) override;
    void Dispose();
    static void SetupRoundValues(int initValue, int pow10Digits);

private:
    const Row* m_row = nullptr;
    static int s_roundInitValue;
    static int s_roundPow10Digits;
};

// One ladder with the expansions it prices, in configuration order.
class ParkActionParkExpansionMultiplier : public Progression::ParkActionMultiplier {
public:
    std::vector<std::shared_ptr<ParkExpansionInfo>> listExpansions;
    void Dispose() override {
        listExpansions.clear();
        listMultipliers.reset();  // the counter owns the ladder: drop the reference only
    }
};

class IParkExpansionsManager {
public:
    virtual ~IParkExpansionsManager() = default;
    virtual const Progress::OrderedMap<std::string, std::shared_ptr<ParkExpansionInfo>>& ParkExpansions() const = 0;
    virtual const std::map<std::string, std::vector<std::shared_ptr<ParkExpansionInfo>>>& ParkExpansionsByPark() const = 0;
    // The expansion of that id, or null.
    ParkExpansionInfo* Find(const std::string& id) const {
        const auto& all = ParkExpansions();
        auto it = all.find(id);
        return it == all.end() ? nullptr : it->second.get();
    }
};

class ParkExpansionsManager : public IParkExpansionsManager,
                              public IAreaOffers,
                              public Engine::DI::IInitializable,
                              public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IParkExpansionsManager, IAreaOffers>;
    ParkExpansionsManager(Config* config, Progression::IParkActionsService* parkActions, IParksManager* parksManager);
    ~ParkExpansionsManager() override;

    void Initialize() override;
    void Dispose() override;

    const Progress::OrderedMap<std::string, std::shared_ptr<ParkExpansionInfo>>& ParkExpansions() const override {
        return m_expansions;
    }
    const std::map<std::string, std::vector<std::shared_ptr<ParkExpansionInfo>>>& ParkExpansionsByPark() const override {
        return m_byPark;
    }
    std::optional<AreaOffer> FindAreaOffer(const std::string& areaId) const override;
    void UpdateParkExpansionOnParkActionTriggered(const std::string& actionId);

private:
    void ProcessConfig();
    void ProcessParkActionsPlayer();

    Config* m_config;
    Progression::IParkActionsService* m_parkActions;
    IParksManager* m_parksManager;
    bool m_parkActionsPlayerProcessed = false;
    bool m_built = false;
    bool m_listening = false;
    Progress::OrderedMap<std::string, std::shared_ptr<ParkExpansionInfo>> m_expansions;
    std::map<std::string, std::vector<std::shared_ptr<ParkExpansionInfo>>> m_byPark;
    std::map<std::string, std::vector<std::shared_ptr<ParkActionParkExpansionMultiplier>>> m_ladders;
};

}  // namespace Bustlefield::ParksSystem
