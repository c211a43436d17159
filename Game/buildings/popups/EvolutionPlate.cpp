/*
 * Shows the offer to evolve a building inside the upgrade panel and carries the player's tap
 * through to the evolve action. UpgradePanelEvolution picks up the selected ride when it is
 * enabled, decides from evolution level, modules and shards whether an evolution is due, and shows
 * either the plate or the shard bar. EvolutionPlate takes the due evolutions, fills level, price
 * and reward tiles, and pulses while the price can be paid. A tap evolves at once, or waits for
 * the skip-timer popup to close when the builders are busy. Once the shown building's evolution
 * starts, the panel asks for the upgrades menu to be closed.
 */
#include "Game/ui/attempt/Attempt.h"

#include "Engine/UI/TextOutline.h"
#include "Game/buildings/popups/EvolutionPlate.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/BlockedAction.h"
#include "Game/core/faces/ICurrencyViewFactory.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/buildings/placed/Building.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventManager;
using namespace Engine::UI;
using Currencies::Currency;
using Currencies::CurrencyReason;
using Currencies::CurrencyType;

namespace {
// EvolutionPlate::Build centres its row on the tile with index 1, so another count here needs
// another formula for the tile positions there.
constexpr int kMaxRewardTiles = 3;
// One pulse of the plate and its button, in seconds, while the evolution is affordable.
constexpr float kPulsePeriod = 1.2f;

using VModules::Localization::Tr;
using VModules::Localization::TrData;

std::string Replace0(std::string text, const std::string& value) {
    // Only the first placeholder is filled, and 3 is the length of "{0}": "Level {0}" with "2"
    // becomes "Level 2". A text without the placeholder comes back unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string IconOf(ModuleStat stat) {
    // The list is loaded on the first call and kept for the rest of the run, so a failed load is
    // not tried again. A missing list or an unlisted stat gives an empty sprite address.
    static const auto icons = LoadLookupList<ModuleStatIconsList>(ModuleStatIconsList::DefaultPath);
    if (icons)
        for (const auto& element : icons->elements)
            if (element.stat == stat) return element.sprite.address();
    return {};
}

Text* AddText(const std::string& name, Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size, int fontSize) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = fontSize;
    text->color = Engine::Color(0.3f, 0.18f, 0.08f, 1);
    return text;
}
}  // namespace

// ---- a reward tile --------------------------------------------------------------------------

EvolutionRewardElement* EvolutionRewardElement::Build(Engine::Transform* parent, const std::string& name) {
    auto* root = CreateUIObject(name, parent);
    root->GetComponent<RectTransform>()->sizeDelta = {140, 170};
    auto* tile = root->AddComponent<EvolutionRewardElement>();
    auto* icon = CreateUIObject("Icon", root->transform());
    icon->GetComponent<RectTransform>()->sizeDelta = {90, 90};
    icon->GetComponent<RectTransform>()->anchoredPosition = {0, 30};
    tile->m_icon = icon->AddComponent<Image>();
    tile->m_text = AddText("Amount", root->transform(), {0, -30}, {140, 40}, 30);
    // Both marks are built at the same place and start hidden. SetModuleReward shows exactly one
    // of them and SetCurrencyReward neither, so they do not cover each other.
    auto mark = [&](const char* markName, const char* glyph) {
        auto* go = CreateUIObject(markName, root->transform());
        auto* rect = go->GetComponent<RectTransform>();
        rect->anchoredPosition = {40, 60};
        rect->sizeDelta = {40, 40};
        go->AddComponent<Image>()->sprite = glyph;
        go->SetActive(false);
        return go;
    };
    tile->m_arrowIcon = mark("Arrow", "Glyphs/2B06");
    tile->m_plusIcon = mark("Plus", "Glyphs/2795");
    tile->m_description = AddText("Description", root->transform(), {0, -70}, {150, 40}, 20);
    return tile;
}

