/*
 * Builds the shop tile of a gacha box, fills it with the box's price, look and next free date, and
 * answers taps on it. The factory finds the look for a visual type, makes a tile from that look's
 * template and calls Setup, which subscribes the tile to taps and box events. After that the box's
 * shared state decides which button shows and what a tap does: open the box, play an advertisement
 * first, or ask for the content popup. A resolving flag blocks further taps meanwhile, and a life
 * token tells late ad callbacks that the tile is gone.
 */
#include "Game/economy/gacha/GachaViews.h"

#include <algorithm>
#include <cctype>

#include "Engine/UI/UI.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/economy/IAdsService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/UIGoodies/UIGradient.h"

namespace Bustlefield::Gacha {

using namespace Engine::UI;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Gacha";
using VModules::Localization::Tr;
using VModules::Localization::TrData;

RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

Text* AddText(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size, int fontSize) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = position;
    Rect(go)->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = Engine::Color(0.25f, 0.15f, 0.05f, 1);
    return text;
}

// The picture block of the content popup: the box's image on its plate.
Engine::GameObject* BuildContentChest(Engine::Transform* parent) {
    auto* go = CreateUIObject("GachaContentChest", parent);
    Rect(go)->sizeDelta = {220, 220};
    go->AddComponent<Image>();
    return go;
}

// The corners are filled by position, so this gives a top-to-bottom gradient only while
// PlateColors lists its two top corners before its two bottom ones.
PlateColors Plate(Engine::Color top, Engine::Color bottom) { return {top, top, bottom, bottom}; }
}  // namespace

VModules::UIGoodies::UIGradient* AddGradientPlate(Engine::GameObject* go) {
    // A mesh graphic: the gradient runs over the vertices it builds.
    go->AddComponent<MaskableGraphic>()->color = Engine::Color::White();
    return go->AddComponent<VModules::UIGoodies::UIGradient>();
}

void SetPlateColors(VModules::UIGoodies::UIGradient* gradient, const PlateColors& plate) {
    if (!gradient) return;
    gradient->topRightColor(Color32::From(plate.topRight));
    gradient->bottomRightColor(Color32::From(plate.bottomRight));
    gradient->bottomLeftColor(Color32::From(plate.bottomLeft));
    gradient->topLeftColor(Color32::From(plate.topLeft));
}

void LayOutPriceLabel(Currencies::CurrencyItem* item) {
    // No layout group places the label's parts: the icon sits left of the amount.
    if (!item) return;
    if (item->m_currencyIcon) Rect(item->m_currencyIcon->gameObject())->anchoredPosition = {-55, 0};
    if (item->m_currencyText) {
        Rect(item->m_currencyText->gameObject())->anchoredPosition = {25, 0};
        Rect(item->m_currencyText->gameObject())->sizeDelta = {140, 64};
        item->m_currencyText->color = Engine::Color::White();
    }
}

