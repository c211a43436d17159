/*
 * Shows the player the result of a finished tournament: rank, gained rewards and an optional
 * trophy. Build lays out the dialog once with the parts for both parks, InjectFrom fetches the
 * services, and each OnShow fills the dialog from the Metadata sent with the popup. The player's
 * saved progress adds one thing, how many rewards are still to be collected, which decides the
 * tiles drawn as claimed. Hiding the popup raises the event that asks for the rewards to be
 * provided, so the display comes first and the handout request after it.
 */
#include "Game/screens/tournaments/TournamentRewardsPopup.h"

#include <string>

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/tournaments/ITournamentsManager.h"
#include "Game/progression/tournaments/TournamentsConstants.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tournaments {

using namespace Engine::UI;
namespace C = TournamentsConstants;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
Engine::GameObject* AddLabel(Engine::Transform* parent, const std::string& name, const std::string& text, Engine::Vector2 at) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = at;
    Rect(go)->sizeDelta = {800, 60};
    auto* label = go->AddComponent<Text>();
    Engine::UI::SetOutline(label);
    label->fontSize = 36;
    label->color = Engine::Color(0.25f, 0.2f, 0.35f, 1);
    label->SetText(text);
    return go;
}
}  // namespace

// The space and spooky parts lie on top of each other at the same positions, and OnShow activates
// at most one pair. The rank text is a child of the glow so that it is drawn over it, and the
// trophy lives in the same container as the reward tiles. The root is inactive before the
// component is added, so nothing shows while the fields are still being filled.
TournamentRewardsPopup* TournamentRewardsPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("TournamentRewardsPopup", parent, Tr(TextKeys::TOURNAMENT_FINISHED), Tr(TextKeys::BUTTON_GOT_IT));
    layout.root->SetActive(false);
    Rect(layout.panel->gameObject())->sizeDelta = {900, 1100};
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<TournamentRewardsPopup>();
    popup->m_spaceHeader = AddLabel(panel, "SpaceHeader", Tr(TextKeys::SPACE_TOURNAMENT_HEADLINE), {0, 400});
    popup->m_spookyHeader = AddLabel(panel, "SpookyHeader", Tr(TextKeys::SPOOKY_TOURNAMENT_HEADLINE), {0, 400});
    popup->m_spacePlate = AddLabel(panel, "SpacePlate", Tr(TextKeys::TOURNAMENT_GAINED_REWARDS), {0, -20});
    popup->m_spookyPlate = AddLabel(panel, "SpookyPlate", Tr(TextKeys::TOURNAMENT_GAINED_REWARDS), {0, -20});
    layout.message->SetText(Tr(TextKeys::TOURNAMENT_YOU_FINISHED));
    Rect(layout.message->gameObject())->anchoredPosition = {0, 320};
    auto* glow = CreateUIObject("RankGlow", panel);
    Rect(glow)->anchoredPosition = {0, 190};
    Rect(glow)->sizeDelta = {200, 200};
    popup->m_rankGlow = glow->AddComponent<Image>();
    auto* rank = CreateUIObject("Rank", glow->transform());
    Rect(rank)->Stretch();
    popup->m_rankText = rank->AddComponent<Text>();
    Engine::UI::SetOutline(popup->m_rankText, 5);  // wide enough for its 80-unit figure on the gold glow
    popup->m_rankText->fontSize = 80;
    auto* rewards = CreateUIObject("Rewards", panel);
    Rect(rewards)->anchoredPosition = {0, -150};
    Rect(rewards)->sizeDelta = {820, 160};
    popup->m_rewardsContainer = rewards->transform();
    auto* trophy = CreateUIObject("Trophy", rewards->transform());
    Rect(trophy)->sizeDelta = {130, 130};
    popup->m_trophyContainer = trophy;
    popup->m_trophyImage = trophy->AddComponent<Image>();
    popup->m_trophyImage->preserveAspect = true;
    popup->m_confirmButton = layout.button;
    Rect(layout.button->gameObject())->anchoredPosition = {0, 100};
    return popup;
}

// Any of these may come back null; SetGlow and OnShow check each one before use and skip the part
// that needs it.
void TournamentRewardsPopup::InjectFrom(Engine::DI::Container& c) {
    m_tournaments = c.TryResolve<ITournamentsManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    m_rewardViews = c.TryResolve<Rewards::IRewardsViewFactory>();
    m_parksManager = c.TryResolve<ParksSystem::IParksManager>();
    m_trophies = c.TryResolve<ParkTrophies::ITrophiesManager>();
    m_trophyArt = LoadLookupList<TrophiesKeyArtSpriteLists>(TrophiesKeyArtSpriteLists::DefaultPath);
}

