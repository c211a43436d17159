/*
 * Decides what stands at the edge of an area: the exit, the expand buttons toward closed
 * neighbours, and the good-bye cats. ExitGate::UpdateState works this out from whether the area
 * and its neighbours are open, and runs again on park, tutorial and preview events. It hands each
 * shown button its offer through AreaExpandButton::Setup; from then on the button follows balance
 * and price changes by itself. A tap on a button raises the preview event, which the enabled gates
 * answer by hiding their buttons. CheapestShownAreaOffer reads the buttons from outside and
 * changes nothing.
 */
#include "Game/parks/expansions/ExitGate.h"

#include "Engine/UI/TextOutline.h"

#include <algorithm>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Game/ui/RectTransformExtensions.h"
#include "Engine/UI/UI.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kGoodbyeCat = "GoodbyeCat";

void SetActive(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(AreaExpandButton* button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}
}  // namespace

// ---- icons and advertisements -----------------------------------------------------------------
std::string ExpandFeatureIcons::GetSprite(const std::string& image) {
    if (image.empty()) return "";
    return "UI/Expansions/" + image;
}

bool ExpandFeatureIcons::IsAdReady(const std::string& placement) {
    // Only readiness decides the icon; no ad is shown from here.
    auto* ads = Qn::ADManager::Instance();
    // Without an ad manager the placement counts as not ready.
    return ads && ads->IsAdReady(placement);
}

// ---- AreaExpandButton -------------------------------------------------------------------------
void AreaExpandButton::OnEnable() {
    // The subscription list doubles as the enabled flag: a second call must not register the
    // handlers twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &AreaExpandButton::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::AreaExpandShowMaskRequest>(this, &AreaExpandButton::OnAreaExpandShowMaskRequest);
    m_taps.Listen(m_button, [this] { OnExpandButton(); });
    // Places the button at once instead of leaving it at its old spot until the next LateUpdate.
    PlaceOverAnchor();
}

void AreaExpandButton::OnDisable() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_taps.Clear();
}

// OnDisable leaves the price watch running, so a hidden button keeps its price current. The
// handler captures this button, so it has to be removed before the button goes.
void AreaExpandButton::OnDestroy() { StopWatchingTarget(); }

void AreaExpandButton::StopWatchingTarget() {
    // The area may already be gone; then there is no handler left to remove.
    if (auto watched = m_watched.lock()) watched->MultiplierApplied.Remove(this);
    m_watched.reset();
}

void AreaExpandButton::Setup(Currencies::IPlayerCurrencyManager* ledger, ParkExpansionInfo* from, ParkExpansionInfo* to,
                             Session::ParkSession* session) {
    // A gate calls Setup again on each update that shows the button, so the earlier handler goes
    // first, while m_watched still points to the old area.
    StopWatchingTarget();
    m_playerCurrencyManager = ledger;
    m_session = session;
    m_fromParkExpansionInfo = from;
    m_toParkExpansionInfo = to;
    if (to) m_watched = to->weak_from_this();
    // A new multiplier changes the price, so both the amount and its colour are worked out again.
    if (to) to->MultiplierApplied.Add(this, [this] {
            UpdatePrice();
            if (m_toParkExpansionInfo) CheckCurrencyTextColor(m_toParkExpansionInfo->Currency);
        });
    ShowExpandFeature(to ? to->expandButtonImage : std::string());
    if (to) {
        // The first button set up for an area claims it. A later one hides itself if
        // m_skipDuplicates is set and otherwise stays visible; UpdateButtonState checks for this
        // after the call.
        if (!to->expandButton)
            to->expandButton = this;
        else if (to->expandButton != this && m_skipDuplicates)
            gameObject()->SetActive(false);
    }
    UpdatePrice();
    // Currencies missing from the area's cost are ignored by the check, so trying each one colours
    // the text without knowing which applies. If several are in the cost, the last one tried
    // decides the colour.
    for (auto currency : {Currencies::Currency::Gold, Currencies::Currency::Cash, Currencies::Currency::Special})
        CheckCurrencyTextColor(currency);
}

// The two names tied to an ad show only while their placement is ready; another non-empty name
// always shows. With the ad ready, "CinemaIcon" gives "UI/Expansions/CinemaIcon"; without it the
// badge is hidden. Readiness is read when this runs and is not watched afterwards.
void AreaExpandButton::ShowExpandFeature(const std::string& image) {
    bool show = !image.empty();
    if (image == "CinemaIcon") show = ExpandFeatureIcons::IsAdReady("gift_mfzs");
    else if (image == "FireworksIcon") show = ExpandFeatureIcons::IsAdReady("coin_mfzs");
    const std::string sprite = show ? ExpandFeatureIcons::GetSprite(image) : std::string();
    if (m_featureImage && show) m_featureImage->sprite = sprite;
    SetActive(m_featureBadge, show && !sprite.empty());
}

