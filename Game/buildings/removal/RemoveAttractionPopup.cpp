/*
 * Asks for confirmation and then passes a building, mascot or trophy on towards storage through an
 * action or an event. Build makes the dialog, InjectFrom looks up the services, and OnSetup takes
 * the object from the popup's metadata. OnShow connects the buttons; a tap on confirm runs
 * OnConfirm, which picks the route by the kind of object and hides the popup. Services may be
 * absent, so each is checked before use.
 */
#include "Game/buildings/removal/RemoveAttractionPopup.h"

#include <cctype>

#include "Game/buildings/placed/Building.h"
#include "Game/config/Config.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

// The metadata holds a T*, so the lookup yields a pointer to that pointer, or null. Both levels
// are folded into one plain pointer, null when there is nothing to use.
template <class T>
T* Pointer(const Popups::BasePopup& popup, const char* key) {
    T* const* value = popup.MetadataValue<T*>(key);
    return value ? *value : nullptr;
}
}  // namespace

RemoveAttractionPopup* RemoveAttractionPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("RemoveAttractionPopup", parent, "", Tr(TextKeys::BUTTON_LETSGO));
    // Deactivated first, so the popup component is added and receives its buttons and texts while
    // the dialog is inactive.
    layout.root->SetActive(false);
    // Confirming takes a deliberate tap; the back button must not store anything.
    layout.button->m_respondToBackButton = false;
    layout.button->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {200, 100};
    auto close = Popups::BuildButton("CloseButton", layout.panel->transform(), Tr(TextKeys::MENU_CLOSE), true);
    auto* closeRect = close.button->GetComponent<Engine::UI::RectTransform>();
    // With both anchors on one point, the middle of the panel's bottom edge, the offset below
    // counts from there: 200 to the left and 100 up, the mirror of the confirm button's offset.
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0};
    closeRect->anchoredPosition = {-200.f, 100};
    auto* popup = layout.root->AddComponent<RemoveAttractionPopup>();
    popup->m_confirmButton = layout.button;
    popup->m_closeButton = close.button;
    popup->m_title = layout.title;
    popup->m_message = layout.message;
    popup->m_confirmLabel = layout.buttonLabel;
    return popup;
}

void RemoveAttractionPopup::InjectFrom(Engine::DI::Container& c) {
    // Kept because the parks manager is resolved at the moment of confirming, not here.
    m_container = &c;
    m_config = c.TryResolve<Config>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    m_actions = c.TryResolve<Actions::IPlayerActions>();
    m_sounds = c.TryResolve<Sound::ISoundPlayer>();
}

void RemoveAttractionPopup::OnShow() {
    // Clearing first keeps a repeated show from adding a second listener, with which one tap would
    // confirm twice.
    m_taps.Clear();
    m_taps.Listen(m_confirmButton, [this] { OnConfirm(); });
    m_taps.Listen(m_closeButton, [this] { HidePopup(); });
}

void RemoveAttractionPopup::OnHide() {
    m_taps.Clear();
}

int32_t RemoveAttractionPopup::SlotIndexOf(const std::string& slotName) {
    // Walks back over the digits at the end of the name. For "Slot 12" it stops at position 5, so
    // the number read is 12 and the index is 11.
    size_t digits = slotName.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(slotName[digits - 1]))) --digits;
    // At most six digits are accepted, so the value stays below a million and std::stoi cannot
    // overflow.
    if (digits == slotName.size() || slotName.size() - digits > 6) return -1;
    return std::stoi(slotName.substr(digits)) - 1;
}

void RemoveAttractionPopup::OnSetup() {
    // All three are read anew on each setup, so an object from an earlier opening does not stay
    // behind.
    m_building = Pointer<Building>(*this, BUILDING_KEY);
    m_mascot = Pointer<Mascot::Mascot>(*this, MASCOT_KEY);
    m_trophy = Pointer<TrophyBuilding>(*this, TROPHY_KEY);
    if (m_title) m_title->SetText(Tr(TextKeys::STORE_ATTRACTION_HEADLINE));
    if (m_message) m_message->SetText(Tr(TextKeys::STORE_ATTRACTION_MESSAGE));
    if (m_confirmLabel) m_confirmLabel->SetText(Tr(TextKeys::BUTTON_LETSGO));
}

void RemoveAttractionPopup::OnConfirm() {
    auto& bus = EventManager::Instance();
    if (m_building) {
        const std::string id = m_building->GetBuildingId();
        const VModules::GameConfiguration::ConfigLoader::Buildings* row = nullptr;
        // Without loaded config the row stays null and the building is treated below as one
        // without a catalogue row.
        if (m_config && m_config->HasData())
            for (const auto& r : m_config->Buildings())
                if (r.id == id) row = &r;
        // The slot it stands in, as the park's record saved it.
        int32_t slot = -1;
        auto* parks = m_container ? m_container->TryResolve<ParksSystem::IParksManager>() : nullptr;
        const auto parkId = parks ? parks->CurrentParkId() : std::nullopt;
        // Any link here may be missing: the current park, the loaded player data, the parks, or a
        // record for this building. The slot then stays -1.
        if (parkId && m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->Progress().parksData) {
            const auto* park = m_playerService->Progress().parksData->TryGet(*parkId);
            if (park && *park && (*park)->placedBuildings)
                if (const auto* name = (*park)->placedBuildings->TryGet(id)) slot = SlotIndexOf(*name);
        }
        if (!row) {
            BFTLogger::LogError("[RemoveAttractionPopup] " + id + " has no catalogue row: it stays where it is", "Buildings");
        } else if (row->category != BuildingCategory::Attraction && m_actions) {
            // A freely placed building goes into storage through the storing action; the building follows its event.
            auto store = m_actions->StoreDecoration(id, m_building->gameObject()->name(), m_building->IsPredefined(),
                                                  Engine::Ref<Building>(m_building));
            if (const auto result = store->Execute(); !result.Done())
                BFTLogger::LogError("[RemoveAttractionPopup] " + store->Describe() + " refused (" + result.refusalTextId + ")",
                                    "Buildings");
        } else {
            // Reached by attractions, and by other buildings when no player actions were resolved.
            // The event carries the catalogue row and the saved slot, or -1 if none was found.
            bus.Raise(GameEvents::BuildingRemoved{
                .buildings = row, .building = m_building, .slotIndex = slot, .onConflict = false});
        }
    } else if (m_mascot) {
        bus.Raise(GameEvents::MascotRemoved{.mascot = m_mascot, .onConflict = false});
    } else if (m_trophy) {
        bus.Raise(GameEvents::TrophyRemovedEvent{.trophy = m_trophy, .onConflict = false});
    }
    if (m_sounds) m_sounds->PlaySound(STASH_SOUND);
    HidePopup();
}

}  // namespace Bustlefield::ParkBuildings
