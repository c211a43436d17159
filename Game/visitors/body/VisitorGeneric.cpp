#include "Game/visitors/body/VisitorGeneric.h"

#include <algorithm>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/GlyphFigure.h"
#include "Engine/Render/Renderer.h"
#include "Game/services/sceneutils/RenderersVisibility.h"
#include "Game/config/Config.h"
#include "Game/config/ParksRows.h"
#include "Game/config/Settings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/ICurrencyViewFactory.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/visitors/body/BalloonColors.h"
#include "Game/visitors/body/VisitorTracker.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::Visitors {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr int kCadence = 5;  // logic runs on one rendered frame in five
constexpr const char* kSpaceParkId = "space";

const char* HatPicture(HatType hat) {
    switch (hat) {
        case HatType::Cowboy: return "Visitors/Hats/Cowboy";
        case HatType::Pirate: return "Visitors/Hats/Pirate";
        case HatType::Cosmonaut: return "Visitors/Hats/Cosmonaut";
        case HatType::CatEars: return "Visitors/Hats/CatEars";
        case HatType::Crown: return "Visitors/Hats/Crown";
        case HatType::Wizard: return "Visitors/Hats/Wizard";
        case HatType::WinterHat: return "Visitors/Hats/WinterHat";
        case HatType::Panda: return "Visitors/Hats/Panda";
        case HatType::None: break;
    }
    return "";
}

const char* HandPicture(HandObjectType hand) {
    switch (hand) {
        case HandObjectType::Balloon: return "Visitors/Hands/Balloon";
        case HandObjectType::Shield: return "Visitors/Hands/Shield";
        case HandObjectType::Lollipop: return "Visitors/Hands/Lollipop";
        case HandObjectType::Scepter: return "Visitors/Hands/Scepter";
        case HandObjectType::Microphone: return "Visitors/Hands/Microphone";
        case HandObjectType::Lantern: return "Visitors/Hands/Lantern";
        case HandObjectType::Fork: return "Visitors/Hands/Fork";
        case HandObjectType::None: break;
    }
    return "";
}

template <class List>
auto FindId(List& list, const std::string& id) {
    return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.id == id; });
}
}  // namespace

// A freed visitor's address may be taken by another: no record may still list it.
VisitorGeneric::~VisitorGeneric() {
    LeaveTossRecords();
    KeepProbeAnswer(false);
}

void VisitorGeneric::KeepProbeAnswer(bool keep) {
    // The probe's sprites write into the answer kept here: it goes back to
    // the probe before this visitor goes (the probe may outlive it).
    if (auto* probe = m_visibility.Get()) probe->AnswerInto(keep ? &m_onScreen : nullptr);
}

void VisitorGeneric::Construct(Config* config, Progress::IPlayerService* playerService,
                               Currencies::IPlayerCurrencyManager* playerCurrencyManager, EmotionManager* emotionManager,
                               Currencies::ICurrencyViewFactory* currencyViewFactory,
                               ParksSystem::IParksManager* parksManager, Session::ParkSession* session,
                               Sound::ISoundPlayer* sounds) {
    m_session.Set(session);
    m_config = config;
    m_sounds = sounds;
    m_playerService = playerService;
    m_playerCurrencyManager = playerCurrencyManager;
    m_emotionManager = emotionManager;
    m_currencyViewFactory = currencyViewFactory;
    m_parksManager = parksManager;
    OnConfig(config, emotionManager);
    // Numbered by the park session (a visitor never injected counts as the first).
    const int n = session ? session->NewVisitorNumber() : 0;
    m_oddOrEven = n % kCadence;
    m_flowableId = n + 1;
}

