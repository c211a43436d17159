// The long-session player's new ride in each park it plays in, built the way a
// player builds one: a free slot tapped, the ride's card in the build menu, the
// confirm over the preview, the construction waited out, the open button over
// the wrapped ride; then the first visitor who paid boards it.
#include <algorithm>
#include <cmath>

#include "App/LongSessionPlayer.h"
#include "App/PlayGate.h"
#include "App/ScreenTouch.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/UI/UI.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/types/BuildingShowInMenu.h"
#include "Game/types/BuildingState.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::App {

namespace {

constexpr const char* kBuildMenuScreen = "menu MenuTabBuildingContent";
// The effect a ride shows when it wins a special park's tokens (its object is named after its template).
constexpr const char* kTokensBurst = "TokensCollectParticles";

Engine::DI::Container* ParksContainer() {
    auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
    return context ? context->container() : nullptr;
}

template <class T>
T* FromParks() {
    auto* c = ParksContainer();
    return c ? c->TryResolve<T>() : nullptr;
}

Progress::ParkData* CurrentParkRecord() {
    auto* player = FromParks<Progress::IPlayerService>();
    return player && player->IsPlayerDataLoaded() ? player->Progress().currentParkData.get() : nullptr;
}


// A free slot of an open area of the level, not one a purchase or a special reward holds.
ParksSystem::Slot* FreeSlot(Progress::ParkData& park) {
    const auto* slots = ParksSystem::SlotsManager::Slots();
    if (!slots) return nullptr;
    for (const auto& ref : *slots) {
        auto* slot = ref.Get();
        if (!slot || !slot->gameObject()->activeInHierarchy() || slot->IsPremium() || slot->IsSpecialAttraction()) continue;
        if (auto* chunk = slot->levelChunk(); chunk && !park.IsAreaUnlocked(chunk->Id())) continue;
        if (park.GetBuildingForSlot("Slot " + std::to_string(slot->Index()))) continue;
        // A show standing on a slot of its own takes the finger there.
        const Engine::Vector3 at = slot->transform()->position();
        bool covered = false;
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
            auto* building = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::Building>() : nullptr;
            const Engine::Vector3 p = building ? go->transform()->position() : Engine::Vector3{};
            if (building && std::abs(p.x - at.x) < 1.5f && std::abs(p.y - at.y) < 1.5f) covered = true;
        }
        if (covered) continue;
        return slot;
    }
    return nullptr;
}

// The ride of the level (the placed object, not a build-menu card) by its id.
ParkBuildings::Attraction* RideInLevel(const std::string& id) {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        auto* ride = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::Attraction>() : nullptr;
        if (ride && ride->IsInitialized() && ride->GetBuildingId() == id) return ride;
    }
    return nullptr;
}

ParkBuildings::RideStepButtons* StepButtonsOf(ParkBuildings::Attraction* ride) {
    auto* owner = ride->m_buildingModule ? ride->m_buildingModule->gameObject() : ride->gameObject();
    return owner ? owner->GetComponentInChildren<ParkBuildings::RideStepButtons>(true) : nullptr;
}

}  // namespace

bool LongSessionPlayer::RideBuildHoldsVisit() const {
    auto* parks = FromParks<ParksSystem::IParksManager>();
    const auto it = parks ? m_rideBuilds.find(parks->CurrentParkId().value_or("")) : m_rideBuilds.end();
    return it != m_rideBuilds.end() && it->second.step != RideStep::None && it->second.step != RideStep::Done;
}

void LongSessionPlayer::OnRideBoarded(const GameEvents::VisitorEnteredAttraction& e) {
    // A rider pays at its queue's first slot: one who boarded has paid for a ride.
    if (!e.attraction || !e.visitor || e.visitor->RidesTaken() < 1) return;
    auto* parks = FromParks<ParksSystem::IParksManager>();
    auto it = parks ? m_rideBuilds.find(parks->CurrentParkId().value_or("")) : m_rideBuilds.end();
    if (it == m_rideBuilds.end()) return;
    RideBuild& build = it->second;
    if ((build.step != RideStep::Opening && build.step != RideStep::Riding) || e.attraction->GetBuildingId() != build.rideId) return;
    Log("first ride paid on " + build.rideId + " in " + it->first + ": a visitor paid its ticket of " +
        std::to_string(e.attraction->TicketPrice()) + " and boarded");
    build.step = RideStep::Done;
}