// ---- looks -----------------------------------------------------------------------------------------
std::shared_ptr<const GachaVisualSettings> GachaVisualSettings::Default() {
    // Built on the first call and shared by later ones. The pointer is to const because every
    // factory made without its own settings reads this same object.
    static const std::shared_ptr<const GachaVisualSettings> settings = [] {
        auto s = std::make_shared<GachaVisualSettings>();
        struct Look {
            GachaVisualType type;
            const char* sprite;
            Engine::Color top, bottom;
            GachaChestType chest;
            const char* shopPicture;
        };
        const Engine::Color blue(0.35f, 0.6f, 0.95f), deepBlue(0.2f, 0.35f, 0.75f);
        const Engine::Color purple(0.7f, 0.45f, 0.95f), deepPurple(0.45f, 0.25f, 0.7f);
        const Engine::Color gold(1.f, 0.8f, 0.3f), deepGold(0.85f, 0.5f, 0.15f);
        const Engine::Color ice(0.75f, 0.9f, 1.f), deepIce(0.45f, 0.65f, 0.9f);
        // The last column is the shop picture, kept apart from the chest sprite: mascot boxes use
        // one name for both, while attraction boxes share the Wood, Silver and Gold pictures. The
        // small box and its winter form therefore differ on the tile by plate colours, not by
        // picture.
        const Look looks[] = {
            {GachaVisualType::GachaMascotSmall, "gacha_mascot_small", blue, deepBlue, GachaChestType::Hat, "gacha_mascot_small"},
            {GachaVisualType::GachaMascotMedium, "gacha_mascot_medium", purple, deepPurple, GachaChestType::Hat, "gacha_mascot_medium"},
            {GachaVisualType::GachaMascotBig, "gacha_mascot_big", gold, deepGold, GachaChestType::Hat, "gacha_mascot_big"},
            {GachaVisualType::GachaAttractionSmall, "gacha_attraction_small", blue, deepBlue, GachaChestType::LootBox, "Shop/Chests/Wood"},
            {GachaVisualType::GachaAttractionMedium, "gacha_attraction_medium", purple, deepPurple, GachaChestType::LootBox, "Shop/Chests/Silver"},
            {GachaVisualType::GachaAttractionBig, "gacha_attraction_big", gold, deepGold, GachaChestType::LootBox, "Shop/Chests/Gold"},
            {GachaVisualType::GachaAttractionRoad, "gacha_attraction_road", gold, deepGold, GachaChestType::LootBox, "Shop/Chests/Gold"},
            {GachaVisualType::GachaAttractionSmallWinter, "gacha_attraction_small_winter", ice, deepIce, GachaChestType::LootBox, "Shop/Chests/Wood"},
            {GachaVisualType::GachaAttractionMediumWinter, "gacha_attraction_medium_winter", ice, deepIce, GachaChestType::LootBox, "Shop/Chests/Silver"},
            {GachaVisualType::GachaAttractionBigWinter, "gacha_attraction_big_winter", ice, deepIce, GachaChestType::LootBox, "Shop/Chests/Gold"},
            {GachaVisualType::GachaAttractionRoadWinter, "gacha_attraction_road_winter", ice, deepIce, GachaChestType::LootBox, "Shop/Chests/Gold"},
        };
        for (const auto& look : looks) {
            GachaChestItem item;
            item.gachaVisualType = look.type;
            item.gachaChestType = look.chest;
            // The names of the chest's parts are derived from this one by suffix:
            // "gacha_mascot_small" gives "gacha_mascot_small_bottom", "_top", "_top_front" and
            // "_shadow". A new look needs sprites that follow the same naming.
            const std::string sprite = look.sprite;
            item.gachaChestSprite = sprite;
            item.gachaShopPicture = look.shopPicture;
            item.gachaChestBottomPartSprite = sprite + "_bottom";
            item.gachaChestTopPartSprite = sprite + "_top";
            item.gachaChestTopFrontPartSprite = sprite + "_top_front";
            item.gachaChestShadowSprite = sprite + "_shadow";
            item.gachaChestRaysMask = "gacha_rays_mask";
            item.gachaChestGlowInt = "gacha_glow";
            item.plate = Plate(look.top, look.bottom);
            // The template is a function, not a stored object, so each call builds a fresh tile
            // under the given parent.
            item.gachaShopTemplate = [](Engine::Transform* parent) { return GachaShopItemElement::BuildTemplate(parent); };
            item.gachaContentInfoTitleColor = look.bottom;
            item.gachaContentInfoTemplate = BuildContentChest;
            item.levelUpTextKey = "GACHA_LEVEL_UP";
            s->listGachaChestItem.push_back(std::move(item));
        }
        const std::pair<Rarity, Engine::Color> rarities[] = {{Rarity::Common, Engine::Color(0.55f, 0.75f, 0.4f)},
                                                              {Rarity::Rare, Engine::Color(0.3f, 0.55f, 0.95f)},
                                                              {Rarity::Epic, Engine::Color(0.65f, 0.35f, 0.9f)},
                                                              {Rarity::Events, Engine::Color(0.95f, 0.6f, 0.2f)}};
        for (const auto& [rarity, color] : rarities)
            s->listGachaShardRarityColors.push_back({rarity, color, "mascot_shard_icon", "attraction_shard_icon", color});
        // The icon name carries the number of the enum value, so a currency with value 2 gets
        // "currency_2". Renumbering the enum would point currencies at other icons.
        for (auto currency : {Currencies::Currency::Gold, Currencies::Currency::Gems, Currencies::Currency::Emeralds,
                              Currencies::Currency::Cash, Currencies::Currency::Special, Currencies::Currency::WinterCash})
            s->listGachaCurrencyItem.push_back({currency, "currency_" + std::to_string(static_cast<int>(currency)), nullptr});
        return s;
    }();
    return settings;
}