// Tiles are reused from one offer to the next, so this method and SetCurrencyReward each set every
// part the other may have changed. A plus stands for a newly unlocked module, an arrow for an
// improvement. The description arrives already translated.
void EvolutionRewardElement::SetModuleReward(ModuleStat moduleStat, bool unlock, const std::string& description) {
    if (m_icon) {
        m_icon->sprite = IconOf(moduleStat);
        m_icon->color = m_modulesColor;
    }
    if (m_text) m_text->gameObject()->SetActive(false);
    if (m_arrowIcon) m_arrowIcon->SetActive(!unlock);
    if (m_plusIcon) m_plusIcon->SetActive(unlock);
    if (m_description) {
        m_description->SetText(description);
        m_description->gameObject()->SetActive(m_showDescription);
    }
}

void EvolutionRewardElement::SetCurrencyReward(const Currencies::CurrencyVisualItem& currencyItem, int64_t value) {
    if (m_text) {
        // The amount has to be switched on again because a module reward shown earlier on this
        // tile hides it.
        m_text->gameObject()->SetActive(true);
        m_text->SetText(std::to_string(value));
    }
    if (m_icon) {
        // White undoes the tint a module reward leaves on the icon.
        m_icon->color = Engine::Color::White();
        m_icon->sprite = currencyItem.currencySprite;
    }
    if (m_description) {
        // Here the key is translated on the spot, while SetModuleReward receives finished text
        // from SetRewards.
        m_description->SetText(TrData(currencyItem.currencyLocalizationKey));
        m_description->gameObject()->SetActive(m_showDescription);
    }
    if (m_arrowIcon) m_arrowIcon->SetActive(false);
    if (m_plusIcon) m_plusIcon->SetActive(false);
}

// ---- the plate ------------------------------------------------------------------------------

void EvolutionPlate::Construct(Progress::IPlayerService* playerService, Currencies::ICurrencyViewFactory* currencyViewFactory,
                               Currencies::IPlayerCurrencyManager* playerCurrencyManager, IBuildingsManager* buildingsManager,
                               Actions::IPlayerActions* actions) {
    m_playerService = playerService;
    m_currencyViewFactory = currencyViewFactory;
    m_playerCurrencyManager = playerCurrencyManager;
    m_buildingsManager = buildingsManager;
    m_actions = actions;
}

EvolutionPlate* EvolutionPlate::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("EvolutionPlate", parent);
    // The object is switched off before the component is added, so the plate is complete, button
    // included, before OnEnable starts listening to that button. It stays hidden until Refresh has
    // an offer to show.
    root->SetActive(false);
    root->GetComponent<RectTransform>()->sizeDelta = {480, 420};
    auto* plate = root->AddComponent<EvolutionPlate>();
    plate->m_level = AddText("Level", root->transform(), {0, 160}, {460, 60}, 36);
    auto* rewards = CreateUIObject("Rewards", root->transform());
    rewards->GetComponent<RectTransform>()->anchoredPosition = {0, 30};
    for (int i = 0; i < kMaxRewardTiles; ++i) {
        auto* tile = EvolutionRewardElement::Build(rewards->transform(), "Reward " + std::to_string(i));
        // Indices 0, 1 and 2 land at x = -150, 0 and 150.
        tile->GetComponent<RectTransform>()->anchoredPosition = {150.f * static_cast<float>(i - 1), 0};
        tile->gameObject()->SetActive(false);
        plate->m_rewards.push_back(tile);
    }
    auto button = Popups::BuildButton("EvolveButton", root->transform(), Tr(TextKeys::EVOLVE_TITLE), false);
    button.button->GetComponent<RectTransform>()->anchoredPosition = {0, -150};
    plate->m_evolveButton = button.button;
    plate->m_currencyItem = Currencies::CurrencyItem::Build(button.button->transform(), CurrencyType::Soft, true,
                                                            Currencies::CurrencyIconPosition::Left);
    plate->m_currencyItem->GetComponent<RectTransform>()->anchoredPosition = {0, -80};
    return plate;
}