void AreaExpandButton::UpdatePrice() {
    if (!m_toParkExpansionInfo) return;
    if (m_priceText) m_priceText->SetText(NumbersFormatter::ToKMBBold(m_toParkExpansionInfo->Price()));
    if (m_currencyIcon)
        m_currencyIcon->sprite = "UI/Currencies/" + std::string(Currencies::ToString(m_toParkExpansionInfo->Currency));
}

void AreaExpandButton::CheckCurrencyTextColor(Currencies::Currency currency) {
    if (!m_toParkExpansionInfo || !m_priceText || !m_playerCurrencyManager) return;
    auto it = m_toParkExpansionInfo->unlockCost.find(currency);
    // A change in a currency the area does not cost leaves the colour as it is.
    if (it == m_toParkExpansionInfo->unlockCost.end()) return;
    // Equal is affordable.
    m_priceText->color = m_playerCurrencyManager->GetCurrency(currency) < it->second ? m_notSufficientColor : m_sufficientColor;
    Engine::UI::SetOutline(m_priceText);  // the band keeps either colour readable on the plate
}

bool AreaExpandButton::Affordable() const {
    if (!m_toParkExpansionInfo || !m_playerCurrencyManager) return false;
    const Currencies::Currency currency = m_toParkExpansionInfo->Currency;
    // With a price of 500, a balance of 500 is enough and 499 is not.
    return m_playerCurrencyManager->GetCurrency(currency) >= m_toParkExpansionInfo->Price();
}

std::optional<ShownAreaOffer> CheapestShownAreaOffer() {
    std::optional<ShownAreaOffer> best;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        // An active button under a hidden canvas is not on screen, so the whole hierarchy counts.
        if (!go->activeInHierarchy()) continue;
        auto* button = go->GetComponent<AreaExpandButton>();
        if (!button || !button->isActiveAndEnabled() || !button->Target()) continue;
        const ParkExpansionInfo& area = *button->Target();
        // On a tie the area found first stays: prices 300, 200, 200 give the first 200.
        if (best && best->price <= area.Price()) continue;
        best = ShownAreaOffer{.areaId = area.Id, .price = area.Price(), .currency = area.Currency, .affordable = button->Affordable()};
    }
    return best;
}

void AreaExpandButton::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) { CheckCurrencyTextColor(e.currency); }

// Without an anchor the button's own transform stands in, so callers get a usable point either
// way.
Engine::Transform* AreaExpandButton::PositionObject() const {
    return m_worldAnchor ? m_worldAnchor->transform() : transform();
}

void AreaExpandButton::PlaceOverAnchor() {
    if (m_worldAnchor)
        Utilities::RectTransformExtensions::PlaceOverWorldPoint(GetComponent<Engine::UI::RectTransform>(),
                                                                 m_worldAnchor->transform()->position());
}

void AreaExpandButton::OnExpandButton() {
    if (!m_toParkExpansionInfo) return;
    // Passing false makes this count as a touch on empty ground, so a draggable with that kind of
    // deselection disabled can refuse it in SetSelected.
    Draggable::Deselect(m_session, false);
    if (m_session) {
        m_session->SetSelectedBuildingId("");
        m_session->UnselectAll();
    }
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
    BFTLogger::Log("[AreaExpandButton] preview " + m_toParkExpansionInfo->Id);
    // Enabled gates hear this event in OnPreview and hide their expand buttons and canvas, this
    // one's included. The menu request has been raised by then.
    bus.Raise(GameEvents::ParkPreviewExpansionEvent{.fromParkExpansionInfo = m_fromParkExpansionInfo,
                                                    .toParkExpansionInfo = m_toParkExpansionInfo,
                                                    .exitButton = PositionObject()});
}

void AreaExpandButton::OnAreaExpandShowMaskRequest(const GameEvents::AreaExpandShowMaskRequest&) {
    // The guide frames the button's world point: the button stands over it wherever the camera goes.
    Engine::Transform* at = PositionObject();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraMove{.pos = at->position(), .immediately = true, .tempUnlockBounds = false});
    // The camera was just told to jump, so the button is put over its anchor again now, before the
    // mask is requested, rather than at the next LateUpdate.
    PlaceOverAnchor();
    bus.Raise(GameEvents::ShowTutorialMaskRequest{{.m_rect = at,
                                                   .m_worldObj = true,
                                                   .m_rectSize_x = kTutorialMaskSize.x,
                                                   .m_rectSize_y = kTutorialMaskSize.y,
                                                   .m_showHand = true,
                                                   .m_handtop = false,
                                                   .m_tutorailText = VModules::Localization::Tr(TextKeys::HAND_TEXT_TAP_TO_EXPAND)}});
}

