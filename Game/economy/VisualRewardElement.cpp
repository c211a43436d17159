/*
 * Builds a reward tile's object tree from a template description, fills it with a reward and keeps
 * its layout in step with its height. Build makes the parts once; SetReward then writes the
 * amount, lays out the face and applies what depends on the reward's type, and LateUpdate repeats
 * the layout when the height changes. The face and the claimed look are two sibling containers,
 * swapped by SetClaimedLook either at once or after a short bounce. A tile listens to its reward
 * for multiplier changes, so it must unsubscribe before it takes another reward or is destroyed.
 */
#include "Game/economy/VisualRewardElement.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/economy/RewardVisuals.h"
#include "Game/types/MascotIds.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/EventManager.h"
#include "VModules/UIGoodies/UIGradient.h"

namespace Bustlefield::Rewards {

using namespace Engine::UI;
using Engine::GameObject;

namespace {
// Shares of the tile's height: the amount's band at its foot, the duration's line above it, the band's margin.
// On a small tile the band keeps a readable height of its own (canvas units) and the picture gives way.
constexpr float kAmountBand = 0.26f;
constexpr float kDurationBand = 0.16f;
constexpr float kBandInset = 0.04f;
constexpr float kLeastAmountBand = 40.f, kLeastDurationBand = 30.f, kMostBandShare = 0.36f;

float AmountShare(float tileHeight) {
    return tileHeight > 0 ? std::clamp(kLeastAmountBand / tileHeight, kAmountBand, kMostBandShare) : kAmountBand;
}
// The same rule for the duration's line: a tile of 200 gives 0.15, raised to 0.16, and one of 110
// gives 30 / 110 = 0.27. ApplyLayout may cut the result further.
float DurationShare(float tileHeight) {
    return tileHeight > 0 ? std::clamp(kLeastDurationBand / tileHeight, kDurationBand, kMostBandShare) : kDurationBand;
}

// Drops the padding of std::to_string, which writes six decimals: 1.5 comes as "1.500000" and
// leaves as "1.5", while 10 becomes "10." and then "10". The search for the last non-zero stops at
// the point, so zeros of the whole part are kept.
std::string FloatText(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

Image* AddImage(const std::string& name, Engine::Transform* parent, const std::string& sprite, Engine::Color color) {
    auto* go = CreateUIObject(name, parent);
    go->GetComponent<RectTransform>()->Stretch();
    auto* image = go->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

// Both anchors start on one point, with size as the box. Build passes a zero size and then spreads
// the anchors itself, so the final box comes from there.
Text* AddText(const std::string& name, Engine::Transform* parent, int fontSize, Engine::Vector2 anchor, Engine::Vector2 size) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    return text;
}
}  // namespace

// The amount and the duration hang from the root, not from the reward container, so they stay in
// view when the claimed look replaces the face. Parts a template doesn't ask for, such as the
// rarity badge or the duration's line, stay null, which is why later code checks for them.
VisualRewardElement* VisualRewardElement::Build(const RewardTemplateVisual& visual, Engine::Transform* parent) {
    auto* root = CreateUIObject(visual.name, parent);
    root->GetComponent<RectTransform>()->sizeDelta = visual.size;
    auto* tile = root->AddComponent<VisualRewardElement>();

    tile->m_rewardContainer = CreateUIObject("Reward", root->transform());
    tile->m_rewardContainer->GetComponent<RectTransform>()->Stretch();
    tile->m_plate = AddImage("Plate", tile->m_rewardContainer->transform(), "", visual.plate);
    tile->m_keyArt = AddImage("KeyArt", tile->m_rewardContainer->transform(), visual.keyArt, Engine::Color::White());
    // The order matters: ApplyTypeVisuals switches these on by their index in the list. They start
    // hidden, so a tile of another reward type doesn't show them.
    for (size_t i = 0; i < visual.additionalKeyArts.size(); ++i) {
        auto* extra = AddImage("AdditionalKeyArt" + std::to_string(i), tile->m_rewardContainer->transform(),
                               visual.additionalKeyArts[i], Engine::Color::White());
        extra->gameObject()->SetActive(false);
        tile->m_listAdditionalKeyArtAssets.push_back(extra->gameObject());
    }
    if (visual.rarityBadge) {
        auto* badge = CreateUIObject("Rarity", tile->m_rewardContainer->transform());
        auto* rect = badge->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.85f, 0.9f};
        rect->sizeDelta = {48, 48};
        badge->AddComponent<Image>()->color = Engine::Color(1, 1, 1, 0.9f);
        tile->m_rarity = badge;
    }

