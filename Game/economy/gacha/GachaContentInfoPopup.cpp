/*
 * Fills a popup with the contents of one gacha box and turns a tap on its getting button into
 * applying that box as a reward. OnSetup unpacks the popup's metadata and passes it to Setup,
 * which rebuilds the chest, both reward lists, the price and the buttons. OnShow connects taps and
 * events, and OnHide disconnects them and clears the content. The button handlers meet in
 * ApplyBox. Success is not read from that call: it comes back through the manager's GachaOpened,
 * matched against m_gachaBoxId, which therefore has to stay set for as long as the popup shows a
 * box.
 */
#include "Game/economy/gacha/GachaContentInfoPopup.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/IAdsService.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Gacha {

using namespace Engine::UI;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Gacha";
// Distance between tile centres in a row, so 220-wide tiles keep a gap of 10.
constexpr float kTileSpacing = 230.f;
using VModules::Localization::Tr;
using VModules::Localization::TrData;
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

constexpr size_t kTilesPerRow = 4;  // four 220-wide tiles fill the panel
// Distance between the centres of two rows at full scale; CreateRewardTile shrinks it together
// with the tiles.
constexpr float kRowSpacing = 270.f;

// Reads one metadata value, or the fallback when the key is absent. T selects the type looked up,
// so it has to be the type the opener stored; where the fallback alone would deduce another type,
// the caller names T.
template <class T>
T Value(const Popups::BasePopup& popup, const char* key, T fallback) {
    const T* v = popup.MetadataValue<T>(key);
    return v ? *v : fallback;
}
}  // namespace

// Uses TryResolve, so a container without one of these services still yields a popup; the places
// that call a service directly test it for null first. The advertisement service is set here and
// not in Construct, so a caller that uses Construct alone leaves m_ads null.
void GachaContentInfoPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<IGachaViewFactory>(), c.TryResolve<IGachaManager>(), c.TryResolve<Rewards::IRewardsViewFactory>(),
              c.TryResolve<Currencies::IPlayerCurrencyManager>(), c.TryResolve<Rewards::IRewardsManager>(),
              c.TryResolve<Progress::IPlayerService>());
    m_ads = c.TryResolve<Shops::IAdsService>();
}

void GachaContentInfoPopup::Construct(IGachaViewFactory* viewFactory, IGachaManager* gachaManager,
                                      Rewards::IRewardsViewFactory* rewardsViewFactory, Currencies::IPlayerCurrencyManager* ledger,
                                      Rewards::IRewardsManager* rewardsManager, Progress::IPlayerService* player) {
    m_gachaViewFactory = viewFactory;
    m_gachaManager = gachaManager;
    m_rewardsViewFactory = rewardsViewFactory;
    m_playerCurrencyManager = ledger;
    m_rewardsManager = rewardsManager;
    m_playerService = player;
}

// Absent metadata still gives a valid call: an empty box id, no content, a price of 0 in Hard
// currency, and no getting button, because the button flag falls back to false.
void GachaContentInfoPopup::OnSetup() {
    const std::string* id = MetadataValue<std::string>(GACHA_BOX_ID);
    auto content = Value<std::shared_ptr<GachaBoxContentInfo>>(*this, GACHA_BOX_CONTENT_INFO, nullptr);
    Setup(id ? *id : std::string(), Value<std::string>(*this, GACHA_NAME_KEY, {}),
          Value(*this, GACHA_VISUAL_TYPE, GachaVisualType::None), Value(*this, FREE, false), Value(*this, FREE_THROUGH_ADS, false),
          Value<int32_t>(*this, CURRENCY_AMOUNT, 0), Value(*this, CURRENCY_TYPE, Currencies::CurrencyType::Hard), std::move(content),
          Value(*this, SHOW_GETTING_CHEST_BUTTON, false));
}

