/*
 * Builds the collection cards and group headers in code and fills them from configuration rows and
 * shard progress. Build creates the widgets on an inactive object and then enables it, which hooks
 * the button and the progress events; Setup follows with the row and the first progress. From then
 * on, events with the card's own element id go through SetProgressionInLevel, which sets the
 * level, the lock and the shard bar. That method calls the virtual SetViewLocked, where a mascot
 * card adds its unlock text. Disabling a card drops its taps and subscriptions, and enabling it
 * again restores them.
 */
#include "Game/screens/collection/CollectionCards.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/BuildingShardEvents.h"
#include "Game/config/Buildings.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Collection {

using namespace Engine::UI;
using Gacha::Rarity;

namespace {
// BuildFace takes 12 off each side length, so the visible card is 244 by 234.
constexpr Engine::Vector2 kCardSize{256, 246};
constexpr const char* kPandaMascot = "mascot_panda";

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Returns the text it was given, so it can wrap an AddText call in an assignment.
Text* Dark(Text* text) {
    text->color = Engine::Color(0.25f, 0.15f, 0.05f, 1);
    return text;
}
}  // namespace

// The switch has no default; None and any value outside the list fall through to the grey at the
// end.
Engine::Color RarityColor(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return {0.62f, 0.82f, 0.55f, 1};
        case Rarity::Rare: return {0.50f, 0.70f, 0.95f, 1};
        case Rarity::Epic: return {0.75f, 0.55f, 0.92f, 1};
        case Rarity::Events: return {0.96f, 0.72f, 0.35f, 1};
        case Rarity::None: break;
    }
    return {0.7f, 0.7f, 0.7f, 1};
}

// Gives a localization key, not display text. SetRarity of the header also puts it in the object's
// name.
std::string RarityKey(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return "RARITY_COMMON";
        case Rarity::Rare: return "RARITY_RARE";
        case Rarity::Epic: return "RARITY_EPIC";
        case Rarity::Events: return "RARITY_EVENTS";
        case Rarity::None: break;
    }
    return {};
}

// ---- header ------------------------------------------------------------------------------------
CollectionHeaderView* CollectionHeaderView::Build(Engine::Transform* parent, float width) {
    auto* root = CreateUIObject("Header", parent);
    Popups::Place(root, {width, 56}, {});
    auto* header = root->AddComponent<CollectionHeaderView>();
    header->m_background = root->AddComponent<Image>();
    header->m_title = Popups::AddText("Title", root->transform(), {width, 56}, {}, 30);
    return header;
}

// Overwrites both title and tint, so a group with its own settings needs SetSettings called after
// this; in the other order the picture would be tinted with the rarity's colour.
void CollectionHeaderView::SetRarity(Gacha::Rarity rarity) {
    m_rarity = rarity;
    gameObject()->SetName("Header " + RarityKey(rarity));
    if (m_background) m_background->color = RarityColor(rarity);
    if (m_title) m_title->SetText(TrData(RarityKey(rarity)));
}