    tile->m_claimedRewardContainer = CreateUIObject("Claimed", root->transform());
    tile->m_claimedRewardContainer->GetComponent<RectTransform>()->Stretch();
    // The claimed plate is the template's plate at 60 % of its brightness and fully opaque: a
    // channel of 0.5 becomes 0.3.
    tile->m_collectedPlate = AddImage("CollectedPlate", tile->m_claimedRewardContainer->transform(), "",
                                      Engine::Color(visual.plate.r * 0.6f, visual.plate.g * 0.6f, visual.plate.b * 0.6f, 1));
    tile->m_claimedKeyArt =
        AddImage("ClaimedKeyArt", tile->m_claimedRewardContainer->transform(), visual.keyArt, Engine::Color(1, 1, 1, 0.6f));
    tile->m_checkmarkImage = AddImage("Checkmark", tile->m_claimedRewardContainer->transform(), "UI/Rewards/Checkmark",
                                      Engine::Color(0.2f, 0.8f, 0.3f, 1));
    tile->m_claimedRewardContainer->SetActive(false);

    tile->m_glowHighlighted = AddImage("Glow", root->transform(), "UI/Rewards/Glow", Engine::Color(1, 1, 0.6f, 0.5f))->gameObject();
    // The glow is made after the two containers, so it has to be moved ahead of them among the
    // root's children.
    tile->m_glowHighlighted->transform()->SetAsFirstSibling();
    tile->m_glowHighlighted->SetActive(false);

    // The amount sits on a dark band across the tile's foot, under the picture: readable on any plate
    // and never over the art, whatever size a screen gives the tile.
    tile->m_infoContainer = CreateUIObject("Info", root->transform());
    auto* infoRect = tile->m_infoContainer->GetComponent<RectTransform>();
    infoRect->anchorMin = {kBandInset, 0};
    infoRect->anchorMax = {1 - kBandInset, kAmountBand};
    // With no extra size the band fills just the area between its anchors; ApplyLayout relies on
    // this, as it moves the anchors alone.
    infoRect->sizeDelta = {0, 0};
    tile->m_infoContainer->AddComponent<Image>()->color = Engine::Color(0.18f, 0.14f, 0.22f, 0.82f);
    tile->m_textInfo = AddText("Amount", tile->m_infoContainer->transform(), visual.fontSize, {0.5f, 0.5f}, {0, 0});
    tile->m_textInfo->GetComponent<RectTransform>()->Stretch();
    tile->m_textInfo->wrap = false;
    // The template's size is kept as the upper limit. ApplyLayout overwrites the text's own
    // fontSize, so without this copy a tile that once shrank could not get its larger type back.
    tile->m_amountFontSize = visual.fontSize;
    if (visual.durationText) {
        // The duration has its own line between the amount and the picture.
        tile->m_durationInfo = AddText("Duration", root->transform(), visual.fontSize / 2 + 8, {0.5f, 0.5f}, {0, 0});
        auto* rect = tile->m_durationInfo->GetComponent<RectTransform>();
        rect->anchorMin = {kBandInset, 0};
        rect->anchorMax = {1 - kBandInset, 0};
        rect->sizeDelta = {0, 0};
        tile->m_durationInfo->wrap = false;
        tile->m_durationInfo->color = Engine::Color(0.18f, 0.14f, 0.22f, 1);
        tile->m_durationFontSize = tile->m_durationInfo->fontSize;
    }

