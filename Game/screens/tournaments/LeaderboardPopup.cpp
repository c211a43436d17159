/*
 * Shows a tournament's leaderboard in one of two layouts that are both built in advance: one with
 * the podium's rewards in a header, one with rows only. Each opening picks a layout from the
 * tournament's display mode and the local player's rank, fills its rows from the processed
 * competitors, then colours them and the reward plates from the park's palette. The chosen layout
 * is kept in m_classification, which is null when there is nothing to show, and the later steps
 * test it before working. Services are handed down as one bundle of pointers that may be null, so
 * a missing one leaves its part of the screen unfilled. Rows have to be switched on before they
 * are coloured.
 */
#include "Game/screens/tournaments/LeaderboardPopup.h"

#include <algorithm>
#include <map>

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/progression/tournaments/ITournamentsManager.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tournaments {

using namespace Engine::UI;
using Progression::LeaderboardDisplayType;
using Progression::TournamentRankInfo;

namespace {
// The distance from one row's position to the next; the rows themselves are 4 units lower, which
// leaves a gap between them.
constexpr float kRowHeight = 52.f;
const Engine::Color kTransparent(0, 0, 0, 0);

using VModules::Localization::Tr;
using VModules::Localization::TrData;
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
void SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
Text* AddText(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size, int fontSize) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = at;
    Rect(go)->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = fontSize;
    text->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    return text;
}
Image* AddImage(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size,
                Engine::Color color = Engine::Color(1, 1, 1, 1)) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = at;
    Rect(go)->sizeDelta = size;
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

// Reward ids grouped by id in order of first appearance, with their counts.
std::vector<std::pair<std::string, int32_t>> Grouped(const std::vector<std::string>& ids) {
    // A vector with a linear search, not a map, keeps the order of first appearance: the ids a, b,
    // a give (a, 2), (b, 1).
    std::vector<std::pair<std::string, int32_t>> groups;
    for (const auto& id : ids) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == id; });
        if (it == groups.end()) groups.emplace_back(id, 1);
        else ++it->second;
    }
    return groups;
}

// One tile per group: the amount shows when the group counts more than one or
// the reward pays more than one of its currency; a box shows its count.
void AddGroupedTiles(const LeaderboardServices& services, const std::vector<std::string>& ids, Engine::Transform* parent,
                     Engine::Vector2 size) {
    // Tiles are only added here and none are removed, so a container that is filled twice holds
    // both sets.
    if (!services.rewardViews || !services.rewards || !parent) return;
    for (const auto& [id, count] : Grouped(ids)) {
        const auto reward = services.rewards->GetReward(id);
        // Stays 0 for an unknown id or a reward without a currency; such a tile shows an amount
        // only when its id occurs more than once.
        const int64_t own = reward && reward->Currency ? reward->GetCurrency(*reward->Currency) : 0;
        auto* tile = services.rewardViews->CreateVisualReward(id, count > 1 || own > 1, parent);
        if (!tile) continue;
        // Several boxes with the same id share one tile, so the tile is given the group's count:
        // three equal boxes show 3. A single box keeps what CreateVisualReward set up.
        if (reward && reward->rewardType == Rewards::RewardType::Gacha && count > 1) tile->SetCustomAmount(count);
        tile->ShowHighlighted(false);
        auto* rect = tile->gameObject()->GetComponent<RectTransform>();
        // Size, position and scale are all set again, so a tile's look in this popup does not
        // depend on the values it was created with.
        if (rect) {
            rect->sizeDelta = size;
            rect->anchoredPosition = {0, 0};
        }
        tile->transform()->SetLocalScale({1, 1, 1});
    }
}
}  // namespace

// ---- row ------------------------------------------------------------------------------------

