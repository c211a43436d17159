#pragma once
// Requests to the two popup layers and the notices popups give of their life.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/types/Popup.h"
#include "Game/types/PopupReason.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Popups {

// Request data handed to the concrete popup (for example "TipsText").
using PopupMetadata = std::map<std::string, std::any>;
using PopupMetadataPtr = std::shared_ptr<PopupMetadata>;  // null: no metadata

// The subject of the collection's detail popups (a mascot or a building id,
// std::string), set by whoever opens them.
namespace MetadataKeys {
inline constexpr const char* kMascotId = "mascotId";
inline constexpr const char* kBuildingId = "buildingId";
}  // namespace MetadataKeys

inline PopupMetadataPtr MakeMetadata(std::initializer_list<std::pair<const std::string, std::any>> items) {
    return std::make_shared<PopupMetadata>(items);
}

// Opens a popup of the game layer.
class OpenPopupRequest : public VEventManager::GameEvent {
public:
    OpenPopupRequest(Popup popup_, bool force_, PopupReason reason_, PopupMetadataPtr metadata_ = nullptr,
                     int forcedSiblingIndex_ = -1)
        : popup(popup_), force(force_), reason(reason_), metadata(std::move(metadata_)), forcedSiblingIndex(forcedSiblingIndex_) {}
    Popup popup;
    bool force;
    PopupReason reason;
    PopupMetadataPtr metadata;
    int forcedSiblingIndex;
};

// Opens a popup of the system layer, over everything; `localpopup` makes it
// from a template shipped inside the application, so that it shows even when
// asset loading fails.
class OpenSystemPopupRequest : public VEventManager::GameEvent {
public:
    OpenSystemPopupRequest(Popup popup_, bool force_, PopupReason popupReason_, PopupMetadataPtr metadata_ = nullptr,
                           int forcedSiblingIndex_ = -1, bool localpopup_ = false)
        : popup(popup_), force(force_), popupReason(popupReason_), metadata(std::move(metadata_)),
          forcedSiblingIndex(forcedSiblingIndex_), localpopup(localpopup_) {}
    Popup popup;
    bool force;
    PopupReason popupReason;
    PopupMetadataPtr metadata;
    int forcedSiblingIndex;
    bool localpopup;
};

class ClosePopupsRequest : public VEventManager::GameEvent {
public:
    explicit ClosePopupsRequest(std::vector<Popup> listPopups_) : listPopups(std::move(listPopups_)) {}
    std::vector<Popup> listPopups;
};
class CloseAllPopupsRequest : public VEventManager::GameEvent {};
class CloseSystemPopupRequest : public VEventManager::GameEvent {
public:
    explicit CloseSystemPopupRequest(std::vector<Popup> listPopups_) : listPopups(std::move(listPopups_)) {}
    std::vector<Popup> listPopups;
};
class CloseAllSystemPopupsRequest : public VEventManager::GameEvent {};

class PopupHandlerAvailable : public VEventManager::GameEvent {
public:
    explicit PopupHandlerAvailable(bool available_) : available(available_) {}
    bool available;
};

// The game layer refused a popup request (the world-map notice is pending,
// or a guide is on screen): a step that must show its popup asks again
// once the layer is free.
class PopupRequestRefused : public VEventManager::GameEvent {
public:
    explicit PopupRequestRefused(Popup type_) : type(type_) {}
    Popup type;
};

// A requested popup could not be made (no catalogue entry, no template, a
// failed load): whoever waits for it to close must not wait any longer.
class PopupNotShown : public VEventManager::GameEvent {
public:
    explicit PopupNotShown(Popup type_) : type(type_) {}
    Popup type;
};

// A popup went on screen (active true) or started hiding (active false).
class PopupStatusChanged : public VEventManager::GameEvent {
public:
    PopupStatusChanged(Popup type_, bool active_, PopupReason reason_, PopupMetadataPtr metadata_)
        : type(type_), active(active_), reason(reason_), metadata(std::move(metadata_)) {}
    Popup type;
    bool active;
    PopupReason reason;
    PopupMetadataPtr metadata;
};

// A popup finished hiding, or was dropped before it showed.
class PopupStatusHidden : public VEventManager::GameEvent {
public:
    explicit PopupStatusHidden(Popup type_) : type(type_) {}
    Popup type;
};

// The back key went down; `sourceId` says who is expected to answer it:
// "Popups" (the game popup layer), "Ads" (a personalised-ads popup) or "Quit"
// (the quit prompt's owner).
class BackButtonPressedEvent : public VEventManager::GameEvent {
public:
    explicit BackButtonPressedEvent(std::string sourceId_) : sourceId(std::move(sourceId_)) {}
    std::string sourceId;
};

// Show the quit prompt; raised by the game popup layer when the back key
// finds no popup to close.
class DisplayQuitGameMenu : public VEventManager::GameEvent {
public:
    DisplayQuitGameMenu(bool force_, PopupReason reason_, PopupMetadataPtr metadata_, bool isSystemModal_)
        : force(force_), reason(reason_), metadata(std::move(metadata_)), isSystemModal(isSystemModal_) {}
    bool force;
    PopupReason reason;
    PopupMetadataPtr metadata;
    bool isSystemModal;
};

// The quit prompt goes away (asked by the back key, or it hid itself).
class HideQuitGameMenu : public VEventManager::GameEvent {};

}  // namespace Bustlefield::Popups
