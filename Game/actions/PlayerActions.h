/*
 * Offers every player intent as a method that returns an action to query and execute later, plus a
 * few questions answered at once. Both constructors lead to the private Context(), through which
 * the implementation gets its services: either looked up in a container at each call or copied
 * from a fixed set. An action already handed out keeps the context it was built with, so it does
 * not notice services bound afterwards.
 */
#pragma once
// The intents' face implemented over the actions of this folder. The
// installers bind one per context from that context, so each action sees the
// services bound there when it is built; a test builds one over its own
// services.
//
//   c.Bind<Actions::IPlayerActions>()
//       .FromMethod([](Container& self) { return std::make_shared<Actions::PlayerActions>(self); })
//       .AsSingle();
//   Actions::PlayerActions actions(ctx);  // a test's fakes
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerActions.h"

namespace Engine::DI { class Container; }

namespace Bustlefield::Actions {

// Exactly one of the two sources is in use, decided by the constructor and never switched later.
class PlayerActions : public IPlayerActions {
public:
    // Reads the context's services at every intent: the owning context, so it outlives this.
    explicit PlayerActions(Engine::DI::Container& container) : m_container(&container) {}
    // Always the same services.
    explicit PlayerActions(ActionContext ctx) : m_fixed(std::move(ctx)) {}

    PlayerActionPtr PlaceAttraction(const std::string& buildingId, int32_t slotNumber,
                                    IParkActionTarget* feedback = nullptr) override;
    PlayerActionPtr PlaceDecoration(const std::string& buildingId, const std::string& objectName, Engine::Vector3 cell) override;
    PlayerActionPtr StoreDecoration(const std::string& buildingId, const std::string& objectName, bool predefined,
                                    Engine::Ref<ParkBuildings::Building> placed) override;
    PlayerActionPtr PlaceMascot(const std::string& mascotId) override;
    PlayerActionPtr UpgradeModule(const std::string& buildingId, const std::string& moduleId) override;
    PlayerActionPtr UnlockBuilding(const std::string& buildingId) override;
    PlayerActionPtr Evolve(const std::string& buildingId, IParkActionTarget* feedback) override;
    // An empty showAd keeps the advertisement callback of the context; it matters only for the Ad
    // kind.
    PlayerActionPtr SkipConstruction(const std::string& buildingId, SkipKind kind, ShowRewardedAd showAd) override;
    // Check `known` before the rest of the offer, and `priced` before the gem price.
    SkipOffer SkipOfferOf(const std::string& buildingId) const override;
    PlayerActionPtr ExpandArea(const std::string& areaId) override;
    PlayerActionPtr BuyPersistentPark(const std::string& parkId) override;
    PlayerActionPtr BuyWithCurrency(const std::string& shopItemId) override;
    PlayerActionPtr ClaimTask(const std::string& slotId) override;
    PlayerActionPtr ClaimRoadReward(const std::string& rewardId) override;
    PlayerActionPtr ClaimAchievement(Progression::AchievementType road, const std::string& rewardId) override;
    PlayerActionPtr UnlockHandbookEntry(const std::string& entryId, bool isStaff, Currencies::Currency currency,
                                        int64_t price) override;
    PlayerActionPtr ClaimPassReward(int32_t level, bool isSuper) override;
    PlayerActionPtr ClaimPassTrack(bool isSuper) override;
    PlayerActionPtr BuyPassLevel(int32_t points) override;

    PlayerActionPtr RefreshTasks(OnPaid refreshed) override;
    PlayerActionPtr DoubleSpinnerBoost(const std::string& rideId, SpendGate gate, OnPaid doubled) override;
    PlayerActionPtr CallConcertStar(int64_t price, SpendGate gate, OnPaid called) override;
    PlayerActionPtr MultiplyOfflineIncome(SpendGate gate, OnPaid multiplied) override;
    PlayerActionPtr PayGachaBox(const std::string& boxId, Currencies::CurrencyType type, int64_t cost,
                                Currencies::CurrencyMetadata metadata) override;
    // A separate action from PayGachaBox, which only debits the cost.
    PlayerActionPtr OpenGachaBox(const std::string& boxId, Currencies::CurrencyType type, int64_t cost, Gacha::GachaOpenReason reason,
                                 Popups::PopupReason source) override;
    PlayerActionPtr ConvertGems(Currencies::Currency target, int64_t gems, int64_t amount) override;
    PlayerActionPtr BuyBuildingCopy(BuildingCopyTerms terms) override;

    // Where the next copy would come from, by the placing action's own rule.
    CopySource NextCopySource(const std::string& buildingId) const override;
    bool IsSoftCurrencyPack(const std::string& shopItemId) const override;

private:
    // Returns a copy, so an intent may adjust its own context without touching the stored one.
    ActionContext Context() const;

    // Not owned; null means the fixed context is used.
    Engine::DI::Container* m_container = nullptr;
    // Stays default-constructed and unread when a container is set.
    ActionContext m_fixed;
};

}  // namespace Bustlefield::Actions