TournamentCompetitorUI* TournamentCompetitorUI::Build(Engine::Transform* parent, int index) {
    // The index counts from 0 and the name from 1: index 3 becomes Competitor4 at y = -156, three
    // row heights below the first.
    auto* go = CreateUIObject("Competitor" + std::to_string(index + 1), parent);
    Rect(go)->anchoredPosition = {0, -index * kRowHeight};
    Rect(go)->sizeDelta = {820, kRowHeight - 4};
    auto* row = go->AddComponent<TournamentCompetitorUI>();
    row->m_botBackground = AddImage(go->transform(), "BotBackground", {0, 0}, {820, kRowHeight - 4});
    // Kept as an object while the bot plate is kept as an image: SetColors tints only the bot
    // plate, so the local player's row stays this green whatever the palette says.
    row->m_userBackground = AddImage(go->transform(), "UserBackground", {0, 0}, {820, kRowHeight - 4},
                                     Engine::Color(0.35f, 0.75f, 0.4f, 1))->gameObject();
    auto* star = CreateUIObject("RankStar", go->transform());
    Rect(star)->anchoredPosition = {-370, 0};
    Rect(star)->sizeDelta = {44, 44};
    // Holds both star images, so that one switch hides the whole star for ranks off the podium.
    row->m_rankIconContainer = star;
    row->m_starIconBackground = AddImage(star->transform(), "StarBackground", {0, 0}, {44, 44});
    row->m_starIconBackground->sprite = "Glyphs/2B50@64";
    row->m_starIconFront = AddImage(star->transform(), "StarFront", {0, 0}, {34, 34});
    row->m_starIconFront->sprite = "Glyphs/2B50@64";
    row->m_rankText = AddText(go->transform(), "Rank", {-370, 0}, {60, 44}, 26);
    row->m_nameText = AddText(go->transform(), "Name", {-150, 0}, {320, 44}, 26);
    row->m_experienceText = AddText(go->transform(), "Score", {110, 0}, {180, 44}, 26);
    auto* rewards = CreateUIObject("Rewards", go->transform());
    Rect(rewards)->anchoredPosition = {270, 0};
    Rect(rewards)->sizeDelta = {160, 48};
    row->m_dynamicRewardsContainer = rewards->transform();
    row->m_trophyImage = AddImage(go->transform(), "Trophy", {380, 0}, {44, 44});
    row->m_trophyImage->preserveAspect = true;
    return row;
}

void TournamentCompetitorUI::SetCompetitorElements(const Progress::TournamentCompetitor& competitor,
                                                   const TournamentRankInfo* rankInfo, const LeaderboardServices& services) {
    // The rank comes from the competitor, not from the row's place in the list; the podium test,
    // the rewards and the trophy all follow it.
    const int32_t rank = competitor.competitorRank;
    SetText(m_rankText, std::to_string(rank));
    const bool podium = rank >= 1 && rank <= 3;
    // This state matters later as well: SetColors reads it to decide whether the star is tinted.
    if (m_rankIconContainer) m_rankIconContainer->SetActive(podium);
    if (m_userBackground) m_userBackground->SetActive(competitor.isLocalPlayer);
    if (m_botBackground) m_botBackground->gameObject()->SetActive(!competitor.isLocalPlayer);
    // The local player's name may be a text key (before the park is named); the bots' names are names.
    const std::string name = competitor.competitorName.value_or("");
    SetText(m_nameText, competitor.isLocalPlayer ? VModules::Localization::Localization::GetTranslation(name) : name);
    SetText(m_experienceText, std::to_string(competitor.competitorExperience));
    // Ranks outside 1 to 3 end here, with the reward container and the trophy image left as they
    // were.
    if (!podium) return;
    SetCompetitorRewards(rankInfo, services);
    SetCompetitorTrophy(rank, services);
}

void TournamentCompetitorUI::SetCompetitorRewards(const TournamentRankInfo* rankInfo, const LeaderboardServices& services) {
    // Without rank info the container simply gets no tiles.
    if (rankInfo) AddGroupedTiles(services, rankInfo->rewardsId, m_dynamicRewardsContainer, m_rewardsSize);
}

void TournamentCompetitorUI::SetCompetitorTrophy(int32_t rank, const LeaderboardServices& services) {
    // The picture is found in three steps: the rank gives the trophy, the trophies manager gives
    // that trophy's tier, and the art list gives the sprite for the id and tier together. If a
    // step finds nothing, the image keeps its present sprite.
    const auto* trophy = services.tournaments ? services.tournaments->GetTrophyByRank(rank) : nullptr;
    if (!trophy || !m_trophyImage || !services.trophies || !services.trophyArt) return;
    const auto tier = services.trophies->GetTrophyProgressionData(trophy->trophyId).tier;
    if (auto sprite = services.trophyArt->GetElement(trophy->trophyId, Progression::TrophyTierName(tier)))
        m_trophyImage->sprite = sprite->name();
}