    auto* buttonObject = CreateUIObject("Button", root->transform());
    buttonObject->GetComponent<RectTransform>()->Stretch();
    buttonObject->AddComponent<VModules::UIGoodies::RaycastTarget>();  // the tile's whole face takes the tap
    tile->m_rewardButton = buttonObject->AddComponent<Button>();
    // The tap target stays off until ApplyTypeVisuals or SetTappable turns it on along with a
    // listener.
    buttonObject->SetActive(false);

    auto* vfx = CreateUIObject("ClaimedParticles", root->transform());
    vfx->SetActive(false);
    tile->m_vfxContainer = vfx;
    // There is no reward yet, so the picture is laid out over the whole tile; SetReward lays it
    // out again.
    tile->LayOutFace(false);
    return tile;
}

void VisualRewardElement::LateUpdate() {
    // Screens size their tiles after making them (the task board's road shrinks them to 110 by 110).
    FitTexts();
}

// Runs every frame, so it returns early unless the height differs from the one last laid out. The
// width is not watched because no band or type size depends on it.
void VisualRewardElement::FitTexts() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float height = rect->CanvasRect().height;
    if (height == m_fittedHeight) return;
    m_fittedHeight = height;
    ApplyLayout();
}

// Unlike FitTexts it lays out even at an unchanged height, since showing or hiding the amount
// moves the picture. It also records the height, which spares the next LateUpdate the same work.
void VisualRewardElement::LayOutFace(bool amountShown) {
    m_amountShown = amountShown;
    auto* rect = GetComponent<RectTransform>();
    m_fittedHeight = rect ? rect->CanvasRect().height : 0;
    ApplyLayout();
}

// Works in shares of the tile's height, from the foot up: amount band, duration line, picture. For
// a tile of 110 with a duration, amount is 0.36 and duration is min(0.27, 0.55 - 0.36) = 0.19, so
// the picture starts at 0.55. The amount's box is then 39.6 - 8 = 31.6 units high and its type 25,
// if the template allows that size.
void VisualRewardElement::ApplyLayout() {
    const float height = m_fittedHeight;
    const float amount = AmountShare(height);
    // The picture keeps at least 45 % of the tile: the duration's line gives way first.
    const float duration = m_durationInfo ? std::max(0.1f, std::min(DurationShare(height), 0.55f - amount)) : 0.f;
    // Above a height of 100 the margin is a fixed 4 units; at or below it, 4 % of the height. On a
    // tile of 200 it is 0.02 instead of 0.04.
    const float inset = height > 0 ? std::min(kBandInset, 4.f / height) : kBandInset;
    if (m_infoContainer) {
        auto* band = m_infoContainer->GetComponent<RectTransform>();
        band->anchorMin = {kBandInset, inset};
        band->anchorMax = {1 - kBandInset, amount - inset};
    }
    if (m_durationInfo) {
        auto* line = m_durationInfo->rectTransform();
        line->anchorMin = {kBandInset, amount};
        line->anchorMax = {1 - kBandInset, amount + duration};
    }
    // A single line stands as high as its type, whatever its box: the type follows its line's height.
    auto fit = [](Text* text, float box, int largest) {
        // The inner max keeps the upper limit from falling below 8, because std::clamp is
        // undefined when its limits cross. A tile without a height yet gets type of size 8 until
        // it is fitted again.
        if (text) text->fontSize = std::clamp(static_cast<int>(box * 0.8f), 8, std::max(8, largest));
    };
    fit(m_textInfo, height * (amount - 2 * inset), m_amountFontSize);
    fit(m_durationInfo, height * duration, m_durationFontSize);
    // Without an amount the picture takes the whole tile.
    const float foot = m_amountShown ? amount + duration : 0.f;
    auto place = [foot](Image* image) {
        if (!image) return;
        // The anchors move; the insets a screen set (SetKeyArtOffset) stay.
        auto* r = image->rectTransform();
        r->anchorMin = {0, foot};
        r->anchorMax = {1, 1};
        image->preserveAspect = true;
    };
    // The normal and the claimed picture get the same anchors, so the art doesn't jump when a
    // claim swaps the containers.
    place(m_keyArt);
    place(m_claimedKeyArt);
    for (auto* extra : m_listAdditionalKeyArtAssets)
        if (extra) place(extra->GetComponent<Image>());
}

