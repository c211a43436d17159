/*
 * Turns the visitor and staff rows of the configuration into shared records and moves each from
 * locked through unlocked to in use. The records are built when the main park is initialised,
 * provided the configuration has loaded and the save can be read. From then on bus events drive
 * the changes: attraction and mascot events re-check locks, while currency and real-money
 * purchases both end in UnlockNewHandbookItem. The save's id lists decide what is in use, and the
 * flags in the records mirror them for readers.
 */
#include "Game/screens/handbook/VisitorAndStaffManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

#include "Game/analytics/ReportedTJManager.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/shop/PurchaseManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

constexpr const char* kTag = "Handbook";

// Gives a reference into the live progress, so a push_back on it changes the save data in memory
// but writes nothing by itself. An absent list is created here. Callers must first check that the
// player service exists and its data is loaded, as both do.
std::vector<std::string>& SaveList(Progress::IPlayerService* player, bool isStaff) {
    auto& list = isStaff ? player->Progress().unlockStaff : player->Progress().unlockVisitor;
    if (!list) list.emplace();
    return *list;
}

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

VisitorAndStaffManager::VisitorAndStaffManager(Config* config, Progress::IPlayerService* player,
                                               Clock::IServerTimerManager* clock, IAsyncProcessor* async,
                                               Currencies::IPlayerCurrencyManager* ledger,
                                               ParkBuildings::IBuildingsManager* buildings,
                                               Mascot::IMascotsManager* mascots, Shop::PurchaseManagerService* purchases)
    : m_config(config), m_playerService(player), m_clock(clock), m_asyncProcessor(async),
      m_playerCurrencyManager(ledger), m_buildingsManager(buildings), m_mascotsManager(mascots),
      m_purchaseManager(purchases) {}

// The subscriptions are bound to this object, so they are dropped before its members go.
VisitorAndStaffManager::~VisitorAndStaffManager() { Dispose(); }

void VisitorAndStaffManager::Initialize() {
    // Subscriptions still held mean a second call: listening again would run each handler twice
    // per event.
    if (!m_subscriptions.Empty()) return;
    // Made after a load already finished (a reload of the project): the sheets are there.
    m_configLoaded = m_config && m_config->HasData() && Config::ConfigLoaded;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &VisitorAndStaffManager::OnConfigLoaded);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &VisitorAndStaffManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::UnlockNewAttractionEvent>(this, &VisitorAndStaffManager::OnUnlockNewAttraction);
    m_subscriptions.Listen<GameEvents::UnlockNewMascotEvent>(this, &VisitorAndStaffManager::OnUnlockNewMascot);
    m_subscriptions.Listen<GameEvents::PriceBuyhandbookEvent>(this, &VisitorAndStaffManager::OnPriceBuy);
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &VisitorAndStaffManager::OnItemPurchased);
}

// Emptying the visitor records also reopens the check in OnParkInitialised, so after another
// Initialize the next start of the main park builds everything afresh.
void VisitorAndStaffManager::Dispose() {
    m_visitorInfos = {};
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
}

// Only sets the flag. The records wait for the main park's event, which finds nothing to build
// from if it comes before this one.
void VisitorAndStaffManager::OnConfigLoaded(const Configs::ConfigLoadedEvent&) { m_configLoaded = true; }

void VisitorAndStaffManager::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    // Visitor records already present mean the build is done. Building again would replace the
    // record objects, and holders of the old shared pointers would no longer see changes.
    if (e.parkId != "main" || !m_visitorInfos.empty()) return;
    Process();
}

void VisitorAndStaffManager::Process() {
    if (m_configLoaded) ProcessConfig();
}