// Null settings fall back to the shared default, so the lookups below read m_settings without a
// check. The container, ledger and player may each be null; CreateShopItem tests them before use.
GachaViewFactory::GachaViewFactory(Engine::DI::Container* container, Currencies::IPlayerCurrencyManager* ledger,
                                   Progress::IPlayerService* player, std::shared_ptr<const GachaVisualSettings> settings)
    : m_container(container), m_ledger(ledger), m_player(player),
      m_settings(settings ? std::move(settings) : GachaVisualSettings::Default()) {}

// This and the two lookups below scan their list and return the first match, or null for none. The
// pointer leads into the settings object, so it must not be kept longer than the settings live.
const GachaShardItem* GachaViewFactory::GetGachaShard(Rarity rarity) const {
    for (const auto& item : m_settings->listGachaShardRarityColors)
        if (item.rarity == rarity) return &item;
    return nullptr;
}

const GachaChestItem* GachaViewFactory::GetGachaChest(GachaVisualType type) const {
    for (const auto& item : m_settings->listGachaChestItem)
        if (item.gachaVisualType == type) return &item;
    return nullptr;
}

const GachaCurrencyItem* GachaViewFactory::GetCurrencyItem(Currencies::Currency currency) const {
    for (const auto& item : m_settings->listGachaCurrencyItem)
        if (item.currency == currency) return &item;
    return nullptr;
}

// Returns the finished tile, or null when the type has no look, the look has no template, or the
// built object carries no GachaShopItemElement. Callers must be ready for null.
Engine::GameObject* GachaViewFactory::CreateShopItem(GachaVisualType type, const GachaBoxesRow& row,
                                                     std::shared_ptr<GachaBoxState> state, Engine::Transform* parent) {
    const auto* look = GetGachaChest(type);
    if (!look || !look->gachaShopTemplate) return nullptr;
    // With a container, creation goes through it so that the new object can receive its services;
    // without one, the template function is called directly.
    Engine::GameObject* go = m_container ? m_container->InstantiatePrefab(look->gachaShopTemplate, parent) : look->gachaShopTemplate(parent);
    auto* tile = go ? go->GetComponent<GachaShopItemElement>() : nullptr;
    if (!tile) {
        BFTLogger::LogError("[GachaViewFactory] the tile template of box " + row.id + " has no shop tile", kTag);
        // The object already hangs under the parent, so it has to be destroyed here or a
        // half-built tile would stay in the shop.
        if (go) Engine::GameObject::Destroy(go);
        return nullptr;
    }
    // Stays empty when the player data is not loaded or no date is stored for this box; Setup then
    // hides the countdown.
    std::optional<Engine::DateTime> next;
    if (m_player && m_player->IsPlayerDataLoaded()) {
        const auto& dates = m_player->Progress().gachaNextFreeDate;
        if (const auto* stored = dates ? dates->TryGet(row.id) : nullptr) next = *stored;
    }
    // Gems stand in as the price's currency when there is no ledger to translate the row's
    // currency type.
    const auto currency = m_ledger ? m_ledger->GetCurrencyWithType(row.currencyType) : Currencies::Currency::Gems;
    tile->Setup(row.id, row.name, std::move(state), row.cost, row.shopCategory, currency, look->plate, next);
    // Finds the picture by the object name "Chest" given in BuildTemplate, so the two names must
    // change together. A template without such a child just keeps its own picture.
    if (auto* chest = go->transform()->Find("Chest"))
        if (auto* picture = chest->gameObject()->GetComponent<Image>()) {
            picture->sprite = look->gachaShopPicture;
            picture->preserveAspect = true;
        }
    return go;
}

// ---- advertisements ---------------------------------------------------------------------------------
bool GachaAds::IsRemoveAdsPurchased(Progress::IPlayerService* player) {
    // Answers false while the player data is not loaded, so until then the player is treated as
    // someone who still sees advertisements.
    return player && player->IsPlayerDataLoaded() && player->Ads().remove_ads_purchased;
}