// Can be called again on a tile in use. The old reward has to be unsubscribed while m_rewardInfo
// still points to it, because the token belongs to that reward and not to the new one.
void VisualRewardElement::SetReward(std::shared_ptr<RewardInfo> reward, bool showAmount, const Config* config) {
    Unsubscribe();
    m_isClaimed = false;
    m_rewardInfo = std::move(reward);
    // A later multiplier change rewrites the amount's text only: the result of UpdateRewardInfo is
    // ignored there, so the band's visibility and the layout stay as set below.
    if (m_rewardInfo) m_multiplierToken = m_rewardInfo->AddMultiplierApplied([this] { UpdateRewardInfo(); });
    const bool box = UpdateRewardInfo();
    if (m_infoContainer) m_infoContainer->SetActive(showAmount && box);
    // The same condition as for the band itself, so the picture gives up room only when an amount
    // is really shown.
    LayOutFace(showAmount && box);
    // Without a config the tile keeps its template's art and its button as it was.
    if (config) ApplyTypeVisuals(*config);
}

// Also runs as the multiplier callback, so it reads the reward's current values each time. A false
// result hides the band even when the caller asked for the amount.
bool VisualRewardElement::UpdateRewardInfo() {
    if (!m_rewardInfo || !m_textInfo) return false;
    const RewardInfo& r = *m_rewardInfo;
    switch (r.rewardType) {
        case RewardType::Currency:
            m_textInfo->SetText(r.Currency ? NumbersFormatter::ToKMB(r.GetCurrency(*r.Currency)) : std::string("0"));
            return true;
        case RewardType::MascotShards:
        case RewardType::BuildingShards:
            // A real range is written as "5-10"; when the maximum is not above the minimum, the
            // minimum stands alone.
            m_textInfo->SetText(r.shardMinAmount < r.shardMaxAmount
                                    ? std::to_string(r.shardMinAmount) + "-" + std::to_string(r.shardMaxAmount)
                                    : std::to_string(r.shardMinAmount));
            return true;
        case RewardType::Building:
        case RewardType::FriendReferral:
            // An amount below 1 means there is no count to show, so the text is emptied and the
            // band hidden.
            if (r.amount < 1) {
                m_textInfo->SetText("");
                return false;
            }
            m_textInfo->SetText(std::to_string(r.amount));
            return true;
        case RewardType::Gacha:
        case RewardType::Builders:
        case RewardType::IAP: m_textInfo->SetText(""); return false;
        case RewardType::TokenBooster:
        case RewardType::RevenueBooster:
            if (r.booster) m_textInfo->SetText("x" + FloatText(r.booster->multiplier));
            return true;
        default: return true;  // the template's own text stays
    }
}

void VisualRewardElement::ApplyTypeVisuals(const Config& config) {
    const RewardInfo& r = *m_rewardInfo;
    if (m_rewardButton) {
        // Listeners are cleared first so that a tile given a second gacha reward doesn't open its
        // content twice on one tap. This also undoes an earlier SetTappable, which therefore has
        // to come after SetReward.
        m_rewardButton->onClick.RemoveAllListeners();
        m_tapListener = 0;
        if (r.rewardType == RewardType::Gacha) {
            m_rewardButton->gameObject()->SetActive(true);
            m_tapListener = m_rewardButton->onClick.AddListener([this] { OnClickRewardButton(); });
        } else {
            m_rewardButton->gameObject()->SetActive(false);
        }
    }
    const bool buildingArt = r.rewardType == RewardType::BuildingShards || r.rewardType == RewardType::Building ||
                             r.rewardType == RewardType::IAP;
    if (buildingArt && !r.buildingId.empty() && config.HasData()) {
        // The first building with the reward's id supplies the icon for both the normal and the
        // claimed picture. If none matches, the template's art and badge stay.
        for (const auto& building : config.Buildings())
            if (building.id == r.buildingId) {
                const std::string icon = m_buildingIcons.GetSpriteAddress(building.icon);
                if (m_keyArt) m_keyArt->sprite = icon;
                if (m_claimedKeyArt) m_claimedKeyArt->sprite = icon;
                SetKeyArtOffset(12, 0);
                if (m_rarity) m_rarity->SetActive(false);
                break;
            }
    }
    // The picture at index i needs a multiplier of at least i + 3: a multiplier of 2 shows none, 3
    // shows the first, and 4 the first two. The others are switched off, which clears what an
    // earlier reward left on.
    if (r.rewardType == RewardType::TokenBooster && r.booster)
        for (size_t i = 0; i < m_listAdditionalKeyArtAssets.size(); ++i)
            m_listAdditionalKeyArtAssets[i]->SetActive(r.booster->multiplier >= static_cast<float>(i + 3));
    if (r.rewardType == RewardType::RevenueBooster && r.booster && m_durationInfo)
        m_durationInfo->SetText(TimeFormatter::ShortestFormat(r.booster->duration.secondsValue));
}

