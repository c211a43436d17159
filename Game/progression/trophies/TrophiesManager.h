#pragma once
// The park trophies service: one saved value per trophy of the trophies
// sheet that only grows, climbing the tiers at the row's thresholds.
//
// Values come from the game's events (on-ride photos and collected likes
// while the main park is on screen; restored big shows and tournament
// trophies in any park) and from the park report after each complete pass
// (rides, shops, decorations, evolutions, days open, income per minute and
// visitors; a report value replaces the saved one only when larger). A
// change that reaches a new tier raises one TrophyTierUpdateEvent carrying
// the highest tier reached, the achievement notice on the first tier, and
// (unless silent) asks for the tier-up popup. What the popup pays is owed
// from the tier on: the tier-up goes on the save's list of tier-ups to claim
// with the tier, and the popup takes it off in the step that pays its stars
// (ClaimTierUp, which saves at once). A tier-up still on the list when a park
// starts (the game stopped before its popup paid, or the popup was refused)
// asks for its popup again.
//
// Placed trophies of influence type Park add their tier's boost to one of
// nine park-wide totals (ModifyBoost/UpdateBoost); each change is recorded
// and announced with BoostEffectUpdatedEvent, and re-announced to every ride
// that starts later. The totals reset on every ParkInitialised.
//
// Only a claim saves; the other changes reach disk with the next save.
// Lifetime: bound in the base-parks context; Initialize, Dispose. Main thread only.
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/progression/TrophyEvents.h"

class Config;
class TrophyTierSettings;
namespace GameEvents {
struct ParkInitialised;
struct BuildingReadyEvent;
struct CancelPreviewTrophyEvent;
struct PhotoBoothPhotoDoneEvent;
struct LikeCollectedEvent;
struct BigShowBuildingUpgradedEvent;
struct ProvideTournamentTrophy;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Mascot { class TrophyProgressionData; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::ParkReport { class IParkReportManager; }

namespace Bustlefield::ParkTrophies {

// One recorded park-wide boost of a placed trophy.
struct BoostEffectInfo {
    std::string boostApplierId;  // the trophy id
    Gacha::MascotEffect effectType = Gacha::MascotEffect::None;
    float value = 0.0f;  // the factor announced when it last changed
    Gacha::InfluenceType influenceType = Gacha::InfluenceType::Unknown;
};

class TrophiesManager : public ITrophiesManager {
public:
    using Interfaces = Engine::DI::Interfaces<ITrophiesManager, ParkFeatures::IBigShowTrophyBoost>;
    static constexpr const char* kMainParkId = "main";

    TrophiesManager(Config* config, Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager,
                    ParkReport::IParkReportManager* parkReportManager, std::shared_ptr<const TrophyTierSettings> tierSettings);
    ~TrophiesManager() override;

    void Initialize();
    void Dispose();

    // ---- ITrophiesManager ----
    const TrophiesById& TrophiesConfig() const override { return m_trophiesConfig; }
    const Receivers& InfluenceTypeComponent() const override { return m_influenceTypeComponent; }
    Progression::TrophyProgressionInTierData GetTrophyProgressionData(const std::string& trophyId) const override;
    const TrophiesRow* GetTrophyWithId(const std::string& trophyId) const override;
    Progression::TrophyTier GetTrophyTierWithTierNum(int32_t tierNum) const override;
    int64_t GetTrophyNextTierLevelUpValue(const std::string& trophyId, Progression::TrophyTier tier) const override;
    int64_t GetTrophyTierLevelUpValue(const std::string& trophyId, Progression::TrophyTier tier) const override;
    int32_t GetTrophyTierInfluenceEffectValue(const std::string& trophyId, Progression::TrophyTier tier) const override;
    bool IsTrophyUnlocked(const std::string& trophyId, float currentValueInTier) const override;
    int32_t GetOrderWithTier(Progression::TrophyTier tier) const override;
    int32_t GetOrderWithTrophyId(const std::string& trophyId) const override;
    std::vector<const TrophiesRow*> GetTrophiesCurrentPark(Progression::TrophyCategory category) const override;
    void ModifyBoost(const std::string& trophyId, Gacha::MascotEffect boost, Gacha::InfluenceType influenceType,
                     bool add) override;
    void UpdateBoost(const std::string& trophyId, Gacha::MascotEffect boost, Gacha::InfluenceType influenceType) override;
    float GetDecorationsEmotionBoost() const override;
    float GetLikeBoost(Visitors::LikeType likeType) const override;
    Progression::TrophyTier GetPreviousTier(Progression::TrophyTier currentTier) const override;
    float GetBigShowBoost(const std::string& bigShowId) const override;
    void MigrateOldData() override;
    bool ClaimTierUp(const std::string& trophyId, const std::function<void()>& pay) override;
    // Kill points (Engine/Core/KillPoints.h) of a claim's save: just before it lands, and once it is on the disk.
    static constexpr const char* kKillStarsUnsaved = "trophy-stars-unsaved";
    static constexpr const char* kKillStarsSaved = "trophy-stars-saved";

