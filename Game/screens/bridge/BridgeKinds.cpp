/*
 * Registers the event bridge and its conditions as component kinds, so that scene files can fill
 * their fields by name. Each registered field pairs a key with a setter that writes straight into
 * the component. Lists of text pass through the helpers first, which turn names into enum values
 * and log the ones they do not know, so a misspelt name costs one entry and not the whole
 * component.
 */
#include <optional>
#include <string>
#include <vector>

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/ui/PopupControllers.h"
#include "Game/screens/bridge/EventConditions.h"
#include "Game/screens/bridge/GameEventsActions.h"

namespace Bustlefield::Logic {

namespace {

// Positions matter: Named casts the index to GameEvents, so "OpenMenuRequest" at index 3 becomes
// the enumerator with value 3. Keep the order in step with that enum, and add, move or remove
// entries in both together.
const std::vector<std::string> kGameEventNames{
    "PreviewBuilding", "BuildingPlaced", "CancelPreviewBuilding", "OpenMenuRequest", "ParkExpanded", "TutorialFinished",
    "BuildingButtonNotified", "TutorialStarted", "MenuStatusChanged", "ParkInitialised", "MascotPlaced", "OpenShopRequest",
    "OpenGachaRequestEvent", "CurrencyChanged", "SetupGachaResultSequenceEvent", "FreeGachaBoxAvailableEvent",
    "OpenPopupRequest", "PopupStatusChanged"};
// Indexed the same way against BuildingCategory: "Services" becomes value 2.
const std::vector<std::string> kCategoryNames{"None", "Attraction", "Services", "Decoration"};

// Names of a list read in order; an unknown name is logged and left out.
template <class E>
std::vector<E> Named(const std::vector<std::string>& names, const std::vector<std::string>& known, const char* what) {
    // For example, {"Decoration", "Castle"} read against kCategoryNames gives a list holding only
    // value 3, with one error logged for "Castle". Input order and repeated names are kept.
    std::vector<E> out;
    for (const auto& name : names) {
        bool found = false;
        for (size_t i = 0; i < known.size(); ++i)
            if (known[i] == name) {
                out.push_back(static_cast<E>(i));
                found = true;
            }
        if (!found) BFTLogger::LogError(std::string("no ") + what + " named \"" + name + "\"", "SceneFiles");
    }
    return out;
}

// Names go through ParseMenuElement instead of a table here, so there is no order to keep in step.
// The result is shorter than the input when a name is unknown.
std::vector<Menu::MenuElement> Menus(const std::vector<std::string>& names) {
    std::vector<Menu::MenuElement> out;
    for (const auto& name : names) {
        if (auto menu = Menu::ParseMenuElement(name)) out.push_back(*menu);
        else BFTLogger::LogError("no menu named \"" + name + "\"", "SceneFiles");
    }
    return out;
}

// Finds the value by comparing the printed name of each candidate, and the first match wins. An
// unmatched name is logged and yields Unknown, so the caller always gets a usable value.
Popups::Popup PopupNamed(const std::string& name) {
    // The bound is inclusive. A popup numbered above 200 would not be found by name until the
    // bound is raised.
    for (int32_t i = 0; i <= 200; ++i)
        if (Popups::ToString(static_cast<Popups::Popup>(i)) == name) return static_cast<Popups::Popup>(i);
    BFTLogger::LogError("no popup named \"" + name + "\"", "SceneFiles");
    return Popups::Popup::Unknown;
}

}  // namespace

void RegisterBridgeKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    // The target, showOn and hideOn setters also set m_fromScene, marking the mapping as coming
    // from the scene; the flags, the frame count and the condition lists leave it alone.
    Register<GameEventsActions>("GameEventsActions")
        .Bool("shouldUseRoutine", false, [](GameEventsActions& b, bool v) { b.m_shouldUseRoutine = v; })
        .Bool("shouldWaitForEndOfFrame", false, [](GameEventsActions& b, bool v) { b.m_shouldWaitForEndOfFrame = v; })
        .Float("framesCount", 0, [](GameEventsActions& b, float v) { b.m_framesCount = v; })
        .Ref("target", [](GameEventsActions& b, Engine::GameObject* go) { b.m_sceneTarget = go; b.m_fromScene = true; })
        .TextList("showOn", [](GameEventsActions& b, const std::vector<std::string>& v) {
            b.m_sceneShowOn = Named<GameEvents>(v, kGameEventNames, "event");
            b.m_fromScene = true;
        })
        .TextList("hideOn", [](GameEventsActions& b, const std::vector<std::string>& v) {
            b.m_sceneHideOn = Named<GameEvents>(v, kGameEventNames, "event");
            b.m_fromScene = true;
        })
        .RefList("showIf", [](GameEventsActions& b, const std::vector<Engine::GameObject*>& v) { b.m_sceneShowIf = v; })
        .RefList("hideIf", [](GameEventsActions& b, const std::vector<Engine::GameObject*>& v) { b.m_sceneHideIf = v; });
    Register<MenuStatusCondition>("MenuStatusCondition")
        .TextList("menuElements", [](MenuStatusCondition& c, const std::vector<std::string>& v) { c.m_menuElements = Menus(v); })
        .Bool("active", false, [](MenuStatusCondition& c, bool v) { c.m_active = v; });
    Register<PopupStatusCondition>("PopupStatusCondition")
        .Text("popup", "Unknown", [](PopupStatusCondition& c, const std::string& v) { c.m_popup = PopupNamed(v); })
        .Bool("active", false, [](PopupStatusCondition& c, bool v) { c.m_active = v; })
        .Bool("anyPopup", false, [](PopupStatusCondition& c, bool v) { c.m_anyPopup = v; });
    // An empty or wholly unknown category list matches no building, so with contains true the
    // condition cannot hold, and with false it holds for any selected building that is found.
    Register<Menu::BuildingCondition>("BuildingCondition")
        .TextList("categories", [](Menu::BuildingCondition& c, const std::vector<std::string>& v) {
            c.m_categories = Named<ParkBuildings::BuildingCategory>(v, kCategoryNames, "building category");
        })
        .Bool("contains", true, [](Menu::BuildingCondition& c, bool v) { c.m_contains = v; });
    Register<Menu::MenuCondition>("MenuCondition")
        .TextList("menuElements", [](Menu::MenuCondition& c, const std::vector<std::string>& v) { c.m_menuElements = Menus(v); });
}

}  // namespace Bustlefield::Logic
