/*
 * Builds and runs the popup that announces a trophy's tier-up, with animation clips setting the
 * pace. Showing it hooks the buttons, fills texts and key art from the request's metadata, plays
 * the start clip that suits the tier and then settles the star payment. After that, control passes
 * through clip events: start and end clips name a function at their last moment, and
 * OnAnimationEvent turns the name into a call. A button tap therefore plays an end clip, and
 * m_ending blocks further taps until its event arrives. Without an animation component the buttons
 * finish the job directly.
 */
#include "Game/screens/trophies/TrophiesUpdatePopup.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/trophies/TrophiesConfigConstants.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkTrophies {

using namespace Engine::UI;
using Progression::TrophyTier;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

Text* AddText(const char* name, Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size, int fontSize) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    return text;
}

Image* AddImage(const char* name, Engine::Transform* parent, Engine::Vector2 at, float side) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = {side, side};
    auto* image = go->AddComponent<Image>();
    image->preserveAspect = true;
    return image;
}

// The tier titles are numbered from the first tier: "STR_TROPHY_TIER_1" is Bronze.
std::string TierTitle(TrophyTier tier) {
    // Subtracting Locked makes the number count from the tier above it, whatever value the enum
    // starts at: Bronze, one past Locked, gives 1.
    return TrData("STR_TROPHY_TIER_" + std::to_string(static_cast<int32_t>(tier) - static_cast<int32_t>(TrophyTier::Locked)));
}
std::shared_ptr<Engine::AnimationClip> Clip(const char* name, float length, Engine::WrapMode wrap) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetLength(length);
    clip->SetWrapMode(wrap);
    return clip;
}

void Scale(Engine::AnimationClip& clip, const std::string& path, std::vector<Engine::Keyframe> keys) {
    // Both axes get the same curve so that the object keeps its proportions; the keys may be moved
    // only into the last use.
    clip.SetCurve(path, "localScale.x", keys);
    clip.SetCurve(path, "localScale.y", std::move(keys));
}

// The six clips on the popup's root, whose events the popup hears: the panel pops in
// (the old key art shrinking away on an improvement) without the continue button, the
// new key art then breathes with the button shown, and an end folds the panel away.
Engine::Animation* BuildClips(Engine::GameObject* root, Engine::GameObject* continueObject) {
    auto* animation = root->AddComponent<Engine::Animation>();
    animation->playAutomatically = false;
    // The curves address objects by their path of names below the root, so a rename of the panel,
    // NewTrophy or OldTrophy must be repeated in the paths here. The continue button's name is
    // read from the object instead.
    const std::string continuePath = "Panel/" + continueObject->name();
    auto start = [&](const char* name, const char* next, bool improved) {
        auto clip = Clip(name, 0.5f, Engine::WrapMode::Once);
        Scale(*clip, "Panel", {{0, 0.6f}, {0.35f, 1.05f}, {0.5f, 1}});
        // A single key of 0 at time 0 holds the continue button inactive for the whole start clip;
        // the loop clips use 1 to bring it back. OnContinueButton relies on this, since it ignores
        // taps while the object is inactive.
        clip->SetCurve(continuePath, "active", {{0, 0}}, true);
        if (improved) Scale(*clip, "Panel/OldTrophy", {{0, 1.3f}, {0.5f, 1}});
        // The event sits exactly at the clip's length, 0.5 s, so the loop takes over when the
        // pop-in is finished. Keep the two numbers equal.
        clip->AddEvent({0.5f, next, "", 0, 0});
        animation->AddClip(clip, name);
    };
    start(TrophiesUpdatePopup::kUnlockedStart, "SetUnlockedLoopAnimation", false);
    start(TrophiesUpdatePopup::kImprovedStart, "SetImprovedLoopAnimation", true);
    for (const char* name : {TrophiesUpdatePopup::kUnlockedLoop, TrophiesUpdatePopup::kImprovedLoop}) {
        auto clip = Clip(name, 1.2f, Engine::WrapMode::Loop);
        Scale(*clip, "Panel/NewTrophy", {{0, 1}, {0.6f, 1.08f}, {1.2f, 1}});
        clip->SetCurve(continuePath, "active", {{0, 1}}, true);
        animation->AddClip(clip, name);
    }
    auto end = [&](const char* name, const char* then) {
        auto clip = Clip(name, 0.3f, Engine::WrapMode::Once);
        Scale(*clip, "Panel", {{0, 1}, {0.3f, 0.6f}});
        clip->AddEvent({0.3f, then, "", 0, 0});
        animation->AddClip(clip, name);
    };
    // The two end clips look the same and differ in the event they finish with. The choice follows
    // the button, not the tier: Continue plays kImprovedEnd and Place plays kUnlockedEnd after
    // either start.
    end(TrophiesUpdatePopup::kUnlockedEnd, "PlaceTrophy");
    end(TrophiesUpdatePopup::kImprovedEnd, "ClosePopup");
    return animation;
}
}  // namespace

