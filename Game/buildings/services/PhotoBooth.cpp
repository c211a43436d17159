/*
 * Sells photos to visitors that a ride sends past its booth. SetupFrames turns the ride's
 * catalogue row into the wishes in m_photoFrames. ShouldVisitorGotoPhotoBooth tests a visitor
 * against them, PhotoBoothAddVisitor puts a visitor on the expected list, and a trigger contact
 * leads to TakePhoto, which charges only visitors on that list. The price comes from the ride's
 * queue provider and also decides whether the booth is shown, so Update asks for it every frame.
 * Construct has to run before Start, because the frames are built from the services it stores.
 */
#include "Game/buildings/services/PhotoBooth.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/core/formatting/SaturatingCast.h"
#include "Game/persistence/AnalyticsSession.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/MoodComponent.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/visitors/visuals/EmotionVisualSettings.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using Visitors::VisitorGeneric;

namespace {

// A face per mood stage, saddest first.
constexpr const char* kMoodFaces[] = {"Glyphs/1F61E", "Glyphs/1F610", "Glyphs/1F642", "Glyphs/1F600", "Glyphs/1F60D"};

// The pictures of the hats and hand items, from the game's resource lists.
const HatList& Hats() {
    // Loaded on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const auto list = LoadLookupList<HatList>(HatList::DefaultPath);
    return *list;
}
const HandObjectList& HandObjects() {
    // The same load-once scheme as for the hats.
    static const auto list = LoadLookupList<HandObjectList>(HandObjectList::DefaultPath);
    return *list;
}

// Accepts null, and calls SetActive only on a real change. Callers can therefore run it every
// frame, but an object that is already on is not switched off and on again.
void Show(Engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Null until the player's data is loaded, so callers test the result every time. The pointer is
// borrowed from the user data and should be fetched anew for each use rather than stored.
Analytics::AnalyticsSession* Session(Progress::IPlayerService* player) {
    if (!player || !player->IsPlayerDataLoaded()) return nullptr;
    return player->AnalyticsUserData().session.get();
}

}  // namespace

// Keeps plain pointers without owning them. Each one is tested before use, so a missing service
// switches off only the part that needs it: without the emotion manager, for example, no
// mood-stage wish can match.
void PhotoBooth::Construct(Config* config, IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                           Visitors::EmotionManager* emotionManager) {
    m_config = config;
    m_buildingsManager = buildingsManager;
    m_playerService = playerService;
    m_emotionManager = emotionManager;
}

// Looks among the booth's own ancestors first and then, level by level, through everything below
// each ancestor, inactive objects included. The nearest level with a provider wins. The result is
// cached, while a failed search is repeated on the next call.
QueueProvider* PhotoBooth::Provider() {
    if (!m_queueProvider) m_queueProvider = gameObject()->GetComponentInParent<QueueProvider>();
    if (!m_queueProvider) {
        // A queued ride's provider stands on the hub, a sibling branch above the booth.
        for (auto* t = transform()->parent(); t && !m_queueProvider; t = t->parent())
            m_queueProvider = t->gameObject()->GetComponentInChildren<QueueProvider>(true);
    }
    return m_queueProvider;
}

// An id set on the object wins. Otherwise the nearest ancestor level whose identity gives a
// non-empty id supplies it, and the id is stored in m_buildingId so the climb ends with the first
// success.
const std::string& PhotoBooth::RideId() {
    if (m_buildingId.empty()) {
        for (auto* t = transform()->parent(); t && m_buildingId.empty(); t = t->parent())
            if (auto* identity = t->gameObject()->GetComponentInChildren<IBuildingIdentity>(true))
                m_buildingId = identity->CatalogueBuildingId();
    }
    return m_buildingId;
}

// The cast is there because Provider() caches what it finds. With no provider the price is 0,
// which makes Update keep the booth hidden.
int64_t PhotoBooth::PhotoBoothPrice() const {
    auto* provider = const_cast<PhotoBooth*>(this)->Provider();
    return provider ? provider->PhotoBoothPrice() : 0;
}

// The frame set is rebuilt each time the booth is enabled; the first time waits for the
// first frame, when the booth has its services.
void PhotoBooth::OnEnable() {
    if (m_started) SetupFrames();
}

void PhotoBooth::Start() {
    m_started = true;
    SetupFrames();
}

// Listeners are told the booth is gone only if it was visible. Clearing the flag lets the next
// Update after an enable announce it again.
void PhotoBooth::OnDisable() {
    if (m_visible)
        VEventManager::EventManager::Instance().Raise(
            GameEvents::PhotoBoothStateChanged{.photoBooth = this, .active = false});
    m_visible = false;
}

void PhotoBooth::OnDestroy() {
    m_visitors.clear();
    m_photoFrames.clear();
    m_config = nullptr;
    m_buildingsManager = nullptr;
    m_playerService = nullptr;
    m_emotionManager = nullptr;
}

// Position ties things together here: the i-th configured id goes with the i-th picture in
// m_frames, and ids beyond the number of pictures are not used. The rebuild also empties the
// expected list, so a visitor sent before it is not charged on reaching the booth.
void PhotoBooth::SetupFrames() {
    const std::string& rideId = RideId();
    const auto* row = (m_buildingsManager && !rideId.empty()) ? m_buildingsManager->GetBuilding(rideId) : nullptr;
    const std::vector<std::string> none;
    const auto& ids = row ? row->photoFrames : none;
    Show(m_signboard.Get(), !ids.empty());
    // Fills the analytics id only when it is still empty, so one already handed in through
    // SetAnalyticsBuildingId is kept.
    if (row && m_analyticsBuildingId.empty()) m_analyticsBuildingId = row->analyticsId;
    m_photoFrames.clear();
    m_visitors.clear();
    for (size_t i = 0; i < m_frames.size(); ++i) {
        auto* image = m_frames[i].Get();
        const bool configured = i < ids.size();
        if (configured && m_config) {
            const auto& rows = m_config->PhotoFrame();
            auto it = std::find_if(rows.begin(), rows.end(), [&](const PhotoFrame& f) { return f.id == ids[i]; });
            if (it == rows.end()) {
                BFTLogger::LogError("photo booth of " + rideId + ": no photo frame '" + ids[i] + "'");
            } else if (it->emotionCriticalState != Visitors::EmotionCriticalState::None && m_emotionManager &&
                       !m_emotionManager->EmotionPresentInTheCurrentPark(
                           m_emotionManager->GetComponentFromCriticalState(it->emotionCriticalState))) {
                // A wish for an emotion this park does not have could never be met.
            } else {
                // Stores a copy of the config row, so matching does not depend on the config's own
                // list staying in place.
                m_photoFrames.push_back(*it);
                std::string picture;
                std::shared_ptr<Engine::Sprite> sprite;
                if (it->emotionCriticalState != Visitors::EmotionCriticalState::None && m_emotionManager) {
                    const auto component = m_emotionManager->GetComponentFromCriticalState(it->emotionCriticalState);
                    // The wish frames show the park's photo-booth icon set.
                    picture = Visitors::ParkEmotionVisualSettings::PhotoboothForCurrentPark(m_emotionManager).GetEmotionIconSprite(component);
                } else if (it->hat != Visitors::HatType::None) {
                    sprite = Hats().GetElement(it->hat);
                } else if (it->item != Visitors::HandObjectType::None) {
                    sprite = HandObjects().GetElement(it->item);
                } else if (it->moodLevel >= 1) {
                    // Stages count from 1 and the array from 0, with the top end clamped: stage 1
                    // gives index 0, stage 5 gives index 4, and a stage of 7 would also give index
                    // 4 instead of reading past the array.
                    picture = kMoodFaces[std::min<size_t>(static_cast<size_t>(it->moodLevel) - 1, std::size(kMoodFaces) - 1)];
                }
                // Hats and hand items come as loaded sprites, emotion icons and mood faces as
                // names. If neither is set, the picture already on the frame stays.
                if (image && sprite) image->SetSprite(sprite);
                else if (image && !picture.empty()) image->SetSprite(picture);
            }
        }
        if (auto* frame = image ? image->transform()->parent() : nullptr) Show(frame->gameObject(), configured);
    }
    // One highlight slot per picture, whatever the number of active wishes; TakePhoto and the
    // reset rely on this size.
    m_highlights.assign(m_frames.size(), Highlight::None);
    m_wasOneItem = false;
    ResetPhotoBoothAnimations();
}

// One fulfilled wish is enough. The None tests matter: without them a bare-headed visitor would
// match every frame that asks for no hat, since both sides would be None.
bool PhotoBooth::CheckPhotoFrame(const PhotoFrame& frame, VisitorGeneric* visitor) const {
    if (!visitor) return false;
    if (frame.hat != Visitors::HatType::None && frame.hat == visitor->Hat()) return true;
    if (frame.item != Visitors::HandObjectType::None && frame.item == visitor->HandObject()) return true;
    auto* mood = visitor->GetMood();
    if (frame.emotionCriticalState != Visitors::EmotionCriticalState::None && mood &&
        frame.emotionCriticalState == mood->GetCriticalState())
        return true;
    // The stage is a minimum, not an exact value: a frame asking for stage 3 accepts a visitor in
    // range 4 and refuses one in range 2.
    if (frame.moodLevel >= 1 && mood && m_emotionManager)
        return m_emotionManager->GetRangeIdFromMood(mood->GetSummary()) >= frame.moodLevel;
    return false;
}

// Counts frames, not wishes, so a frame adds at most 1 even if the visitor fits it in two ways.
int PhotoBooth::MatchCount(VisitorGeneric* visitor) const {
    return static_cast<int>(std::count_if(m_photoFrames.begin(), m_photoFrames.end(),
                                          [&](const PhotoFrame& f) { return CheckPhotoFrame(f, visitor); }));
}

const std::string& PhotoBooth::AnalyticsRideId() {
    // The ride hands in its analytics id; before that, the catalogue's.
    return m_analyticsBuildingId.empty() ? RideId() : m_analyticsBuildingId;
}

// The offer is counted before mood and matches are examined, so the analytics figure includes
// visitors who are then turned away. Visitors who may not use the booth, or a booth without active
// frames, are not counted. Because of these counters, call it once per real decision and not as a
// plain query.
bool PhotoBooth::ShouldVisitorGotoPhotoBooth(VisitorGeneric* visitor) {
    if (!visitor || !visitor->ShouldUsePhotoBooth() || m_photoFrames.empty()) return false;
    ++m_visitorsOffered;
    if (auto* session = Session(m_playerService)) session->analyticsPhotoBoothController.AddVisitorChoosableOnPhotoBooth(AnalyticsRideId());
    auto* mood = visitor->GetMood();
    // A visitor without a mood component is not refused for mood; a critically bad mood refuses
    // even a visitor who matches.
    return !(mood && mood->IsCriticallyBad()) && MatchCount(visitor) >= 1;
}

// Keeps each visitor on the list at most once, so one trip past the booth cannot lead to two
// payments.
void PhotoBooth::PhotoBoothAddVisitor(VisitorGeneric* visitor) {
    if (!visitor || !visitor->ShouldUsePhotoBooth()) return;
    if (std::none_of(m_visitors.begin(), m_visitors.end(), [&](const auto& r) { return r.Get() == visitor; }))
        m_visitors.emplace_back(visitor);
}

// The multiplier is applied before rounding down. With a price of 5, a pay multiplier of 1.5 and a
// both-multiplier of 2, one match gives floor(7.5) = 7 and two matches give floor(15) = 15.
int64_t PhotoBooth::PhotoPrice(float payPriceMultiplier, int64_t photoBoothPrice, bool both, int32_t bothMultiplier) {
    const float base = static_cast<float>(photoBoothPrice) * static_cast<float>(both ? bothMultiplier : 1);
    return SaturatingCast<int64_t>(std::floor(payPriceMultiplier * base));
}

void PhotoBooth::OnTriggerEnter2D(Engine::Collider2D* other) { TakePhoto(TouchingVisitor(other)); }

// Null and visitors not on the list fall out at the search and return 0, so the trigger handler
// can pass on whatever it touched.
int64_t PhotoBooth::TakePhoto(VisitorGeneric* visitor) {
    auto it = std::find_if(m_visitors.begin(), m_visitors.end(), [&](const auto& r) { return visitor && r.Get() == visitor; });
    if (it == m_visitors.end()) return 0;
    // Leaving the list before paying is what limits a visitor to one charge: a second contact no
    // longer finds an entry.
    m_visitors.erase(it);
    // The countdown starts when nobody else is expected, and runs a tenth longer than the clip:
    // 1.1 seconds at the default length of 1.0.
    if (m_visitors.empty()) m_resetTimer = 1.1f * m_oneMatchClipLength;
    auto* session = Session(m_playerService);
    if (session) ++session->photobooth_visitors;
    ++m_photosTaken;

    // Matches are counted again here because hat, item or mood can have changed since the visitor
    // was offered the booth.
    const int matches = MatchCount(visitor);
    const bool both = matches == 2;
    if (both) {
        if (session) ++session->photobooth_both_conditions;
        // Switches everything off first, so that the Show calls below really turn the flash and
        // highlights on again instead of skipping objects that are already active.
        if (m_wasOneItem) {
            ResetPhotoBoothAnimations();
            m_wasOneItem = false;
        }
    } else {
        m_wasOneItem = true;
    }
    ++m_visitorsMatching;
    if (session) session->analyticsPhotoBoothController.AddVisitorMatchingPhotoBooth(AnalyticsRideId(), both);

    // The flash, and the frames the visitor matches light up; the others go back to rest.
    m_flashOn = true;
    Show(m_photoBoothAnimation.Get(), true);
    // Cleared before being filled, so no highlight of the previous photo survives in a slot
    // without an active wish.
    m_highlights.assign(m_frames.size(), Highlight::None);
    for (size_t i = 0; i < m_photoFrames.size() && i < m_highlights.size(); ++i)
        m_highlights[i] = CheckPhotoFrame(m_photoFrames[i], visitor) ? (both ? Highlight::TwoMatches : Highlight::OneMatch)
                                                                      : Highlight::None;
    for (size_t i = 0; i < m_framesAnimations.size(); ++i)
        Show(m_framesAnimations[i].Get(), i < m_highlights.size() && m_highlights[i] != Highlight::None);

    // Without settings the both-multiplier is 1, so two matches cost the same as one.
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    const int64_t price = PhotoPrice(visitor->m_payPriceMultiplier, PhotoBoothPrice(), both,
                                     settings ? settings->photoBoothPriceMultiplier : 1);
    if (session) session->soft_currency_photobooth += price;
    visitor->PayPrice(price, Currencies::CurrencyReason::PhotoBooth);
    BFTLogger::Log("[PhotoBooth] " + RideId() + ": a visitor matching " + std::to_string(matches) + " frame(s) pays " +
                   std::to_string(price));
    VEventManager::EventManager::Instance().Raise(GameEvents::PhotoBoothPhotoDoneEvent());
    return price;
}

// Sets the timer to -1, which Update reads as no countdown running.
void PhotoBooth::ResetPhotoBoothAnimations() {
    m_flashOn = false;
    Show(m_photoBoothAnimation.Get(), false);
    std::fill(m_highlights.begin(), m_highlights.end(), Highlight::None);
    for (auto& highlight : m_framesAnimations) Show(highlight.Get(), false);
    m_resetTimer = -1;
}

// The visual is brought in line on every call, but OnSetVisible runs only on the change from
// hidden to shown, so the per-frame call from Update does not flood listeners with events.
void PhotoBooth::ShowVisible(bool visible) {
    Show(m_boothVisual.Get(), visible);
    if (visible == m_visible) return;
    m_visible = visible;
    if (visible) OnSetVisible();
}

void PhotoBooth::OnSetVisible() {
    VEventManager::EventManager::Instance().Raise(
        GameEvents::PhotoBoothStateChanged{.photoBooth = this, .active = true});
}

void PhotoBooth::Update() {
    // The ride shows its booth while the photo price is above 0.
    ShowVisible(PhotoBoothPrice() > 0);
    // Zero still counts as running; the reset comes on the first frame that takes the timer below
    // zero, and it happens once because the reset leaves -1 behind.
    if (m_resetTimer >= 0) {
        m_resetTimer -= Engine::Time::deltaTime();
        if (m_resetTimer < 0) ResetPhotoBoothAnimations();
    }
}

// The flash marks the spot if there is one, otherwise the booth's own position is used.
Engine::Vector3 PhotoBooth::GetPhotoBoothPosition() const {
    auto* flash = m_photoBoothAnimation.Get();
    return flash ? flash->transform()->position() : transform()->position();
}

}  // namespace Bustlefield::ParkBuildings
