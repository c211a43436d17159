/*
 * Turns popup requests into popup objects, follows each one by its type until it is reported
 * hidden, and then destroys those it made itself. ShowPopup picks where the popup comes from, and
 * Finish records it and starts it. From then on the popup's own status events drive the lists:
 * shown puts it on the opened list, hidden takes it off both lists. A type has at most one
 * instance per controller, and the lists are keyed by that type. Both layers also consult the
 * shared GuideManager, which can block new popups.
 */
#include "Game/ui/PopupControllers.h"

#include <algorithm>

#include "Game/events/ui/MenuEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/GuideManager.h"
#include "VModules/Buttons/VButton.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::Popups {

using VEventManager::EventManager;

// ---- factory ---------------------------------------------------------------------
Engine::Task<BasePopup*> PopupFactory::Create(const PopupInfo& info, Engine::Transform* parent, bool activeOnCreation) {
    // The caller's task and the copies held by the lambdas share one completion, so completing a
    // copy is what the caller hears. Failure is delivered as a task completed with null, after a
    // floating message has been raised, so callers must check the popup as well as the task's
    // status.
    Engine::Task<BasePopup*> result;
    auto failed = [result]() mutable {
        EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
            .key = "ASSETS_LOAD_FAILED_TRY_LATER", .identifier = "", .secondsToShow = 0.f, .customString = ""});
        result.Complete(nullptr);
    };
    // Without a loader the returned task is already complete, so a continuation attached by the
    // caller must be ready to run at once.
    if (!m_loader) {
        failed();
        return result;
    }
    Engine::Ref<Engine::Transform> parentRef(parent);
    // Copied out of the member so that the callback does not need the factory to be alive when the
    // load ends.
    auto injector = m_injector;
    m_loader(info.asset, parent).Then([result, failed, parentRef, injector, activeOnCreation](const Engine::Task<Engine::GameObject*>& t) mutable {
        Engine::GameObject* go = t.IsSucceeded() ? t.Result() : nullptr;
        BasePopup* popup = go ? go->GetComponent<BasePopup>() : nullptr;
        if (!popup) {
            // An object that loaded but has no BasePopup component would have no holder after this
            // point, so it is destroyed before the failure is told.
            if (go) Engine::GameObject::Destroy(go);
            failed();
            return;
        }
        // Injection comes before activation, so a popup activated here already has its services.
        if (injector) injector(go);
        go->SetActive(activeOnCreation);
        result.Complete(popup);
    });
    return result;
}

// ---- controller base ----------------------------------------------------------------
void AbstractPopupController::Awake() {
    // emplace keeps the first entry of a type: if two entries name the same type, the later one is
    // ignored without a log. An entry with no address is left out, so a request for that type
    // falls through to a registered popup.
    for (auto& info : m_popupInfoSettings.popups)
        if (!info.asset.empty()) m_popupInfoDictionary.emplace(info.popupType, info);
    // Here too the first entry of a type wins, but a repeat is logged. Templates without a builder
    // function are skipped, so ShowPopup can call the stored one without testing it.
    for (auto& local : m_popupInfoSettings.localPopups) {
        if (!local.asset) continue;
        if (!m_localpopupDictionary.emplace(local.popupType, local).second)
            BFTLogger::LogError("[" + PopupControllerName() + "] local popup of type=" + ToString(local.popupType) +
                                " is listed twice");
    }
}

// The language callback captures this and is registered under the same pointer, which is the key
// used to take it away in OnDisable and OnDestroy.
void AbstractPopupController::OnEnable() {
    AddListeners();
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] { RemakeWaitingPopups(); });
}
void AbstractPopupController::OnDisable() {
    VModules::Localization::Localization::RemoveLanguageChangedListener(this);
    RemoveListeners();
}