void GachaContentInfoPopup::Setup(const std::string& boxId, const std::string& nameKey, GachaVisualType visualType, bool free,
                                  bool freeThroughAds, int32_t amount, Currencies::CurrencyType currencyType,
                                  std::shared_ptr<GachaBoxContentInfo> content, bool showButton) {
    // Has to come before the assignments below: ClearContent also empties m_gachaBoxId, and with
    // an empty id OnGachaOpened would ignore the opening of this box.
    ClearContent();
    m_gachaBoxId = boxId;
    m_showGettingChestButton = showButton;
    // Null without a factory, or when the factory has no look for this type. The name then keeps
    // its present colour and no chest or plate colours are set.
    const auto* look = m_gachaViewFactory ? m_gachaViewFactory->GetGachaChest(visualType) : nullptr;
    if (m_gachaNameText) {
        m_gachaNameText->SetText(TrData(nameKey));
        if (look) m_gachaNameText->color = look->gachaContentInfoTitleColor;
    }
    if (look && look->gachaContentInfoTemplate && m_gachaContentInfoParent) {
        if (auto* chest = look->gachaContentInfoTemplate(m_gachaContentInfoParent)) {
            if (auto* image = chest->GetComponent<Image>()) image->sprite = look->gachaChestSprite;
            // The chest shares the list of the reward tiles, so the next ClearContent destroys it
            // with them. CreatedCount includes it too.
            m_listInstantiatedElements.push_back(chest);
        }
    }
    if (look) SetPlateColors(m_gachaBackgroundGradient, look->plate);

    // Both references below bind to this empty list when the content or one of its lists is
    // absent, so the later code needs no null tests.
    static const GachaBoxContentInfo::Rewards none;
    const auto& guaranteed = content && content->rewardsGuaranteed ? *content->rewardsGuaranteed : none;
    const auto& possible = content && content->rewardsNotGuaranteed ? *content->rewardsNotGuaranteed : none;
    const std::vector<std::string> highlighted =
        content && content->listHighlightedRewardIds ? *content->listHighlightedRewardIds : std::vector<std::string>{};
    if (m_guaranteedRewardsContainer) m_guaranteedRewardsContainer->SetActive(!guaranteed.empty());
    if (m_guaranteedRewardsTitleText) m_guaranteedRewardsTitleText->SetText(Tr(TextKeys::GACHA_CONTENT_INFO_CONTAINS_AT_LEAST_TITLE));
    // Merging comes before the tiles are made because CreateRewardTile centres rows by the final
    // count: three rewards of which two share a template become two tiles, laid out as a pair.
    m_listMergedRewardInfo = MergeRewards(guaranteed);
    for (size_t i = 0; i < m_listMergedRewardInfo.size(); ++i)
        CreateRewardTile(m_listMergedRewardInfo[i], m_guaranteedRewardsContentParent, i, m_listMergedRewardInfo.size(), highlighted);

    if (m_notGuaranteedRewardsContainer) m_notGuaranteedRewardsContainer->SetActive(!possible.empty());
    // Without content the count is 0, which takes the single-draw title, as 1 does; from 2 upwards
    // the plural one is used. The number is passed to either text as its placeholder.
    const int32_t toPick = content ? content->countRewardsNotGuaranteedToPick : 0;
    if (m_notGuaranteedRewardsTitleText)
        m_notGuaranteedRewardsTitleText->SetText(StringExtension::FormatPlaceholders(
            (toPick > 1 ? Tr(TextKeys::GACHA_CONTENT_INFO_CHANCES_OF_TITLE) : Tr(TextKeys::GACHA_CONTENT_INFO_CHANGES_OF_ONE_TITLE)), {std::to_string(toPick)}));
    // The possible rewards are not merged: every entry keeps its own tile, even when two share a
    // template.
    for (size_t i = 0; i < possible.size(); ++i) CreateRewardTile(possible[i], m_notGuaranteedRewardsContentParent, i, possible.size(), highlighted);

    if (m_priceCurrencyItem) {
        if (m_playerCurrencyManager) m_priceCurrencyItem->SetCurrency(m_playerCurrencyManager->GetCurrencyWithType(currencyType));
        m_priceCurrencyItem->SetCurrencyValue(amount, true, true);
    }
    // Reads m_showGettingChestButton, so that field has to be set earlier in this method.
    ShowGettingButtons(free, freeThroughAds);
}

