/*
 * Builds and runs the dialog that lists what finished evolution levels give and pays for them when
 * it closes. Build lays out the buttons and reward rows once; OnSetup then copies the building id
 * and the levels from the popup's metadata and fills the rows. OnHide pays from that copy, not
 * from the rows, and tells the rest of the game through an event that carries the popup as its
 * action target. The ledger may be null, and both the listing and the payment allow for that.
 */
#include "Game/buildings/evolved/EvolvedPopup.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/services/localization/Localization.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

VModules::Buttons::VButtonUI* BottomButton(const char* name, Engine::Transform* panel, const std::string& text, float x,
                                           bool backKey) {
    // The button hangs from the middle of the panel's bottom edge, so x is counted from the
    // centre: the close button sits at -200 and the share button at 200, both 100 up.
    auto b = Popups::BuildButton(name, panel, text, backKey);
    auto* rect = b.button->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = {x, 100};
    return b.button;
}
}  // namespace

// ---- evolved ------------------------------------------------------------------------------------
EvolvedPopup* EvolvedPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("EvolvedPopup", parent, Tr(TextKeys::POPUP_EVOLVED_TITLE), Tr(TextKeys::MENU_CLOSE));
    layout.root->SetActive(false);
    auto* popup = layout.root->AddComponent<EvolvedPopup>();
    popup->m_closeButton = layout.button;
    auto* closeRect = layout.button->GetComponent<Engine::UI::RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0};
    closeRect->anchoredPosition = {-200, 100};
    auto* panel = layout.panel->transform();
    popup->m_shareButton = BottomButton("ShareButton", panel, Tr(TextKeys::POPUP_EVOLVED_SHARE), 200, false);
    if (layout.message) layout.message->SetText("");
    // Rows are stacked 70 apart from the top down: y is 120, 50 and -20 for the three. SetRewards
    // fills them by index, so their order in m_rewards is the order on screen.
    for (int i = 0; i < kRewardElements; ++i) {
        auto* row = Engine::UI::CreateUIObject("Reward" + std::to_string(i + 1), panel);
        auto* rect = row->GetComponent<Engine::UI::RectTransform>();
        rect->anchoredPosition = {0, 120.0f - 70.0f * i};
        rect->sizeDelta = {720, 60};
        auto* text = row->AddComponent<Engine::UI::Text>();
        text->fontSize = 30;
        popup->m_rewards.push_back(text);
    }
    return popup;
}

void EvolvedPopup::InjectFrom(Engine::DI::Container& c) { m_ledger = c.TryResolve<Currencies::IPlayerCurrencyManager>(); }

// The metadata pointers are null when the opener left a key out. The popup then logs it and goes
// on with an empty id or list, so the values of an earlier opening never linger.
void EvolvedPopup::OnSetup() {
    const auto* id = MetadataValue<std::string>(BUILDING_ID);
    const auto* list = MetadataValue<Evolutions>(EVOLUTIONS);
    m_buildingId = id ? *id : std::string();
    m_evolutions = list ? *list : Evolutions{};
    m_topLevel = 0;
    clickShare = false;
    if (!id || !list) BFTLogger::LogError("[EvolvedPopup] opened without its building or evolutions", "Currencies");
    SetRewards();
}

void EvolvedPopup::SetRewards() {
    // First what the levels improve, then the modules they unlock, then the currency they pay.
    std::vector<std::string> lines;
    // One line stands for all improved modules, hence the break at the first match; unlocks and
    // currencies below get a line per level. Two levels that both improve a module and pay coins
    // give one improvement line and two currency lines.
    for (const auto& e : m_evolutions)
        if (e && e->moduleModified() != ModuleStat::Unknown) {
            lines.push_back(Tr(TextKeys::POPUP_EVOLVED_MODULE_IMPROVED));
            break;
        }
    for (const auto& e : m_evolutions)
        if (e && !e->moduleUnlock().empty()) lines.push_back(Tr(TextKeys::POPUP_EVOLVED_MODULE_UNLOCKED) + " " + e->moduleUnlock());
    for (const auto& e : m_evolutions)
        if (e && e->rewardCurrencyAmount() > 0) {
            // Without a ledger the type cannot be resolved and the label falls back to Gold. This
            // affects the text alone, as OnHide pays nothing in that case.
            const Currencies::Currency currency = m_ledger ? m_ledger->GetCurrencyWithType(e->rewardCurrencyType()) : Currencies::Currency::Gold;
            lines.push_back("+" + NumbersFormatter::ToKMB(e->rewardCurrencyAmount()) + " " + ::Localization::CurrencyName(currency));
        }
    // Surplus rows are switched off and emptied, which also wipes text from an earlier opening.
    // Payment goes by m_evolutions, whatever the rows show.
    for (size_t i = 0; i < m_rewards.size(); ++i) {
        if (!m_rewards[i]) continue;
        const bool used = i < lines.size();
        m_rewards[i]->gameObject()->SetActive(used);
        m_rewards[i]->SetText(used ? lines[i] : "");
    }
}

// Cleared first, so showing the popup again does not leave two listeners on one button.
void EvolvedPopup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { HidePopup(); });
    m_taps.Listen(m_shareButton, [this] { ShareReward(); });
}

void EvolvedPopup::OnHide() {
    m_taps.Clear();
    for (const auto& e : m_evolutions) {
        if (!e) continue;
        if (e->rewardCurrencyAmount() > 0) {
            if (m_ledger)
                m_ledger->ChangeCurrencyValue(m_ledger->GetCurrencyWithType(e->rewardCurrencyType()), e->rewardCurrencyAmount(),
                                              Currencies::CurrencyReason::EvolutionReward);
            else BFTLogger::LogError("[EvolvedPopup] no ledger: the evolution reward is not paid", "Currencies");
        }
        // Starts from the 0 set in OnSetup, so steps 2 and 3 report 3 whatever their order in the
        // list. A level without a currency reward counts too.
        m_topLevel = std::max(m_topLevel, e->evolutionStep());
    }
    // Dropped before the notice, so a second hide pays nothing.
    m_evolutions.clear();
    GameEvents::EvolutionPopupHidden hidden;
    hidden.buildingId = m_buildingId;
    hidden.newLevel = m_topLevel;
    hidden.actionTarget = this;
    EventManager::Instance().Raise(hidden);
}

// m_buildingId is still set after the popup hides, because OnHide drops just the evolutions. The
// receiver of the hidden event can therefore call this through actionTarget and still name the
// right building.
void EvolvedPopup::ShowFeedback(int value) {
    GameEvents::ShowTokenFeedback feedback;
    feedback.value = value;
    feedback.attractionId = m_buildingId;
    EventManager::Instance().Raise(feedback);
}

}  // namespace Bustlefield::ParkBuildings