// Works in two passes, because dequeuing a popup changes m_instantiatedPopups and would upset a
// loop over it. The first pass copies the request of each popup that this controller made and that
// is not open. The copy is needed since OnPopupStatusHidden erases the stored one. With one popup
// open and two waiting, only the two waiting ones are made again.
void AbstractPopupController::RemakeWaitingPopups() {
    std::vector<std::pair<Popup, Request>> again;
    for (auto& [type, ref] : m_instantiatedPopups) {
        BasePopup* p = ref.Get();
        if (!p || !m_madeBy.count(type)) continue;  // a scene's own popup writes its words itself
        if (std::any_of(m_openedPopups.begin(), m_openedPopups.end(), [&](auto& o) { return o.Get() == p; })) continue;
        auto request = m_requests.find(type);
        if (request != m_requests.end()) again.emplace_back(type, request->second);
    }
    for (auto& [type, request] : again) {
        auto it = m_instantiatedPopups.find(type);
        // Looked up afresh, as remaking an earlier popup in this list may have removed this one.
        if (it == m_instantiatedPopups.end() || !it->second) continue;
        // The hidden event must be handled before the next call: ShowPopup turns away a type that
        // is still in m_instantiatedPopups.
        it->second->DequeuePopup();  // heard as hidden: taken off the lists and destroyed
        ShowPopup(type, request.force, request.reason, request.metadata, request.forcedSiblingIndex, request.isSystemModal,
                  request.localPopUp);
    }
}

void AbstractPopupController::OnDestroy() {
    // A text tutorial waiting in this layer, or on screen in it, goes with it; its
    // flag left set would refuse every text of the next run (a restart, a reset).
    Tutorial::GuideManager::inst().isTextShowing = false;
    // Two marks for late arrivals: a load callback tests the shared m_alive flag before it touches
    // the controller, and Finish tests m_destroyed while the object still exists.
    m_destroyed = true;
    *m_alive = false;
    m_openedPopups.clear();
    m_instantiatedPopups.clear();
    m_popupDictionary.clear();
    m_popupInfoDictionary.clear();
    m_localpopupDictionary.clear();
    m_listLoadingPopups.clear();
    m_madeBy.clear();
    m_requests.clear();
    VModules::Localization::Localization::RemoveLanguageChangedListener(this);
}

// Looks for the popup in a fixed order. A local request tries the local templates, then the
// registered popups, and never the address table. Any other request tries the address table, then
// the registered popups. A type that is already instantiated, even if only waiting in the queue,
// is turned away with a warning and its first request stands.
void AbstractPopupController::ShowPopup(Popup popupType, bool force, PopupReason reason, PopupMetadataPtr metadata,
                                        int forcedSiblingIndex, bool isSystemModal, bool localPopUp) {
    const std::string name = PopupControllerName();
    if (m_instantiatedPopups.count(popupType)) {
        BFTLogger::LogWarning("[" + name + "] ShowPopup: trying to show the popup [" + ToString(popupType) + "] already instantiated");
        return;
    }
    // A popup a tap asks for answers that tap with its opening sound, even when it is made frames later.
    VModules::Buttons::TapSounds::SoundAsked();
    // Kept so that RemakeWaitingPopups can repeat the request; erased when the popup is reported
    // hidden.
    m_requests[popupType] = Request{force, reason, metadata, forcedSiblingIndex, isSystemModal, localPopUp};
    auto loading = [&] { return std::find(m_listLoadingPopups.begin(), m_listLoadingPopups.end(), popupType) != m_listLoadingPopups.end(); };
    auto warnLoading = [&] {
        BFTLogger::LogWarning("[" + name + "] ShowPopup: trying to show the popup [" + ToString(popupType) +
                              "] multiple times when it was loading");
    };
    Engine::Transform* root = m_root ? m_root->transform() : transform();
    if (localPopUp) {
        auto it = m_localpopupDictionary.find(popupType);
        if (it != m_localpopupDictionary.end()) {
            if (loading()) {
                warnLoading();
                // With warned set and no popup, Finish does nothing further: no error, no
                // OnPopupNotMade, and the loading entry of the first request stays in place.
                Finish(popupType, nullptr, false, true, false, false, force, reason, metadata, forcedSiblingIndex, isSystemModal);
                return;
            }
            // Listed before the template is built, so that a request for the same type made during
            // the build is caught as a repeat.
            m_listLoadingPopups.push_back(popupType);
            BasePopup* copy = it->second.asset(root);
            if (copy) {
                // Built-in popups take their services by injection like the loaded ones.
                if (popupFactory) popupFactory->InjectBuilt(copy->gameObject());
                // Kept inactive until Finish has placed and recorded it and calls the popup's own
                // ShowPopup.
                copy->gameObject()->SetActive(false);
            }
            Finish(popupType, copy, true, false, copy != nullptr, false, force, reason, metadata, forcedSiblingIndex, isSystemModal);
            return;
        }
        auto reg = m_popupDictionary.find(popupType);
        // No local template for this type: use the registered popup, or pass null and let Finish
        // report it. Nothing was put on the loading list, and the popup is not marked as made
        // here, so hiding will not destroy it.
        Finish(popupType, reg != m_popupDictionary.end() ? reg->second.Get() : nullptr, false, false, false, false, force,
               reason, metadata, forcedSiblingIndex, isSystemModal);
        return;
    }
    auto info = m_popupInfoDictionary.find(popupType);
    if (info != m_popupInfoDictionary.end()) {
        if (loading()) {
            warnLoading();
            Finish(popupType, nullptr, false, true, false, false, force, reason, metadata, forcedSiblingIndex, isSystemModal);
            return;
        }
        if (!popupFactory) {
            BFTLogger::LogError("[" + name + "] ShowPopup: no popup factory for popupType=" + ToString(popupType));
            // Finish is not reached on this path, so the failure is reported directly.
            OnPopupNotMade(popupType);
            return;
        }
        // Must come before Create: the task can be complete already, in which case Finish may run
        // inside Then and has to find the entry to remove.
        m_listLoadingPopups.push_back(popupType);
        // A weak pointer covers both ends: it expires once the controller is freed, and reads
        // false once OnDestroy has run. Capturing this alone could not tell either.
        std::weak_ptr<bool> alive = m_alive;
        popupFactory->Create(info->second, root, false)
            .Then([this, alive, popupType, force, reason, metadata, forcedSiblingIndex, isSystemModal](const Engine::Task<BasePopup*>& t) {
                if (alive.expired() || !*alive.lock()) return;  // the controller was destroyed meanwhile
                BasePopup* popup = t.IsSucceeded() ? t.Result() : nullptr;
                Finish(popupType, popup, true, false, popup != nullptr, true, force, reason, metadata, forcedSiblingIndex, isSystemModal);
            });
        return;
    }
    // In neither table: only a registered popup can answer, and a null result makes Finish log the
    // error.
    auto reg = m_popupDictionary.find(popupType);
    Finish(popupType, reg != m_popupDictionary.end() ? reg->second.Get() : nullptr, false, false, false, false, force, reason,
           metadata, forcedSiblingIndex, isSystemModal);
}