// Keeps one entry per template, in order of first appearance, and adds later rewards of that
// template to it. Rewards giving 50 and 30 of one currency become one entry of 80, and shard
// ranges 2 to 4 and 1 to 3 become 3 to 7. Null rewards are dropped. A reward whose template occurs
// once is returned as the same shared object, so callers must treat the result as read-only.
std::vector<std::shared_ptr<Rewards::RewardInfo>> GachaContentInfoPopup::MergeRewards(
    const std::vector<std::shared_ptr<Rewards::RewardInfo>>& rewards) {
    std::vector<std::shared_ptr<Rewards::RewardInfo>> merged;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m->template_ == reward->template_; });
        if (same == merged.end()) {
            merged.push_back(reward);
            continue;
        }
        // The configured reward is never changed: the first of a template becomes a copy.
        if (!(*same)->isCopy) *same = (*same)->Copy();
        // A currency the entry does not hold yet starts from 0, so rewards of one template may
        // carry different currencies.
        for (const auto& [currency, value] : reward->Currencies) {
            const int64_t* held = (*same)->Currencies.TryGet(currency);
            (*same)->Currencies.insert_or_assign(currency, (held ? *held : 0) + value);
        }
        (*same)->shardMinAmount += reward->shardMinAmount;
        (*same)->shardMaxAmount += reward->shardMaxAmount;
    }
    return merged;
}

// Places tile number index of count; index must be below count, or the unsigned subtraction for
// inRow would wrap around. Both numbers come from the list, so a reward for which no tile can be
// made is logged and leaves a gap in its row.
void GachaContentInfoPopup::CreateRewardTile(const std::shared_ptr<Rewards::RewardInfo>& reward, Engine::Transform* parent, size_t index,
                                             size_t count, const std::vector<std::string>& highlighted) {
    auto* tile = m_rewardsViewFactory ? m_rewardsViewFactory->CreateVisualReward(reward, true, parent) : nullptr;
    if (!tile) {
        BFTLogger::LogWarning("WIP: reward[" + (reward ? reward->Id : std::string()) + "] not supported yet...", kTag);
        return;
    }
    auto* go = tile->gameObject();
    // Rows of four, each centred. A longer list keeps to the two rows above the buttons (a third
    // would run off the screen's foot): six smaller tiles a row, smaller still past two such rows.
    size_t perRow = kTilesPerRow;
    float scale = 1;
    // Up to 8 tiles keep full size. With 10, perRow is 6 and scale 4/6, so a row of six is as wide
    // as four full tiles, and the tiles take 2 rows. With 15 there are 3 rows, and scale falls to
    // 4/6 * 2/3, about 0.44, so that three rows take the height of two.
    if (count > 2 * kTilesPerRow) {
        perRow = kTilesPerRow * 3 / 2;
        scale = static_cast<float>(kTilesPerRow) / static_cast<float>(perRow);
        const size_t rows = (count + perRow - 1) / perRow;
        if (rows > 2) scale *= 2.f / static_cast<float>(rows);
    }
    go->transform()->SetLocalScale({scale, scale, 1});
    const size_t row = index / perRow;
    // The last row may be short and is centred by its own length. For 6 tiles in rows of four,
    // index 4 and 5 fall in row 1 with inRow 2, giving columns -0.5 and 0.5, so x is -115 and 115
    // and y is -270.
    const size_t inRow = std::min(perRow, count - row * perRow);
    const float column = static_cast<float>(index % perRow) - (static_cast<float>(inRow) - 1) / 2.f;
    if (auto* r = Rect(go)) r->anchoredPosition = {column * kTileSpacing * scale, -static_cast<float>(row) * kRowSpacing * scale};
    m_listInstantiatedElements.push_back(go);
    tile->ShowRewardPlate(true);
    tile->ShowHighlighted(std::find(highlighted.begin(), highlighted.end(), reward->Id) != highlighted.end());
}

