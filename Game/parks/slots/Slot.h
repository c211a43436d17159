#pragma once
// One numbered place of a park area where an attraction can stand ("Slot 20"
// is number 20). A tap on a free ordinary slot selects it and opens the build
// menu; a tap on a premium slot opens the purchase popup of the attraction it
// sells. Once that purchase is recorded (or a special attraction is unlocked
// by shards, friend referral or the task board) the slot records the
// attraction as placed in itself and asks the slots manager to place it.
// A premium slot goes from offered to installed once; the slot number is
// read from the name once and kept.
#include <climits>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/TouchTargets.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/Popup.h"
#include "Game/types/PopupReason.h"
#include "Game/types/shop/Purchase.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/parks/ParkEvents.h"

class Config;
class SpriteRef;
namespace Engine { class SpriteRenderer; }
namespace GameEvents { struct ItemPurchased; struct UpdateFriendReferralVisualsEvent; struct TaskBoardSpecialAttractionUnlockedEvent; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; class BuildingsData; }
namespace Bustlefield::ParkBuildings { class IAttractionCatalogue; }

namespace Bustlefield::ParksSystem {

class LevelChunk;

class Slot : public Engine::Behaviour, public IRideTapTarget, public Engine::DI::Injectable<Slot> {
public:
    // ---- set on the object ----
    bool m_premium = false;
    bool m_left = false;
    Engine::Vector3 m_cameraOffset{0, -5, 0};
    Engine::SpriteRenderer* m_gridSpriteRenderer = nullptr;  // looked up on this object when empty
    std::string m_expansionId;

    // ---- the premium description, copied from the premium slot settings ----
    bool m_isSpecialAttraction = false;
    Popups::Popup m_popup{};
    Popups::PopupReason m_popupReason{};
    Shops::Purchase m_purchase = Shops::Purchase::None;
    std::vector<Shops::Purchase> m_bundlePurchase;
    std::string m_buildingId;
    std::string m_shopId;
    Engine::Vector3 m_premiumOffset{};
    std::string m_gridDefaultSprite;
    std::string m_gridPremiumSprite;

    void Construct(Progress::IPlayerService* playerService, ParkBuildings::IAttractionCatalogue* buildingsManager, Config* config,
                   Session::ParkSession* session);

    // The number after the name's first space; 0 (logged once) for a name without one.
    int Index();
    Engine::Vector2 CameraFocusPosition() const;
    bool IsLeft() const { return m_left; }
    bool IsPremium() const { return m_premium; }
    bool IsSpecialAttraction() const { return m_isSpecialAttraction; }
    Shops::Purchase Purchase() const { return m_purchase; }
    const std::string& GetPremiumBuilding() const { return m_buildingId; }
    bool IsShopIdSet() const { return !m_shopId.empty(); }
    LevelChunk* levelChunk() const;
    void SetLevelChunk(LevelChunk* chunk);

    bool SpecialAttractionJustUnlocked() const;
    bool SpecialAttractionMaxShardsReached() const;
    void Purchased(bool justPurchased);
    void SpecialAttractionUnlocked();

    // A tap on the slot: the touch chain's ride-slot control finds it on the
    // object tagged "Attraction" (layer 9) and calls it.
    void OnTap() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The event handlers (public for the bus and for tests).
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnUpdateFriendReferralVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e);
    void OnTaskBoardSpecialAttractionUnlocked(const GameEvents::TaskBoardSpecialAttractionUnlockedEvent& e);

private:
    void SetupPremium();
    void EnablePremium();
    void InstallPurchase();
    Progress::ParkData* CurrentParkData() const;
    std::shared_ptr<Progress::BuildingsData> Record() const;
    void RaiseShardsToLevel2();

    bool m_setup = false;
    int m_index = INT_MIN;  // unset until first read
    Progress::IPlayerService* m_playerService = nullptr;
    Session::SessionLink m_session;
    ParkBuildings::IAttractionCatalogue* m_buildingsManager = nullptr;
    Config* m_config = nullptr;
    Engine::Ref<LevelChunk> m_levelChunk;
    VEventManager::Subscriptions m_purchaseSubscriptions;
    VEventManager::Subscriptions m_specialSubscriptions;
};

}  // namespace Bustlefield::ParksSystem