// The common end of the ShowPopup paths that got as far as a source. A popup is recorded and
// started, a null one is reported, and a null one with warned set is passed over because the
// caller has already logged it.
void AbstractPopupController::Finish(Popup type, BasePopup* popup, bool putOnLoadingList, bool warned, bool made,
                                     bool fromAddress, bool force, PopupReason reason, PopupMetadataPtr metadata,
                                     int forcedSiblingIndex, bool isSystemModal) {
    if (m_destroyed) return;
    // Only calls that added the type take it off. A repeat request passes false, otherwise it
    // would unlist a load that is still running.
    if (putOnLoadingList) m_listLoadingPopups.erase(std::remove(m_listLoadingPopups.begin(), m_listLoadingPopups.end(), type), m_listLoadingPopups.end());
    if (popup) {
        if (m_root) m_root->SetActive(true);
        // A negative index, the default in Request, leaves the popup at its place among its
        // siblings; 0 is a real position.
        if (forcedSiblingIndex >= 0) popup->transform()->SetSiblingIndex(forcedSiblingIndex);
        // Recorded before the popup is started: OnPopupStatusChanged ignores types it does not
        // find here, so a status raised during ShowPopup would be lost.
        m_instantiatedPopups[type] = Engine::Ref<BasePopup>(popup);
        // The mark decides what hiding does: a marked popup is destroyed, an unmarked one belongs
        // to whoever registered it. A leftover mark is erased so that a registered popup is not
        // destroyed by mistake.
        if (made) m_madeBy[type] = fromAddress ? 2 : 1;
        else m_madeBy.erase(type);
        popup->ShowPopup(force, reason, std::move(metadata), isSystemModal);
    } else if (!warned) {
        BFTLogger::LogError("[" + PopupControllerName() + "] ShowPopup: not handled reference to popupType=" + ToString(type));
        OnPopupNotMade(type);
    }
}

// Walks from the back, because newly shown popups are appended, and passes over references whose
// popup is gone.
BasePopup* AbstractPopupController::LastOpenedPopup() const {
    for (auto it = m_openedPopups.rbegin(); it != m_openedPopups.rend(); ++it)
        if (BasePopup* p = it->Get()) return p;
    return nullptr;
}

