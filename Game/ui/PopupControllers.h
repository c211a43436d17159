#pragma once
// The popup controllers of the two layers: they make a requested popup (from
// an asset address, a local template or a registered object), place it under
// their root, hand it to their layer's modal queue, close popups on request
// and forget and destroy them once hidden.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Popups {

std::string ToString(Popup p);

struct PopupInfo {
    Popup popupType = Popup::Unknown;
    std::string asset;  // asset address of the popup object
};

// A popup template shipped with the application: builds the popup object under a parent.
struct PopupBasePopup {
    Popup popupType = Popup::Unknown;
    std::function<BasePopup*(Engine::Transform* parent)> asset;
};

struct PopupInfoSettings {
    std::vector<PopupInfo> popups;
    std::vector<PopupBasePopup> localPopups;
};

// Makes address-loaded popups: loads the template through the asset
// catalogue, instantiates it under the parent (through the injection
// container, so the popup receives its services).
class PopupFactory {
public:
    virtual ~PopupFactory() = default;
    using Loader = std::function<Engine::Task<Engine::GameObject*>(const std::string& address, Engine::Transform* parent)>;
    using Injector = std::function<void(Engine::GameObject*)>;
    PopupFactory() = default;
    PopupFactory(Loader loader, Injector injector) : m_loader(std::move(loader)), m_injector(std::move(injector)) {}
    virtual Engine::Task<BasePopup*> Create(const PopupInfo& info, Engine::Transform* parent, bool activeOnCreation);
    // Injects a popup built from a built-in template, as Create injects the loaded ones.
    virtual void InjectBuilt(Engine::GameObject* popup) {
        if (m_injector && popup) m_injector(popup);
    }

private:
    Loader m_loader;
    Injector m_injector;
};

class AbstractPopupController : public Engine::Behaviour {
public:
    PopupInfoSettings m_popupInfoSettings;
    Engine::GameObject* m_root = nullptr;
    std::shared_ptr<PopupFactory> popupFactory;

    virtual std::string PopupControllerName() const = 0;

    void ShowPopup(Popup popupType, bool force, PopupReason reason, PopupMetadataPtr metadata, int forcedSiblingIndex,
                   bool isSystemModal, bool localPopUp);
    void ClosePopups(std::vector<Popup>& listPopups);
    void CloseAllPopups(bool includeQueued);
    bool IsPopupActive(Popup popup) const;
    bool IsAnyPopupActive() const;
    bool IsAnyPopupActiveOrLoading() const;
    bool ContainsPopupInfo(const PopupInfo& info) const;
    void AddPopupInfo(const PopupInfo& info);
    void RemovePopupInfo(const PopupInfo& info);
    void AddPopup(BasePopup* popup);
    void RemovePopup(BasePopup* popup, bool destroyPopup);
    size_t OpenedCount() const { return m_openedPopups.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual void AddListeners() = 0;
    virtual void RemoveListeners() = 0;
    virtual void OnPopupStatusChanged(const PopupStatusChanged& e);
    virtual void OnPopupStatusHidden(const PopupStatusHidden& e);
    // A request ended without a popup (nothing loaded, nothing registered).
    virtual void OnPopupNotMade(Popup) {}
    // The popup reported shown last, or none.
    BasePopup* LastOpenedPopup() const;
    // The derived controller's listeners; empty while it is not listening.
    VEventManager::Subscriptions m_subscriptions;

private:
    void Finish(Popup type, BasePopup* popup, bool putOnLoadingList, bool warned, bool made, bool fromAddress, bool force,
                PopupReason reason, PopupMetadataPtr metadata, int forcedSiblingIndex, bool isSystemModal);

    // A popup made for a request and still waiting behind another was written in the language of its making:
    // a language switch meanwhile makes it again from the same request.
    struct Request {
        bool force = false;
        PopupReason reason{};
        PopupMetadataPtr metadata;
        int forcedSiblingIndex = -1;
        bool isSystemModal = false;
        bool localPopUp = false;
    };
    void RemakeWaitingPopups();

    std::vector<Engine::Ref<BasePopup>> m_openedPopups;
    std::map<Popup, Request> m_requests;
    std::map<Popup, Engine::Ref<BasePopup>> m_instantiatedPopups;
    std::map<Popup, Engine::Ref<BasePopup>> m_popupDictionary;
    std::map<Popup, PopupInfo> m_popupInfoDictionary;
    std::map<Popup, PopupBasePopup> m_localpopupDictionary;
    std::vector<Popup> m_listLoadingPopups;
    std::map<Popup, int> m_madeBy;  // 1 local template, 2 address (released when hidden)
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_destroyed = false;
};

// The game layer's controller, in the base-parks scene.
class PopupController : public AbstractPopupController {
public:
    ParksSystem::IParksManager* m_parksManager = nullptr;
    void Construct(std::shared_ptr<PopupFactory> factory, ParksSystem::IParksManager* parksManager) {
        popupFactory = std::move(factory);
        m_parksManager = parksManager;
    }
    std::string PopupControllerName() const override { return "PopupController"; }

protected:
    void AddListeners() override;
    void RemoveListeners() override;

private:
    void OnOpenPopupRequest(const OpenPopupRequest& e);
    void OnClosePopupsRequest(ClosePopupsRequest& e);
    void OnCloseAllPopupsRequest(const CloseAllPopupsRequest& e);
    void OnStatusChanged(const PopupStatusChanged& e) { OnPopupStatusChanged(e); }
    void OnStatusHidden(const PopupStatusHidden& e) { OnPopupStatusHidden(e); }
    void OnBackButtonPressedEvent(const BackButtonPressedEvent& e);
    void OnPopupNotMade(Popup type) override;
    void Refuse(Popup type, const char* why);
};

// The system layer's controller, for the whole run.
class SystemPopupsController : public AbstractPopupController {
public:
    void Construct(std::shared_ptr<PopupFactory> systemPopupFactory) { popupFactory = std::move(systemPopupFactory); }
    std::string PopupControllerName() const override { return "SystemPopupsController"; }

protected:
    void AddListeners() override;
    void RemoveListeners() override;

private:
    void OnOpenSystemPopupRequest(const OpenSystemPopupRequest& e);
    void OnCloseSystemPopupRequest(CloseSystemPopupRequest& e);
    void OnCloseAllSystemPopupsRequest(const CloseAllSystemPopupsRequest& e);
    void OnStatusChanged(const PopupStatusChanged& e) { OnPopupStatusChanged(e); }
    void OnStatusHidden(const PopupStatusHidden& e) { OnPopupStatusHidden(e); }
};

}  // namespace Bustlefield::Popups