void VisitorGeneric::FindOwnParts() {
    if (m_partsFound || !gameObject()) return;
    m_partsFound = true;
    m_ownTransform = transform();
    m_body = gameObject()->GetComponent<Engine::Rigidbody2D>();
    m_collider = gameObject()->GetComponent<Engine::CircleCollider2D>();
    m_logicParts[kBodyPart] = m_body.Get();
    m_logicParts[kTransformPart] = m_ownTransform;
    if (auto* collider = m_collider.Get()) {
        m_logicParts[kTriggerPart] = reinterpret_cast<const char*>(collider) - 16;
        // The radius, which the pull toward an aura reads, is the trigger's last field.
        m_logicParts[kTriggerEndPart] = reinterpret_cast<const char*>(collider + 1) - 1;
    }
    m_figure = gameObject()->GetComponent<Engine::GlyphFigure>();
    m_visibility = gameObject()->GetComponent<ParkBuildings::RenderersVisibility>();
    if (!m_visibility) m_visibility = gameObject()->AddComponent<ParkBuildings::RenderersVisibility>();
    KeepProbeAnswer(true);
    WatchPictures();
}

void VisitorGeneric::WatchPictures() {
    auto* probe = m_visibility.Get();
    if (probe && gameObject()) probe->SetSpriteRenderers(gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true));
}

void VisitorGeneric::Awake() { FindOwnParts(); }

void VisitorGeneric::OnCreated() {
    FindOwnParts();
    m_visitedBuildingIDs.clear();
    m_blockingTimers.clear();
    ClearAllBuildings();
}

void VisitorGeneric::OnInstantiated() {
    if (!m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return;
    m_onFlowField = true;
    EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = this});
}

void VisitorGeneric::OnBeforeRecycle() {
    // A like still showing would keep counting toward the level's likes for good.
    HideLike(false);
    // A note left showing would keep counting toward the show's notes on screen.
    HideMusicalNote(true);
    m_isRecycled = true;
    m_visitedBuildingIDs.clear();
    m_rejectedBuildingIDs.clear();
    m_blockingTimers.clear();
    ClearAllBuildings();
    m_onFlowField = false;
    EventManager::Instance().Raise(GameEvents::FlowableDeleted{.flowable = this});
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnVisitorRecycled(); });
}

void VisitorGeneric::OnEnable() {
    m_subscriptions.Listen<GameEvents::UpdateGameSpeed>(this, &VisitorGeneric::OnUpdateGameSpeed);
}

void VisitorGeneric::OnDisable() {
    m_subscriptions.Clear();
}

void VisitorGeneric::OnDestroy() {
    OnDisable();
    // Destroyed in use (its level closing): the flow field must not keep steering a dead body.
    if (m_onFlowField) {
        m_onFlowField = false;
        EventManager::Instance().Raise(GameEvents::FlowableDeleted{.flowable = this});
    }
    // Out of every aura before the mood goes: their controllers hold it while it waits.
    ClearAllBuildings();
    m_fansAffectingVisitor.clear();
    m_attractionTimers.clear();
    m_infiniteTimers.clear();
    NoteFirstWaits();
    m_blockingTimers.clear();
    m_visitedBuildingIDs.clear();
    m_rejectedBuildingIDs.clear();
    m_tossedCoin.clear();
    LeaveTossRecords();
    if (m_visitorMood) m_visitorMood->Dispose();
    m_visitorMood.reset();
    m_pukeMoodAffector.reset();
    m_coldMoodAffector.reset();
    m_body.Reset();
    m_ownTransform = nullptr;
    m_collider.Reset();
    m_figure.Reset();
    KeepProbeAnswer(false);
    m_visibility.Reset();
    m_logicParts = {};
}