void LongSessionPlayer::WatchRideTokens() {
    // Asked every frame: the park's services are looked up only while a confirm's tokens wait to be seen.
    if (std::none_of(m_rideBuilds.begin(), m_rideBuilds.end(), [](const auto& b) { return b.second.tokensAtConfirm >= 0; }))
        return;
    auto* parks = FromParks<ParksSystem::IParksManager>();
    auto* park = CurrentParkRecord();
    const auto it = parks && park ? m_rideBuilds.find(parks->CurrentParkId().value_or("")) : m_rideBuilds.end();
    if (it == m_rideBuilds.end() || it->second.tokensAtConfirm < 0) return;
    RideBuild& build = it->second;
    // The burst plays for about a second once the ride is placed; three seconds after the confirm it is over.
    if (m_frame - build.since > 3 * 60) {
        if (park->tokens > build.tokensAtConfirm)
            Log("earns tokens for " + build.rideId + " in " + it->first + " but sees no tokens over the ride");
        build.tokensAtConfirm = -1;
        return;
    }
    if (park->tokens <= build.tokensAtConfirm) return;
    auto* ride = RideInLevel(build.rideId);
    if (!ride) return;
    for (Engine::Transform* child : ride->transform()->children()) {
        Engine::GameObject* go = child->gameObject();
        if (go->activeInHierarchy() && go->name().rfind(kTokensBurst, 0) == 0) {
            Log("sees the " + std::to_string(park->tokens - build.tokensAtConfirm) + " tokens " + build.rideId +
                " won burst over it in " + it->first);
            build.tokensAtConfirm = -1;
            return;
        }
    }
}

void LongSessionPlayer::NoteRideBuildLook() {
    auto* parks = FromParks<ParksSystem::IParksManager>();
    if (!parks || parks->InWorldMap()) return;
    const auto it = m_rideBuilds.find(parks->CurrentParkId().value_or(""));
    if (it == m_rideBuilds.end()) return;
    // A step waits only for the player's looks at its own park: the time spent in another park, on the
    // world map, under the tutorial or away at a restart moves its start on, so coming back does not
    // find the wait already over.
    RideBuild& build = it->second;
    if (build.lastLook >= 0 && m_frame - build.lastLook > 2 * m_framesPerLook)
        build.since += m_frame - build.lastLook - m_framesPerLook;
    build.lastLook = m_frame;
}