// ---- ExitGate ---------------------------------------------------------------------------------
void ExitGate::Construct(Progress::IPlayerService* playerService, IParkExpansionsManager* expansions,
                         Currencies::IPlayerCurrencyManager* ledger, Session::ParkSession* session) {
    m_session.Set(session);
    m_playerService = playerService;
    m_parkExpansionsManager = expansions;
    m_playerCurrencyManager = ledger;
}

void ExitGate::Awake() {
    // An area assigned beforehand is kept. With neither an assigned nor a parent area, UpdateState
    // does nothing.
    if (!m_levelChunk) m_levelChunk = GetComponentInParent<LevelChunk>();
}

void ExitGate::OnEnable() {
    Listen(true);
    // While a preview is being shown, ShowPreview updates the state itself after activating the
    // gate.
    if (!m_preview) UpdateState();
}

void ExitGate::OnDisable() { Listen(false); }

void ExitGate::Listen(bool on) {
    // Returns when the wanted state already holds: asked to listen with a filled list, or to stop
    // with an empty one. Repeated calls therefore never double the handlers.
    if (m_subscriptions.Empty() != on) return;
    if (on) {
        m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &ExitGate::OnParkInitialised);
        m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &ExitGate::OnParkExpanded);
        m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &ExitGate::OnTutorialFinished);
        m_subscriptions.Listen<GameEvents::ParkPreviewExpansionEvent>(this, &ExitGate::OnPreview);
        m_subscriptions.Listen<GameEvents::ParkCancelPreviewExpansionEvent>(this, &ExitGate::OnCancelPreview);
        m_subscriptions.Listen<GameEvents::RecruitmentNewStaffEvent>(this, &ExitGate::OnRecruitment);
        m_subscriptions.Listen<GameEvents::UnlockStaffCameraMoveEvent>(this, &ExitGate::OnUnlockStaffCameraMove);
    } else {
        m_subscriptions.Clear();
    }
}

void ExitGate::OnParkExpanded(const GameEvents::ParkExpanded&) {
    // The flag has to fall before the update, or a gate in a closed area would still be treated as
    // previewed.
    m_preview = false;
    UpdateState();
}

void ExitGate::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    // UpdateButtonState holds the buttons back until this step is completed; other steps change
    // nothing here.
    if (e.step == Tutorial::TutorialStep::OpenAttraction) UpdateState();
}

void ExitGate::ShowPreview(bool show) {
    // Set before the object is activated, because OnEnable reads it to decide whether to update.
    m_preview = show;
    gameObject()->SetActive(show);
    if (show) HideExpandButtons();
    UpdateState();
}

void ExitGate::HideExpandButtons() {
    SetActive(m_expandButtonTop, false);
    SetActive(m_expandButtonLeft, false);
    SetActive(m_expandButtonRight, false);
    SetActive(m_canvasGo, false);
}

void ExitGate::ShowVisuals(bool show) { SetActive(m_exitVisuals, show); }

// A button is offered only toward a neighbour that exists, is closed, and comes after the
// OpenAttraction step is completed. The result can still be false when Setup hides the button as a
// duplicate.
bool ExitGate::UpdateButtonState(AreaExpandButton* button, bool& neighbourOpen, LevelChunk* neighbour) {
    // Without a button, neighbourOpen keeps the value the caller gave it.
    if (!button) return false;
    neighbourOpen = neighbour && neighbour->IsOpen();
    const bool show = neighbour && !neighbourOpen &&
                      IsTutorialStepCompleted(m_playerService, static_cast<int>(Tutorial::TutorialStep::OpenAttraction));
    // Activation comes before Setup, since Setup may switch a duplicate off again and a later
    // activation would undo that.
    button->gameObject()->SetActive(show);
    if (show) {
        ParkExpansionInfo* from = m_parkExpansionsManager && m_levelChunk ? m_parkExpansionsManager->Find(m_levelChunk->Id()) : nullptr;
        ParkExpansionInfo* to = m_parkExpansionsManager ? m_parkExpansionsManager->Find(neighbour->Id()) : nullptr;
        // Setup still runs with no target: the feature badge goes off, the price stays untouched,
        // and a tap on the button does nothing.
        if (!to) BFTLogger::LogError("[ExitGate] no expansion " + neighbour->Id() + " in the catalogue");
        button->Setup(m_playerCurrencyManager, from, to, m_session.Get("ExitGate"));
        // A duplicate may have hidden itself.
        return button->gameObject()->activeSelf();
    }
    return false;
}