// Each list entry closes at most one popup and is removed when matched, so what remains in the
// caller's list found no open popup. With only WorldMap open, a list of WorldMap and TextTutorial
// closes the first and leaves the second. An empty list closes nothing.
void AbstractPopupController::ClosePopups(std::vector<Popup>& listPopups) {
    std::vector<BasePopup*> collected;
    for (auto& ref : m_openedPopups) {
        if (listPopups.empty()) break;
        BasePopup* p = ref.Get();
        if (!p) continue;
        auto it = std::find(listPopups.begin(), listPopups.end(), p->Type());
        if (it == listPopups.end()) continue;
        collected.push_back(p);
        listPopups.erase(it);
    }
    // Hidden only after the search is over, since hiding can bring status events that change
    // m_openedPopups during the loop.
    for (auto* p : collected) p->HidePopup();
}

// Takes a copy of the opened list first, because closing changes the original. Waiting popups are
// dequeued before the open ones are hidden, so that none of them is left to follow.
void AbstractPopupController::CloseAllPopups(bool includeQueued) {
    std::vector<Engine::Ref<BasePopup>> opened = m_openedPopups;
    if (includeQueued) {
        std::vector<BasePopup*> queued;
        for (auto& [type, ref] : m_instantiatedPopups) {
            BasePopup* p = ref.Get();
            if (!p) continue;
            bool isOpen = std::any_of(opened.begin(), opened.end(), [&](auto& o) { return o.Get() == p; });
            if (!isOpen) queued.push_back(p);
        }
        for (auto* p : queued) p->DequeuePopup();
    }
    // The copy holds references rather than raw pointers, so a popup destroyed by an earlier step
    // reads as null and is skipped.
    for (auto& ref : opened)
        if (BasePopup* p = ref.Get()) p->HidePopup();
}

// True for a popup that is waiting as well as for one on screen, but not for one still loading;
// IsAnyPopupActiveOrLoading adds those.
bool AbstractPopupController::IsPopupActive(Popup popup) const { return m_instantiatedPopups.count(popup) > 0; }
bool AbstractPopupController::IsAnyPopupActive() const { return !m_instantiatedPopups.empty(); }
bool AbstractPopupController::IsAnyPopupActiveOrLoading() const { return IsAnyPopupActive() || !m_listLoadingPopups.empty(); }

bool AbstractPopupController::ContainsPopupInfo(const PopupInfo& info) const { return m_popupInfoDictionary.count(info.popupType) > 0; }

// An existing entry is never replaced: to change an address, remove the old entry first.
void AbstractPopupController::AddPopupInfo(const PopupInfo& info) {
    if (m_popupInfoDictionary.count(info.popupType)) {
        BFTLogger::LogError("[" + PopupControllerName() + "] AddPopupInfo: popupInfo of type=" + ToString(info.popupType) +
                            " already exists in dictionary");
        return;
    }
    m_popupInfoDictionary.emplace(info.popupType, info);
}

// Matches by type alone, not by address. Popups already made from the entry are not touched; only
// later requests are.
void AbstractPopupController::RemovePopupInfo(const PopupInfo& info) {
    if (!m_popupInfoDictionary.erase(info.popupType))
        BFTLogger::LogError("[" + PopupControllerName() + "] RemovePopupInfo: popupInfo of type=" + ToString(info.popupType) +
                            " does not exist in dictionary");
}

// Registers an existing popup as the last source ShowPopup tries. The first popup of a type is
// kept, and a second is ignored without being moved under the root.
void AbstractPopupController::AddPopup(BasePopup* popup) {
    if (!popup || m_popupDictionary.count(popup->Type())) return;
    m_popupDictionary[popup->Type()] = Engine::Ref<BasePopup>(popup);
    Engine::Transform* root = m_root ? m_root->transform() : transform();
    popup->transform()->SetParent(root, false);
}

// With destroyPopup false only the registration ends and the object lives on. The type is read
// before the object is destroyed.
void AbstractPopupController::RemovePopup(BasePopup* popup, bool destroyPopup) {
    if (!popup) return;
    m_popupDictionary.erase(popup->Type());
    if (destroyPopup) Engine::GameObject::Destroy(popup->gameObject());
}