TrophiesUpdatePopup* TrophiesUpdatePopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("TrophiesUpdatePopup", parent, "", Tr(TextKeys::BUTTON_GOT_IT));
    layout.root->SetActive(false);
    auto* panel = layout.panel->transform();
    layout.panel->GetComponent<RectTransform>()->sizeDelta = {900, 1100};
    auto* popup = layout.root->AddComponent<TrophiesUpdatePopup>();
    popup->m_newTrophyUnlockedUpdatedText = layout.title;
    layout.message->GetComponent<RectTransform>()->anchoredPosition = {0, -160};
    layout.message->GetComponent<RectTransform>()->sizeDelta = {780, 120};
    popup->m_trophyDescriptionText = layout.message;
    popup->m_trophyNameText = AddText("TrophyName", panel, {0, 330}, {780, 80}, 48);
    popup->m_tierTitleText = AddText("TierTitle", panel, {0, 260}, {780, 60}, 40);
    popup->m_trophyMilestoneText = AddText("Milestone", panel, {0, -260}, {780, 80}, 34);
    popup->m_newKeyArt = AddImage("NewTrophy", panel, {0, 60}, 260);
    popup->m_oldKeyArt = AddImage("OldTrophy", panel, {-280, 60}, 160);
    popup->m_star = AddImage("Star", panel, {300, 60}, 100)->gameObject();
    popup->m_star->GetComponent<Image>()->sprite = "Glyphs/2B50@64";
    popup->m_star->SetActive(false);
    // Continue and Place side by side at the bottom.
    popup->m_continueButton = layout.button;
    popup->m_continueObject = layout.button->gameObject();
    layout.button->GetComponent<RectTransform>()->anchoredPosition = {-200, 100};
    auto place = Popups::BuildButton("PlaceButton", panel, Tr(TextKeys::MASCOT_PLACE), false);
    auto* placeRect = place.button->GetComponent<RectTransform>();
    // Both anchors at the bottom centre make the position count from the panel's lower edge.
    placeRect->anchorMin = placeRect->anchorMax = {0.5f, 0};
    placeRect->anchoredPosition = {200, 100};
    popup->m_placeButton = place.button;
    popup->m_backgroudsAnimation = BuildClips(layout.root, popup->m_continueObject);
    return popup;
}

void TrophiesUpdatePopup::InjectFrom(Engine::DI::Container& c) {
    // Each of these may be null: the methods below test every pointer before use, so a missing
    // service drops its part of the popup, such as the old key art or the payment, and leaves the
    // rest.
    m_trophiesManager = c.TryResolve<ITrophiesManager>();
    m_playerCurrencyManager = c.TryResolve<Currencies::IPlayerCurrencyManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    m_parks = c.TryResolve<ParksSystem::ICurrentParkProvider>();
}