// Tries the Show hook first, then the ad service, and otherwise reports failure. The last two
// cases differ in timing: with neither present, onFailure runs before this method returns, so a
// caller must set up its own state before calling.
void GachaAds::ShowRewarded(Shops::IAdsService* ads, const std::string& placement, std::function<void()> onSuccess,
                            std::function<void()> onFailure) {
    if (Show) {
        Show(placement, std::move(onSuccess), std::move(onFailure));
        return;
    }
    if (ads) {
        ads->OpenAD(placement, onSuccess, onFailure);
        return;
    }
    BFTLogger::LogError("[Gacha] no advertisement service: the " + placement + " ad is not shown");
    // Calling back matters here: the tile releases its resolving flag in this callback, and
    // without it the tile would ignore taps from then on.
    if (onFailure) onFailure();
}

// ---- the shop tile ------------------------------------------------------------------------------------
void GachaShopItemElement::InjectFrom(Engine::DI::Container& c) {
    // TryResolve lets a service be absent, which is why the methods below test the rewards manager
    // and the player service before using them. Construct takes no ad service, so that one is set
    // separately.
    Construct(c.TryResolve<Rewards::IRewardsManager>(), c.TryResolve<Clock::IServerTimerManager>(), c.TryResolve<Progress::IPlayerService>());
    m_ads = c.TryResolve<Shops::IAdsService>();
}

void GachaShopItemElement::Construct(Rewards::IRewardsManager* rewards, Clock::IServerTimerManager* timer, Progress::IPlayerService* player) {
    m_rewardsManager = rewards;
    m_serverTimerManager = timer;
    m_playerService = player;
}

// Builds the object tree and wires the tile's fields to it, but fills in no box data and listens
// to nothing; Setup does both. The names and fields set here are what the later methods rely on.
Engine::GameObject* GachaShopItemElement::BuildTemplate(Engine::Transform* parent) {
    auto* root = CreateUIObject("GachaShopItem", parent);
    // As tall as a row of the shop's list, so the row below never covers its buttons.
    Rect(root)->sizeDelta = {340, 250};
    auto* tile = root->AddComponent<GachaShopItemElement>();
    tile->m_plateBackgrounGradient = AddGradientPlate(root);
    // AddGradientPlate has just added the graphic fetched here, so it must run first. Turning on
    // the raycast target lets the plate itself receive pointer hits.
    root->GetComponent<Engine::UI::MaskableGraphic>()->raycastTarget = true;
    tile->m_headerText = AddText("Header", root->transform(), {0, 100}, {320, 50}, 30);
    auto* picture = CreateUIObject("Chest", root->transform());
    Rect(picture)->sizeDelta = {120, 90};
    Rect(picture)->anchoredPosition = {0, 30};
    picture->AddComponent<Image>();

    tile->m_freeTimerContainer = CreateUIObject("FreeTimer", root->transform());
    Rect(tile->m_freeTimerContainer)->anchoredPosition = {0, -35};
    Rect(tile->m_freeTimerContainer)->sizeDelta = {320, 40};
    tile->m_freeTimerInText = AddText("FreeIn", tile->m_freeTimerContainer->transform(), {-80, 0}, {150, 50}, 26);
    auto* countdown = AddText("Countdown", tile->m_freeTimerContainer->transform(), {80, 0}, {170, 50}, 26);
    tile->m_freeTimerElement = tile->m_freeTimerContainer->AddComponent<UIWidgets::TimerElement>();
    tile->m_freeTimerElement->m_text = countdown;

    // The three buttons get the same size and place, one over the other, since SetAsFreeElement
    // shows at most one at a time. With centred pivots a button spans -120 to -56 in height, just
    // under the timer row, which ends at -55, and inside the tile's lower edge at -125.
    auto button = [&](const char* name, const std::string& label) {
        auto b = Popups::BuildButton(name, root->transform(), label, false);
        auto* r = Rect(b.button->gameObject());
        r->sizeDelta = {280, 64};
        r->anchoredPosition = {0, -88};
        b.label->fontSize = 28;
        return b;
    };
    auto free = button("FreeButton", Tr(TextKeys::STR_FREE));
    tile->m_freeButton = free.button->gameObject();
    tile->m_freeButtonText = free.label;
    auto ads = button("AdsButton", Tr(TextKeys::WATCH_AD));
    tile->m_adsButton = ads.button->gameObject();
    tile->m_watchAdButton = ads.button;
    // The caption stays empty because the price label, with its icon and amount, is built inside
    // this button instead.
    auto gems = button("GemsButton", "");
    tile->m_gemsButton = gems.button->gameObject();
    tile->m_currencyItem = Currencies::CurrencyItem::Build(gems.button->transform(), Currencies::CurrencyType::Hard, true,
                                                           Currencies::CurrencyIconPosition::Left);
    LayOutPriceLabel(tile->m_currencyItem);
    // Only the free and the gems button share OnMainButton. The ad button is left out because it
    // has its own handler, which shortens the wait instead of opening the box.
    tile->m_buyButtons = {free.button, gems.button};
    return root;
}