void EvolutionPlate::Start() {
    // This subscription lasts from Start to OnDestroy, not just while the plate is enabled, so the
    // closing of the skip-timer popup is heard even if the plate has been switched off meanwhile.
    m_popupSubscriptions.Listen(this, &EvolutionPlate::OnPopupStatusChanged);
}

void EvolutionPlate::OnEnable() {
    // Clearing first means that one tap runs the handler once, however often the plate is enabled.
    m_taps.Clear();
    m_taps.Listen(m_evolveButton, [this] { OnEvolutionButton(); });
    m_subscriptions.Listen(this, &EvolutionPlate::OnCurrencyChanged);
}

void EvolutionPlate::OnDisable() {
    m_taps.Clear();
    m_subscriptions.Clear();
}

void EvolutionPlate::OnDestroy() {
    m_popupSubscriptions.Clear();
}

void EvolutionPlate::Update() {
    if (!m_animating) return;
    // The pulse of an affordable offer: the plate breathes by a few percent.
    m_pulseTime = std::fmod(m_pulseTime + Engine::Time::deltaTime(), kPulsePeriod);
    // The sine makes one full turn per period: 0.3 s into the 1.2 s the scale is 1.04, at 0.6 s it
    // is back to 1, and at 0.9 s it is 0.96.
    const float scale = 1.f + 0.04f * std::sin(m_pulseTime / kPulsePeriod * 6.2831853f);
    transform()->SetLocalScale({scale, scale, 1});
}

bool EvolutionPlate::CurrentParkAvailable() const {
    // A true answer also proves that the currency manager is set; HasEnoughCurrency relies on this
    // and uses the pointer without a test of its own.
    return m_playerCurrencyManager && m_playerCurrencyManager->IsCurrentParkAvailable();
}

void EvolutionPlate::SetEvolutions(const std::string& buildingId,
                                   const std::vector<std::shared_ptr<BuildingEvolutionInfo>>& evolutions) {
    // A new offer cancels an evolution still waiting for the skip-timer popup, so a tap made for
    // one building cannot evolve the next one shown.
    m_evolveOnSkip = false;
    // Level and price come from the first evolution of the list alone, while the reward tiles draw
    // on the whole list.
    m_evolution = evolutions.empty() ? nullptr : evolutions.front();
    m_buildingId = buildingId;
    if (!m_evolution) {
        UpdateVisuals();
        return;
    }
    if (m_level) m_level->SetText(Replace0(Tr(TextKeys::EVOLVE_TO), std::to_string(m_evolution->evolutionStep())));
    if (m_currencyItem && m_playerCurrencyManager) {
        m_currencyItem->SetCurrency(m_playerCurrencyManager->GetCurrencyWithType(m_evolution->currencyType()));
        m_currencyItem->SetCurrencyValue(m_evolution->evolutionCost());
    }
    SetRewards(buildingId, evolutions, m_rewards);
    UpdateVisuals();
}

bool EvolutionPlate::HasEnoughCurrency() const {
    if (!m_evolution || !CurrentParkAvailable()) return false;
    const Currency currency = m_playerCurrencyManager->GetCurrencyWithType(m_evolution->currencyType());
    // Holding exactly the price is enough: 500 held against a cost of 500 counts as affordable.
    return m_playerCurrencyManager->GetCurrency(currency) >= m_evolution->evolutionCost();
}

void EvolutionPlate::UpdateVisuals() {
    const bool affordable = HasEnoughCurrency();
    if (m_currencyItem) m_currencyItem->SetCurrencyTextColor(affordable ? m_sufficientColor : m_notSufficientColor);
    if (!m_evolution) return;
    m_animating = affordable;
    // Update stops at whatever scale the pulse had reached, for example 1.03, so the plate is put
    // back to its normal size here.
    if (!m_animating) transform()->SetLocalScale({1, 1, 1});
}

void EvolutionPlate::OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdateVisuals(); }

