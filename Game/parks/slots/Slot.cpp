/*
 * Runs one building place in a park: it answers taps, and for a premium place it installs the
 * attraction once that is paid for or unlocked. The premium path starts from either enabling or
 * injection, whichever comes second, then loads the slot's settings once and checks what the
 * player already owns. Ordinary premium slots afterwards wait for a purchase event, special
 * attractions for an unlock event. Installing updates the park data first and raises events
 * second, so listeners see the finished state. The m_premium flag drops when a purchase is
 * applied, and the slot then opens the normal building menu.
 */
#include "Game/parks/slots/Slot.h"

#include <algorithm>
#include <any>
#include <map>

#include "Engine/Render/Renderer.h"
#include "Game/core/faces/IAttractionCatalogue.h"
#include "Game/config/Config.h"
#include "Game/config/EconomyRows.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

void Slot::Construct(Progress::IPlayerService* playerService, ParkBuildings::IAttractionCatalogue* buildingsManager,
                     Config* config, Session::ParkSession* session) {
    m_session.Set(session);
    m_playerService = playerService;
    m_buildingsManager = buildingsManager;
    m_config = config;
    // A level's slots are enabled before their context injects them: the
    // premium steps wait for the services.
    if (isActiveAndEnabled()) EnablePremium();
}

// The number follows the first space in the object's name: "Slot 12" yields " 12", and stoi skips
// the blank to give 12. INT_MIN marks a number not yet read. A name that cannot be parsed is
// stored as 0, so the error is logged once and not on each call.
int Slot::Index() {
    if (m_index != INT_MIN) return m_index;
    const std::string& name = gameObject()->name();
    const auto space = name.find(' ');
    int number = 0;
    try {
        if (space == std::string::npos) throw std::invalid_argument("no space");
        size_t used = 0;
        number = std::stoi(name.substr(space), &used);
    } catch (const std::exception&) {
        BFTLogger::LogError("[Slot] \"" + name + "\" is not named \"Slot \" and a number");
        number = 0;
    }
    m_index = number;
    return m_index;
}

LevelChunk* Slot::levelChunk() const { return m_levelChunk.Get(); }
void Slot::SetLevelChunk(LevelChunk* chunk) { m_levelChunk = Engine::Ref<LevelChunk>(chunk); }

Engine::Vector2 Slot::CameraFocusPosition() const {
    const Engine::Vector3 p = transform()->position();
    return {p.x + m_cameraOffset.x, p.y + m_cameraOffset.y};
}

// Null until the player's data is loaded, and also when there is no current park, so callers must
// test it. The pointer does not own the park; fetch it again for each use instead of storing it.
Progress::ParkData* Slot::CurrentParkData() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

std::shared_ptr<Progress::BuildingsData> Slot::Record() const {
    auto* park = CurrentParkData();
    return park ? park->GetBuildingData(m_buildingId) : nullptr;
}

bool Slot::SpecialAttractionJustUnlocked() const {
    return m_buildingsManager &&
           m_buildingsManager->GetShards(m_buildingId) >= m_buildingsManager->GetShardsForLevel(m_buildingId, 0);
}

// True when no shard is left to collect: with a maximum of 50, holding 50 leaves 0 and gives true,
// while holding 49 leaves 1 and gives false.
bool Slot::SpecialAttractionMaxShardsReached() const {
    if (!m_buildingsManager) return false;
    return m_buildingsManager->MaxShards(m_buildingId) - m_buildingsManager->GetShards(m_buildingId) < 1;
}

// ---- enabling --------------------------------------------------------------------------------
void Slot::SetupPremium() {
    // The flag is set before the lookup, so a slot without an entry logs its error once and is not
    // looked up again on later enabling.
    if (m_setup) return;
    m_setup = true;
    const PremiumSlotInfo* info = SlotsManager::GetPremiumSlotInfo(m_expansionId);
    if (!info) {
        BFTLogger::LogError("[Slot] " + gameObject()->name() + ": no premium slot entry for " + m_expansionId);
        return;
    }
    m_isSpecialAttraction = info->isSpecialAttraction;
    m_popup = info->popup;
    m_popupReason = info->popupReason;
    // The first listed purchase is the one that the slot offers; an empty list leaves it at None.
    m_purchase = info->purchases.empty() ? Shops::Purchase::None : info->purchases.front();
    m_bundlePurchase = info->bundlePurchase;
    m_buildingId = info->buildingId;
    m_shopId = info->shopId;
    m_premiumOffset = info->premiumOffset;
    m_gridDefaultSprite = info->gridDefaultSprite.address();
    m_gridPremiumSprite = info->gridPremiumSprite.address();
    // The shop row of the slot may sell the attraction under another product.
    if (IsShopIdSet() && m_config && m_config->HasData()) {
        const auto& shop = m_config->Shop();
        auto it = std::find_if(shop.begin(), shop.end(), [this](const auto& row) { return row.id == m_shopId; });
        // A shop row without an in-game price keeps the purchase chosen above.
        if (it != shop.end() && it->priceIngame != Shops::Purchase::None) m_purchase = it->priceIngame;
    }
}

