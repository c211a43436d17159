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
struct OpenPopupRequest {
    Popup popup{};
    bool force{};
    PopupReason reason{};
    PopupMetadataPtr metadata = nullptr;
    int forcedSiblingIndex = -1;
};

// Opens a popup of the system layer, over everything; `localpopup` makes it
// from a template shipped inside the application, so that it shows even when
// asset loading fails.
struct OpenSystemPopupRequest {
    Popup popup{};
    bool force{};
    PopupReason popupReason{};
    PopupMetadataPtr metadata = nullptr;
    int forcedSiblingIndex = -1;
    bool localpopup = false;
};

struct ClosePopupsRequest {
    std::vector<Popup> listPopups{};
};
struct CloseAllPopupsRequest {};
struct CloseSystemPopupRequest {
    std::vector<Popup> listPopups{};
};
struct CloseAllSystemPopupsRequest {};

struct PopupHandlerAvailable {
    bool available{};
};

// The game layer refused a popup request (the world-map notice is pending,
// or a guide is on screen): a step that must show its popup asks again
// once the layer is free.
struct PopupRequestRefused {
    Popup type{};
};

// A requested popup could not be made (no catalogue entry, no template, a
// failed load): whoever waits for it to close must not wait any longer.
struct PopupNotShown {
    Popup type{};
};

// A popup went on screen (active true) or started hiding (active false).
struct PopupStatusChanged {
    Popup type{};
    bool active{};
    PopupReason reason{};
    PopupMetadataPtr metadata{};
};

// An interface page opened or closed: a popup of either layer shown or hidden,
// a side menu page opened or closed. The park session keeps the last one heard;
// park objects refuse taps while a page is up.
struct InterfacePageChanged {
    bool active{};
};

// A popup finished hiding, or was dropped before it showed.
struct PopupStatusHidden {
    Popup type{};
};

// The back key went down; `sourceId` says who is expected to answer it:
// "Popups" (the game popup layer), "Ads" (a personalised-ads popup) or "Quit"
// (the quit prompt's owner).
struct BackButtonPressedEvent {
    std::string sourceId{};
};

// Show the quit prompt; raised by the game popup layer when the back key
// finds no popup to close.
struct DisplayQuitGameMenu {
    bool force{};
    PopupReason reason{};
    PopupMetadataPtr metadata{};
    bool isSystemModal{};
};

// The quit prompt goes away (asked by the back key, or it hid itself).
struct HideQuitGameMenu {};

}  // namespace Bustlefield::Popups