void VisitorAndStaffManager::ProcessConfig() {
    // Checked before anything is cleared, so a failed call leaves earlier records as they were.
    // SaveList below relies on the player check.
    if (!m_config || !m_config->HasData() || !m_playerService || !m_playerService->IsPlayerDataLoaded()) {
        BFTLogger::LogError("the configuration or the save is not loaded: no handbook records", kTag);
        return;
    }
    // One builder serves both sheets; the row type is left generic, and isStaff picks the save
    // list and the unlock rule.
    auto build = [this](const auto& rows, bool isStaff, Records& records) {
        records = {};
        auto& used = SaveList(m_playerService, isStaff);
        for (const auto& row : rows) {
            if (row.id.empty() || records.contains(row.id)) continue;  // the first row of an id holds
            auto info = std::make_shared<HandBookVisitorInfo>();
            info->m_id = row.id;
            info->m_name = row.name;
            info->m_skillName = row.skillName;
            info->m_about = row.about;
            info->m_unlockBuilds = row.unlockBuilds;
            info->m_unlockCost = row.unlockCost;
            info->m_currencyType = row.currencyType;
            info->m_unlockType = row.unlockType;
            info->m_priceIngame = row.priceIngame;
            info->isStaff = isStaff;
            // A row naming no building or mascot is unlocked without asking either service.
            info->m_isUnlock = row.unlockBuilds.empty() ||
                               (isStaff ? StaffUnlockForMascotShards(row.unlockBuilds) : VisitorUnlockForBuildShards(row.unlockBuilds));
            // Being in use does not depend on the lock: a free row whose building still lacks
            // shards gets m_isUse true and m_isUnlock false.
            info->m_isUse = row.unlockType == VisitorUnlockType::None || Holds(used, row.id);
            // The VIP comes with the helipad's product, bought before the handbook knew it.
            if (!isStaff && !info->m_isUse && row.id == kVipVisitorId && m_purchaseManager &&
                row.priceIngame != Shops::Purchase::None && m_purchaseManager->IsItemPurchased(row.priceIngame)) {
                // Set quietly, with no event and no save call. As the id is now in the list, a
                // later UnlockNewHandbookItem for it returns early.
                info->m_isUse = true;
                used.push_back(row.id);
            }
            // Free entries are in use from the start; the save learns them with its next write.
            if (info->m_isUse && row.unlockType == VisitorUnlockType::None && !Holds(used, row.id)) used.push_back(row.id);
            records.insert_or_assign(row.id, std::move(info));
        }
    };
    build(m_config->Visitor(), false, m_visitorInfos);
    build(m_config->Staff(), true, m_staffInfos);
    BFTLogger::Log(fmt::format("{} visitor and {} staff entries", m_visitorInfos.size(), m_staffInfos.size()), kTag);
}

bool VisitorAndStaffManager::VisitorUnlockForBuildShards(const std::string& buildId) const {
    if (!m_buildingsManager) return false;
    // The threshold is the shard count of level 0, and reaching it exactly is enough: if it is 10,
    // then 9 shards keep the visitor locked and 10 unlock it.
    return m_buildingsManager->GetShards(buildId) >= m_buildingsManager->GetShardsForLevel(buildId, 0);
}

bool VisitorAndStaffManager::StaffUnlockForMascotShards(const std::string& mascotId) const {
    return m_mascotsManager && m_mascotsManager->GetMascotLevelForShards(mascotId) > 0;
}