void TournamentCompetitorUI::SetColors(Engine::Color plateColor, Engine::Color textColor, Engine::Color starFrontColor,
                                       Engine::Color starBackgroundColor) {
    // The plate colour goes to the bot background alone, but the text colour applies to the local
    // player's row too.
    if (m_botBackground) m_botBackground->color = plateColor;
    for (auto* text : {m_nameText, m_experienceText, m_rankText})
        if (text) text->color = textColor;
    // activeInHierarchy also looks at the parents, so the star is tinted only if the row and its
    // layout are already on. That is why BuildCompetitors switches both on before it calls
    // ColourRows; in the other order the podium's stars would keep their old colours.
    if (!m_rankIconContainer || !m_rankIconContainer->activeInHierarchy()) return;
    if (m_starIconFront) m_starIconFront->color = starFrontColor;
    if (m_starIconBackground) m_starIconBackground->color = starBackgroundColor;
}

// ---- plates and rank tiles ------------------------------------------------------------------

void TournamentRewardDescription::Setup(const LeaderboardServices& services) {
    if (!services.tournaments || !m_rewardDescriptionText) return;
    // The plate speaks for a group of ranks but reads the rewards of just one, so the ranks it
    // covers need equal rewards for its text to hold for all of them.
    const auto* rankInfo = services.tournaments->GetRankInfoByRank(m_rankToGetRewardsFrom);
    std::string text;
    if (rankInfo)
        for (const auto& id : rankInfo->rewardsId) {
            const auto reward = services.rewards ? services.rewards->GetReward(id) : nullptr;
            // An unknown reward id is left out, together with its plus sign.
            if (!reward) continue;
            std::string piece = TrData(reward->crowdinId);
            if (reward->rewardType == Rewards::RewardType::Currency && reward->Currency) {
                // Only the first {0} is filled, and only for currency rewards. The texts "{0}
                // coins" and "Box" become the short amount followed by " coins + Box"; a text
                // without the placeholder stays as translated.
                const auto at = piece.find("{0}");
                if (at != std::string::npos) piece.replace(at, 3, NumbersFormatter::ToKMB(reward->GetCurrency(*reward->Currency)));
            }
            text += (text.empty() ? "" : " + ") + piece;
        }
    // Also reached without rank info, in which case the empty text clears what the plate showed
    // before.
    m_rewardDescriptionText->SetText(text);
}

void TournamentRewardDescription::SetPlateColor(Engine::Color plateColor, Engine::Color shadowColor) {
    if (m_plate) m_plate->color = plateColor;
    if (m_shadow) m_shadow->color = shadowColor;
}

void RankRewards::SetRewards(const LeaderboardServices& services, const std::vector<std::string>& rewardIds) const {
    AddGroupedTiles(services, rewardIds, m_rewardsContainer, m_rewardsSize);
}

void Classification::ToggleContainer(bool active, const LeaderboardServices& services) const {
    if (m_classificationContainer) m_classificationContainer->SetActive(active);
    // The plates' texts are rebuilt on each switch to active, so they follow the tournament that
    // is current at that moment; a layout being hidden is spared the work.
    if (active)
        for (auto* plate : m_rewardDescriptions)
            if (plate) plate->Setup(services);
}

void Classification::SetRewardsDescriptionPlateColors(const LeaderboardColorPalette& palette) const {
    for (size_t i = 0; i < m_rewardDescriptions.size(); ++i) {
        if (!m_rewardDescriptions[i]) continue;
        // Plate and shadow colours are matched by position, each list with its own bounds check.
        // With two plate colours for three plates, the third plate turns white.
        const auto plate = i < palette.rewardsDescriptionColors.size() ? palette.rewardsDescriptionColors[i] : Engine::Color::White();
        const auto shadow = i < palette.rewardsShadowColors.size() ? palette.rewardsShadowColors[i] : Engine::Color::White();
        m_rewardDescriptions[i]->SetPlateColor(plate, shadow);
    }
}

// ---- popup ----------------------------------------------------------------------------------