// Fills the tile from the box's row and may be called again to refresh it: texts, price, colours
// and buttons are set anew, while the listeners are added only once.
void GachaShopItemElement::Setup(const std::string& gachaBoxId, const std::string& nameKey, std::shared_ptr<GachaBoxState> boxState,
                                 int64_t price, Shops::ShopCategory category, Currencies::Currency currency, const PlateColors& plate,
                                 std::optional<Engine::DateTime> nextFreeDate) {
    m_gachaBoxId = gachaBoxId;
    m_gachaCategory = category;
    // The state is shared with its other holders, not copied, so changes they make are seen at the
    // next tap or refresh. It may be null, which the tile treats as BoxStates::None.
    m_boxState = std::move(boxState);
    if (m_headerText) m_headerText->SetText(TrData(nameKey));
    if (m_freeTimerInText) m_freeTimerInText->SetText(Tr(TextKeys::FREE_IN));
    if (m_freeButtonText) {
        std::string caption = Tr(TextKeys::STR_FREE);
        // toupper is defined only for values of unsigned char and EOF, so the lambda takes
        // unsigned char; a plain char may be negative for non-ASCII bytes.
        std::transform(caption.begin(), caption.end(), caption.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        m_freeButtonText->SetText(caption);
    }
    if (m_currencyItem) {
        m_currencyItem->SetCurrency(currency);
        m_currencyItem->SetCurrencyValue(price, true, true);
    }
    SetPlateColors(m_plateBackgrounGradient, plate);
    ShowNextFreeDate(nextFreeDate);
    SetAsFreeElement(m_boxState ? m_boxState->currentBoxState : BoxStates::None);
    // A refresh also ends any block on taps left from before.
    m_resolvingGacha = false;
    // A filled subscription set means an earlier Setup has already attached the listeners. Without
    // this return a second Setup would register each tap twice, and one tap would run its handler
    // twice.
    if (!m_subscriptions.Empty()) return;
    for (auto* b : m_buyButtons)
        m_taps.Listen(b, [this] { OnMainButton(); });
    m_taps.Listen(m_watchAdButton, [this] { OnWatchAdButton(); });
    m_subscriptions.Listen<GameEvents::FreeGachaBoxAvailableEvent>(this, &GachaShopItemElement::OnFreeGachaBoxAvailable);
    m_subscriptions.Listen<GameEvents::FreeGachaBoxTimerStartedEvent>(this, &GachaShopItemElement::OnFreeGachaBoxTimerStarted);
    m_subscriptions.Listen<GameEvents::GachaBoxOpenedThroughAdsProcessedEvent>(this, &GachaShopItemElement::OnGachaBoxOpenedThroughAds);
}

void GachaShopItemElement::RemoveListeners() {
    // Uses the same sign as Setup: taps and subscriptions are added together and dropped together.
    // After this a new Setup attaches both again.
    if (m_subscriptions.Empty()) return;
    m_taps.Clear();
    m_subscriptions.Clear();
}

void GachaShopItemElement::OnDestroy() {
    RemoveListeners();
    // Dropping the token makes the weak pointers held by pending ad callbacks expire, so they
    // return without touching the destroyed tile.
    m_alive.reset();
}

// With a date the countdown is set and its row shown. Without one the row is hidden and the timer
// element is left as it was.
void GachaShopItemElement::ShowNextFreeDate(std::optional<Engine::DateTime> date) {
    if (date && m_freeTimerElement) m_freeTimerElement->SetTimer(m_serverTimerManager, *date, true, 1.f);
    if (m_freeTimerContainer) m_freeTimerContainer->SetActive(date.has_value());
}

// Picks the one button to show. Free shows the free button, and Currency the gems button.
// FreeThroughAds shows the ad button, or the free button once ads are removed. None shows the free
// button if ads are removed and otherwise no button at all.
void GachaShopItemElement::SetAsFreeElement(BoxStates state) {
    const bool removed = GachaAds::IsRemoveAdsPurchased(m_playerService);
    const bool free = state == BoxStates::Free || ((state == BoxStates::FreeThroughAds || state == BoxStates::None) && removed);
    if (m_freeButton) m_freeButton->SetActive(free);
    if (m_adsButton) m_adsButton->SetActive(state == BoxStates::FreeThroughAds && !removed);
    if (m_gemsButton) m_gemsButton->SetActive(state == BoxStates::Currency);
    // The badge follows the shared box state and not the argument, so it can differ from the
    // buttons when a caller passes another state. With no box state it is left unchanged.
    if (m_badge && m_boxState)
        m_badge->SetActive(m_boxState->CompareBoxState(BoxStates::Free) || m_boxState->CompareBoxState(BoxStates::FreeThroughAds));
}

// Serves both the free and the gems button, so it decides by the box's state at the time of the
// tap and not by which button was hit.
void GachaShopItemElement::OnMainButton() {
    if (m_resolvingGacha) return;
    auto& bus = EventManager::Instance();
    const BoxStates state = m_boxState ? m_boxState->currentBoxState : BoxStates::None;
    if (state != BoxStates::Free && state != BoxStates::FreeThroughAds) {
        // No price is taken here. For Currency and None the tap only asks for the content popup,
        // with its button for getting the chest, and the resolving flag stays unset so the tile
        // keeps answering.
        bus.Raise(GameEvents::OpenGachaContentInfoRequestEvent{
            .gachaBoxId = m_gachaBoxId, .showGettingChestButton = true, .gachaSource = Popups::PopupReason::Shop});
        return;
    }
    // Set before anything is raised or shown, because the ad's failure callback can run at once
    // and must find the flag already set to release it.
    m_resolvingGacha = true;
    if (state == BoxStates::Free || GachaAds::IsRemoveAdsPurchased(m_playerService)) {
        // The ad is skipped for a player who removed ads, but the event still announces the watch.
        // The opening then counts as one made for an advertisement, since false is passed below.
        if (state != BoxStates::Free) bus.Raise(GameEvents::AdFreeWatchEvent{});
        ApplyGachaReward(state == BoxStates::Free);
        return;
    }
    // The callbacks may run long after this tap, when the tile can be gone. Each holds a weak copy
    // of the life token and checks it before using this; a strong copy would keep the token alive
    // and defeat the check.
    std::weak_ptr<int> alive = m_alive;
    GachaAds::ShowRewarded(m_ads, GachaAds::kPlacement, [this, alive] { if (!alive.expired()) ApplyGachaReward(false); },
                           [this, alive] { if (!alive.expired()) m_resolvingGacha = false; });
}

void GachaShopItemElement::OnWatchAdButton() {
    if (m_resolvingGacha) return;
    // The state may have changed since the buttons were last refreshed. If the box is no longer in
    // FreeThroughAds, no ad is played and the content popup is requested instead.
    if (!m_boxState || !m_boxState->CompareBoxState(BoxStates::FreeThroughAds)) {
        EventManager::Instance().Raise(GameEvents::OpenGachaContentInfoRequestEvent{
            .gachaBoxId = m_gachaBoxId, .showGettingChestButton = true, .gachaSource = Popups::PopupReason::Shop});
        return;
    }
    m_resolvingGacha = true;
    // With ads removed the reward for watching is given straight away, with no ad shown.
    if (GachaAds::IsRemoveAdsPurchased(m_playerService)) {
        GachaFreeTime();
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    GachaAds::ShowRewarded(m_ads, GachaAds::kPlacement, [this, alive] { if (!alive.expired()) GachaFreeTime(); },
                           [this, alive] { if (!alive.expired()) m_resolvingGacha = false; });
}

// Gives the server's day without its time, or the minimum date when there is no timer manager.
Engine::DateTime GachaShopItemElement::Today() const {
    return m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTime().Date() : Engine::DateTime::MinValue();
}

// Opens the box between a start and a finish event. isFree is true only for a box opened in the
// Free state; false means it was earned by an advertisement or by the removal of ads, and then the
// day's count goes up.
void GachaShopItemElement::ApplyGachaReward(bool isFree) {
    auto& bus = EventManager::Instance();
    const std::string boxId = m_gachaBoxId;  // the tile may go while the box opens
    std::weak_ptr<int> alive = m_alive;
    // The day's count of boxes opened for an advertisement is written with the
    // box's rewards, in the save the sequence's end makes: a kill after that
    // save can neither give the box without counting it nor count it unpaid.
    if (!isFree && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        if (boxId == kAttractionSmallBox) {
            progress.watchAdOpenGachaCount += 1;
            progress.watchAdOpenGachaDateTime = Today();
        } else {
            progress.watchAdOpenWinterGachaCount += 1;
            progress.watchAdOpenWinterGachaDateTime = Today();
        }
    }
    // The start must come before ApplyReward and the finish after it, so that the box's rewards
    // fall inside one sequence. Both are raised even without a rewards manager, so a started
    // sequence is also closed.
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::Purchase});
    if (m_rewardsManager)
        m_rewardsManager->ApplyReward(boxId, Currencies::CurrencyReason::Purchase, Popups::PopupReason::Shop, {}, {}, nullptr, GachaOpenReason::Ads);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    // Handlers of these events may have destroyed the tile. From here on no member may be touched
    // unless the token is still alive, and that is also why the box id was copied to a local
    // above.
    if (alive.expired()) return;
    m_resolvingGacha = false;
}