// Gacha rewards are matched by type alone, the showcase rewards by type and id together. For other
// rewards a tap does nothing, even if SetTappable turned the button on.
void VisualRewardElement::OnClickRewardButton() {
    if (!m_rewardInfo) return;
    auto& bus = VEventManager::EventManager::Instance();
    const RewardInfo& r = *m_rewardInfo;
    // The tiles of the pass's theme rewards open the collection's detail of
    // what they give: the reward's own mascot or building when it names one.
    auto openCollection = [&](Popups::Popup popup, const char* key, const std::string& named, std::string_view fallback) {
        // The fallback id is used only when the reward's own id field is empty.
        auto metadata = Popups::MakeMetadata({{key, named.empty() ? std::string(fallback) : named}});
        bus.Raise(Popups::OpenPopupRequest{
            .popup = popup, .force = true, .reason = Popups::PopupReason::Screen, .metadata = metadata});
    };
    namespace Keys = Popups::MetadataKeys;
    if (r.rewardType == RewardType::Gacha) {
        GameEvents::OpenGachaContentInfoRequestEvent e{
            .gachaBoxId = r.gachaId, .showGettingChestButton = false, .gachaSource = Popups::PopupReason::Cinema};
        bus.Raise(e);
    } else if (r.rewardType == RewardType::MascotShards && r.Id == "panda_10") {
        openCollection(Popups::Popup::MascotsCollectionItem, Keys::kMascotId, r.mascotId, ::Bustlefield::Mascot::kPandaMascotId);
    } else if (r.rewardType == RewardType::Building && r.Id == "panda_cake_reward") {
        openCollection(Popups::Popup::BuildCollectionItem, Keys::kBuildingId, r.buildingId, "panda_cake");
    } else if (r.rewardType == RewardType::BuildingShards && r.Id == "panda_slide_10") {
        openCollection(Popups::Popup::BuildCollectionItem, Keys::kBuildingId, r.buildingId, "panda_slide");
    }
}

// Replaces the choice ApplyTypeVisuals made for the reward's type. Clearing the listeners before
// adding one means repeated calls with true still leave a single handler.
void VisualRewardElement::SetTappable(bool tappable) {
    if (!m_rewardButton) return;
    m_rewardButton->gameObject()->SetActive(tappable);
    m_rewardButton->onClick.RemoveAllListeners();
    m_tapListener = tappable ? m_rewardButton->onClick.AddListener([this] { OnClickRewardButton(); }) : 0;
}

// Disables the images and not their objects, and does so for both plates, so a plate hidden here
// doesn't come back when the claimed look takes over.
void VisualRewardElement::ShowRewardPlate(bool show) {
    if (m_plate) m_plate->SetEnabled(show);
    if (m_collectedPlate) m_collectedPlate->SetEnabled(show);
}

void VisualRewardElement::ShowHighlighted(bool show) {
    if (m_glowHighlighted) m_glowHighlighted->SetActive(show);
}

