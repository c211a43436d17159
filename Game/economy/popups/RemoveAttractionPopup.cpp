/*
 * Turns a confirmed request to store a placed object into one removal event on the event bus.
 * OnSetup takes the object out of the popup's metadata into one of three pointers, and OnAction
 * relies on those pointers, so setup has to run first. For a building, the event also carries its
 * configuration row and the slot found in the player's saved park record. Nothing here edits the
 * park or the save directly.
 */
#include "Game/economy/popups/RemoveAttractionPopup.h"

#include <cctype>

#include "Game/buildings/placed/Building.h"
#include "Game/config/Config.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/sound/SoundManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::Currencies {

using VEventManager::EventManager;

namespace {
std::string Tr(const std::string& key) { return VModules::Localization::Localization::GetTranslation(key); }

// The metadata holds the pointer itself as its value, so the lookup yields a pointer to a pointer.
// An absent key and a stored null both come out as nullptr, which leaves callers a single test.
template <class T>
T* Pointer(const Popups::BasePopup& popup, const char* key) {
    T* const* value = popup.MetadataValue<T*>(key);
    return value ? *value : nullptr;
}
}  // namespace

RemoveAttractionPopup* RemoveAttractionPopup::Build(Engine::Transform* parent) {
    return BuildDialog<RemoveAttractionPopup>("RemoveAttractionPopup", parent, Tr("BUTTON_LETSGO"));
}

int32_t RemoveAttractionPopup::SlotIndexOf(const std::string& slotName) {
    // Walks back from the end over digits only, so the text in front of the number does not
    // matter.
    size_t digits = slotName.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(slotName[digits - 1]))) --digits;
    // Six digits at most keeps std::stoi well inside the int range, so it cannot throw. "Slot 12"
    // gives 12 - 1 = 11, while "Slot" and "Slot 0" both give -1.
    if (digits == slotName.size() || slotName.size() - digits > 6) return -1;
    return std::stoi(slotName.substr(digits)) - 1;
}

void RemoveAttractionPopup::OnSetup() {
    m_building = Pointer<ParkBuildings::Building>(*this, BUILDING_KEY);
    m_mascot = Pointer<Mascot::Mascot>(*this, MASCOT_KEY);
    m_trophy = Pointer<ParkBuildings::TrophyBuilding>(*this, TROPHY_KEY);
    if (m_title) m_title->SetText(Tr("STORE_ATTRACTION_HEADLINE"));
    if (m_message) m_message->SetText(Tr("STORE_ATTRACTION_MESSAGE"));
    if (m_actionLabel) m_actionLabel->SetText(Tr("BUTTON_LETSGO"));
}

void RemoveAttractionPopup::OnAction() {
    auto& bus = EventManager::Instance();
    if (m_building) {
        const std::string id = m_building->GetBuildingId();
        // Stays null when the configuration has no data or no row carries the id. The loop runs to
        // the end, so with duplicate ids the last row wins.
        const VModules::GameConfiguration::ConfigLoader::Buildings* row = nullptr;
        if (m_config && m_config->HasData())
            for (const auto& r : m_config->Buildings())
                if (r.id == id) row = &r;
        // The slot it stands in, as the park's record saved it.
        int32_t slot = -1;
        // Any gap in this chain, from the container down to the park's list of placed buildings,
        // leaves the slot at -1. That does not stop the removal, which needs only the catalogue
        // row.
        auto* parks = m_container ? m_container->TryResolve<ParksSystem::IParksManager>() : nullptr;
        const auto parkId = parks ? parks->CurrentParkId() : std::nullopt;
        if (parkId && m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->Progress().parksData) {
            const auto* park = m_playerService->Progress().parksData->TryGet(*parkId);
            if (park && *park && (*park)->placedBuildings)
                if (const auto* name = (*park)->placedBuildings->TryGet(id)) slot = SlotIndexOf(*name);
        }
        if (!row) {
            BFTLogger::LogError("[RemoveAttractionPopup] " + id + " has no catalogue row: it stays where it is", "Currencies");
        } else {
            bus.Raise(GameEvents::BuildingRemoved(row, m_building, slot, false));
        }
    } else if (m_mascot) {
        bus.Raise(GameEvents::MascotRemoved(m_mascot, false));
    } else if (m_trophy) {
        bus.Raise(GameEvents::TrophyRemovedEvent(m_trophy, false));
    }
    if (auto* sound = Sound::SoundManager::Instance()) sound->PlaySound(STASH_SOUND);
    HidePopup();
}

}  // namespace Bustlefield::Currencies