// Finds the park through the current tournament's id, then picks the glow by rank. Rank 2 takes
// entry 1 of the first list, rank 7 the fourth-to-tenth colour and rank 15 the last one. A rank
// outside 1 to 20, such as the 0 that OnShow passes when no rank was sent, leaves the colour as it
// is.
void TournamentRewardsPopup::SetGlow(int32_t rank) {
    if (!m_rankGlow || !m_tournaments || !m_parksManager) return;
    const std::string parkId = m_parksManager->GetParkByTournamentId(m_tournaments->CurrentTournamentId());
    const TournamentRewardsPopupColorPalette* palette = nullptr;
    for (const auto& p : m_palettes.parks)
        if (p.parkId == parkId) palette = &p.rewards;
    if (!palette) {
        BFTLogger::LogWarning("the tournament park " + parkId + " has no rewards palette: the rank glow keeps its colour", "Tournaments");
        return;
    }
    // Rank 3 shares the fourth-to-tenth colour: the first list is for ranks 1 and 2.
    if (rank >= 1 && rank <= 2 && static_cast<size_t>(rank - 1) < palette->firstToThirdRankColors.size())
        m_rankGlow->color = palette->firstToThirdRankColors[static_cast<size_t>(rank - 1)];
    else if (rank >= 3 && rank <= 10) m_rankGlow->color = palette->fourthToTenthRankColor;
    else if (rank >= 11 && rank <= 20) m_rankGlow->color = palette->eleventhToTwentiethRankColor;
}

void TournamentRewardsPopup::OnShow() {
    if (!Metadata) {
        BFTLogger::LogError("TournamentRewardsPopup: no Metadata sent. This is necessary to set popup values.");
        return;
    }
    // The popup object can be shown more than once, so the old subscription goes first; otherwise
    // one tap would call HidePopup several times.
    m_taps.Clear();
    m_taps.Listen(m_confirmButton, [this] { HidePopup(); });
    const std::string parkId = m_tournaments ? m_tournaments->CurrentTournamentParkId() : std::string();
    // Compares the text of the ids. An empty or unknown park id matches neither name, and then
    // both headers and both plates are hidden.
    for (auto [go, park] : {std::pair{m_spaceHeader, "space"}, {m_spacePlate, "space"}, {m_spookyHeader, "spooky"}, {m_spookyPlate, "spooky"}})
        if (go) go->SetActive(parkId == park);
    const int32_t* rank = MetadataValue<int32_t>(C::TOURNAMENT_RANK_DICTIONARY_KEY);
    const int32_t r = rank ? *rank : 0;
    if (m_rankText) m_rankText->SetText(std::to_string(r));
    SetGlow(r);
    const auto* ids = MetadataValue<std::vector<std::string>>(C::TOURNAMENT_REWARDS_DICTIONARY_KEY);
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    // Counts as 0 when the player data is not loaded or the optional list is absent; below, that
    // marks every tile as claimed.
    const size_t pending = progress && progress->tournamentRewardsToCollect ? progress->tournamentRewardsToCollect->size() : 0;
    m_tiles.clear();
    if (ids && m_rewardViews) {
        // The rewards already handed out are the first ones of the list.
        const size_t handed = ids->size() > pending ? ids->size() - pending : 0;
        // With 5 ids and 2 pending, handed is 3, so tiles 0 to 2 appear claimed and tiles 3 and 4
        // open. The size check above keeps the unsigned subtraction from wrapping when more
        // rewards are pending than listed. The index counts ids and not tiles, so a reward without
        // a view does not shift the claimed marks.
        for (size_t i = 0; i < ids->size(); ++i) {
            auto* tile = m_rewardViews->CreateVisualReward((*ids)[i], true, m_rewardsContainer);
            if (!tile) continue;
            tile->ShowHighlighted(false);
            if (auto* rect = tile->gameObject()->GetComponent<RectTransform>()) {
                rect->sizeDelta = m_rewardsSize;
                rect->anchoredPosition = {0, 0};
            }
            tile->transform()->SetLocalScale({1, 1, 1});
            if (i < handed) tile->SetClaimed(true, false, false);
            m_tiles.push_back(tile);
        }
    }
    // The trophy is optional: without an id its container is hidden. The art depends on both the
    // id and the tier, and when the lookup finds no sprite the image keeps the one it had. Build
    // creates the trophy before any tile exists, hence the move to the end of the siblings.
    const auto* trophyId = MetadataValue<std::string>(C::TOURNAMENT_TROPHY_DICTIONARY_KEY);
    if (m_trophyContainer) {
        m_trophyContainer->SetActive(trophyId != nullptr);
        if (trophyId && m_trophyImage && m_trophies && m_trophyArt) {
            const auto tier = m_trophies->GetTrophyProgressionData(*trophyId).tier;
            if (auto sprite = m_trophyArt->GetElement(*trophyId, Progression::TrophyTierName(tier))) m_trophyImage->sprite = sprite->name();
        }
        // After the reward tiles.
        m_trophyContainer->transform()->SetAsLastSibling();
    }
}

// The event is tied to hiding and not to the button, so it goes out however the popup is closed.
// OnShow has read the pending count by then, so the claimed marks show the state before this
// request.
void TournamentRewardsPopup::OnHide() {
    m_taps.Clear();
    VEventManager::EventManager::Instance().Raise(GameEvents::ProvideTournamentRewards{});
}

}  // namespace Bustlefield::Tournaments