void EvolutionPlate::OnEvolutionButton() {
    // Without a buildings manager the builders count as free and the tap goes straight on.
    if (!m_buildingsManager || !m_buildingsManager->AreBuildersBusy()) {
        TryToEvolve();
        return;
    }
    // The flag is raised before the popup is requested, so it is already in place for any status
    // event that follows.
    m_evolveOnSkip = true;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::SkipTimer,
                                                            .force = true,
                                                            .reason = Popups::PopupReason::ForcedPopup,
                                                            .metadata = nullptr,
                                                            .forcedSiblingIndex = -1});
}

void EvolutionPlate::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // Only the closing of the skip-timer popup matters; its opening and all other popups are
    // ignored.
    if (e.type != Popups::Popup::SkipTimer || e.active) return;
    // The builders are asked again because the popup can also close with the timer still running;
    // the tap is then forgotten. Clearing the flag in both cases keeps a later closing of the same
    // popup from evolving the building unasked.
    const bool evolve = m_evolveOnSkip && m_buildingsManager && !m_buildingsManager->AreBuildersBusy();
    m_evolveOnSkip = false;
    if (evolve) TryToEvolve();
}

void EvolutionPlate::TryToEvolve() {
    // The price is deliberately not compared here: a player who cannot pay still reaches Attempt,
    // which handles the shortage.
    if (!m_evolution || !CurrentParkAvailable()) return;
    if (!m_actions) {
        BFTLogger::LogError("[EvolutionPlate] no player intents in this context: " + m_buildingId + " does not evolve");
        return;
    }
    // A shortage opens the lack popup, which can finish this very evolution: it holds the action.
    Actions::Attempt(m_actions->Evolve(m_buildingId, this), m_playerCurrencyManager, "missing_coins_evolution");
}

void EvolutionPlate::ShowFeedback(int value) {
    GameEvents::ShowTokenFeedback e;
    e.expansion = false;
    // The event carries the building of the current offer, so the value is credited to whatever
    // SetEvolutions stored last.
    e.attractionId = m_buildingId;
    e.value = value;
    EventManager::Instance().Raise(e);
}

int EvolutionPlate::SetRewards(const std::string& buildingId,
                               const std::vector<std::shared_ptr<BuildingEvolutionInfo>>& evolutions,
                               const std::vector<EvolutionRewardElement*>& rewards) const {
    // The limit covers both the constant and the length of the list passed in, which keeps the
    // rewards[filled++] accesses below in range.
    const size_t limit = std::min<size_t>(kMaxRewardTiles, rewards.size());
    size_t filled = 0;
    // All improvements share one tile: two evolutions that each modify a module of this building
    // still yield a single AttractionImproved tile, with the description of the first.
    bool improved = false;
    auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    auto park = progress ? progress->currentParkData : nullptr;
    for (const auto& evolution : evolutions) {
        if (filled >= limit) break;
        if (!evolution) continue;
        const std::string description = TrData(evolution->description());
        // An improvement counts only if the park data has a module with that stat for this
        // building; without loaded player data no improvement tile appears.
        if (evolution->moduleModified() != ModuleStat::Unknown && !improved && park &&
            park->GetModuleByStat(buildingId, evolution->moduleModified())) {
            improved = true;
            if (auto* tile = rewards[filled++]) tile->SetModuleReward(ModuleStat::AttractionImproved, false, description);
        }
        // The improvement above may have taken the last tile, so the limit is tested again before
        // the unlock uses one.
        if (filled >= limit) break;
        if (!evolution->moduleUnlock().empty()) {
            // A module that cannot be found still gets its tile, with the Unknown stat and the
            // plus mark.
            auto module = m_buildingsManager ? m_buildingsManager->GetModule(evolution->moduleUnlock()) : nullptr;
            if (auto* tile = rewards[filled++]) tile->SetModuleReward(module ? module->statModified() : ModuleStat::Unknown, true, description);
        }
    }
    // Currencies get a second pass so that module rewards take the tiles first. If the first
    // evolution improves a module and pays 50, and the second unlocks a module, the tiles read
    // improvement, unlock, 50. With three module rewards the 50 is not shown.
    for (const auto& evolution : evolutions) {
        if (filled >= limit) break;
        if (!evolution || evolution->rewardCurrencyAmount() <= 0) continue;
        const auto* visual = m_currencyViewFactory && m_playerCurrencyManager
                                 ? m_currencyViewFactory->GetCurrencyItem(
                                       m_playerCurrencyManager->GetCurrencyWithType(evolution->rewardCurrencyType()))
                                 : nullptr;
        // A currency without a visual is passed over and uses up no tile.
        if (!visual) continue;
        if (auto* tile = rewards[filled++]) tile->SetCurrencyReward(*visual, evolution->rewardCurrencyAmount());
    }
    // With two tiles filled, the first two are switched on and the third off, which also hides
    // leftovers of an earlier offer.
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i]) rewards[i]->gameObject()->SetActive(i < filled);
    return static_cast<int>(filled);
}