namespace {
// A layout: the rank tiles and reward plates above the rows (header-static puts the podium's rewards in the header).
Classification BuildClassification(const char* name, Engine::Transform* parent, bool header) {
    Classification layout;
    auto* container = CreateUIObject(name, parent);
    Rect(container)->anchoredPosition = {0, 0};
    Rect(container)->sizeDelta = {880, 1300};
    layout.m_classificationContainer = container;
    // Three plates: rank 1, ranks 2 and 3, ranks 4 to 10 (their first rank names them).
    const int32_t plateRanks[] = {1, 2, 4};
    // Plates sit at x = -290, 0 and 290; being 280 wide, they stand 10 units apart.
    for (int i = 0; i < 3; ++i) {
        auto* go = CreateUIObject("RewardPlate" + std::to_string(i + 1), container->transform());
        Rect(go)->anchoredPosition = {-290.f + 290.f * i, 560};
        Rect(go)->sizeDelta = {280, 70};
        auto* plate = go->AddComponent<TournamentRewardDescription>();
        plate->m_rankToGetRewardsFrom = plateRanks[i];
        plate->m_shadow = AddImage(go->transform(), "Shadow", {4, -4}, {280, 70});
        plate->m_plate = AddImage(go->transform(), "Plate", {0, 0}, {280, 70});
        plate->m_rewardDescriptionText = AddText(go->transform(), "Description", {0, 0}, {270, 64}, 20);
        layout.m_rewardDescriptions.push_back(plate);
    }
    // Only the header layout gets entries in m_rankRewards. In the other layout the list stays
    // empty, so the loop over it in OnShow does nothing there.
    if (header)
        for (int32_t rank = 1; rank <= 3; ++rank) {
            auto* go = CreateUIObject("RankRewards" + std::to_string(rank), container->transform());
            Rect(go)->anchoredPosition = {-290.f + 290.f * (rank - 1), 470};
            Rect(go)->sizeDelta = {280, 100};
            layout.m_rankRewards.push_back({rank, go->transform(), {90, 90}});
        }
    auto* rows = CreateUIObject("Rows", container->transform());
    // With a header the rows start 100 units lower, which is the height of the rank tiles above
    // them.
    Rect(rows)->anchoredPosition = {0, header ? 380.f : 480.f};
    Rect(rows)->sizeDelta = {820, LeaderboardPopup::kRows * kRowHeight};
    // The number of rows is fixed at build time: spare rows are hidden later, and competitors
    // beyond the last row are not shown.
    for (int i = 0; i < LeaderboardPopup::kRows; ++i) layout.m_competitors.push_back(TournamentCompetitorUI::Build(rows->transform(), i));
    return layout;
}
}  // namespace

LeaderboardPopup* LeaderboardPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("LeaderboardPopup", parent, "", Tr(TextKeys::MENU_CLOSE));
    // Switched off first, so the popup stays hidden while its parts are put together.
    layout.root->SetActive(false);
    Rect(layout.panel->gameObject())->sizeDelta = {960, 1700};
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<LeaderboardPopup>();
    popup->m_headline = layout.title;
    // The title is both the headline that receives the tournament's name and one of the header
    // texts the park palette recolours.
    popup->m_headerTexts.push_back(layout.title);
    popup->m_shadows.push_back(AddImage(panel, "HeaderShadow", {0, 780}, {900, 90}));
    // Moved to the first place among the panel's children, so that the shadow lies beneath what
    // BuildDialog created earlier.
    popup->m_shadows.back()->transform()->SetAsFirstSibling();
    layout.message->gameObject()->SetActive(false);
    popup->m_softCurrency = AddText(panel, "SoftCurrency", {-280, 700}, {260, 50}, 28);
    popup->m_hardCurrency = AddText(panel, "HardCurrency", {0, 700}, {260, 50}, 28);
    popup->m_specialCurrency = AddText(panel, "SpecialCurrency", {280, 700}, {260, 50}, 28);
    // Both layouts exist from the start because the choice depends on the tournament and the
    // player's rank, which are read only in OnShow.
    popup->m_headerStaticClassification = BuildClassification("HeaderStatic", panel, true);
    popup->m_fullScrollableClasification = BuildClassification("FullScrollable", panel, false);
    auto info = Popups::BuildButton("InfoButton", panel, "?", false);
    auto* infoRect = Rect(info.button->gameObject());
    // Both anchors sit in the panel's top right corner, so the negative offset moves the button
    // inwards.
    infoRect->anchorMin = infoRect->anchorMax = {1, 1};
    infoRect->anchoredPosition = {-80, -80};
    infoRect->sizeDelta = {100, 100};
    popup->m_infoButton = info.button;
    auto* closeRect = Rect(layout.button->gameObject());
    closeRect->anchoredPosition = {0, 80};
    popup->m_closeButton = layout.button;
    return popup;
}

void LeaderboardPopup::InjectFrom(Engine::DI::Container& c) {
    LeaderboardServices services;
    // Nothing here is treated as required: a service that is not found stays null and is tested
    // where it is used. The trophy art is not resolved here; Construct fills it in.
    services.tournaments = c.TryResolve<ITournamentsManager>();
    services.rewards = c.TryResolve<Rewards::IRewardsManager>();
    services.rewardViews = c.TryResolve<Rewards::IRewardsViewFactory>();
    services.trophies = c.TryResolve<ParkTrophies::ITrophiesManager>();
    Construct(services, c.TryResolve<Currencies::IPlayerCurrencyManager>());
}

