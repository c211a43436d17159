/*
 * Lets the player pay to draw a star, watch it revealed and confirm it for the stage. OnShow
 * resets to the first screen, Call passes the price to the player actions, and their success
 * callback runs RevealStar. The star is drawn at that moment, and Update then walks m_reveal
 * through timed steps to Result, where the player can call again or confirm. The choice stays in
 * m_star until OnOk raises ChooseStarConcertEvents, which StarConcert listens for, so nothing
 * reaches the stage before that.
 */
#include "Game/park_features/concert/StarConcertPopup.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/ui/attempt/Attempt.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/park_features/ConcertEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/park_features/concert/StarConcert.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::ParkFeatures {

using Engine::UI::CreateUIObject;
using VEventManager::EventManager;

using VModules::Localization::Tr;

StarConcertPopup* StarConcertPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("StarConcertPopup", parent, Tr(TextKeys::CONCERT_POPUP_TITLE), Tr(TextKeys::MENU_CLOSE));
    // The root is returned still inactive, so the finished popup stays hidden until something
    // shows it.
    layout.root->SetActive(false);
    auto* panel = layout.panel->transform();
    Popups::Place(layout.panel->gameObject(), {900, 1000}, {0, 0});
    auto* popup = layout.root->AddComponent<StarConcertPopup>();
    popup->m_btnClose = layout.button;
    layout.button->gameObject()->SetName("CloseButton");
    layout.button->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0, -420};
    layout.message->SetText(Tr(TextKeys::CONCERT_POPUP_INFO));
    Popups::Place(layout.message->gameObject(), {800, 80}, {0, 330});
    layout.message->fontSize = 30;
    popup->m_Content = CreateUIObject("Content", panel);
    Popups::Place(popup->m_Content, {800, 600}, {0, 0});
    auto* content = popup->m_Content->transform();
    popup->m_card = Popups::AddImage("Card", content, {260, 260}, {0, 100}, Engine::Color::White());
    popup->m_title = Popups::AddText("StarTitle", content, {700, 70}, {0, -60}, 42);
    popup->m_ticker = Popups::AddText("Ticket", content, {700, 60}, {0, -130}, 34);
    // The three buttons share one row: this one spans x from -180 to 180, the recall button -330
    // to -30 and the confirm button 30 to 330. They would overlap, so OnShow shows the first alone
    // and ShowCallResult swaps it for the other two.
    popup->m_btnCall = Popups::AddButton("CallButton", content, Tr(TextKeys::CONCERT_POPUP_CALL), {360, 110}, {0, -250});
    popup->m_btnreCall = Popups::AddButton("RecallButton", content, Tr(TextKeys::CONCERT_POPUP_RECALL), {300, 110}, {-180, -250});
    popup->m_btnOk = Popups::AddButton("StartConcertButton", content, Tr(TextKeys::CONCERT_POPUP_OK), {300, 110}, {180, -250});
    // A child of the panel rather than of Content, so it can be visible while Content is switched
    // off during the reveal.
    popup->m_gacha = CreateUIObject("Reveal", panel);
    Popups::Place(popup->m_gacha, {800, 700}, {0, 0});
    popup->m_cardGacha = Popups::AddImage("CardGacha", popup->m_gacha->transform(), {300, 300}, {0, 80}, Engine::Color::White());
    popup->m_titleGacha = Popups::AddText("TitleGacha", popup->m_gacha->transform(), {700, 70}, {0, -140}, 42);
    popup->m_gacha->SetActive(false);
    return popup;
}

// Either service may be missing; Call checks both before it spends anything.
void StarConcertPopup::InjectFrom(Engine::DI::Container& c) {
    m_playerCurrencyManager = c.TryResolve<Currencies::IPlayerCurrencyManager>();
    m_intents = c.TryResolve<Actions::IPlayerActions>();
}

void StarConcertPopup::OnShow() {
    m_taps.Listen(m_btnCall, [this] { OnCall(); });
    m_taps.Listen(m_btnClose, [this] { HidePopup(); });
    m_taps.Listen(m_btnreCall, [this] { OnRecall(); });
    m_taps.Listen(m_btnOk, [this] { OnOk(); });
    // The popup object can be shown again, so the last draw must be wiped. With no star and no
    // Result, OnOk ignores taps.
    m_reveal = Reveal::None;
    m_star.clear();
    if (m_Content) m_Content->SetActive(true);
    if (m_gacha) m_gacha->SetActive(false);
    if (m_btnClose) m_btnClose->gameObject()->SetActive(true);
    if (m_btnCall) m_btnCall->gameObject()->SetActive(true);
    for (auto* hidden : {m_btnreCall, m_btnOk})
        if (hidden) hidden->gameObject()->SetActive(false);
    if (m_ticker) m_ticker->gameObject()->SetActive(false);
    if (m_title) m_title->SetText(Tr(TextKeys::CONCERT_POPUP_WHO));
    if (m_card) m_card->sprite = "Glyphs/1F3A4";
}