void Slot::OnEnable() {
    if (!m_gridSpriteRenderer) m_gridSpriteRenderer = GetComponent<Engine::SpriteRenderer>();
    // Before injection there is no player service and nothing happens here; Construct then makes
    // the call if the slot is already active. This way each enabling runs the premium steps once.
    if (m_playerService) EnablePremium();
}

void Slot::EnablePremium() {
    if (!m_premium) return;
    SetupPremium();
    auto* park = CurrentParkData();
    const bool purchased = m_playerService && m_playerService->Purchases().IsPurchased(m_purchase);
    // Either proof is enough: a recorded purchase, or the building already being owned in the
    // park. False marks this as a state found on enabling, not a purchase made just now.
    if (purchased || (park && park->IsBuildingBought(m_buildingId))) Purchased(false);

    auto& bus = EventManager::Instance();
    if (m_isSpecialAttraction) {
        m_specialSubscriptions.Listen<GameEvents::UpdateFriendReferralVisualsEvent>(this, &Slot::OnUpdateFriendReferralVisuals);
        m_specialSubscriptions.Listen<GameEvents::TaskBoardSpecialAttractionUnlockedEvent>(this, &Slot::OnTaskBoardSpecialAttractionUnlocked);
        // The shards may have become sufficient while this slot was not listening. The unlock is
        // run now only if the record shows that the attraction is not open, under construction or
        // evolving.
        auto record = Record();
        if (SpecialAttractionJustUnlocked() && record && !record->opened && !record->building && !record->evolving)
            SpecialAttractionUnlocked();
    } else if (m_premium) {
        // Purchased clears m_premium, so a slot whose attraction was found to be owned above
        // neither listens for a purchase nor announces the ride as available.
        m_purchaseSubscriptions.Listen<GameEvents::ItemPurchased>(this, &Slot::OnItemPurchased);
        bus.Raise(GameEvents::PremiumRideAvailableEvent{.purchase = m_purchase});
    }
}

void Slot::OnDisable() {
    m_purchaseSubscriptions.Clear();
    m_specialSubscriptions.Clear();
}

void Slot::OnDestroy() {
    m_playerService = nullptr;
    m_buildingsManager = nullptr;
    m_config = nullptr;
}

// ---- taps ------------------------------------------------------------------------------------
void Slot::OnTap() {
    // Taps are ignored in an expansion preview, on an inactive slot and while an interface is
    // open. A slot with a level chunk also needs its area unlocked; one without a chunk skips that
    // test.
    auto* layout = GetComponentInParent<ParkLayout>();
    if (!layout || layout->IsParkExpansionPreview || !isActiveAndEnabled() || m_session.InterfaceActive("Slot")) return;
    if (auto* chunk = m_levelChunk.Get()) {
        auto* park = CurrentParkData();
        if (!park || !park->IsAreaUnlocked(chunk->Id())) return;
    }
    auto* session = m_session.Get("Slot");
    // The previously selected draggable is released before this slot is selected, so the two
    // selections do not overlap.
    if (auto* last = session ? session->SelectedDraggable() : nullptr; last && last->IsSelected())
        Draggable::Deselect(session, true);
    SlotsManager::SelectSlot(session, this);
    auto& bus = EventManager::Instance();
    if (!m_premium) {
        bus.Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
        return;
    }
    Popups::PopupMetadataPtr metadata;
    // Only special attractions pass details to their popup; for other premium slots the metadata
    // pointer stays null.
    if (m_isSpecialAttraction)
        metadata = std::make_shared<Popups::PopupMetadata>(
            std::map<std::string, std::any>{{"buildingId", m_buildingId}, {"purchase", m_purchase}});
    bus.Raise(Popups::OpenPopupRequest{
        .popup = m_popup, .force = false, .reason = m_popupReason, .metadata = metadata, .forcedSiblingIndex = -1});
}