// While a claim is animating, further calls are ignored, including one that would undo it. Undoing
// a claim, claiming without animation or repeating a claim sets the look at once. Otherwise
// IsClaiming turns true now and IsClaimed only when the bounce ends.
void VisualRewardElement::SetClaimed(bool claimed, bool canAnimate, bool enableParticles) {
    if (m_isClaiming) return;
    if (!claimed || !canAnimate || m_isClaimed) {
        SetClaimedLook(claimed, enableParticles);
        return;
    }
    m_isClaiming = true;
    m_claimParticles = enableParticles;
    if (m_bounce.IsRunning()) m_bounce.Stop();
    if (gameObject()->activeInHierarchy())
        m_bounce = StartCoroutine(Bounce(enableParticles));
    // An inactive tile cannot animate; OnEnable finishes the claim.
}

// Holds the tile at 115 % for kBounceSeconds and then sets the claimed look. The scale returns to
// 1 and not to an earlier value, so a screen's own scaling belongs on a parent of the tile.
Engine::Routine VisualRewardElement::Bounce(bool particles) {
    auto* t = transform();
    t->SetLocalScale({1.15f, 1.15f, 1});
    co_await Engine::Wait::Seconds(kBounceSeconds);
    t->SetLocalScale({1, 1, 1});
    m_isClaiming = false;
    SetClaimedLook(true, particles);
}

// The immediate claim, the finished bounce and OnEnable all end here, so one place keeps the two
// containers opposite to each other and m_isClaimed in step with them.
void VisualRewardElement::SetClaimedLook(bool claimed, bool particles) {
    if (m_rewardContainer) m_rewardContainer->SetActive(!claimed);
    if (m_claimedRewardContainer) m_claimedRewardContainer->SetActive(claimed);
    if (m_vfxContainer) m_vfxContainer->SetActive(claimed && particles);
    m_isClaimed = claimed;
}

void VisualRewardElement::OnEnable() {
    // A claim whose bounce was cut by disabling the tile ends at once.
    if (m_isClaiming && !m_bounce.IsRunning()) {
        m_isClaiming = false;
        transform()->SetLocalScale({1, 1, 1});
        SetClaimedLook(true, true);
    }
}

// Insets the picture by x on the left and right and by y at the top and bottom: (12, 0) makes it
// 24 units narrower. Negative values let it reach past its anchors.
void VisualRewardElement::SetKeyArtOffset(float x, float y) {
    if (!m_keyArt) return;
    auto* rect = m_keyArt->rectTransform();
    rect->SetOffsetMin({x, y});
    rect->SetOffsetMax({-x, -y});
}

// The claimed picture has an inset of its own; SetKeyArtOffset doesn't touch it.
void VisualRewardElement::SetKeyArtClaimedOffset(float x, float y) {
    if (!m_claimedKeyArt) return;
    auto* rect = m_claimedKeyArt->rectTransform();
    rect->SetOffsetMin({x, y});
    rect->SetOffsetMax({-x, -y});
}

void VisualRewardElement::ChangeCheckmarkColor(Engine::Color color) {
    if (m_checkmarkImage) m_checkmarkImage->color = color;
}

// Shows the band even when SetReward had hidden it. The text lasts until UpdateRewardInfo next
// writes one, for instance after a multiplier change.
void VisualRewardElement::SetCustomAmount(int32_t value) {
    if (m_textInfo) m_textInfo->SetText("x" + std::to_string(value));
    if (m_infoContainer) m_infoContainer->SetActive(true);
    LayOutFace(true);
}

// A token of 0 stands for no subscription, so a second call does nothing.
void VisualRewardElement::Unsubscribe() {
    if (m_rewardInfo && m_multiplierToken) m_rewardInfo->RemoveMultiplierApplied(m_multiplierToken);
    m_multiplierToken = 0;
}

// The reward is shared and can outlive the tile, while its callback holds a plain pointer to the
// tile.
void VisualRewardElement::OnDestroy() { Unsubscribe(); }

}  // namespace Bustlefield::Rewards