void LeaderboardPopup::Construct(const LeaderboardServices& services, Currencies::IPlayerCurrencyManager* currencies) {
    m_services = services;
    // Art that came with the services is kept; the default list is loaded only when there is none.
    if (!m_services.trophyArt) m_services.trophyArt = LoadLookupList<TrophiesKeyArtSpriteLists>(TrophiesKeyArtSpriteLists::DefaultPath);
    m_currencies = currencies;
}

const TournamentParkPalettes* LeaderboardPopup::ParkPalettes() const {
    // The palette belongs to the park of the current tournament, so it is looked up at each use
    // instead of being stored. The pointer returned refers into m_palettes and holds only while
    // that list is unchanged. Null means no palette for this park, and the callers then leave out
    // the park's colours.
    const std::string parkId = m_services.tournaments ? m_services.tournaments->CurrentTournamentParkId() : std::string();
    for (const auto& p : m_palettes.parks)
        if (p.parkId == parkId) return &p;
    return nullptr;
}

void LeaderboardPopup::OnShow() {
    // Earlier listeners go first, so that showing the popup again cannot register the same tap
    // twice.
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { OnClose(); });
    m_taps.Listen(m_infoButton, [this] { OnInfo(); });
    // Reset so that an opening without a tournament does not go on working with the layout of an
    // earlier one.
    m_classification = nullptr;
    auto* tournaments = m_services.tournaments;
    if (tournaments && tournaments->IsTournamentStarted()) {
        if (const auto* info = tournaments->GetTournamentInfoById(tournaments->CurrentTournamentId())) {
            SetText(m_headline, TrData(info->HeadlineString));
            const auto* palettes = ParkPalettes();
            if (palettes) {
                for (auto* shadow : m_shadows)
                    if (shadow) shadow->color = palettes->header.shadowsColor;
                for (auto* text : m_headerTexts)
                    if (text) text->color = palettes->header.textsColor;
            }
            // Sets m_classification, on which the end of this method depends.
            BuildCompetitors(*info);
        }
    } else {
        BFTLogger::LogWarning("the leaderboard opens without a running tournament: its rows stay empty", "Tournaments");
        m_headerStaticClassification.ToggleContainer(false, m_services);
        m_fullScrollableClasification.ToggleContainer(false, m_services);
    }
    // The balances do not depend on a tournament and are filled in either case.
    if (m_currencies) {
        SetText(m_softCurrency, NumbersFormatter::ToKMBBold(m_currencies->GetCurrency(Currencies::Currency::Cash)));
        SetText(m_hardCurrency, NumbersFormatter::ToKMBBold(m_currencies->GetCurrency(Currencies::Currency::Gems)));
        SetText(m_specialCurrency, NumbersFormatter::ToKMBBold(m_currencies->GetCurrency(Currencies::Currency::Special)));
    }
    // From here on a chosen layout is needed; without one there are no header tiles to fill and no
    // plates to colour.
    if (!m_classification || !tournaments) return;
    for (const auto& group : m_classification->m_rankRewards)
        if (const auto* rankInfo = tournaments->GetRankInfoByRank(group.m_rank)) group.SetRewards(m_services, rankInfo->rewardsId);
    if (const auto* palettes = ParkPalettes()) m_classification->SetRewardsDescriptionPlateColors(palettes->rows);
}