void VisitorGeneric::Initialize(Engine::Vector3 position, float rotation, Engine::Vector3 velocity) {
    FindOwnParts();
    // 1. Place the body and start it moving.
    transform()->SetPosition(position);
    transform()->SetRotation(rotation);
    SetBodyVelocity({velocity.x, velocity.y});
    // 2. Nothing of the last visit's tickets and gear.
    m_3dGlasses = false;
    m_VRHelmet = false;
    m_paidTicket = false;
    m_entryTicketPaid = 0;
    m_ridesTaken = 0;
    m_arrivedAt = Engine::Time::time();
    // 3. Each visitor turns a little differently.
    m_flowTurnCoefficient = m_turnCoefficient + Engine::Random::Range(-m_turnCoefficientSpread, m_turnCoefficientSpread);
    // 4.
    ResetPukeLogic();
    SetHat(HatType::None);
    SetHandObject(HandObjectType::None);
    SetLikeObject(LikeType::None);
    SetQueued("");
    m_tossedCoin.clear();
    LeaveTossRecords();
    m_tossedGem = false;
    m_food = Food::None;
    m_moveDelay = 0;
    m_isRecycled = false;
    m_lastAttractedQueueId.clear();
    m_isPrePopulation = false;
    m_enteredTimer = 0;
    m_cumulativeDeltaTime = 0;
    preFlowFixedFrames = 0;
    // 5.
    TintBalloon();
    // 6.
    SetName();
    InitMood();
    // 7.
    UpdateSpeed();
    // 8.
    m_attractionTimers.clear();
    m_infiniteTimers.clear();
    NoteFirstWaits();
    // 9. The affectors a sick or cold visitor passes to the others around.
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    const float nausea = settings ? settings->nauseaTransferToOthers : 0.0f;
    const float cold = settings ? settings->coldEmotionIncreaseRate : 0.0f;
    m_pukeMoodAffector.emplace(m_emotionManager);
    m_pukeMoodAffector->InitFromEmotion(MoodComponent::Nausea, nausea, nausea);
    m_coldMoodAffector.emplace(m_emotionManager);
    m_coldMoodAffector->InitFromEmotion(MoodComponent::Cold, cold, cold);
    // Step 4's food and sickness reset, and whatever else the add-ons keep per visit.
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnVisitorInitialized(); });
    OnInitialized();
}

void VisitorGeneric::TintBalloon() {
    auto* balloon = m_balloon.Get();
    if (!balloon) return;
    const auto& colours = BalloonColors::Get();
    if (colours.empty()) return;
    const auto colour = colours[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(colours.size())))];
    if (auto* sprite = balloon->GetComponent<Engine::SpriteRenderer>()) sprite->SetColor(colour);
}

void VisitorGeneric::SetName() {
    m_visitorName.clear();
    if (!m_parksManager) return;
    const auto parkId = m_parksManager->CurrentParkId();
    const auto* contents = m_parksManager->ParksContent();
    if (!parkId || !contents) return;
    const auto* row = contents->TryGet(*parkId);
    if (!row || row->visitorNames.empty() || row->visitorSurnames.empty()) {
        BFTLogger::LogWarning("No visitor names for park " + *parkId, "Configs");
        return;
    }
    const auto& first = row->visitorNames[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(row->visitorNames.size())))];
    const auto& surname =
        row->visitorSurnames[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(row->visitorSurnames.size())))];
    // The space park writes names the western way, with a middle dot; the others surname first.
    m_visitorName = *parkId == kSpaceParkId ? first + "\u00B7" + surname : surname + first;
}

void VisitorGeneric::InitMood() {
    if (!m_visitorMood) m_visitorMood = std::make_unique<VisitorMood>();
    else m_visitorMood->Dispose();
    m_visitorMood->Init(this, m_config ? m_config->SettingsConfig() : nullptr, m_emotionManager, m_playerService);
    if (m_visitorSpecificAbility.moodState != MoodComponent::None)
        m_visitorMood->SetBlockedEmotion(m_visitorSpecificAbility.moodState);
}

void VisitorGeneric::OnUpdateGameSpeed(const GameEvents::UpdateGameSpeed&) { UpdateSpeed(); }

void VisitorGeneric::UpdateSpeed() {
    m_flowVelocity = (m_flowBaseSpeed + Engine::Random::Range(-m_flowSpeedSpread, m_flowSpeedSpread)) * MovementCoefficient();
}