// Both controllers listen for the same event, so a type this one has not instantiated is ignored.
// The popup is first removed and then appended, which prevents duplicates and keeps the list in
// order of showing: with A, B open, a new active report for A gives B, A, and LastOpenedPopup
// returns A.
void AbstractPopupController::OnPopupStatusChanged(const PopupStatusChanged& e) {
    auto it = m_instantiatedPopups.find(e.type);
    if (it == m_instantiatedPopups.end() || !it->second) return;
    BasePopup* p = it->second.Get();
    m_openedPopups.erase(std::remove_if(m_openedPopups.begin(), m_openedPopups.end(), [&](auto& r) { return r.Get() == p || !r; }),
                         m_openedPopups.end());
    if (e.active) m_openedPopups.emplace_back(p);
}

void AbstractPopupController::OnPopupStatusHidden(const PopupStatusHidden& e) {
    auto it = m_instantiatedPopups.find(e.type);
    if (it != m_instantiatedPopups.end()) {
        // Read before the entry is erased, as both the opened list and the destruction below still
        // need it.
        BasePopup* p = it->second.Get();
        // From here on the type is free again and ShowPopup accepts a new request for it.
        m_instantiatedPopups.erase(it);
        m_requests.erase(e.type);
        m_openedPopups.erase(std::remove_if(m_openedPopups.begin(), m_openedPopups.end(), [&](auto& r) { return r.Get() == p || !r; }),
                             m_openedPopups.end());
        auto made = m_madeBy.find(e.type);
        // A registered popup has no mark, so it survives being hidden and can be shown again.
        if (made != m_madeBy.end()) {
            // Made by this controller: destroyed (an address-loaded template's load is released with it).
            if (p) Engine::GameObject::Destroy(p->gameObject());
            m_madeBy.erase(made);
        }
    }
    // The root stays active while any popup is open or waiting, and Finish switches it on again
    // for the next one.
    if (m_root) m_root->SetActive(!m_instantiatedPopups.empty());
}

// ---- game layer ------------------------------------------------------------------------
void PopupController::AddListeners() {
    // A second call while already listening adds no duplicate handlers and does not announce
    // availability again.
    if (!m_subscriptions.Empty()) return;
    auto& bus = EventManager::Instance();
    m_subscriptions.Listen<OpenPopupRequest>(this, &PopupController::OnOpenPopupRequest);
    m_subscriptions.Listen<ClosePopupsRequest>(this, &PopupController::OnClosePopupsRequest);
    m_subscriptions.Listen<CloseAllPopupsRequest>(this, &PopupController::OnCloseAllPopupsRequest);
    m_subscriptions.Listen<PopupStatusChanged>(this, &PopupController::OnStatusChanged);
    m_subscriptions.Listen<PopupStatusHidden>(this, &PopupController::OnStatusHidden);
    m_subscriptions.Listen<BackButtonPressedEvent>(this, &PopupController::OnBackButtonPressedEvent);
    // Raised last, so that whoever reacts by asking for a popup finds the request handler in
    // place.
    bus.Raise(PopupHandlerAvailable{.available = true});
}

void PopupController::RemoveListeners() {
    // Mirrors the guard in AddListeners: availability is withdrawn only if it was announced, and
    // only after the handlers are gone.
    if (m_subscriptions.Empty()) return;
    auto& bus = EventManager::Instance();
    m_subscriptions.Clear();
    bus.Raise(PopupHandlerAvailable{.available = false});
}

void PopupController::OnOpenPopupRequest(const OpenPopupRequest& e) {
    // While the world map is pending, only the map itself and its confirmation popup may pass;
    // these two must, or the pending state would block its own popups.
    if (m_parksManager && m_parksManager->IsWorldMapPendingToPopUp() && e.popup != Popup::WorldMap &&
        e.popup != Popup::GoToWorldMapConfirmationPopup) {
        Refuse(e.popup, "the world-map notice is pending");
        return;
    }
    auto& guide = Tutorial::GuideManager::inst();
    if (guide.OnScreen()) {
        Refuse(e.popup, "a tutorial guide is on screen");
        return;
    }
    // Set after both refusals, so that a refused text tutorial does not leave the flag up.
    if (e.popup == Popup::TextTutorial) guide.isTextShowing = true;
    // Requests heard in this layer are never system modals and never use local templates.
    ShowPopup(e.popup, e.force, e.reason, e.metadata, e.forcedSiblingIndex, false, false);
}