// The reward for an ad on the ad button: the box's next free date moves one hour earlier, so 15:00
// becomes 14:00. The box itself is not opened. When no date is stored or the data is not loaded,
// nothing changes except that taps are allowed again.
void GachaShopItemElement::GachaFreeTime() {
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        // This pointer leads to the stored entry itself, so the write below changes the player's
        // progress directly and needs no write-back.
        auto* stored = progress.gachaNextFreeDate ? progress.gachaNextFreeDate->TryGet(m_gachaBoxId) : nullptr;
        if (stored) {
            *stored = stored->AddSeconds(-3600);
            ShowNextFreeDate(*stored);
            progress.watchAdOpenGachaCount += 1;
            progress.watchAdOpenGachaDateTime = Today();
            // The state changes only for the two small attraction boxes, and only once the day's
            // count has reached the configured limit. Before that the box stays as it is and the
            // ad button can be used again.
            if ((m_gachaBoxId == kAttractionSmallBox || m_gachaBoxId == kAttractionSmallWinterBox) && m_boxState &&
                progress.watchAdOpenGachaCount >= Qn::GlobalDate::checkNetData.watchAdOpenGachaCount) {
                const auto now = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Engine::DateTime::MinValue();
                // Suppose the date has moved to 14:00. At 13:30 it is still ahead, so a box in
                // FreeThroughAds steps on to Currency and no more ads are offered; at 14:30 it has
                // passed and the box becomes Free.
                if (*stored > now) m_boxState->SetBoxNextState();
                else m_boxState->currentBoxState = BoxStates::Free;
                SetAsFreeElement(m_boxState->currentBoxState);
            }
            // Saved once, after both the date and the count have changed, so the shorter wait and
            // the ad that paid for it are written together.
            m_playerService->Save("减少打开宝箱时间", true);
        }
    }
    m_resolvingGacha = false;
}