float VisitorGeneric::MovementCoefficient() const {
    float coefficient = 1;
    if (IsSlowedDown()) {
        const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
        coefficient = settings ? settings->slowMovementCoefficient : 1.0f;
    }
    if (m_visitorMood && m_emotionManager)
        coefficient *= m_emotionManager->GetColdMovementCoefficient(m_visitorMood->GetValue(MoodComponent::Cold));
    coefficient *= m_session.GameSpeed("VisitorGeneric") * m_visitorSpecificAbility.m_speed;
    return coefficient;
}

void VisitorGeneric::Update() { Tick(Engine::Time::frameCount(), Engine::Time::deltaTime()); }

namespace {
// The crowd's Ticks run in the same order frame after frame (the Update
// pass's), and each reads lines all over memory: the visitor's own, its
// probe's, and on its logic frame its lists, mood, add-ons and body. So each
// Tick notes the addresses its visitor's next Tick will read, in the order
// of this frame's Ticks, and each Tick of the next frame asks for those noted
// a few Ticks ahead of it. Nothing is ever read through a noted address (a
// prefetch of memory freed since is harmless), and a crowd that changed
// meanwhile only makes the fetches miss.
// The notes of one Tick follow each other in one flat list, each Tick's
// ended by a null (never noted): written in place and read once, front to
// back, so a Tick spends a few stores on its notes and a few loads on the
// ones it asks for.
struct TickFetches {
    int frame = -1;
    std::vector<const void*> last, next;  // the last frame's notes and this one's (grown, never shrunk)
    size_t lastEnd = 0;  // where last's notes end
    size_t read = 0;     // in last: the notes of the Tick kTicksAhead on from this frame's next Tick
    size_t written = 0;  // in next
    size_t ticksNoted = 0;
};
TickFetches& Fetches() {
    static auto* fetches = new TickFetches();
    return *fetches;
}
// Four Ticks in five are short ones (no logic run): the lists and parts of a
// logic run need the lead of a dozen Ticks to arrive in time.
constexpr size_t kTicksAhead = 12;
// The most a Tick notes: its own line and its probe, each line of its parts
// or its lists and all the parts (on the Tick before its logic run), then the null.
constexpr size_t kLogicParts = 18;
constexpr size_t kPartsPerLine = 64 / sizeof(const void*);
constexpr size_t kMostPerTick = 2 + (kLogicParts / kPartsPerLine + 2) + 6 + kLogicParts + 1;

void FetchNotedAhead(TickFetches& f, int frame) {
    if (frame != f.frame) {
        std::swap(f.last, f.next);
        f.lastEnd = f.written;
        f.written = 0;
        f.ticksNoted = 0;
        f.frame = frame;
        // The first Ticks of the frame ask for none of their own.
        f.read = 0;
        for (size_t k = 0; k < kTicksAhead && f.read < f.lastEnd; ++k)
            while (f.read < f.lastEnd && f.last[f.read++]) {
            }
    }
    while (f.read < f.lastEnd) {
        const void* p = f.last[f.read++];
        if (!p) break;
        __builtin_prefetch(p);
    }
}
}  // namespace

void VisitorGeneric::Tick(int frame, float deltaTime) {
    FetchNotedAhead(Fetches(), frame);
    NoteNextTick(frame);
    if (Tutorial::GuideManager::inst().OnScreen()) return;
    m_cumulativeDeltaTime += deltaTime;
    if (skipExtraFrames && !IsVisible()) {
        m_cumulativeDeltaTime = 0;
        return;
    }
    if (frame % kCadence != m_oddOrEven) return;
    RunLogic(m_cumulativeDeltaTime);
    m_cumulativeDeltaTime = 0;
    NoteLogicParts();
}