bool LongSessionPlayer::BuildRideThroughMenu(const std::vector<Screen>& screens) {
    auto* parks = FromParks<ParksSystem::IParksManager>();
    auto* park = CurrentParkRecord();
    if (!m_ownTurn || !parks || parks->InWorldMap() || !park) return false;
    const std::string parkId = parks->CurrentParkId().value_or("");
    if (parkId.empty()) return false;
    RideBuild& build = m_rideBuilds[parkId];
    const long looks = (m_frame - build.since) / m_framesPerLook;
    const std::string top = screens.empty() ? std::string() : screens.back().name;
    auto giveUp = [&](const std::string& why) {
        Log("gives up building a ride in " + parkId + ": " + why);
        build.step = RideStep::Done;
    };
    auto enter = [&](RideStep step) {
        build.step = step;
        build.since = m_frame;
    };
    switch (build.step) {
        case RideStep::Done:
            return false;
        case RideStep::None: {
            if (!screens.empty()) return false;
            if (build.tries >= kRideBuildTries) {
                giveUp("the build menu never offered the ride's card");
                return false;
            }
            ParksSystem::Slot* slot = FreeSlot(*park);
            auto* catalogue = FromParks<ParkBuildings::IBuildingsManager>();
            auto* actions = FromParks<Actions::IPlayerActions>();
            const auto* offered = catalogue ? catalogue->BuildingsCurrentPark() : nullptr;
            if (!slot || !actions || !offered) return false;
            // A ride the park offers that the player may build in that slot now (its cards held, its price at hand).
            std::string ride;
            for (const auto& info : *offered)
                if (info && info->category() == ParkBuildings::BuildingCategory::Attraction &&
                    info->showInMenu() != ParkBuildings::BuildingShowInMenu::Hide &&
                    info->State == ParkBuildings::BuildingState::Unlocked && !park->IsAttractionStored(info->id()) &&
                    actions->PlaceAttraction(info->id(), slot->Index())->Query().Allowed()) {
                    ride = info->id();
                    break;
                }
            if (ride.empty()) return false;
            const Engine::Vector3 position = slot->transform()->position();
            Target target{slot->gameObject(), "Slot " + std::to_string(slot->Index()), {}};
            if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) {
                VEventManager::EventManager::Instance().Raise(
                    GameEvents::CameraMove{.pos = {position.x, position.y, 0}, .immediately = true, .tempUnlockBounds = false});
                Log("looks over to the free " + target.name + " to build " + ride);
                if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) return true;
            }
            build.rideId = ride;
            ++build.tries;
            enter(RideStep::Menu);
            Tap(target, "slot", "a free slot, to build " + ride + " there");
            return true;
        }
        case RideStep::Menu: {
            if (top.rfind(kBuildMenuScreen, 0) != 0) {
                // The menu did not open, or something came over it: the slot is tapped again later.
                if (looks >= 5) build.step = RideStep::None;
                return false;
            }
            Menu::BuildingButton* card = nullptr;
            for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
                auto* button = go->activeInHierarchy() ? go->GetComponent<Menu::BuildingButton>() : nullptr;
                if (button && button->BuildingInfo() && button->BuildingInfo()->id() == build.rideId) card = button;
            }
            if (card && card->m_button) {
                // On the ride's picture, the card's upper part: a HUD button may lie over its lower part.
                auto* button = card->m_button->gameObject();
                const Engine::Rect r = button->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
                const Engine::Vector2 at{r.center().x, r.y + r.height * 0.3f};
                if (button->activeInHierarchy() && TouchTargetAt(at) == button) {
                    Tap({button, "card " + build.rideId, at}, top, "the card of " + build.rideId);
                    enter(RideStep::Preview);
                    return true;
                }
            }
            if (looks >= 8) {
                build.step = RideStep::None;
                return false;
            }
            // The card lies further along the list: the list is swiped on.
            auto* camera = Engine::Camera::main();
            auto* list = card ? card->transform()->parent() : nullptr;
            auto* rect = list ? list->gameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
            if (!camera || !rect) return false;
            const Engine::Rect area = rect->ScreenRect();
            const float y = std::clamp(area.center().y, 1.f, static_cast<float>(camera->pixelHeight()) - 1.f);
            const float w = static_cast<float>(camera->pixelWidth());
            Drag({w * 0.75f, y}, {w * 0.25f, y}, "the build menu's cards on, looking for " + build.rideId);
            return true;
        }
        case RideStep::Preview: {
            auto* slots = ParksSystem::SlotsManager::Instance();
            auto* preview = slots ? slots->PreviewObject() : nullptr;
            auto* ride = preview ? preview->GetComponentInChildren<ParkBuildings::Attraction>(true) : nullptr;
            Engine::Transform* confirm = ride && ride->GetBuildingId() == build.rideId ? ride->PlacementConfirmControl() : nullptr;
            if (!confirm) {
                if (looks >= 10) {
                    Log("sees the preview of " + build.rideId + " without its confirm");
                    if (m_gate) m_gate->DeadEnd("the build menu's preview of " + build.rideId + " shows no confirm", m_frame);
                    build.step = RideStep::Done;
                    return false;
                }
                // The player looks at the preview coming up in the slot and taps nothing else meanwhile.
                return true;
            }
            build.tokensBefore = park->tokens;
            build.tokensAtConfirm = park->tokens;
            if (!TapControl(confirm->gameObject(), top.empty() ? std::string("park") : top, "to build " + build.rideId)) {
                if (looks >= 10) giveUp("the preview's confirm of " + build.rideId + " stays out of reach");
                return false;
            }
            enter(RideStep::Building);
            return true;
        }
        case RideStep::Building: {
            const auto record = park->GetBuildingData(build.rideId);
            if (!record || !park->IsAttractionPlaced(build.rideId)) {
                if (looks >= 3) {
                    // The confirm did not take (a shortage popup, say): the player starts over later.
                    Log("finds " + build.rideId + " not placed after its confirm");
                    build.step = RideStep::None;
                }
                return false;
            }
            if (build.tokensBefore >= 0) {
                Log("places " + build.rideId + " in Slot " + std::to_string(record->slotIndex) + " of " + parkId +
                    " through the build menu");
                if (park->tokens > build.tokensBefore)
                    Log("earns " + std::to_string(park->tokens - build.tokensBefore) + " tokens in " + parkId +
                        " for the ride it bought");
                build.tokensBefore = -1;
            }
            if (record->building) {
                if (looks >= kRideBuildingLooks) giveUp(build.rideId + " is still under construction");
                return false;
            }
            enter(RideStep::Opening);
            return false;
        }
        case RideStep::Opening: {
            const auto record = park->GetBuildingData(build.rideId);
            if (record && record->opened) {
                Log("sees " + build.rideId + " open");
                enter(RideStep::Riding);
                return false;
            }
            if (looks >= kRideStepLooks) {
                giveUp(build.rideId + " never showed its open button");
                return false;
            }
            auto* ride = screens.empty() ? RideInLevel(build.rideId) : nullptr;
            auto* buttons = ride ? StepButtonsOf(ride) : nullptr;
            auto* open = buttons && buttons->openButton ? buttons->openButton->gameObject() : nullptr;
            if (!open || !open->activeInHierarchy()) return false;
            if (TapControl(open, "park", "to open " + build.rideId)) return true;
            // The button stands over the ride: the park is moved under the finger first.
            const Engine::Vector3 position = ride->transform()->position();
            VEventManager::EventManager::Instance().Raise(
                GameEvents::CameraMove{.pos = {position.x, position.y, 0}, .immediately = true, .tempUnlockBounds = false});
            Log("looks over to " + build.rideId + " to open it");
            return true;
        }
        case RideStep::Riding:
            if (looks >= kRideRidingLooks) giveUp("no paying visitor boarded " + build.rideId + " yet");
            return false;
    }
    return false;
}

}  // namespace Bustlefield::App