// Box events reach every subscribed tile, so this handler and the two below first drop those meant
// for another box.
void GachaShopItemElement::OnFreeGachaBoxAvailable(const GameEvents::FreeGachaBoxAvailableEvent& e) {
    if (e.gachaBoxId != m_gachaBoxId) return;
    if (m_freeTimerContainer) m_freeTimerContainer->SetActive(false);
    // The buttons are set from what the box is able to be, not from its current state. A missing
    // state counts as free through ads only.
    SetAsFreeElement(m_boxState && m_boxState->canBeFree ? BoxStates::Free : BoxStates::FreeThroughAds);
}

void GachaShopItemElement::OnFreeGachaBoxTimerStarted(const GameEvents::FreeGachaBoxTimerStartedEvent& e) {
    if (e.gachaBoxId != m_gachaBoxId) return;
    // The new date restarts the countdown and brings its row back if it was hidden; the buttons
    // then follow the box's current state.
    ShowNextFreeDate(e.nextFreeDate);
    SetAsFreeElement(m_boxState ? m_boxState->currentBoxState : BoxStates::None);
}

void GachaShopItemElement::OnGachaBoxOpenedThroughAds(const GameEvents::GachaBoxOpenedThroughAdsProcessedEvent& e) {
    if (e.gachaBoxId != m_gachaBoxId) return;
    // Shows the price button without reading or changing the shared state; what a tap then does
    // still depends on that state.
    SetAsFreeElement(BoxStates::Currency);
}

}  // namespace Bustlefield::Gacha