const TrophiesUpdatePopup::Row* TrophiesUpdatePopup::CurrentTrophy() {
    // The metadata is read once, even when a key turns out to be absent, and later calls return
    // the same answer. The row is held as a pointer, so it must outlive the popup; the tier data
    // is copied into m_trophyProgressionData.
    if (!m_metadataRead) {
        m_metadataRead = true;
        if (const auto* const* row = MetadataValue<const Row*>(TrophiesConfigConstants::POPUP_TROPHY_KEY)) m_trophy = *row;
        if (const auto* data =
                MetadataValue<Progression::TrophyProgressionInTierData>(TrophiesConfigConstants::POPUP_TIER_DATA_KEY))
            m_trophyProgressionData = *data;
    }
    return m_trophy;
}

const Progression::TrophyProgressionInTierData* TrophiesUpdatePopup::CurrentTrophyProgressionInTierData() {
    // Called for its side effect: the metadata must have been read before the optional is tested.
    CurrentTrophy();
    return m_trophyProgressionData ? &*m_trophyProgressionData : nullptr;
}

void TrophiesUpdatePopup::OnShow() {
    // Clearing first keeps a second OnShow without an OnHide in between from hooking each button
    // twice.
    m_taps.Clear();
    m_taps.Listen(m_continueButton, [this] { OnContinueButton(); });
    m_taps.Listen(m_placeButton, [this] { OnPlaceButton(); });
    FillVisuals();
    ApplyStarRule();
}

void TrophiesUpdatePopup::OnHide() {
    m_taps.Clear();
}

void TrophiesUpdatePopup::FillVisuals() {
    const Row* trophy = CurrentTrophy();
    const auto* data = CurrentTrophyProgressionInTierData();
    if (!trophy || !data) return;
    if (!m_trophiesIcons) m_trophiesIcons = LoadLookupList<TrophiesKeyArtSpriteLists>(TrophiesKeyArtSpriteLists::DefaultPath);
    auto keyArt = [&](TrophyTier tier) -> std::string {
        auto sprite = m_trophiesIcons ? m_trophiesIcons->GetElement(trophy->id, Progression::TrophyTierName(tier)) : nullptr;
        return sprite ? sprite->name() : std::string();
    };
    const TrophyTier tier = data->tier;
    // Bronze is the first tier, so reaching it counts as an unlock; a higher tier counts as an
    // improvement. Reaching Silver, for example, shows the art of GetPreviousTier beside the new
    // one and starts kImprovedStart.
    const bool unlocked = tier == TrophyTier::Bronze;
    if (m_oldKeyArt) {
        m_oldKeyArt->gameObject()->SetActive(!unlocked);
        if (!unlocked && m_trophiesManager) m_oldKeyArt->sprite = keyArt(m_trophiesManager->GetPreviousTier(tier));
    }
    if (m_newTrophyUnlockedUpdatedText)
        m_newTrophyUnlockedUpdatedText->SetText((unlocked ? Tr(TextKeys::STR_TROPHY_UNLOCKED) : Tr(TextKeys::STR_TROPHY_LEVEL_UP)));
    m_playedClip = unlocked ? kUnlockedStart : kImprovedStart;
    if (m_trophyNameText) m_trophyNameText->SetText(TrData(trophy->name));
    if (m_trophyDescriptionText)
        m_trophyDescriptionText->SetText(
            StringExtension::FormatPlaceholders(TrData(trophy->detailedDescriptionPerk), {std::to_string(data->influenceEffectValue)}));
    if (m_trophyMilestoneText)
        m_trophyMilestoneText->SetText(StringExtension::FormatPlaceholders(TrData(trophy->detailedDescriptionMilestone),
                                                                           {NumbersFormatter::ToKMB(data->valueToThisTier)}));
    if (m_tierTitleText) m_tierTitleText->SetText(TierTitle(tier));
    if (m_newKeyArt) m_newKeyArt->sprite = keyArt(tier);
    // Reset on each show, or the buttons of a popup shown again would stay dead after its first
    // end clip.
    m_ending = false;
    // Without clips to wait for, the continue button is there at once.
    if (m_continueObject) m_continueObject->SetActive(!m_backgroudsAnimation);
    Play(m_playedClip.c_str());
}