void CollectionHeaderView::SetSettings(const CollectionHeaderElement* element) {
    if (!element) return;
    // The title is set before the picture is checked, so an element with no usable picture still
    // changes the title and leaves the background as it was.
    if (m_title) m_title->SetText(TrData(element->localization));
    if (!m_background || element->background.empty()) return;
    auto sprite = element->background.Get();
    if (!sprite) return;
    // The picture carries the group's colours: it is drawn untinted, at its own size.
    m_background->sprite = element->background.address();
    m_background->color = Engine::Color::White();
    if (auto* rect = m_background->GetComponent<RectTransform>())
        rect->sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

// ---- base card ---------------------------------------------------------------------------------
void BaseCollectionItem::BuildFace(BaseCollectionItem* card, Engine::GameObject* root) {
    // Fills the widget pointers that the setters use. Everything below hangs from the button's
    // transform, so positions are relative to the button.
    Popups::Place(root, {kCardSize.x - 12, kCardSize.y - 12}, {});
    card->m_button = Popups::AddButton("CardButton", root->transform(), "", {kCardSize.x - 12, kCardSize.y - 12}, {});
    auto* face = card->m_button->transform();
    card->m_background = Popups::AddImage("Background", face, {220, 120}, {0, 50}, RarityColor(Rarity::None));
    card->m_keyArt = Popups::AddImage("KeyArt", face, {110, 110}, {0, 50}, Engine::Color::White());
    card->m_name = Dark(Popups::AddText("Name", face, {230, 40}, {0, -26}, 22));
    card->m_levelText = Dark(Popups::AddText("Level", face, {90, 40}, {-75, 92}, 26));
    // The tag sits on the level text's own object and writes to that text. SetProgressionInLevel
    // therefore goes through the tag and sets the text directly only when there is no tag.
    card->m_rarityLevel = card->m_levelText->gameObject()->AddComponent<UIWidgets::RarityLevel>();
    card->m_rarityLevel->m_level = card->m_levelText;
    Popups::AddImage("ShardsBack", face, {200, 28}, {0, -70}, Engine::Color(0.3f, 0.3f, 0.3f, 0.6f));
    // Starts with no width at the left end of the 200 wide back, x = -100. The pivot on the left
    // edge makes the bar grow to the right when only its width changes.
    card->m_shardsFill = Popups::AddImage("ShardsFill", face, {0, 28}, {-100, -70}, Engine::Color(0.35f, 0.8f, 0.3f, 1));
    card->m_shardsFill->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    card->m_shardsText = Dark(Popups::AddText("Shards", face, {200, 28}, {0, -70}, 20));
    card->m_unlocked = CreateUIObject("Unlocked", face);
    // The shade has the size and position of the background picture, so the name and shard bar
    // stay uncovered.
    card->m_locked = Popups::AddImage("Locked", face, {220, 120}, {0, 50}, Engine::Color(0.1f, 0.1f, 0.15f, 0.55f))->gameObject();
}

// Both Setup methods reach this before SetProgressionInLevel, so the tag knows its rarity by the
// time it is given a level.
void BaseCollectionItem::SetRarity(Rarity rarity) {
    if (m_background) m_background->color = RarityColor(rarity);
    // Both rarity lists keep the values of the configuration's column.
    if (m_rarityLevel) m_rarityLevel->m_rarity = static_cast<UIWidgets::Rarity>(static_cast<int32_t>(rarity));
}

// Empty data changes nothing: the card keeps its previous level, lock and bar.
void BaseCollectionItem::SetProgressionInLevel(const std::optional<Gacha::ShardsProgressionInLevelData>& data) {
    if (!data) return;
    m_level = data->level;
    // Virtual, so a mascot card also decides its unlock plate here. It reads the unlock condition,
    // which must already be stored.
    SetViewLocked(m_level < 1);
    if (m_rarityLevel)
        m_rarityLevel->SetLevel(m_level);
    else if (m_levelText)
        m_levelText->SetText(std::to_string(m_level));
    // Stays 1 at the maximum level, which draws a full bar.
    float ratio = 1;
    if (m_shardsText) {
        if (data->isMaxLevel) {
            m_shardsText->SetText(Tr(TextKeys::EVOLUTION_BAR_MAX));
        } else {
            m_shardsText->SetText(StringExtension::FormatPlaceholders(
                Tr(TextKeys::COLLECTION_SHARDS_INFO), {std::to_string(data->currentShardsInLevel), std::to_string(data->shardsNextLevel)}));
            // With 30 of 120 shards the ratio is 0.25 and the fill is 50 wide; 150 of 120 is held
            // at 1, or 200 wide. A next level cost of 0 gives an empty bar instead of a division
            // by zero.
            ratio = data->shardsNextLevel > 0
                        ? std::clamp(static_cast<float>(data->currentShardsInLevel) / static_cast<float>(data->shardsNextLevel), 0.f, 1.f)
                        : 0.f;
        }
    }
    if (m_shardsFill) m_shardsFill->GetComponent<RectTransform>()->sizeDelta = {200 * ratio, 28};
}

void BaseCollectionItem::SetViewLocked(bool locked) {
    if (m_locked) m_locked->SetActive(locked);
    if (m_unlocked) m_unlocked->SetActive(!locked);
}

// Clearing first keeps a repeated enable from hooking the button twice. The cards' own OnEnable
// methods call this and then add their event subscriptions.
void BaseCollectionItem::OnEnable() {
    m_taps.Clear();
    m_taps.Listen(m_button, [this] { OnClick(); });
}

// Also drops what the derived cards subscribed to, since they share m_subscriptions; neither card
// needs its own OnDisable. Clearing the taps ends the use of the captured this pointer.
void BaseCollectionItem::OnDisable() {
    m_subscriptions.Clear();
    m_taps.Clear();
}

// ---- mascot card -------------------------------------------------------------------------------
MascotCollectionItem* MascotCollectionItem::Build(Engine::Transform* parent, Progress::IPlayerService* playerService) {
    // Built inactive: the card hooks its button when it is enabled.
    auto* root = CreateUIObject("MascotCard", parent);
    root->SetActive(false);
    auto* card = root->AddComponent<MascotCollectionItem>();
    BuildFace(card, root);
    card->m_playerService = playerService;
    auto* face = card->m_button->transform();
    card->m_unlockConditionObject = Popups::AddImage("UnlockCondition", face, {230, 44}, {0, 0}, Engine::Color(0, 0, 0, 0.6f))->gameObject();
    card->m_unlockConditionText = Popups::AddText("Text", card->m_unlockConditionObject->transform(), {230, 44}, {}, 20);
    // Hidden until SetViewLocked finds a condition worth showing.
    card->m_unlockConditionObject->SetActive(false);
    // Works out to (104, 99): half of the 244 by 234 card, less 18 on each axis. The dot hangs
    // from the root, not from the button like the rest of the face.
    card->m_notification = Popups::AddDot(root->transform(), {(kCardSize.x - 12) / 2 - 18, (kCardSize.y - 12) / 2 - 18});
    // Runs OnEnable, which needs m_button, so it has to come after BuildFace.
    root->SetActive(true);
    return card;
}

void MascotCollectionItem::Setup(const MascotRow* row, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
                                 std::optional<Mascot::MascotUnlockCondition> unlockCondition, bool enableButtonClick) {
    // Stored before SetProgressionInLevel, whose lock step reads it; a later assignment would
    // decide the plate from the previous condition.
    m_mascotUnlockCondition = std::move(unlockCondition);
    m_enableButtonClick = enableButtonClick;
    SetMascotConfiguration(row);
    SetProgressionInLevel(progression);
    // Comes last because the badge needs the row and the element id set above.
    RefreshBadge();
}

// A null row leaves the earlier row and id in place. The id stored here is what progress events
// are matched against and what the detail popup receives.
void MascotCollectionItem::SetMascotConfiguration(const MascotRow* row) {
    if (!row) return;
    m_row = row;
    m_elementId = row->id;
    m_isMascot = true;
    if (m_name) m_name->SetText(TrData(row->name));
    if (m_keyArt) m_keyArt->sprite = row->keyart;
    SetRarity(row->rarity);
}

void MascotCollectionItem::SetViewLocked(bool locked) {
    BaseCollectionItem::SetViewLocked(locked);
    // A locked card explains itself only for a special park or the panda. A locked mascot of any
    // other park shows just the shade, and an unlocked one never shows the plate.
    const bool plate = locked && m_mascotUnlockCondition &&
                       (m_mascotUnlockCondition->ParkType == ParksSystem::ParkType::Special ||
                        m_mascotUnlockCondition->MascotId == kPandaMascot);
    if (m_unlockConditionObject) m_unlockConditionObject->SetActive(plate);
    if (!plate || !m_unlockConditionText) return;
    // The panda is tested first, so it gets the season text even when its condition also names a
    // special park.
    if (m_mascotUnlockCondition->MascotId == kPandaMascot) m_unlockConditionText->SetText(VModules::Localization::Tr(TextKeys::COLLECTION_PANDA_SEASON));
    else
        m_unlockConditionText->SetText(StringExtension::FormatPlaceholders(
            Tr(TextKeys::UNLOCKS_AT_PARK_ID), {TrData(m_mascotUnlockCondition->ParkNameLocalizationKey)}));
}

// Applies the same three tests as the mascot mode of MascotNotificationIconController: level at
// least 1, not placed in the current park, not in the shown list. It only reads that list. With no
// row or no loaded data the dot is hidden.
void MascotCollectionItem::RefreshBadge() {
    if (!m_notification) return;
    bool show = false;
    if (m_row && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        const auto& park = progress.currentParkData;
        const auto& notified = progress.notifiedMascots;
        show = progress.GetMascotLevel(m_elementId) >= 1 && !(park && park->IsMascotPlaced(*m_row)) &&
               !(notified && std::find(notified->begin(), notified->end(), m_elementId) != notified->end());
    }
    m_notification->SetActive(show);
}

// The request carries the element id alone, so the popup has to find the mascot by it.
void MascotCollectionItem::OnClick() {
    if (!m_enableButtonClick) return;
    VEventManager::EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::MascotsCollectionItem,
                                 .force = true,
                                 .reason = Popups::PopupReason::Screen,
                                 .metadata = Popups::MakeMetadata({{Popups::MetadataKeys::kMascotId, m_elementId}})});
}