// Shows at most one of the three buttons: free wins over the advertisement, and the price is left
// when neither applies. Nothing is shown when the popup was set up without a getting button. Setup
// calls it first, and the two box events call it again while the popup is open.
void GachaContentInfoPopup::ShowGettingButtons(bool free, bool freeThroughAds) {
    // Stored before the removed-advertisements rule below can turn free on, so OnFreeButton can
    // tell a truly free box from one that would have needed an advertisement.
    m_isOriginallyFree = free;
    // A long list of rewards reaches down to the buttons: they stay in front of it, and tappable.
    for (auto* b : {m_purchaseButton, m_freeButton, m_adButton})
        if (b) b->transform()->SetAsLastSibling();
    if (freeThroughAds && !free && GachaAds::IsRemoveAdsPurchased(m_playerService)) free = true;
    if (m_freeButton) m_freeButton->gameObject()->SetActive(m_showGettingChestButton && free);
    if (m_adButton) m_adButton->gameObject()->SetActive(m_showGettingChestButton && freeThroughAds && !free);
    if (m_purchaseButton) m_purchaseButton->gameObject()->SetActive(m_showGettingChestButton && !free && !freeThroughAds);
}

void GachaContentInfoPopup::OnShow() {
    // Done before the early return, so even a repeated show makes the buttons respond again.
    m_resolvingGacha = false;
    // Existing subscriptions mean the popup is already connected; listening again would run the
    // handlers twice for one tap.
    if (!m_subscriptions.Empty()) return;
    auto listen = [this](VModules::Buttons::VButtonUI* b, std::function<void()> fn) {
        m_taps.Listen(b, std::move(fn));
    };
    // A close by the player is reported with the box it showed (the popup also hides while a box opens).
    for (auto* close : m_listCloseButtons)
        listen(close, [this] {
            // Copied first, because hiding runs OnHide, whose ClearContent empties m_gachaBoxId.
            const std::string boxId = m_gachaBoxId;
            HidePopup();
            if (!boxId.empty())
                EventManager::Instance().Raise(GameEvents::GachaContentInfoClosedEvent{.gachaBoxId = boxId});
        });
    listen(m_purchaseButton, [this] { OnPurchaseButton(); });
    listen(m_freeButton, [this] { OnFreeButton(); });
    listen(m_adButton, [this] { OnAdButton(); });
    m_subscriptions.Listen<GameEvents::FreeGachaBoxAvailableEvent>(this, &GachaContentInfoPopup::OnFreeGachaBoxAvailable);
    m_subscriptions.Listen<GameEvents::GachaBoxOpenedThroughAdsProcessedEvent>(this, &GachaContentInfoPopup::OnGachaBoxOpenedThroughAds);
    // Registered under this as the key; OnHide has to remove it with the same key, or the manager
    // would keep calling a popup that is no longer shown.
    if (m_gachaManager) m_gachaManager->GachaOpened.Add(this, [this](const std::string& id) { OnGachaOpened(id); });
}

// The subscriptions serve as the sign that OnShow has connected the popup, so a hide without a
// show removes no listener. The content is cleared in either case.
void GachaContentInfoPopup::OnHide() {
    if (!m_subscriptions.Empty()) {
        m_taps.Clear();
        m_subscriptions.Clear();
        if (m_gachaManager) m_gachaManager->GachaOpened.Remove(this);
    }
    ClearContent();
}

void GachaContentInfoPopup::ClearContent() {
    for (auto* go : m_listInstantiatedElements)
        if (go) Engine::GameObject::Destroy(go);
    // Emptied along with the destruction, so the next call cannot destroy the same objects twice.
    m_listInstantiatedElements.clear();
    m_listMergedRewardInfo.clear();
    m_gachaBoxId.clear();
}

void GachaContentInfoPopup::OnPurchaseButton() {
    // One opening at a time: a second tap before the first is settled does nothing. The free and
    // advertisement buttons share this flag.
    if (m_resolvingGacha) return;
    m_resolvingGacha = true;
    ApplyBox(Currencies::CurrencyReason::Purchase, GachaOpenReason::Gems);
}

void GachaContentInfoPopup::OnFreeButton() {
    if (m_resolvingGacha) return;
    m_resolvingGacha = true;
    // Read before ApplyBox, since applying the box can end with the popup destroyed or the buttons
    // set anew.
    const bool wasFree = m_isOriginallyFree;
    ApplyBox(Currencies::CurrencyReason::Purchase, GachaOpenReason::Free);
    // Shown only because advertisements were removed: the free opening stands for one.
    if (!wasFree) EventManager::Instance().Raise(GameEvents::AdFreeWatchEvent{});
}

void GachaContentInfoPopup::OnAdButton() {
    if (m_resolvingGacha) return;
    m_resolvingGacha = true;
    // The advertisement may outlast the popup. Both callbacks test this weak pointer before
    // touching a member. Until one of them runs, m_resolvingGacha stays set and blocks the other
    // buttons; the first leads to ApplyBox, which lowers it, and the second lowers it directly so
    // the player can tap again.
    std::weak_ptr<int> alive = m_alive;
    GachaAds::ShowRewarded(m_ads, GachaAds::kPlacement,
                           [this, alive] { if (!alive.expired()) ApplyBox(Currencies::CurrencyReason::Purchase, GachaOpenReason::Ads); },
                           [this, alive] { if (!alive.expired()) m_resolvingGacha = false; });
}

// Applies the box as a reward between a start and a finish event. The finish is raised even
// without a rewards manager, so listeners that saw the start are not left waiting. After
// ApplyReward only locals are used until the popup is known to exist.
void GachaContentInfoPopup::ApplyBox(Currencies::CurrencyReason reason, GachaOpenReason openReason) {
    auto& bus = EventManager::Instance();
    const std::string boxId = m_gachaBoxId;  // the popup hides while the box opens
    std::weak_ptr<int> alive = m_alive;
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = reason});
    if (m_rewardsManager) m_rewardsManager->ApplyReward(boxId, reason, Popups::PopupReason::Shop, {}, {}, nullptr, openReason);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    if (!alive.expired()) m_resolvingGacha = false;
}

void GachaContentInfoPopup::OnGachaOpened(const std::string& boxId) {
    // Openings of other boxes are ignored, and so is any opening while no box is set. The
    // comparison has to precede HidePopup, which clears the id.
    if (boxId != m_gachaBoxId || m_gachaBoxId.empty()) return;
    HidePopup();
    EventManager::Instance().Raise(GameEvents::CloseLackBuildChipPopEvent{});
}

void GachaContentInfoPopup::OnFreeGachaBoxAvailable(const GameEvents::FreeGachaBoxAvailableEvent& e) {
    // Free takes precedence over the second argument, so the free button appears, and
    // m_isOriginallyFree becomes true: a tap on it raises no AdFreeWatchEvent.
    if (e.gachaBoxId == m_gachaBoxId) ShowGettingButtons(true, true);
}

void GachaContentInfoPopup::OnGachaBoxOpenedThroughAds(const GameEvents::GachaBoxOpenedThroughAdsProcessedEvent& e) {
    // Once the advertisement has been used, neither free way is left and the button returns to the
    // price.
    if (e.gachaBoxId == m_gachaBoxId) ShowGettingButtons(false, false);
}

// Builds the popup in code on top of the common dialog. The root stays inactive until the end, so
// the component is not active while its widget fields are still null.
GachaContentInfoPopup* GachaContentInfoPopup::Build(Engine::Transform* parent) {
    auto dialog = Popups::BuildDialog("GachaContentInfoPopup", parent, "", "");
    dialog.root->SetActive(false);
    Rect(dialog.panel->gameObject())->sizeDelta = {980, 1560};
    Rect(dialog.title->gameObject())->sizeDelta = {900, 90};
    if (dialog.message) dialog.message->gameObject()->SetActive(false);
    auto* panel = dialog.panel->transform();

    auto* chestParent = CreateUIObject("Chest", panel);
    // Equal anchors pin the chest to the panel's top edge without stretching it; the negative y
    // moves it down from there.
    Rect(chestParent)->anchorMin = Rect(chestParent)->anchorMax = {0.5f, 1};
    Rect(chestParent)->anchoredPosition = {0, -240};
    Rect(chestParent)->sizeDelta = {600, 240};
    auto* plate = AddGradientPlate(chestParent);

    // Makes one titled reward list and returns the container that Setup shows or hides. The title
    // and the tile parent go out through references bound to the popup's own fields, so the
    // component has to exist before this is called.
    auto list = [&](const char* name, float y, Text*& title, Engine::Transform*& content) {
        auto* container = CreateUIObject(name, panel);
        Rect(container)->anchoredPosition = {0, y};
        Rect(container)->sizeDelta = {940, 260};
        auto* t = CreateUIObject("Title", container->transform());
        Rect(t)->anchoredPosition = {0, 160};
        Rect(t)->sizeDelta = {900, 50};
        title = t->AddComponent<Text>();
        title->fontSize = 32;
        title->color = Engine::Color(0.3f, 0.2f, 0.1f, 1);
        auto* c = CreateUIObject("Content", container->transform());
        Rect(c)->anchoredPosition = {0, 0};
        content = c->transform();
        return container;
    };
    auto* popup = dialog.root->AddComponent<GachaContentInfoPopup>();
    popup->m_gachaNameText = dialog.title;
    popup->m_gachaContentInfoParent = chestParent->transform();
    popup->m_gachaBackgroundGradient = plate;
    popup->m_guaranteedRewardsContainer = list("Guaranteed", 250, popup->m_guaranteedRewardsTitleText, popup->m_guaranteedRewardsContentParent);
    popup->m_notGuaranteedRewardsContainer =
        list("NotGuaranteed", -70, popup->m_notGuaranteedRewardsTitleText, popup->m_notGuaranteedRewardsContentParent);

    // The dialog's button buys; the free and advertisement buttons share its place.
    popup->m_purchaseButton = dialog.button;
    // A press of the back button must not spend currency, so the buying button does not answer to
    // it.
    dialog.button->m_respondToBackButton = false;
    // The currency item built next takes the place of the text label.
    if (dialog.buttonLabel) dialog.buttonLabel->gameObject()->SetActive(false);
    popup->m_priceCurrencyItem = Currencies::CurrencyItem::Build(dialog.button->transform(), Currencies::CurrencyType::Hard, true,
                                                                 Currencies::CurrencyIconPosition::Left);
    LayOutPriceLabel(popup->m_priceCurrencyItem);
    // Both buttons get the same spot at the panel's foot, which works because ShowGettingButtons
    // never activates two at once.
    auto placed = [&](const char* name, const std::string& label) {
        auto b = Popups::BuildButton(name, panel, label, false);
        auto* r = Rect(b.button->gameObject());
        r->anchorMin = r->anchorMax = {0.5f, 0};
        r->anchoredPosition = {0, 100};
        return b.button;
    };
    popup->m_freeButton = placed("FreeButton", Tr(TextKeys::STR_FREE));
    popup->m_adButton = placed("AdButton", Tr(TextKeys::POPUP_BUTTON_WATCH));
    auto close = Popups::BuildButton("Close", panel, Tr(TextKeys::MENU_CLOSE), true);
    auto* cr = Rect(close.button->gameObject());
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->sizeDelta = {200, 84};
    cr->anchoredPosition = {-110, -50};
    close.label->fontSize = 32;
    // OnShow connects every button in this list to closing, so another close button only needs to
    // be added here.
    popup->m_listCloseButtons = {close.button};
    dialog.root->SetActive(true);
    return popup;
}

}  // namespace Bustlefield::Gacha