// ---- premium and special installs ------------------------------------------------------------
void Slot::InstallPurchase() {
    // Comes before the camera move because it can shift the slot by the premium offset, and the
    // position sent to the camera must be the shifted one.
    Purchased(true);
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraMove{.pos = transform()->position(), .immediately = false, .tempUnlockBounds = false});
    bus.Raise(GameEvents::PlaceBuildingsRequest());
}

void Slot::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    // A direct match returns at once, so a purchase that is also listed as a bundle is not
    // installed a second time.
    if (e.purchaseId == m_purchase) {
        InstallPurchase();
        return;
    }
    // The loop walks a copy, so handlers that run while InstallPurchase raises its events cannot
    // disturb the iteration.
    for (Shops::Purchase p : std::vector<Shops::Purchase>(m_bundlePurchase))
        if (p == e.purchaseId) InstallPurchase();
}

void Slot::RaiseShardsToLevel2() {
    if (!m_buildingsManager) return;
    // SetShards without force only ever raises them.
    m_buildingsManager->SetShards(m_buildingId, m_buildingsManager->GetShardsForLevel(m_buildingId, 2), false);
}

// Distinguishes three cases. A fresh purchase is recorded as placed in this slot and announced; a
// paid but missing building is granted through a reward event; a building already bought needs no
// data change. All three then go on to the visual changes and clear m_premium.
void Slot::Purchased(bool justPurchased) {
    auto* park = CurrentParkData();
    auto record = Record();
    const bool bought = record && park && park->IsBuildingBought(m_buildingId);
    auto& bus = EventManager::Instance();
    if (!bought && justPurchased) {
        // The placement, shards and slot index are written before the event is raised, so
        // listeners find complete data. Without a park or a record those writes are skipped, but
        // the event still goes out.
        if (park) park->SetAttractionPlaced(m_buildingId, true, gameObject()->name());
        RaiseShardsToLevel2();
        if (record) record->slotIndex = Index();
        GameEvents::PremiumBuildingInstalled installed;
        installed.buildingId = m_buildingId;
        bus.Raise(installed);
        BFTLogger::Log("[Slot] " + gameObject()->name() + " installs its premium attraction " + m_buildingId);
    } else if (!bought) {
        // Paid on an earlier run but missing (a restore): the catalogue grants it.
        RaiseShardsToLevel2();
        bus.Raise(Rewards::ApplyBuildingRewardEvent{.buildingId = m_buildingId,
                                                    .buildingRewardInfo = nullptr,
                                                    .currencyReason = Currencies::CurrencyReason::Purchase});
    }
    // The offset is added to the current position, so it must be applied only once. m_premium
    // guards this: a local x of 1 with an offset of 0.5 becomes 1.5, and a second call finds the
    // flag cleared and leaves it there.
    if (!m_isSpecialAttraction && m_premium) {
        if (m_gridSpriteRenderer && !m_gridDefaultSprite.empty()) m_gridSpriteRenderer->SetSprite(m_gridDefaultSprite);
        transform()->SetLocalPosition(transform()->localPosition() + m_premiumOffset);
    }
    m_premium = false;
}

// Data first, then events: the building is marked as placed in this slot, its installation is
// announced, the camera moves here, and placing is requested last. Unlike Purchased, it leaves the
// shards and m_premium untouched.
void Slot::SpecialAttractionUnlocked() {
    if (auto* park = CurrentParkData()) park->SetAttractionPlaced(m_buildingId, true, gameObject()->name());
    if (auto record = Record()) record->slotIndex = Index();
    auto& bus = EventManager::Instance();
    GameEvents::PremiumBuildingInstalled installed;
    installed.buildingId = m_buildingId;
    bus.Raise(installed);
    bus.Raise(GameEvents::CameraMove{.pos = transform()->position(), .immediately = false, .tempUnlockBounds = false});
    bus.Raise(GameEvents::PlaceBuildingsRequest());
}

void Slot::OnUpdateFriendReferralVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e) {
    // The event concerns special attractions in general, so the id must match this slot's
    // building, and the first reward must have been claimed.
    if (e.firstRewardClaimed && e.specialAttractionId == m_buildingId) SpecialAttractionUnlocked();
}

void Slot::OnTaskBoardSpecialAttractionUnlocked(const GameEvents::TaskBoardSpecialAttractionUnlockedEvent& e) {
    if (e.specialAttractionId == m_buildingId) SpecialAttractionUnlocked();
}

}  // namespace Bustlefield::ParksSystem