// ---- the upgrade panel's part -----------------------------------------------------------------

void UpgradePanelEvolution::Construct(IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                                      Session::ParkSession* session, Sound::ISoundPlayer* sounds) {
    m_session.Set(session);
    m_sounds = sounds;
    m_buildingsManager = buildingsManager;
    m_playerService = playerService;
}

UpgradePanelEvolution* UpgradePanelEvolution::Attach(Engine::GameObject* panel) {
    // The component joins the panel before its plate and bar exist. Refresh tests both pointers,
    // so one that runs this early has nothing to draw and answers false.
    auto* part = panel->AddComponent<UpgradePanelEvolution>();
    part->m_plate = EvolutionPlate::Build(panel->transform());
    part->m_plate->GetComponent<RectTransform>()->anchoredPosition = {0, -40};
    // The shard bar under the title: a dark track, the fill, the card icon and "held/next".
    auto* bar = CreateUIObject("EvolutionShards", panel->transform());
    auto* br = bar->GetComponent<RectTransform>();
    br->anchorMin = br->anchorMax = {0.5f, 1};
    br->anchoredPosition = {20, -130};
    br->sizeDelta = {380, 40};
    bar->AddComponent<Image>()->color = Engine::Color(0.3f, 0.25f, 0.2f, 0.6f);
    auto* fill = CreateUIObject("Fill", bar->transform());
    auto* fr = fill->GetComponent<RectTransform>();
    // Both anchors lie at x = 0 and the size is zero, so the fill starts with no width but spans
    // the full height of the track.
    fr->anchorMin = {0, 0};
    fr->anchorMax = {0, 1};
    fr->sizeDelta = {0, 0};
    fill->AddComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    auto* icon = CreateUIObject("Icon", bar->transform());
    auto* ir = icon->GetComponent<RectTransform>();
    ir->anchorMin = ir->anchorMax = {0, 0.5f};
    ir->anchoredPosition = {-30, 0};
    ir->sizeDelta = {44, 44};
    auto* label = CreateUIObject("Shards", bar->transform());
    label->GetComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = 24;
    part->m_evolutionProgress = bar->AddComponent<UIWidgets::ShardsProgressElement>();
    part->m_evolutionProgress->m_shards = text;
    part->m_evolutionProgress->m_progressBar = fill;
    part->m_evolutionProgress->m_progressIcon = icon->AddComponent<Image>();
    bar->SetActive(false);
    return part;
}

void UpgradePanelEvolution::OnEnable() {
    m_subscriptions.Listen(this, &UpgradePanelEvolution::OnEvolutionStarted);
    auto* session = m_session.Get("UpgradePanelEvolution");
    auto* ride = session ? session->SelectedBuilding() : nullptr;
    // Without a selected ride the empty id finds no record, and Refresh hides both the plate and
    // the bar.
    Refresh(ride ? ride->GetBuildingId() : std::string());
}

void UpgradePanelEvolution::OnDisable() {
    m_subscriptions.Clear();
}

void UpgradePanelEvolution::OnEvolutionStarted(const GameEvents::EvolutionStarted& e) {
    // Evolutions of other buildings leave the menu open, and so does any evolution while no
    // building is shown.
    if (m_buildingId.empty() || e.buildingId != m_buildingId) return;
    if (m_sounds) m_sounds->PlaySound(kEvolutionStartedSound);
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
}