void StarConcertPopup::OnHide() {
    // OnShow listens anew each time, so without this a reopened popup would gather handlers from
    // earlier showings.
    m_taps.Clear();
}

void StarConcertPopup::Call(int64_t price) {
    if (!CanCall()) return;  // the reveal runs
    if (!m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return;
    if (!m_intents) {
        BFTLogger::LogError("[StarConcertPopup] no player intents in this context: no star is called", "Gameplay");
        return;
    }
    // The lack popup may finish the call once gems are bought: the popup must still be there to reveal the star.
    const Engine::Ref<StarConcertPopup> self(this);
    // The first callback repeats the CanCall test when it is run, not when the button was tapped,
    // and answers Unavailable if the popup has gone or is busy.
    auto call = m_intents->CallConcertStar(
        price, [self] { return self && self->CanCall() ? Actions::ActionRefusal::None : Actions::ActionRefusal::Unavailable; },
        [self] { self->RevealStar(); });
    Actions::Attempt(call, m_playerCurrencyManager, std::string(gameObject()->name()), {.reason = Popups::PopupReason::Shop});
}

void StarConcertPopup::RevealStar() {
    if (m_Content) m_Content->SetActive(false);
    if (m_btnClose) m_btnClose->gameObject()->SetActive(false);
    if (m_gacha) m_gacha->SetActive(true);
    // The draw happens here, before the animation, and the steps that follow just disclose it.
    // Content is already hidden, so the new card and title cannot be seen early.
    SetStarInfo();
    m_reveal = Reveal::BoxAppears;
    m_stepLeft = kStepSeconds;
    if (m_cardGacha) m_cardGacha->sprite = "Glyphs/1F381";
}

void StarConcertPopup::SetStarInfo() {
    const float total = ConcertStarsTotalWeight();
    // m_random, when set, replaces the engine's generator and must return a value from 0 to the
    // total it is given.
    const float r = m_random ? m_random(total) : Engine::Random::Range(0.f, total);
    const ConcertStar& star = DrawConcertStar(r);
    m_star = star.key;
    if (m_card) m_card->sprite = star.picture;
    if (m_title) m_title->SetText(Tr(star.title));
    if (m_titleGacha) m_titleGacha->SetText(Tr(star.title));
    if (m_ticker) {
        std::string ticket = Tr(TextKeys::CONCERT_TICKET_PRICE);
        // The first "{0}" becomes the star's ticket text, so Zorrel's line shows "2K". A
        // translation without the mark is shown unchanged.
        if (const auto at = ticket.find("{0}"); at != std::string::npos) ticket.replace(at, 3, star.ticketText);
        m_ticker->SetText(ticket);
    }
}

void StarConcertPopup::Update() {
    if (m_reveal == Reveal::None || m_reveal == Reveal::Result) return;
    // Unscaled time keeps the reveal moving when game time is slowed or paused.
    m_stepLeft -= Engine::Time::unscaledDeltaTime();
    if (m_stepLeft > 0) return;
    // Each step gets its full length and left-over time is dropped, so one long frame moves the
    // reveal by a single step. From the box to the result takes three steps.
    m_stepLeft = kStepSeconds;
    switch (m_reveal) {
        case Reveal::BoxAppears:
            m_reveal = Reveal::BoxOpens;
            if (m_cardGacha) m_cardGacha->sprite = "Glyphs/2728";
            break;
        case Reveal::BoxOpens: {
            m_reveal = Reveal::RewardPopsOut;
            const auto* star = FindConcertStar(m_star);
            // The real picture replaces the opening box; if the key is not found, the previous
            // picture stays.
            if (m_cardGacha && star) m_cardGacha->sprite = star->picture;
            break;
        }
        // None and Result returned at the top and two steps have their own cases, so RewardPopsOut
        // ends up here.
        default: ShowCallResult(); break;
    }
}

// After a repeated call the same swaps run again, with the card, title and ticket already holding
// the newest star.
void StarConcertPopup::ShowCallResult() {
    m_reveal = Reveal::Result;
    if (m_btnCall) m_btnCall->gameObject()->SetActive(false);
    for (auto* shown : {m_btnreCall, m_btnOk})
        if (shown) shown->gameObject()->SetActive(true);
    if (m_ticker) m_ticker->gameObject()->SetActive(true);
    if (m_gacha) m_gacha->SetActive(false);
    if (m_Content) m_Content->SetActive(true);
    // The close button stays away: the result is taken with OK.
}

void StarConcertPopup::OnOk() {
    if (m_reveal != Reveal::Result || m_star.empty()) return;
    // m_addTime true makes the stage save this star and count a full concert from now, unlike the
    // resume in StarConcert::Start.
    EventManager::Instance().Raise(GameEvents::ChooseStarConcertEvents{.m_star = m_star, .m_addTime = true});
    HidePopup();
}

}  // namespace Bustlefield::ParkFeatures
