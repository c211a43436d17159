#pragma once
// The pull engine: decides locally what a gacha box yields. Its tables are
// built from the configuration (ConfigLoadedEvent) and dropped on a reset;
// without them every query and opening fails with ServiceUnavailable. Every
// answer comes through one of its callbacks before the asking call returns.
// It records openings in the progress record and applies nothing: the box
// service applies the drawn rewards.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "Engine/Core/Random.h"
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/config/FeatureRows.h"
#include "Game/types/MascotIds.h"
#include "Game/types/OrderedMap.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Rewards { class IRewardsProvider; class RewardInfo; }
namespace Bustlefield::ParkBuildings { class IBuildingShardsCatalogue; }
namespace Bustlefield::Mascot { class IMascotShardsCatalogue; }

namespace Bustlefield::Gacha {

using GachaBoxesRow = VModules::GameConfiguration::ConfigLoader::GachaBoxes;
using GachaPoolsRow = VModules::GameConfiguration::ConfigLoader::GachaPools;

class IGachaService {
public:
    virtual ~IGachaService() = default;
    std::function<void(const GachaBoxesInformation&)> GachaInformationGot;
    std::function<void(GachaResultError)> FailObtainingGachaInformation;
    std::function<void(const std::string&, std::shared_ptr<GachaBoxContentInfo>)> GachaContentInfoGot;
    std::function<void(const std::string&, GachaResultError)> FailObtainingGachaContentInfo;
    std::function<void(const std::string&, std::shared_ptr<const GachaResult>)> GachaOpened;
    std::function<void(const std::string&, GachaResultError)> FailOpeningGacha;
    std::function<void(const std::string&)> GachaBoxUnlocked;
    std::function<void(const std::string&)> GachaBecomeFreeOnBackground;

    virtual void GetGachaInformation() = 0;
    virtual void GetGachaContentInfo(const std::string& gachaBoxId) = 0;
    virtual void OpenGacha(const std::string& gachaBoxId, GachaOpenReason reason) = 0;
};

class GachaClientService : public IGachaService, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IGachaService>;
    // The pass reserves the catalogue's panda: its shards never drop from boxes while the pass runs.
    static constexpr std::string_view kPassMascot = ::Bustlefield::Mascot::kPandaMascotId;
    static constexpr const char* kPassAttraction = "panda_slide";

    // mascots may be null (no mascot receives shards then: mascot rewards are converted).
    GachaClientService(Config* config, Rewards::IRewardsProvider* rewards, Mascot::IMascotShardsCatalogue* mascots,
                       ParkBuildings::IBuildingShardsCatalogue* buildings, Clock::IServerTimerManager* timer,
                       Progress::IPlayerService* player);

    void Initialize() override;
    void Dispose() override;

    void GetGachaInformation() override;
    void GetGachaContentInfo(const std::string& gachaBoxId) override;
    void OpenGacha(const std::string& gachaBoxId, GachaOpenReason reason) override;

    bool HasTables() const { return m_boxes != nullptr; }
    // A uniform integer in [0, maxExclusive); tests replace it.
    std::function<int32_t(int32_t)> RandomRange;

    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);

private:
    struct Target {
        std::string id;       // target or fallback
        bool profitable = false;
    };
    void BuildTables();
    void SetupGachaBoxContentInfo(const GachaBoxesRow& box);
    std::vector<std::string> GetLockedByOtherBoxes(const GachaBoxesRow& box) const;
    double CheckSecondsFreeGachaAvailable(const std::string& boxId);
    // Empty when nothing is drawn.
    std::optional<GachaRewardInfo> ExecuteGachaPull(const GachaPoolsRow& pool);
    std::optional<GachaRewardInfo> ObtainBestProfitableReward(const GachaPoolsRow& pool, size_t index);
    // Fills the target or fallback of a shard or building reward; false when it has no target.
    bool FindTarget(const Rewards::RewardInfo& reward, GachaRewardInfo& out);
    Target GetMascotProfitableShards(const Rewards::RewardInfo& reward);
    Target GetBuildingProfitableShards(const Rewards::RewardInfo& reward);
    const std::string& Pick(const std::vector<std::string>& ids);
    bool PassRunning() const;
    bool IsBuildingUnlockedForShards(const std::string& buildingId) const;
    void CheckUnlocksOnBoxOpened(const std::string& boxId);

    Config* m_config;
    Rewards::IRewardsProvider* m_rewards;
    Mascot::IMascotShardsCatalogue* m_mascots;
    ParkBuildings::IBuildingShardsCatalogue* m_buildings;
    Clock::IServerTimerManager* m_timer;
    Progress::IPlayerService* m_player;
    // From the game's seed, without drawing on its sequence: a seeded run rolls the same amounts.
    std::mt19937 m_random{static_cast<std::mt19937::result_type>(Engine::Random::Seed()) ^ 0x47616368u};
    VEventManager::Subscriptions m_subscriptions;

    template <class V>
    using ById = Progress::OrderedMap<std::string, V>;
    std::unique_ptr<ById<const GachaBoxesRow*>> m_boxes;
    std::unique_ptr<ById<const GachaPoolsRow*>> m_pools;
    std::unique_ptr<ById<std::shared_ptr<GachaFreeInformation>>> m_freeInformation;
    std::unique_ptr<ById<std::vector<std::string>>> m_locks;
    std::unique_ptr<ById<std::shared_ptr<GachaBoxContentInfo>>> m_contents;
    // Mascots and attractions already given shards by the opening under way.
    std::vector<std::string> m_pickedMascots;
    std::vector<std::string> m_pickedBuildings;
};

}  // namespace Bustlefield::Gacha
