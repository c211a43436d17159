#pragma once
// The mascot catalogue: built from the configuration's mascots sheet at each
// configuration load (every mascot by id and by rarity, the shards that fill
// it and its level thresholds, the mascots each park shows and those it can
// only unlock elsewhere), and the one place that adds mascot shards to the
// save. A mascot-shard reward arrives as ApplyMascotShardsEvent: the shards
// are capped at the mascot's maximum, a passed threshold raises the level,
// each change is announced (MascotEvents.h) and a full mascot asks for the
// reward's conversion instead. The catalogue never saves; the reward's
// caller does. Main thread only.
//
//   catalogue.GetMascotProgressionInLevel("mascot_panda", 15);  // level 1, 10 of 10
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/types/MascotUnlockCondition.h"
#include "Game/types/MascotIds.h"
#include "Game/types/OrderedMap.h"
#include "Game/types/ParkType.h"
#include "Game/types/Rarity.h"
#include "VEventManager/Subscriptions.h"

namespace Qn { class IStatisticsReports; }

class Config;
namespace VModules::GameConfiguration::ConfigLoader { class Mascots; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Rewards { struct ApplyMascotShardsEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }

namespace Bustlefield::Mascot {

using MascotsRow = VModules::GameConfiguration::ConfigLoader::Mascots;

class MascotsManager : public IMascotsManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    // Bound as the face other rooms ask; the hooks run its Initialize and Dispose.
    using Interfaces = Engine::DI::Interfaces<IMascotsManager>;
    template <class V>
    using ById = Progress::OrderedMap<std::string, V>;
    // The mascot whose first shard is the only way to make it a park's own.
    static constexpr std::string_view kPandaMascotId = ::Bustlefield::Mascot::kPandaMascotId;

    MascotsManager(::Config* config, Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager);
    ~MascotsManager() override;
    void Initialize() override;
    void Dispose() override;

    // Absent (null) before the first configuration load and after a connection retry.
    const ById<const MascotsRow*>* MascotsConfig() const { return Opt(m_mascotsConfig); }
    const std::map<Gacha::Rarity, std::vector<const MascotsRow*>>* MascotsPerRarity() const { return Opt(m_mascotsPerRarity); }
    const ById<int32_t>* MaxShardsPerMascot() const { return Opt(m_maxShardsPerMascot); }
    const ById<std::vector<int32_t>>* MascotLevelShardsProgression() const { return Opt(m_levelShardsProgression); }
    const ById<std::string>* MascotsAura() const { return Opt(m_mascotsAura); }
    const ById<std::vector<const MascotsRow*>>* MascotsByPark() const { return Opt(m_mascotsByPark); }
    std::vector<std::string> MascotIdsOfPark(const std::string& parkId) const override;
    const ById<std::vector<MascotUnlockCondition>>* MascotsUnlockConditionsByPark() const { return Opt(m_unlockConditionsByPark); }

    Gacha::ShardsProgressionInLevelData GetMascotProgressionInLevel(const std::string& mascotId, int32_t totalShards) const override;
    int32_t GetMascotLevelForShards(const std::string& mascotId) const override;
    std::string GetMascotDescription(const std::string& mascotId, int32_t level) const override;
    std::vector<const MascotsRow*> GetMascotsCurrentPark() const override;
    std::vector<MascotUnlockCondition> GetMascotsUnlockConditionCurrentPark() const override;
    const MascotsRow* GetMascot(const std::string& mascotId) const override { return Row(mascotId); }
    std::string GetMascotId(const std::string& hardcodedMascotId) const override;
    std::vector<const MascotsRow*> GetMascotsPerRarityAndPark(Gacha::Rarity rarity, const std::vector<std::string>& parks) const;

    // Rebuilds every map from the configuration and the save.
    void BuildCatalogue();
    void OnApplyMascotShards(const Rewards::ApplyMascotShardsEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnPlayerCurrentParkDataLoaded(const std::string& parkId);

    // The publisher's statistics (none: nothing is reported).
    void SetStatistics(Qn::IStatisticsReports* reports) { m_reports = reports; }

private:
    Qn::IStatisticsReports* m_reports = nullptr;
    template <class T>
    static const T* Opt(const std::optional<T>& v) { return v ? &*v : nullptr; }
    void UpdateUnlockConditions(const std::string& mascotId);
    const MascotsRow* Row(const std::string& mascotId) const;
    std::optional<std::string> CurrentParkId() const;

    ::Config* m_config;
    Progress::IPlayerService* m_playerService;
    ParksSystem::IParksManager* m_parksManager;

    std::optional<ById<const MascotsRow*>> m_mascotsConfig;
    std::optional<std::map<Gacha::Rarity, std::vector<const MascotsRow*>>> m_mascotsPerRarity;
    std::optional<ById<int32_t>> m_maxShardsPerMascot;
    std::optional<ById<std::vector<int32_t>>> m_levelShardsProgression;
    std::optional<ById<std::string>> m_mascotsAura;
    std::optional<ById<std::vector<const MascotsRow*>>> m_mascotsByPark;
    std::optional<ById<std::vector<MascotUnlockCondition>>> m_unlockConditionsByPark;
    std::optional<ById<std::map<std::string, std::string>>> m_mascotsReusingTemplatesByPark;
    bool m_playerCurrentParkDataLoaded = false;
    VEventManager::Subscriptions m_subscriptions;
    // Keeps this service's place in the save's park-loaded notice while it is set up.
    std::shared_ptr<int> m_parkDataHook;
};

}  // namespace Bustlefield::Mascot