void VisitorGeneric::NoteNextTick(int frame) const {
    auto& f = Fetches();
    // Far more Ticks than a crowd has in one frame (one frame number ticked
    // over and over): the rest of the frame is left unnoted.
    constexpr size_t kMostNoted = size_t{1} << 20;
    if (f.ticksNoted >= kMostNoted) return;
    ++f.ticksNoted;
    static_assert(std::tuple_size_v<decltype(m_logicParts)> == kLogicParts);
    if (f.next.size() < f.written + kMostPerTick) f.next.resize(std::max<size_t>(2 * f.next.size(), 4096));
    const void** const first = f.next.data() + f.written;
    const void** out = first;
    // Each line once (neighbouring fields share one): the fetches in flight are few.
    auto note = [first, &out](const void* p) {
        if (!p) return;
        if (out != first && reinterpret_cast<uintptr_t>(out[-1]) >> 6 == reinterpret_cast<uintptr_t>(p) >> 6) return;
        *out++ = p;
    };
    note(&m_oddOrEven);
    // The probe's answer, kept beside (one line with the above unless moved).
    note(&m_onScreen);
    // The Tick before a logic run notes the parts the run left (further on than the Tick's own fields).
    if ((frame + 2) % kCadence == m_oddOrEven) {
        for (size_t k = 0; k < kLogicParts; k += kPartsPerLine) note(&m_logicParts[k]);
        note(&m_logicParts.back());
    }
    if ((frame + 1) % kCadence == m_oddOrEven) {
        // Its own lines that a logic run reads (the flow block and the logic
        // block past the Tick's line), then its lists and parts as the last run left them.
        note(&m_attractionTimers);
        note(&m_body);
        note(&m_visitorMood);
        note(&m_currentBuildings);
        note(&m_currentQueueId);
        note(&m_hat);
        for (const void* p : m_logicParts) note(p);
    }
    *out++ = nullptr;
    f.written = static_cast<size_t>(out - f.next.data());
}

void VisitorGeneric::NoteLogicParts() {
    // Only what this run had at hand: the lists' heads, the mood and the add-ons it just told.
    constexpr size_t kAddOnsNoted = 3;
    static_assert(kFirstRunPart + 3 + 2 * kAddOnsNoted + 5 == std::tuple_size_v<decltype(m_logicParts)>);
    const VisitorMood* mood = m_visitorMood.get();
    size_t i = kFirstRunPart;
    // The mood's values run on into its second line, which the run's first
    // add-on (the cold) reads at once.
    m_logicParts[i++] = mood;
    m_logicParts[i++] = mood ? reinterpret_cast<const char*>(mood) + 64 : nullptr;
    m_logicParts[i++] = mood ? &mood->GetCriticalStates() : nullptr;
    size_t noted = 0;
    for (size_t k = 0; k < m_addOns.size() && noted < kAddOnsNoted; ++k) {
        if (!m_addOns.Hears(k, VisitorAddOn::kBeforeTimers | VisitorAddOn::kAfterWaitingTimers)) continue;
        const VisitorAddOn* addOn = m_addOns[k];
        m_logicParts[i++] = addOn;
        m_logicParts[i++] = addOn->LogicFields();
        ++noted;
    }
    for (; noted < kAddOnsNoted; ++noted) {
        m_logicParts[i++] = nullptr;
        m_logicParts[i++] = nullptr;
    }
    m_logicParts[i++] = m_currentBuildings.data();
    m_logicParts[i++] = m_attractionTimers.data();
    // The timers count down from the last; its time may lie on the next line.
    m_logicParts[i++] = m_attractionTimers.empty() ? nullptr : &m_attractionTimers.back().timer;
    // The buildings ask about the first wait by its id: its letters, apart from
    // the list, are read only for an id longer than its key holds. The endless
    // waits' list is read right after.
    const IdWaitingTimer* firstTimed = m_attractionTimers.empty() ? nullptr : &m_attractionTimers.front();
    const IdInfiniteWait* firstEndless = m_infiniteTimers.empty() ? nullptr : &m_infiniteTimers.front();
    const std::string* longId = firstTimed ? (firstTimed->key.Covers() ? nullptr : &firstTimed->id)
                                : firstEndless && !firstEndless->key.Covers() ? &firstEndless->id
                                                                             : nullptr;
    m_logicParts[i++] = longId ? longId->data() : nullptr;
    m_logicParts[i++] = m_infiniteTimers.data();
}

void VisitorGeneric::RunLogic(float t) {
    // Sickness and cold first, as the mood and the timers then see their effect.
    TellAddOnsHearing(VisitorAddOn::kBeforeTimers, [&](VisitorAddOn* addOn) { addOn->BeforeTimers(t); });
    UpdateTimers(t);
    UpdateBuildings();
    SpecificUpdate(t);
}

void VisitorGeneric::UpdateTimers(float t) {
    if (m_visitorMood) m_visitorMood->UpdateMood(t);
    if (!m_blockingTimers.empty()) SetBodyVelocity({0, 0});
    // Last to first, so that removing one keeps the rest in place.
    for (size_t i = m_blockingTimers.size(); i-- > 0;) {
        auto& timer = m_blockingTimers[i].timer;
        timer.time -= t;
        if (timer.time <= 0) m_blockingTimers.erase(m_blockingTimers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    bool waitsEnded = false;
    for (size_t i = m_attractionTimers.size(); i-- > 0;) {
        auto& timer = m_attractionTimers[i].timer;
        timer.time -= t;
        if (timer.time <= 0) {
            m_attractionTimers.erase(m_attractionTimers.begin() + static_cast<std::ptrdiff_t>(i));
            waitsEnded = true;
        }
    }
    if (waitsEnded) NoteFirstWaits();
    TellAddOnsHearing(VisitorAddOn::kAfterWaitingTimers, [&](VisitorAddOn* addOn) { addOn->AfterWaitingTimers(t); });
    if (m_moveDelay > 0) m_moveDelay -= t;
    if (m_enteredTimer > 0) {
        m_enteredTimer -= t;
        if (m_enteredTimer <= 0) EventManager::Instance().Raise(GameEvents::VisitorEnteredPark{.visitor = this});
    }
}

bool VisitorGeneric::IsVisible() const {
    // While the probe lives it answers into m_onScreen (KeepProbeAnswer), so
    // the answer is read here without the handle's lock and without a line of
    // the probe (asked by every visitor each frame); a probe taken off stops
    // answering there, and the handle says whether any is left.
    if (m_onScreen.answering && !IsDestroyed()) return m_onScreen.Now(Engine::Time::frameCount());
    auto* probe = m_visibility.Get();
    return probe && probe->IsVisible();
}

Engine::Vector3 VisitorGeneric::Position() const {
    const Engine::Transform* t = m_ownTransform ? m_ownTransform : transform();
    return t ? t->position() : Engine::Vector3{};
}

bool VisitorGeneric::IsLeaving() const {
    // Ghosts roam until a light post makes them vanish.
    if (m_isRecycled || m_visitorGenericType == VisitorGenericType::Ghost) return false;
    if (m_ridesBeforeLeaving > 0 && m_ridesTaken >= m_ridesBeforeLeaving) return true;
    return m_stayTime > 0 && Engine::Time::time() - m_arrivedAt >= m_stayTime;
}

IFlowable::HotParts VisitorGeneric::SteeringParts() const {
    // The flow block starts at the step counter and runs on into the Tick's line.
    auto* body = m_body.Get();
    return {.fields = &preFlowFixedFrames,
            .transform = m_ownTransform,
            .body = body,
            .physics = body ? body->stateAddress() : nullptr,
            .onScreen = &m_onScreen};  // the probe's answer, kept on the visitor's own line
}

// IsWaitingForAnything("") without a string made each step: any wait at all.
bool VisitorGeneric::ShouldFlow() const {
    return !m_isRecycled && m_moveDelay <= 0 && !m_waits;
}

float VisitorGeneric::TurnBlend(float k, int steps) {
    // The per-step blend a = k·(1 − a) compounded over the steps skipped since the last direction.
    float a = k;
    float c = k;
    for (int i = 1; i < steps; ++i) {
        a = k * (1 - a);
        c += a;
    }
    return std::clamp(c, 0.0f, 1.0f);
}

void VisitorGeneric::FlowDirection(Engine::Vector3 direction) {
    if (Tutorial::GuideManager::inst().OnScreen()) {
        SetBodyVelocity({0, 0});
        return;
    }
    auto* body = m_body.Get();
    const float c = TurnBlend(m_flowTurnCoefficient, preFlowFixedFrames);
    preFlowFixedFrames = 0;
    if (!body) return;
    const Engine::Vector2 v = body->velocity();
    const Engine::Vector2 desired{direction.x * m_flowVelocity, direction.y * m_flowVelocity};
    body->SetVelocity({v.x + (desired.x - v.x) * c, v.y + (desired.y - v.y) * c});
}

void VisitorGeneric::SetBodyVelocity(Engine::Vector2 v) {
    if (auto* body = m_body.Get()) body->SetVelocity(v);
}

void VisitorGeneric::SetActive(bool active) {
    if (gameObject()) gameObject()->SetActive(active);
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnVisitorShown(active); });
    ClearAllBuildings();
}

void VisitorGeneric::Pop() {
    if (gameObject()) gameObject()->SetActive(true);
    EventManager::Instance().Raise(GameEvents::BeforeBodyRecycle{.body = m_body.Get()});
    VModules::ObjectManager::ObjectPool::Recycle(this);
}

void VisitorGeneric::ChangeSortingOrder(int delta) {
    // The face moves to its order + delta and every other part keeps its offset from the face.
    auto* figure = m_figure.Get();
    if (!figure) return;
    for (auto* part : figure->parts())
        for (auto* sprite : part->GetComponents<Engine::SpriteRenderer>()) sprite->SetSortingOrder(sprite->sortingOrder() + delta);
}

void VisitorGeneric::SetSortingOrder(int target) {
    auto* figure = m_figure.Get();
    if (!figure) return;
    auto parts = figure->parts();
    if (parts.empty()) return;
    auto* face = parts.front()->GetComponent<Engine::SpriteRenderer>();
    if (!face) return;
    m_cachedSortingOrder = face->sortingOrder();
    const int delta = target - m_cachedSortingOrder;
    for (auto* part : parts)
        for (auto* sprite : part->GetComponents<Engine::SpriteRenderer>()) sprite->SetSortingOrder(sprite->sortingOrder() + delta);
}

void VisitorGeneric::RestoreSortingOrder() { SetSortingOrder(m_cachedSortingOrder); }

void VisitorGeneric::SetHat(HatType hat) {
    const bool changed = hat != m_hat;
    m_hat = hat;
    if (!changed) return;
    if (auto* figure = m_figure.Get()) figure->SetHat(HatPicture(hat));
    WatchPictures();
}

void VisitorGeneric::SetHandObject(HandObjectType handObject) {
    const bool changed = handObject != m_handObject;
    m_handObject = handObject;
    if (!changed) return;
    if (auto* figure = m_figure.Get()) figure->SetHand(HandPicture(handObject));
    WatchPictures();
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnHandObjectChanged(handObject); });
}

void VisitorGeneric::SetQueued(const std::string& queueId) {
    m_paidTicket = false;
    m_currentQueueId = queueId;
    m_queued = !queueId.empty();
    if (auto* body = m_body.Get()) body->SetIsKinematic(!queueId.empty());
}

// ---- waiting and blocking timers ----

void VisitorGeneric::SetWaitingTimer(const std::string& id, AuraType auraType, float seconds) {
    if (seconds >= 0) {
        auto it = FindWait(m_attractionTimers, id);
        if (it == m_attractionTimers.end()) {
            m_attractionTimers.push_back({IdKey::Of(id), {}, id});
            it = m_attractionTimers.end() - 1;
        }
        it->timer.time = seconds;
        it->timer.auraType = auraType;
        NoteFirstWaits();
        return;
    }
    auto it = FindWait(m_infiniteTimers, id);
    if (it == m_infiniteTimers.end()) m_infiniteTimers.push_back({IdKey::Of(id), auraType, id});
    else it->auraType = auraType;
    NoteFirstWaits();
}

float VisitorGeneric::GetWaitingTimer(const std::string& id) const {
    auto it = FindWait(m_attractionTimers, id);
    return it == m_attractionTimers.end() ? 0.0f : it->timer.time;
}

bool VisitorGeneric::IsWaitingForBuilding(const std::string& id) const {
    if (m_attractionTimers.empty() && m_infiniteTimers.empty()) return false;
    const IdKey key = IdKey::Of(id);
    const auto same = [&](const auto& wait) { return SameId(wait, key, id); };
    if (!OnlyOtherWait(m_attractionTimers, m_firstTimedDigest, key)) {
        const auto timed = std::find_if(m_attractionTimers.begin(), m_attractionTimers.end(), same);
        if (timed != m_attractionTimers.end() && timed->timer.time > 0) return true;
    }
    if (OnlyOtherWait(m_infiniteTimers, m_firstEndlessDigest, key)) return false;
    return std::any_of(m_infiniteTimers.begin(), m_infiniteTimers.end(), same);
}

bool VisitorGeneric::IsWaitingForAnything(const std::string& except) const {
    auto some = [&](const auto& list, auto firstDigest) {
        if (list.empty()) return false;
        if (list.size() >= 2 || except.empty()) return true;
        const IdKey key = IdKey::Of(except);
        return OnlyOtherWait(list, firstDigest, key) || !SameId(list.front(), key, except);
    };
    return some(m_attractionTimers, m_firstTimedDigest) || some(m_infiniteTimers, m_firstEndlessDigest);
}

void VisitorGeneric::ResetWaitingTime(const std::string& id) {
    if (id.empty()) return;
    if (auto it = FindWait(m_attractionTimers, id); it != m_attractionTimers.end()) m_attractionTimers.erase(it);
    if (auto it = FindWait(m_infiniteTimers, id); it != m_infiniteTimers.end()) m_infiniteTimers.erase(it);
    NoteFirstWaits();
}

void VisitorGeneric::ClearAllTimersOfType(AuraType auraType) {
    std::erase_if(m_attractionTimers, [&](const IdWaitingTimer& t) { return t.timer.auraType == auraType; });
    NoteFirstWaits();
}

void VisitorGeneric::SetBlockingTimer(const std::string& id, float seconds) {
    auto it = FindId(m_blockingTimers, id);
    if (it == m_blockingTimers.end()) m_blockingTimers.push_back({id, {seconds}});
    else it->timer.time = seconds;
}

// ---- the regular kind ----

void Visitor::OnInitialized() {
    // Every arrival counts once in the session's analytics record; the crowd's
    // live count (the record's visitors_counter) is the counter's, not ours.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    if (auto& session = m_playerService->AnalyticsUserData().session) ++session->visitors;
}

void Visitor::OnBeforeRecycle() {
    VisitorGeneric::OnBeforeRecycle();
    ResetPukeLogic();
}

}  // namespace Bustlefield::Visitors

namespace Bustlefield::Visitors {

void VisitorGeneric::OnMoodValueChanged(MoodComponent component, float value) {
    if (auto* tracker = VisitorTracker::Of(m_session.Get("VisitorGeneric"))) tracker->OnEmotionValueChanged(component, value, this);
}

std::shared_ptr<const MoodChangeHearing> VisitorGeneric::ValueChangeHearing() const {
    auto* tracker = VisitorTracker::Of(m_session.Get("VisitorGeneric"));
    return tracker ? tracker->Hearing() : nullptr;
}

void VisitorGeneric::OnCriticalStatesChanged() {
    if (auto* tracker = VisitorTracker::Of(m_session.Get("VisitorGeneric"))) tracker->OnCriticalStateChanged(this);
}

void VisitorGeneric::LeaveTutorialTracks() {
    if (auto* tracker = VisitorTracker::Of(m_session.Get("VisitorGeneric"))) tracker->OnVisitorExitedPark(this);
}

}  // namespace Bustlefield::Visitors