void MascotCollectionItem::OnEnable() {
    // The base call comes first to hook the button; the subscriptions added after it are removed
    // by the base OnDisable.
    BaseCollectionItem::OnEnable();
    m_subscriptions.Listen<Mascot::UpdateMascotProgressInLevelEvent>(this, &MascotCollectionItem::OnProgress);
    m_subscriptions.Listen<GameEvents::MascotPlaced>(this, &MascotCollectionItem::OnMascotPlaced);
}

void MascotCollectionItem::OnProgress(const Mascot::UpdateMascotProgressInLevelEvent& e) {
    // The event reaches every enabled mascot card, so each one keeps only its own mascot's
    // progress.
    if (e.mascotId != m_elementId) return;
    SetProgressionInLevel(e.mascotProgressInLevelData);
    // A rise from level 0 to 1 can light the dot, so it is checked again after the new level.
    RefreshBadge();
}

// The placed mascot is not compared with this card's. The refresh reads the card's own placement
// again, so an event about another mascot costs only a recalculation.
void MascotCollectionItem::OnMascotPlaced(const GameEvents::MascotPlaced&) { RefreshBadge(); }

// ---- attraction card ---------------------------------------------------------------------------
BuildingCollectionItem* BuildingCollectionItem::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("BuildingCard", parent);
    // Kept inactive until the face exists, because OnEnable hooks the button that BuildFace
    // creates.
    root->SetActive(false);
    auto* card = root->AddComponent<BuildingCollectionItem>();
    BuildFace(card, root);
    root->SetActive(true);
    return card;
}