void ExitGate::UpdateState() {
    if (!m_levelChunk) return;
    // A closed area shows neither exit nor buttons, except in a preview, where the gate is drawn
    // as if its area were open.
    if (!m_preview && !m_levelChunk->IsOpen()) {
        SetActive(m_canvasGo, false);
        SetActive(m_exitGroup, false);
        return;
    }
    LevelChunk* left = m_levelChunk->LeftNextChunk();
    LevelChunk* right = m_levelChunk->RightNextChunk();
    // With a right neighbour the left and right buttons serve one side each and the top one is
    // hidden. With only a left neighbour the top button takes over its offer, the left one is
    // hidden here, and the right one is hidden by its own update below.
    AreaExpandButton* leftServer = m_expandButtonLeft;
    if (right) {
        SetActive(m_expandButtonTop, false);
    } else {
        SetActive(m_expandButtonLeft, false);
        leftServer = m_expandButtonTop;
    }
    bool leftOpen = false, rightOpen = false;
    // The canvas shows first so that a shown button's object is live in the hierarchy.
    SetActive(m_canvasGo, true);
    const bool leftShown = UpdateButtonState(leftServer, leftOpen, left);
    const bool rightShown = UpdateButtonState(m_expandButtonRight, rightOpen, right);
    const bool noNeighbour = !left && !right;
    // One open neighbour is enough to remove the exit: left closed and right open hides it, while
    // both closed shows it beside the buttons.
    const bool exitShown = noNeighbour || (!leftOpen && !rightOpen);
    SetActive(m_exitGroup, exitShown);
    // The canvas was switched on only for the updates; it stays on if at least one button ended up
    // shown.
    SetActive(m_canvasGo, leftShown || rightShown);
    // The cats come and go with the exit. haveGoodByeCat keeps repeated updates from making them
    // twice.
    if (IsMainPark() && GoodbyeCatRecruited()) {
        if (!haveGoodByeCat && exitShown) CreateCats();
        else if (haveGoodByeCat && !exitShown) DestroyCats();
    }
}

bool ExitGate::IsMainPark() const {
    // Progress is read only once the player data is loaded; until then the answer is no.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& id = m_playerService->Progress().currentParkId;
    // A missing or empty park id counts as the main park.
    return !id || id->empty() || *id == ParkConstants::MAIN_PARK_ID;
}

bool ExitGate::GoodbyeCatRecruited() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& staff = m_playerService->Progress().unlockStaff;
    // An absent staff list means the cat is not recruited.
    return staff && std::find(staff->begin(), staff->end(), kGoodbyeCat) != staff->end();
}

void ExitGate::CreateCats() {
    // Leaving here or on a failed load keeps haveGoodByeCat false, so a later update tries again.
    if (m_catTemplate.empty()) return;
    const auto prefab = Engine::Assets::LoadNow<Engine::Assets::Prefab>(m_catTemplate);
    if (!prefab) {
        BFTLogger::LogError("[ExitGate] no cat template at \"" + m_catTemplate + "\"");
        return;
    }
    // Each side is filled only if it has a place and no cat yet, so one side can work without the
    // other.
    if (m_catPos_left && !m_goodByeCat_Left) m_goodByeCat_Left = prefab->Instantiate(m_catPos_left->transform());
    if (m_catPos_right && !m_goodByeCat_Right) m_goodByeCat_Right = prefab->Instantiate(m_catPos_right->transform());
    haveGoodByeCat = true;
}

void ExitGate::DestroyCats() {
    for (auto** cat : {&m_goodByeCat_Left, &m_goodByeCat_Right})
        if (*cat) {
            Engine::GameObject::Destroy(*cat);
            *cat = nullptr;
        }
    haveGoodByeCat = false;
}

void ExitGate::OnRecruitment(const GameEvents::RecruitmentNewStaffEvent& e) {
    if (e.staffId != kGoodbyeCat || !IsMainPark()) return;
    // Covers a recruitment while the exit is already showing. With the exit hidden nothing is made
    // here; UpdateState adds the cats once the exit appears.
    if (m_exitGroup && m_exitGroup->activeSelf() && !haveGoodByeCat) CreateCats();
}

void ExitGate::OnUnlockStaffCameraMove(const GameEvents::UnlockStaffCameraMoveEvent& e) {
    auto* session = m_session.Get("ExitGate");
    // Only a gate that has its cats answers, and only while the session has a camera move waiting.
    if (e.m_staffId != kGoodbyeCat || !haveGoodByeCat || !session || !session->staffCameraMovePending) return;
    // Taken before the event is raised, so another gate with cats does not move the camera a
    // second time.
    session->staffCameraMovePending = false;
    // The camera goes to the exit group, or to the gate itself if no group is set.
    const Engine::Vector3 at = m_exitGroup ? m_exitGroup->transform()->position() : transform()->position();
    EventManager::Instance().Raise(GameEvents::CameraMove{.pos = at, .immediately = true, .tempUnlockBounds = false});
}

}  // namespace Bustlefield::ParksSystem