    // The value-change steps: `valueToReplace` (when not 0) replaces the value, else `valueToAdd` is added.
    void UpdateTrophyProgressionValue(const std::string& trophyId, int64_t valueToAdd, int64_t valueToReplace, bool silent);

    // ---- read by tests and the developers' tools ----
    const std::vector<const TrophiesRow*>* TrophiesOfPark(const std::string& parkId) const;
    const std::vector<BoostEffectInfo>& ParkBoostEffects() const { return m_parkBoostEffectsInfo; }
    bool MainParkActive() const { return m_mainParkActive; }
    // The park-wide total (sum of percent/100) of one of the nine park effects; 0 for the others.
    float ParkTotal(Gacha::MascotEffect effect) const;

    // The event handlers and the report callback (public so that tests can drive them without a bus).
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnBuildingReady(const GameEvents::BuildingReadyEvent& e);
    void OnCancelPreviewTrophy(const GameEvents::CancelPreviewTrophyEvent& e);
    void OnPhotoBoothPhotoDone(const GameEvents::PhotoBoothPhotoDoneEvent& e);
    void OnLikeCollected(const GameEvents::LikeCollectedEvent& e);
    void OnBigShowBuildingUpgraded(const GameEvents::BigShowBuildingUpgradedEvent& e);
    void OnProvideTournamentTrophy(const GameEvents::ProvideTournamentTrophy& e);
    void OnParkReportUpdated();

private:
    static constexpr int kParkEffectCount = 9;  // BoostIncomeSuperThrill (5) to BoostIncomeCastle (13)

    void ManageListeners(bool add);
    void CreateMissingRecords();
    void BuildCatalogue();
    Mascot::TrophyProgressionData* Record(const std::string& trophyId);
    int64_t SavedValue(const std::string& trophyId) const;
    Progression::TrophyProgressionInTierData Compute(const TrophiesRow& row, int64_t value) const;
    // Index of an effect among the nine park totals; none for the others.
    static std::optional<int> ParkEffectIndex(Gacha::MascotEffect effect);
    // Step 1 of a boost change: the reported factor (total + 1), or 0 for an effect without a park total.
    float ChangeTotal(Gacha::MascotEffect effect, float delta);
    void RecordAndAnnounce(const std::string& trophyId, Gacha::MascotEffect effect, float reported,
                           Gacha::InfluenceType influenceType);
    float FactorOf(Gacha::MascotEffect effect) const;
    void UpdateFromReport(const char* trophyId, const char* fieldId);
    int64_t StashCount(int32_t category, int32_t type) const;
    Progress::ParkData* CurrentParkData() const;
    // One tier-up popup at a time: a tier reached while one shows (or waits its turn) would be
    // refused by the popup layer and its popup, with the stars it pays, lost.
    void RequestTierPopup(const std::string& trophyId, std::shared_ptr<Popups::PopupMetadata> metadata);
    std::shared_ptr<Popups::PopupMetadata> TierPopupMetadata(const TrophiesRow& row,
                                                             const Progression::TrophyProgressionInTierData& data) const;
    // Asks for the popup of every tier-up on the saved list that no popup is asked for yet.
    void AskForWaitingTierUps();
    void OnTierPopupGone();
    void OnPopupHidden(const Popups::PopupStatusHidden& e);
    void OnPopupNotShown(const Popups::PopupNotShown& e);
    void OnPopupRefused(const Popups::PopupRequestRefused& e);

    TrophiesById m_trophiesConfig;
    Receivers m_influenceTypeComponent;
    std::vector<std::pair<std::string, std::vector<const TrophiesRow*>>> m_trophiesByPark;
    std::vector<BoostEffectInfo> m_parkBoostEffectsInfo;
    bool m_mainParkActive = false;
    std::array<float, kParkEffectCount> m_parkTotals{};

    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    ParkReport::IParkReportManager* m_parkReportManager = nullptr;
    std::shared_ptr<const TrophyTierSettings> m_trophyTierSettings;
    bool m_initialized = false;
    std::string m_reportChanges;  // what the current report pass moved, for its log line
    std::deque<std::pair<std::string, std::shared_ptr<Popups::PopupMetadata>>> m_waitingTierPopups;
    bool m_tierPopupAsked = false;
    std::string m_askedTierPopup;  // the trophy of the tier-up popup asked for
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkTrophies
