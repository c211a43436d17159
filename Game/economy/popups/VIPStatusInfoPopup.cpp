/*
 * Builds and drives a dialog that shows the running VIP pass beside the other one and lets the
 * player collect daily gems. Build creates the widget tree and stores the pointers that the other
 * methods use. OnShow then loads the offers, picks the running pass from the saved purchase id and
 * starts listening for taps and gem updates, which OnHide stops. Collecting and update events both
 * end in RefreshDailyGems, which redraws the gem controls from the club manager's current answers.
 * A missing player, offer or club service is tolerated by null tests.
 */
#include "Game/economy/popups/VIPStatusInfoPopup.h"

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/offers/DoubleOffers.h"
#include "Game/economy/offers/VIPClub.h"
#include "Game/economy/popups/DoubleOfferPopup.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::Shops {

using VModules::Localization::Tr;

namespace {
// The slots' texts, dark on the dialog's light panel.
const Engine::Color kInk(0.25f, 0.15f, 0.05f, 1);
constexpr const char* kTag = "VIPClub";

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned. A saved id with a suffix after the offer id therefore still matches.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The label and its timer sit on one object, so switching that object off hides both.
UIWidgets::TimerElement* AddTimer(const char* name, Engine::Transform* parent, Engine::Vector2 position) {
    auto* object = Engine::UI::CreateUIObject(name, parent);
    Popups::Place(object, {400, 44}, position);
    auto* text = object->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = 28;
    auto* timer = object->AddComponent<UIWidgets::TimerElement>();
    timer->m_text = text;
    return timer;
}
}  // namespace

void VIPStatusInfoPopup::Construct(Progress::IPlayerService* player, Clock::IServerTimerManager* timers, IDoubleOfferManager* doubleOffers,
                                   IVIPClubManager* vip) {
    m_player = player;
    m_timers = timers;
    m_doubleOffers = doubleOffers;
    m_vip = vip;
}

// Null results are accepted here, because the methods test the player, offer and club pointers
// before calling them.
void VIPStatusInfoPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Progress::IPlayerService>(), c.TryResolve<Clock::IServerTimerManager>(), c.TryResolve<IDoubleOfferManager>(),
              c.TryResolve<IVIPClubManager>());
}

// The running pass shows its countdown where the other pass shows its buy button; Build puts both
// at (0, -240), so they must never be visible together. The cover goes with the buy button, on the
// pass that is not running.
void VIPStatusInfoPopup::ShowPass(VIPStatusPass& pass, bool active) {
    if (pass.m_passCover) pass.m_passCover->SetActive(!active);
    if (pass.m_purchaseButton) pass.m_purchaseButton->SetActive(!active);
    if (pass.m_timer) {
        pass.m_timer->gameObject()->SetActive(active);
        // The end date is read only from loaded player data. Without it the timer object is still
        // shown but gets no date from here.
        if (active && m_player && m_player->IsPlayerDataLoaded())
            pass.m_timer->SetTimer(m_timers, m_player->Progress().vipEndingDate, true, 1.f);
    }
}

void VIPStatusInfoPopup::OnShow() {
    // The pass that is not running can still be bought here.
    for (auto* slot : m_passesOnPopup)
        if (const DoubleOfferInfo* offer = slot && m_doubleOffers ? m_doubleOffers->GetOfferBySlotId(slot->SlotName()) : nullptr)
            slot->SetSlotOffer(*offer);
    // Unloaded player data and a save without a purchased pass both end up as an empty id.
    const std::string id = m_player && m_player->IsPlayerDataLoaded() ? m_player->Progress().vipPassPurchasedId.value_or("") : "";
    if (StartsWith(id, VIPClubConstants::VIP_SILVER_PASS_OFFER_ID)) {
        if (m_titleText) m_titleText->SetText(Tr(TextKeys::VIP_SILVER_PASS_STATUS_HEADLINE));
        ShowPass(m_silverPass, true);
        ShowPass(m_goldPass, false);
    } else if (StartsWith(id, VIPClubConstants::VIP_GOLDEN_PASS_OFFER_ID)) {
        if (m_titleText) m_titleText->SetText(Tr(TextKeys::VIP_GOLDEN_PASS_STATUS_HEADLINE));
        ShowPass(m_goldPass, true);
        ShowPass(m_silverPass, false);
    } else {
        // Neither ShowPass nor the title is touched on this path, so both passes keep the state
        // they had before.
        BFTLogger::LogError("Unexpected purchased VIP pass id: '" + id + "'", kTag);
    }
    // Cleared before listening so that showing the popup twice in a row leaves one tap handler;
    // with two, a single tap would collect twice.
    m_taps.Clear();
    m_taps.Listen(m_collectDailyGemsButton, [this] { OnCollect(); });
    m_subscriptions.Listen<VIPAvailableDailyGemsUpdated>(this, &VIPStatusInfoPopup::OnGemsUpdated);
    // The event reports later changes only, so the first state has to be drawn here.
    RefreshDailyGems();
}

void VIPStatusInfoPopup::OnHide() {
    // After both are cleared, neither a gem update nor a tap calls into the hidden popup.
    m_subscriptions.Clear();
    m_taps.Clear();
}

void VIPStatusInfoPopup::OnCollect() {
    if (m_vip) m_vip->CollectAvailableDailyGems();
    // Redrawn here without waiting for the update event. The refresh only reads the club's state,
    // so running it again for the event does no harm.
    RefreshDailyGems();
}

void VIPStatusInfoPopup::RefreshDailyGems() {
    // A missing club counts as zero gems, which also hides the collect button and the timer.
    const int64_t gems = m_vip ? m_vip->AvailableDailyGems() : 0;
    if (m_dailyGemsText) m_dailyGemsText->SetText(std::to_string(gems));
    if (m_collectDailyGemsButton) m_collectDailyGemsButton->gameObject()->SetActive(gems > 0);
    if (!m_dailyGemsTimer) return;
    Engine::DateTime next;
    const bool timed = m_vip && m_vip->TryGetNextAvailableDailyGemsTime(next);
    // The timer shares its place with the collect button, so it appears only at zero gems. With 5
    // gems the button shows alone; with 0 gems and a known next time the timer shows alone; with 0
    // gems and no such time neither does.
    m_dailyGemsTimer->gameObject()->SetActive(timed && gems == 0);
    // The next time is used only when the lookup succeeded. A timer hidden because gems are
    // waiting is set as well.
    if (timed) m_dailyGemsTimer->SetTimer(m_timers, next, true, 1.f);
}

VIPStatusInfoPopup* VIPStatusInfoPopup::Build(Engine::Transform* parent) {
    auto dialog = Popups::BuildDialog("VIPStatusInfoPopUp", parent, Tr(TextKeys::VIP_PASSES_POPUP_TITLE), "");
    // Kept inactive until the last pointer is stored, so the popup does not become active half
    // built.
    dialog.root->SetActive(false);
    auto* panel = dialog.panel->transform();
    Popups::Place(dialog.panel->gameObject(), {940, 1100}, {0, 0});
    if (auto* rect = dialog.title->GetComponent<Engine::UI::RectTransform>()) rect->anchoredPosition = {0, -60};
    if (dialog.message) dialog.message->gameObject()->SetActive(false);
    // The dialog's button closes it.
    dialog.buttonLabel->SetText(Tr(TextKeys::MENU_CLOSE));
    if (auto* br = dialog.button->GetComponent<Engine::UI::RectTransform>()) br->anchoredPosition = {0, 70};
    auto* popup = dialog.root->AddComponent<VIPStatusInfoPopup>();
    popup->type = Popups::Popup::VIPStatusInfoPopUp;
    popup->m_titleText = dialog.title;
    // The listener holds a reference that is checked on each tap instead of a bare pointer, so a
    // tap after the popup is gone does nothing.
    dialog.button->OnTap().AddListener([ref = Engine::Ref<VIPStatusInfoPopup>(popup)] {
        if (auto* p = ref.Get()) p->HidePopup();
    });
    // The index ties everything together: 0 is the silver pass on the left at x -225, 1 the gold
    // pass on the right at x 225. Reordering this array would put an offer under the wrong pass.
    const DoubleOffersSlots slots[2] = {DoubleOffersSlots::slot_vip_1, DoubleOffersSlots::slot_vip_2};
    for (int s = 0; s < 2; ++s) {
        auto* view = Engine::UI::CreateUIObject(s == 0 ? "SilverPass" : "GoldenPass", panel);
        Popups::Place(view, {430, 640}, {s == 0 ? -225.f : 225.f, 60});
        auto* slot = view->AddComponent<DoubleOffer>();
        slot->m_offerSlotId = slots[s];
        slot->m_offerTitle = Popups::AddText("Title", view->transform(), {420, 60}, {0, 280}, 36);
        slot->m_offerTitle->color = kInk;
        slot->m_offerSubtitle = Popups::AddText("Subtitle", view->transform(), {420, 44}, {0, 230}, 26);
        slot->m_offerSubtitle->color = kInk;
        for (int r = 0; r < 4; ++r) {
            auto* rowObject = Engine::UI::CreateUIObject(("Reward" + std::to_string(r + 1)).c_str(), view->transform());
            // Rows are 80 apart and 70 high, which leaves a gap of 10: the four sit at y 150, 70,
            // -10 and -90.
            Popups::Place(rowObject, {420, 70}, {0, 150.f - 80.f * static_cast<float>(r)});
            auto* item = rowObject->AddComponent<DoubleOfferRewardItem>();
            item->m_rewardText = Popups::AddText("Text", rowObject->transform(), {400, 64}, {0, 0}, 24);
            item->m_rewardText->color = kInk;
            slot->m_rewardItems.push_back(item);
        }
        // AddButton fills this through its last argument, and the offer's buy button needs both
        // the button and its label.
        Engine::UI::Text* label = nullptr;
        auto* button = Popups::AddButton("BuyButton", view->transform(), Tr(TextKeys::OFFER_BUY_BUTTON), {360, 100}, {0, -240}, &label);
        slot->m_purchaseButton = UIWidgets::AddOfferBuyButton(button, label, true);
        // Has to be a reference: the assignments below must reach the popup's own member, which
        // ShowPass works on later.
        VIPStatusPass& pass = s == 0 ? popup->m_silverPass : popup->m_goldPass;
        pass.m_purchaseButton = button->gameObject();
        pass.m_passCover = Popups::AddImage("Cover", view->transform(), {430, 40}, {0, -300}, Engine::Color(0.2f, 0.2f, 0.2f))->gameObject();
        pass.m_timer = AddTimer("PassTimer", view->transform(), {0, -240});
        // OnShow walks this list to load each slot's offer, so a slot left out would stay without
        // one.
        popup->m_passesOnPopup.push_back(slot);
    }
    popup->m_dailyGemsText = Popups::AddText("DailyGems", panel, {300, 50}, {-200, -310}, 36);
    popup->m_collectDailyGemsButton =
        Popups::AddButton("CollectDailyGems", panel, Tr(TextKeys::VIP_DAILY_GEMS_COLLECT), {300, 90}, {150, -310});
    popup->m_dailyGemsTimer = AddTimer("DailyGemsTimer", panel, {150, -310});
    dialog.root->SetActive(true);
    return popup;
}

}  // namespace Bustlefield::Shops