// True only for an unlocked entry, not yet in use, that is priced in park currency. The balance is
// that of the current park, so the answer can change with the park. A cost of 500 is met by 500
// but not by 499.
bool VisitorAndStaffManager::CheckSufficient(const HandBookVisitorInfo& info) const {
    if (!info.m_isUnlock || info.m_isUse || info.m_unlockType != VisitorUnlockType::Curreny) return false;
    if (!m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return false;
    return m_playerCurrencyManager->CurrentPark().GetCurrencyAmount(info.m_currencyType) >= info.m_unlockCost;
}

// Worked out anew on each call, stopping at the first affordable entry. Before the records are
// built both maps are empty and the answer is false.
bool VisitorAndStaffManager::CheckCanUseVisitorAndStaff() const {
    if (!m_configLoaded) return false;
    for (const auto* records : {&m_visitorInfos, &m_staffInfos})
        for (const auto& [id, info] : *records)
            if (CheckSufficient(*info)) return true;
    return false;
}

// The event only selects the records; the shard count is asked again. Records already unlocked are
// skipped, so an unlock is never taken back here.
void VisitorAndStaffManager::OnUnlockNewAttraction(const GameEvents::UnlockNewAttractionEvent& e) {
    for (auto& [id, info] : m_visitorInfos)
        if (!info->m_isUnlock && info->m_unlockBuilds == e.buildId) info->m_isUnlock = VisitorUnlockForBuildShards(e.buildId);
}

void VisitorAndStaffManager::OnUnlockNewMascot(const GameEvents::UnlockNewMascotEvent& e) {
    for (auto& [id, info] : m_staffInfos)
        if (!info->m_isUnlock && info->m_unlockBuilds == e.mascotId) info->m_isUnlock = StaffUnlockForMascotShards(e.mascotId);
}

void VisitorAndStaffManager::OnPriceBuy(const GameEvents::PriceBuyhandbookEvent& e) { UnlockNewHandbookItem(e.m_id, e.m_isStaff); }

void VisitorAndStaffManager::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    const char* id = nullptr;
    bool isStaff = false;
    switch (e.purchaseId) {
        case Shops::Purchase::DogOffer: id = kDogTeamId; isStaff = true; break;
        case Shops::Purchase::LeopardOffer: id = kLeopardId; break;
        case Shops::Purchase::HelipadOffer: id = kVipVisitorId; break;
        default: return;
    }
    // The helipad's order and a purchase without an order id skip the delivery bookkeeping; for
    // these the save list checked in UnlockNewHandbookItem is what stops a repeat.
    if (e.purchaseId != Shops::Purchase::HelipadOffer && !e.orderId.empty()) {
        auto* purchases = Shop::PurchaseManager::Instance();
        if (purchases && purchases->IsOrderDelivered(e.orderId)) return;  // delivered once
        if (e.isLostOrder) BFTLogger::Log("补单 ：" + e.orderId, kTag);
        // Marked before the entry opens; reported by the purchase manager
        // once the save holding it is on the disk.
        if (purchases)
            purchases->ReportOrderDelivered(e.orderId, [id = e.orderId] { BFTLogger::Log("TjPayOnAccount :" + id, kTag); });
    }
    UnlockNewHandbookItem(id, isStaff);
}

void VisitorAndStaffManager::UnlockNewHandbookItem(const std::string& id, bool isStaff) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) {
        BFTLogger::LogError("no save to record the handbook entry " + id, kTag);
        return;
    }
    auto& used = SaveList(m_playerService, isStaff);
    // The save list decides, not the record's flag. A second DogOffer under a new order id passes
    // the order check but stops here, before any event, report or save.
    if (Holds(used, id)) return;
    used.push_back(id);
    auto& records = isStaff ? m_staffInfos : m_visitorInfos;
    // An id without a record still goes through recruitment, report and save; only the
    // UnlockNewHandBookEvent, which carries the record, is left out.
    auto* found = records.TryGet(id);
    HandBookVisitorInfo* info = found ? found->get() : nullptr;
    if (info) info->m_isUse = true;
    else BFTLogger::LogWarning("the handbook has no entry " + id + "; it is kept in use in the save", kTag);
    // The list and the flag are both set by now, so handlers that read either see the entry in
    // use.
    auto& bus = EventManager::Instance();
    if (isStaff) {
        bus.Raise(GameEvents::RecruitmentNewStaffEvent{.staffId = id});
        Report("staff", id);
        m_playerService->Save(kStaffSaveReason);
    } else {
        bus.Raise(GameEvents::RecruitmentNewVisitorEvent{.visitorId = id});
        m_playerService->Save(kVisitorSaveReason);
        Report("visitor", id);
    }
    if (info) bus.Raise(GameEvents::UnlockNewHandBookEvent{.info = info});
    // Raised last and for unknown ids too, so screens refresh from the finished state.
    bus.Raise(GameEvents::UpdatehandbookUIEvent());
}

// Sends the number of unlocked areas in the main park as text, for example "3" for three areas.
// Each level of the save may be absent, and then "0" is sent.
void VisitorAndStaffManager::Report(const char* type, const std::string& id) const {
    size_t areas = 0;
    if (m_playerService && m_playerService->Progress().parksData)
        if (const auto* park = m_playerService->Progress().parksData->TryGet("main"))
            if (*park && (*park)->unlockedAreas) areas = (*park)->unlockedAreas->size();
    Analytics::ReportedTJManager::TJ_Self_Role(m_reports, type, id, std::to_string(areas));
}

}  // namespace Bustlefield::Visitors