void TrophiesUpdatePopup::Play(const char* clip) {
    if (m_backgroudsAnimation && !m_backgroudsAnimation->Play(clip))
        BFTLogger::LogWarning(std::string("[TrophiesUpdatePopup] no clip ") + clip);
}

std::string TrophiesUpdatePopup::PlayingClip() const {
    if (!m_backgroudsAnimation) return {};
    for (const char* name : {kUnlockedStart, kImprovedStart, kUnlockedLoop, kImprovedLoop, kUnlockedEnd, kImprovedEnd})
        if (m_backgroudsAnimation->IsPlaying(name)) return name;
    return {};
}

void TrophiesUpdatePopup::SetUnlockedLoopAnimation() { Play(kUnlockedLoop); }
void TrophiesUpdatePopup::SetImprovedLoopAnimation() { Play(kImprovedLoop); }

void TrophiesUpdatePopup::OnAnimationEvent(const Engine::AnimationEvent& e) {
    // These names must match the ones BuildClips puts into its events; an unknown name is ignored
    // without a log line.
    if (e.functionName == "SetUnlockedLoopAnimation") SetUnlockedLoopAnimation();
    else if (e.functionName == "SetImprovedLoopAnimation") SetImprovedLoopAnimation();
    else if (e.functionName == "ClosePopup") ClosePopup();
    else if (e.functionName == "PlaceTrophy") PlaceTrophy();
}

void TrophiesUpdatePopup::ApplyStarRule() {
    const Row* trophy = CurrentTrophy();
    // Payment needs loaded player data, the main park as the current one and the trophy's id in
    // addStarBuilds. Both the park and the list are optional, and an absent one counts as no
    // payment.
    bool pays = false;
    const auto parkId = m_parks ? m_parks->CurrentParkId() : std::nullopt;
    if (trophy && parkId && *parkId == Progress::kMainParkId && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        const auto& park = m_playerService->Progress().currentParkData;
        const auto& stars = park ? park->addStarBuilds : std::nullopt;
        pays = stars && std::find(stars->begin(), stars->end(), trophy->id) != stars->end();
    }
    // The stars are paid with the tier-up taken off the saved list, in one step and one save; a
    // popup for a tier-up already claimed (shown again) pays nothing.
    const bool claimed = trophy && m_trophiesManager && m_trophiesManager->ClaimTierUp(trophy->id, [&] {
        if (pays && m_playerCurrencyManager)
            m_playerCurrencyManager->ChangeCurrencyValue(Currencies::Currency::Star, kTierUpStars,
                                                         Currencies::CurrencyReason::DecorationPlaced);
    });
    if (m_star) m_star->SetActive(pays && claimed);
}

void TrophiesUpdatePopup::OnContinueButton() {
    // The activeSelf test makes Continue wait until the start clip is over. Place has no such test
    // and works during the start as well.
    if (!m_continueObject || !m_continueObject->activeSelf() || m_ending) return;
    if (!m_backgroudsAnimation) return ClosePopup();
    // Set before playing, so a second tap during the 0.3 s end clip cannot start it again.
    m_ending = true;
    Play(kImprovedEnd);
}

void TrophiesUpdatePopup::OnPlaceButton() {
    if (m_ending) return;
    if (!m_backgroudsAnimation) return PlaceTrophy();
    m_ending = true;
    Play(kUnlockedEnd);
}

void TrophiesUpdatePopup::ClosePopup() { HidePopup(); }

void TrophiesUpdatePopup::PlaceTrophy() {
    // The row is fetched first and the popup hidden before the preview is raised, so placement
    // begins with this popup already told to close.
    const Row* trophy = CurrentTrophy();
    HidePopup();
    if (trophy) VEventManager::EventManager::Instance().Raise(GameEvents::PreviewTrophyEvent{.trophy = trophy});
}

}  // namespace Bustlefield::ParkTrophies