bool UpgradePanelEvolution::CanEvolve(IBuildingsManager& buildings, const Progress::ParkData& park,
                                      const std::string& buildingId) {
    const auto* row = buildings.GetBuilding(buildingId);
    auto record = park.GetBuildingData(buildingId);
    if (!row || row->evolutions.empty() || !record) return false;
    // Only the last entry is looked up, so the row must list its evolutions in ascending order of
    // step. If the last step is 3, a building at level 2 can still evolve and one at level 3
    // cannot.
    auto last = buildings.GetEvolution(row->evolutions.back());
    return last && record->evolutionLevel < last->evolutionStep();
}

bool UpgradePanelEvolution::ShouldShowEvolution(IBuildingsManager& buildings, const Progress::ParkData& park,
                                                const std::string& buildingId) {
    if (!CanEvolve(buildings, park, buildingId)) return false;
    // The modules come first: the evolve action offers nothing before they are all at their limit,
    // so a plate shown earlier would offer a button that is always refused.
    if (!buildings.AreAllModulesMaximized(buildingId)) return false;
    return HoldsShardsForNextEvolution(buildings, park, buildingId);
}

bool UpgradePanelEvolution::HoldsShardsForNextEvolution(IBuildingsManager& buildings, const Progress::ParkData& park,
                                                        const std::string& buildingId) {
    const auto* road = buildings.BuildingLevelShardsProgression();
    const auto* needs = road ? road->TryGet(buildingId) : nullptr;
    auto record = park.GetBuildingData(buildingId);
    if (!needs || !record || record->evolutionLevel < 0 || record->evolutionLevel >= static_cast<int32_t>(needs->size()))
        return false;
    // The current level is the index of the next price: with needs of 10, 25 and 60, a building at
    // level 1 has to hold 25 shards, and exactly 25 will do. Level 3 lies past the end of the list
    // and was refused above, as was a negative level, before the cast to an unsigned index.
    return buildings.GetShards(buildingId) >= (*needs)[static_cast<size_t>(record->evolutionLevel)];
}

bool UpgradePanelEvolution::Refresh(const std::string& buildingId) {
    m_buildingId = buildingId;
    std::vector<std::shared_ptr<BuildingEvolutionInfo>> evolutions;
    auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    auto park = progress ? progress->currentParkData : nullptr;
    // Each missing link, be it player data, park or building id, ends in a null record, and from
    // there on no evolution is offered.
    auto record = park && !buildingId.empty() ? park->GetBuildingData(buildingId) : nullptr;
    // The shards decide: an evolution is offered once the player holds what the next one asks.
    if (record && m_buildingsManager && ShouldShowEvolution(*m_buildingsManager, *park, buildingId))
        evolutions = m_buildingsManager->GetEvolutions(buildingId, record->evolutionLevel + 1);
    // A non-null row implies that the buildings manager is set, which is why the block below can
    // use the manager untested.
    const auto* row = record && m_buildingsManager ? m_buildingsManager->GetBuilding(buildingId) : nullptr;
    if (m_evolutionProgress) {
        // The shard bar shows what the next evolution still asks: for a ride with evolutions left to pay.
        m_evolutionProgress->gameObject()->SetActive(row && !row->evolutions.empty() && evolutions.empty());
        if (row) {
            m_evolutionProgress->SetRarity(row->rarity);
            m_evolutionProgress->SetProgress(
                m_buildingsManager->GetShardsProgressionInLevel(buildingId, m_buildingsManager->GetShards(buildingId), std::nullopt));
        }
    }
    // The result tells the caller whether an offer is on show. With modules at their limit and 25
    // shards asked, a ride holding 20 gets the bar and false, while one holding 25 gets the plate
    // and true.
    if (!m_plate) return false;
    m_plate->gameObject()->SetActive(!evolutions.empty());
    if (evolutions.empty()) return false;
    m_plate->SetEvolutions(buildingId, evolutions);
    return true;
}

}  // namespace Bustlefield::ParkBuildings