void LeaderboardPopup::BuildCompetitors(const Progression::TournamentInfo& info) {
    auto* tournaments = m_services.tournaments;
    const auto competitors = tournaments->ProcessedCompetitors();
    const auto local = tournaments->LocalUser();
    // Without a local user this is false, so a mixed leaderboard falls back to the header layout.
    const bool podium = local && local->competitorRank >= 1 && local->competitorRank <= 3;
    bool full = false;
    switch (info.LeaderboardDisplayMode) {
        case LeaderboardDisplayType::HeaderStatic: full = false; break;
        case LeaderboardDisplayType::FullScrollable: full = true; break;
        // Mixed decides by the local player's rank: rank 2 gets the full list, rank 7 the layout
        // with the podium's rewards in its header.
        case LeaderboardDisplayType::Mixed: full = podium; break;
        default:
            BFTLogger::LogError("the tournament " + info.Id + " has a leaderboard display type outside the three; shown header-static",
                                "Tournaments");
    }
    const Classification& used = full ? m_fullScrollableClasification : m_headerStaticClassification;
    const Classification& other = full ? m_headerStaticClassification : m_fullScrollableClasification;
    // The layouts share the same area of the panel, so one goes off as the other comes on.
    other.ToggleContainer(false, m_services);
    used.ToggleContainer(true, m_services);
    // Points at a member of this popup, so it stays valid as long as the popup does.
    m_classification = &used;
    if (competitors.size() > used.m_competitors.size())
        BFTLogger::LogError("the leaderboard has " + std::to_string(used.m_competitors.size()) + " rows for " +
                                std::to_string(competitors.size()) + " competitors; the last ones are not shown",
                            "Tournaments");
    for (size_t i = 0; i < used.m_competitors.size(); ++i) {
        auto* row = used.m_competitors[i];
        if (!row) continue;
        // With 8 competitors, the rows from index 8 on are switched off; the first 8 are switched
        // on again in case an earlier opening hid them.
        row->gameObject()->SetActive(i < competitors.size());
        if (i < competitors.size())
            row->SetCompetitorElements(*competitors[i], tournaments->GetRankInfoByRank(competitors[i]->competitorRank), m_services);
    }
    // Comes last because SetColors skips the stars of rows that are not active yet.
    ColourRows();
}

void LeaderboardPopup::ColourRows() {
    if (!m_classification || !m_services.tournaments) return;
    const auto* palettes = ParkPalettes();
    const auto& podium = m_palettes.podium.userColors;
    const auto competitors = m_services.tournaments->ProcessedCompetitors();
    const auto& rows = m_classification->m_competitors;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        // A row without a competitor gets rank 0, which keeps it out of the podium branch, where
        // competitor is dereferenced.
        const Competitor competitor = i < competitors.size() ? competitors[i] : nullptr;
        const int32_t rank = competitor ? competitor->competitorRank : 0;
        if (rank >= 1 && rank <= 3 && i < podium.size() && static_cast<size_t>(rank - 1) < podium.size()) {
            // Plate and text colours follow the row's position, star colours the rank. If the
            // second row holds rank 1, it gets the second entry's plate with the first entry's
            // star background.
            const auto& own = podium[i];
            const auto& byRank = podium[static_cast<size_t>(rank - 1)];
            // Only the local player's star front takes the rank's colour; the other podium rows
            // get a white one.
            rows[i]->SetColors(own.plateColor, own.textColor, competitor->isLocalPlayer ? byRank.starFrontColor : Engine::Color::White(),
                               byRank.starBackgroundColor);
            continue;
        }
        // Rows alternate between the first two colours of the list. The second remainder covers a
        // list of one: row 3 gives 3 % 2 = 1, then 1 % 1 = 0. An empty list gives a transparent
        // plate.
        auto pick = [&](const std::vector<Engine::Color>& list) { return list.empty() ? kTransparent : list[i % 2 % list.size()]; };
        // The bands go by row index from 0, so 3 to 9 are the fourth to tenth rows and 10 to 20
        // the next eleven. Rows outside both bands, or without a park palette, get a transparent
        // bot plate and text. The star colours passed here have no effect on ranks off the podium,
        // whose star is switched off.
        if (palettes && i >= 3 && i <= 9) rows[i]->SetColors(pick(palettes->rows.a_usersAlternativeColors), palettes->rows.a_usersTextColor, kTransparent, kTransparent);
        else if (palettes && i >= 10 && i <= 20) rows[i]->SetColors(pick(palettes->rows.b_usersAlternativeColors), palettes->rows.b_usersTextColor, kTransparent, kTransparent);
        else rows[i]->SetColors(kTransparent, kTransparent, kTransparent, kTransparent);
    }
}

void LeaderboardPopup::OnHide() {
    // The listeners capture this popup, so they are dropped while it is hidden; OnShow registers
    // them again.
    m_taps.Clear();
}

void LeaderboardPopup::OnClose() { HidePopup(); }

void LeaderboardPopup::OnInfo() {
    // Hidden before the tutorial is requested, so the two do not overlap. Nothing of the popup is
    // used after this call: the request goes through the shared event manager.
    HidePopup();
    VEventManager::EventManager::Instance().Raise(
        GameEvents::RequestTutorialPopup{.step = Tutorial::TutorialStep::Tournament, .emotionsTutorial = true});
}

}  // namespace Bustlefield::Tournaments