void BuildingCollectionItem::Setup(const BuildingRow* row, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
                                   bool enableButtonClick) {
    m_enableButtonClick = enableButtonClick;
    // Without a row the card keeps its earlier id and look, but the progression below is still
    // applied.
    if (row) {
        m_elementId = row->id;
        m_isMascot = false;
        if (m_name) m_name->SetText(TrData(row->title));
        if (m_keyArt) m_keyArt->sprite = m_buildingIcons.GetSpriteAddress(row->icon);
        SetRarity(row->rarity);
    }
    // Uses the base SetViewLocked, so a locked attraction gets the shade and no unlock text.
    SetProgressionInLevel(progression);
}

void BuildingCollectionItem::OnClick() {
    if (!m_enableButtonClick) return;
    VEventManager::EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::BuildCollectionItem,
                                 .force = true,
                                 .reason = Popups::PopupReason::Screen,
                                 .metadata = Popups::MakeMetadata({{Popups::MetadataKeys::kBuildingId, m_elementId}})});
}

void BuildingCollectionItem::OnEnable() {
    BaseCollectionItem::OnEnable();
    m_subscriptions.Listen<ParkBuildings::UpdateBuildingProgressInTierData>(this, &BuildingCollectionItem::OnProgress);
}

void BuildingCollectionItem::OnProgress(const ParkBuildings::UpdateBuildingProgressInTierData& e) {
    // Events for other buildings are ignored. There is no dot to refresh, unlike on a mascot card.
    if (e.buildingId == m_elementId) SetProgressionInLevel(e.progressionData);
}

}  // namespace Bustlefield::Collection