// A refused request is told, so that a step whose popup must show can ask again.
void PopupController::Refuse(Popup type, const char* why) {
    BFTLogger::Log("[" + PopupControllerName() + "] " + std::string(ToString(type)) + " is not opened now: " + why);
    EventManager::Instance().Raise(PopupRequestRefused{.type = type});
}

// The text tutorial's flag is raised with its request so that nothing else
// opens while it loads; when no popup comes of it, nothing would ever clear
// the flag and every later request would be refused (and visitors stand
// still), so it is cleared here.
void PopupController::OnPopupNotMade(Popup type) {
    if (type == Popup::TextTutorial) Tutorial::GuideManager::inst().isTextShowing = false;
    // Sent for every type whose making was tried and failed, unlike PopupRequestRefused, which
    // means that no attempt was made.
    EventManager::Instance().Raise(PopupNotShown{.type = type});
}

// The back key, when the popups are the ones to answer it: close the popup
// shown last, or ask for the quit prompt when no popup is up at all.
void PopupController::OnBackButtonPressedEvent(const BackButtonPressedEvent& e) {
    // The event names who should answer it, and other sources are left to their own handlers.
    if (e.sourceId != "Popups") return;
    if (!IsAnyPopupActive()) {
        EventManager::Instance().Raise(DisplayQuitGameMenu{
            .force = true, .reason = PopupReason::None, .metadata = nullptr, .isSystemModal = false});
        return;
    }
    // A popup can be instantiated and still waiting for its turn. Then there is nothing on screen
    // to close, and the quit prompt is not asked for either.
    BasePopup* last = LastOpenedPopup();
    if (!last) {
        BFTLogger::LogWarning("[" + PopupControllerName() +
                              "] OnBackButtonPressedEvent: there are popups instantiated but we don't have any opened popup");
        return;
    }
    // A named list is needed, because ClosePopups takes it by reference and removes what it
    // closes.
    std::vector<Popup> list{last->Type()};
    ClosePopups(list);
}

// The request's list is consumed, as the caller expects.
void PopupController::OnClosePopupsRequest(ClosePopupsRequest& e) { ClosePopups(e.listPopups); }
// Passing true drops the waiting popups too, so nothing queued appears after the close.
void PopupController::OnCloseAllPopupsRequest(const CloseAllPopupsRequest&) { CloseAllPopups(true); }

// ---- system layer ------------------------------------------------------------------------
void SystemPopupsController::AddListeners() {
    // The two status events are the same ones the game layer hears; each controller keeps to its
    // own popups by looking up the type. No availability event is raised for this layer.
    m_subscriptions.Listen<OpenSystemPopupRequest>(this, &SystemPopupsController::OnOpenSystemPopupRequest);
    m_subscriptions.Listen<CloseSystemPopupRequest>(this, &SystemPopupsController::OnCloseSystemPopupRequest);
    m_subscriptions.Listen<CloseAllSystemPopupsRequest>(this, &SystemPopupsController::OnCloseAllSystemPopupsRequest);
    m_subscriptions.Listen<PopupStatusChanged>(this, &SystemPopupsController::OnStatusChanged);
    m_subscriptions.Listen<PopupStatusHidden>(this, &SystemPopupsController::OnStatusHidden);
}

void SystemPopupsController::RemoveListeners() {
    m_subscriptions.Clear();
}

// A request made while a guide is on screen is dropped here without a log or an event. Otherwise
// the popup is always queued as a system modal, and the request itself chooses whether local
// templates are tried first.
void SystemPopupsController::OnOpenSystemPopupRequest(const OpenSystemPopupRequest& e) {
    auto& guide = Tutorial::GuideManager::inst();
    if (guide.OnScreen()) return;
    ShowPopup(e.popup, e.force, e.popupReason, e.metadata, e.forcedSiblingIndex, true, e.localpopup);
}
// The matched types are removed from the sender's list, as in the game layer.
void SystemPopupsController::OnCloseSystemPopupRequest(CloseSystemPopupRequest& e) { ClosePopups(e.listPopups); }
void SystemPopupsController::OnCloseAllSystemPopupsRequest(const CloseAllSystemPopupsRequest&) { CloseAllPopups(true); }

}  // namespace Bustlefield::Popups
