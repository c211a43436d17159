// Every ride the build menu offers, in its own park, built as a player builds
// it: a tap on a free slot opens the build menu, a tap on the ride's card
// previews it in the slot, a tap on the confirm over the preview pays and
// starts the construction, the game's clock runs it out, a tap on the open
// button over the wrapped ride opens it; then a visitor queues for it, pays
// its ticket and rides. The player's data is set up as a player who holds the
// ride's cards and the money would have it; everything after the slot is taps
// at window pixels, the back key and the game's own timers. The placing and
// the opening name the ride as their action target.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/PictureCatalogue.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/ExpandArea.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/types/BuildingCategory.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

struct ParkRides {
    const char* park;
    const char* level;
    std::vector<std::string> rides;
};

// The rides the build menu offers, park by park, as the configuration lists them.
const std::vector<ParkRides> kParks = {
    {"main", k::Scenes::MAIN_PARK_LEVEL,
     {"ride_carousel", "ride_teacups", "ride_bumpers", "panda_slide", "ride_rollercoaster", "serpent", "tower", "volcano"}},
    {"spooky", k::Scenes::SPOOKY_PARK_LEVEL, {"spooky_ghost_train", "spooky_skull_ride", "spooky_frankenstein"}},
    {"space", k::Scenes::SPACE_PARK_LEVEL, {"space_rocket_ride", "space_saturn", "space_attack"}},
    {"winter", k::Scenes::WINTER_PARK_LEVEL, {"winter_sleigh_ride"}},
};
// The ride rows the build menu does not offer: the halls their features place, the big show's stage,
// and the attraction the friend referral builds in its own slot.
const std::vector<std::string> kNotFromTheMenu = {"bigshow_stage", "cinema", "star_concert", "shark_attack"};

// The log's last lines, to read beside a failure.
std::string Tail(const Engine::Log::Capture& log, size_t count = 60) {
    const auto& lines = log.Lines();
    std::string out;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
    return out;
}

// The share of a square of window pixels (centre, half side) whose colour changed by more than 48 in a channel.
double ChangedShare(const std::string& a, const std::string& b, Engine::Vector2 centre, int radius) {
    auto load = [](const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        return argb;
    };
    SDL_Surface* p = load(a);
    SDL_Surface* q = load(b);
    double share = 0;
    if (p && q && p->w == q->w && p->h == q->h) {
        auto at = [](SDL_Surface* s, int x, int y) {
            return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        };
        long changed = 0, total = 0;
        const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
        for (int y = std::max(0, cy - radius); y < std::min(p->h, cy + radius); ++y)
            for (int x = std::max(0, cx - radius); x < std::min(p->w, cx + radius); ++x) {
                const Uint32 u = at(p, x, y), v = at(q, x, y);
                int worst = 0;
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(static_cast<int>((u >> shift) & 0xFF) - static_cast<int>((v >> shift) & 0xFF)));
                changed += worst > 48;
                ++total;
            }
        share = total ? static_cast<double>(changed) / static_cast<double>(total) : 0;
    }
    if (p) SDL_FreeSurface(p);
    if (q) SDL_FreeSurface(q);
    return share;
}

template <class T>
std::vector<T*> AllActive() {
    std::vector<T*> found;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* c = go->GetComponent<T>()) found.push_back(c);
    return found;
}

class EveryRideChain : public TestSupport::InProcessGame, public ::testing::WithParamInterface<ParkRides> {
protected:
    EveryRideChain() : InProcessGame(std::string("every-ride-") + GetParam().park) {}

    Engine::DI::Container* Scene(const std::string& name) const {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(name).handle);
        return context ? context->container() : nullptr;
    }
    Progress::ParkData* Park() {
        auto* player = Project<Progress::IPlayerService>();
        return player && player->IsPlayerDataLoaded() ? player->Progress().currentParkData.get() : nullptr;
    }
    bool InLevel(const ParkRides& park) {
        return RunUntil([&] {
            auto* parks = Project<ParksSystem::IParksManager>();
            auto* level = Scene(park.level);
            return parks && parks->CurrentParkId().value_or("") == park.park && level && level->IsStarted() &&
                   level->TryResolve<ParksSystem::ParkLayout>();
        }, 6000);
    }
    // A window pixel (y down) of a world point; false off the window.
    static bool PixelOf(Engine::Vector3 world, Engine::Vector2& at) {
        auto* camera = Engine::Camera::main();
        if (!camera) return false;
        const Engine::Vector3 p = camera->WorldToScreenPoint(world);
        at = {p.x, static_cast<float>(camera->pixelHeight()) - p.y};
        return at.x >= 0 && at.y >= 0 && at.x < camera->pixelWidth() && at.y < camera->pixelHeight();
    }
    // The park under the player's eye: the camera over a point, as the player drags the park to it.
    void LookAt(Engine::Vector3 at) {
        EventManager::Instance().Raise(GameEvents::CameraMove{.pos = {at.x, at.y, 0}, .immediately = true, .tempUnlockBounds = true});
        Engine::World::Instance().RunFrames(3);
    }
    void ClickAt(Engine::Vector2 at) { Click(static_cast<int>(at.x), static_cast<int>(at.y)); }
    // Popups the park opened by itself (a first visit's welcome and goals) closed by their close buttons.
    void CloseOpenPopups() {
        for (int round = 0; round < 6; ++round) {
            Engine::World::Instance().RunFrames(30);
            bool closed = false;
            for (auto* popup : AllActive<Popups::BasePopup>()) {
                if (!popup->IsShown()) continue;
                bool tapped = false;
                for (auto* button : popup->gameObject()->GetComponentsInChildren<VModules::Buttons::VButtonUI>()) {
                    const std::string& name = button->gameObject()->name();
                    if (name.find("Close") != std::string::npos && button->gameObject()->activeInHierarchy()) {
                        ClickUI(button->gameObject());
                        tapped = true;
                        break;
                    }
                }
                // A notice without a close of its own (a trophy's, the pass's start) is put away with the back key.
                if (!tapped) {
                    SDL_Event e{};
                    e.type = SDL_KEYDOWN;
                    e.key.keysym.sym = SDLK_ESCAPE;
                    SDL_PushEvent(&e);
                    Engine::World::Instance().RunFrame();
                    e.type = SDL_KEYUP;
                    SDL_PushEvent(&e);
                    Engine::World::Instance().RunFrame();
                    Engine::World::Instance().RunFrames(40);  // its closing plays out, so the key goes to it alone
                }
                closed = true;
            }
            if (!closed) return;
        }
    }
    ParksSystem::Slot* FreeSlot() {
        auto* park = Park();
        const auto* slots = ParksSystem::SlotsManager::Slots();
        if (!park || !slots) return nullptr;
        for (const auto& ref : *slots) {
            auto* slot = ref.Get();
            if (!slot || !slot->gameObject()->activeInHierarchy() || slot->IsPremium() || slot->IsSpecialAttraction()) continue;
            if (auto* chunk = slot->levelChunk(); chunk && !park->IsAreaUnlocked(chunk->Id())) continue;
            if (park->GetBuildingForSlot("Slot " + std::to_string(slot->Index()))) continue;
            if (BuildingOver(slot->transform()->position())) continue;
            return slot;
        }
        return nullptr;
    }
    // A building standing over a point (a show on a slot of its own takes the finger there).
    static bool BuildingOver(Engine::Vector3 at) {
        for (auto* building : AllActive<ParkBuildings::Building>()) {
            const Engine::Vector3 p = building->transform()->position();
            if (std::abs(p.x - at.x) < 1.5f && std::abs(p.y - at.y) < 1.5f) return true;
        }
        return false;
    }
    static ParkBuildings::Attraction* Ride(const std::string& id) {
        for (auto* ride : AllActive<ParkBuildings::Attraction>())
            if (ride->GetBuildingId() == id && ride->IsInitialized()) return ride;
        return nullptr;
    }
    static ParkBuildings::RideStepButtons* ButtonsOf(ParkBuildings::Attraction* ride) {
        auto* owner = ride->m_buildingModule ? ride->m_buildingModule->gameObject() : ride->gameObject();
        return owner->GetComponentInChildren<ParkBuildings::RideStepButtons>(true);
    }
    // The card of a ride in the open build menu, swiped into view when it lies further along.
    Menu::BuildingButton* CardInView(const std::string& id) {
        for (int swipe = 0; swipe < 8; ++swipe) {
            Menu::BuildingButton* card = nullptr;
            for (auto* c : AllActive<Menu::BuildingButton>())
                if (c->BuildingInfo() && c->BuildingInfo()->id() == id) card = c;
            if (!card || !card->m_button) return nullptr;
            const Engine::Rect r = card->m_button->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            auto* camera = Engine::Camera::main();
            const float w = static_cast<float>(camera->pixelWidth());
            // A card half out of the window is tapped on its part inside it.
            if (std::min(r.x + r.width, w) - std::max(r.x, 0.f) >= 60) return card;
            // A finger swipes the list over by half the window.
            const int y = static_cast<int>(r.center().y);
            const float dir = r.center().x >= w ? -1.f : 1.f;
            auto& world = Engine::World::Instance();
            const int from = static_cast<int>(w * (dir < 0 ? 0.75f : 0.25f)), to = static_cast<int>(w * (dir < 0 ? 0.25f : 0.75f));
            SDL_Event e{};
            auto push = [&](Uint32 type, int x) {
                e = SDL_Event{};
                e.type = type;
                if (type == SDL_MOUSEMOTION) {
                    e.motion.x = x;
                    e.motion.y = y;
                    e.motion.state = SDL_BUTTON_LMASK;
                } else {
                    e.button.x = x;
                    e.button.y = y;
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                }
                SDL_PushEvent(&e);
                world.RunFrame();
            };
            push(SDL_MOUSEMOTION, from);
            push(SDL_MOUSEBUTTONDOWN, from);
            for (int i = 1; i <= 6; ++i) push(SDL_MOUSEMOTION, from + (to - from) * i / 6);
            push(SDL_MOUSEBUTTONUP, to);
            world.RunFrames(30);
        }
        return nullptr;
    }

    // What the player needs to hold: the ride's first cards, the money for every ride, the park's areas.
    void HoldTheRidesAndTheMoney(const ParkRides& park) {
        auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
        ASSERT_NE(ledger, nullptr);
        ledger->ChangeCurrencyValue(ledger->GetCurrencyWithType(Currencies::CurrencyType::Soft), 10'000'000,
                                    Currencies::CurrencyReason::Cheat);
        ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 100'000, Currencies::CurrencyReason::Cheat);
        auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
        ASSERT_NE(catalogue, nullptr);
        for (const auto& id : park.rides)
            EventManager::Instance().Raise(Rewards::ApplyBuildingShardsEvent{
                .buildingId = id,
                .shardAmount = catalogue->GetShardsForLevel(id, 0),
                .shardsRewardInfo = nullptr,
                .currencyReason = Currencies::CurrencyReason::AttractionUnlock});
        // Every area of the park open: rides that wait for an area are offered too.
        while (ExpandTheNextArea(park)) {
        }
        Engine::World::Instance().RunFrames(60);
    }
    // The park's next area bought, as a player who ran out of free slots does.
    bool ExpandTheNextArea(const ParkRides& park) {
        const auto ctx = Actions::ActionContext::From(*BaseParks());
        for (const auto& area : Project<Config>()->Expansions())
            if (area.parkId == park.park && !Park()->IsAreaUnlocked(area.id) && Actions::ExpandArea(ctx, area.id).Execute().Done()) {
                Engine::World::Instance().RunFrames(120);
                CloseOpenPopups();
                return true;
            }
        return false;
    }
};

}  // namespace

TEST(EveryRideRows, TheTableHoldsEveryRideRowOfTheConfigurationInItsPark) {
    Config config;
    ASSERT_TRUE(config.UpdateConfig(Config::LoadBuiltInDocument(Config::ResourcePath)));
    std::set<std::string> listed(kNotFromTheMenu.begin(), kNotFromTheMenu.end());
    std::map<std::string, std::string> parkOf;
    for (const auto& park : kParks)
        for (const auto& id : park.rides) {
            EXPECT_TRUE(listed.insert(id).second) << id << " is listed twice";
            parkOf[id] = park.park;
        }
    std::set<std::string> rows;
    for (const auto& row : config.Buildings())
        if (row.category == ParkBuildings::BuildingCategory::Attraction) {
            rows.insert(row.id);
            if (parkOf.count(row.id)) {
                EXPECT_EQ(row.park, parkOf[row.id]) << row.id;
            }
        }
    EXPECT_EQ(rows, listed);
}

TEST_P(EveryRideChain, EachRideIsBuiltOpenedQueuedRiddenAndPaidThroughTaps) {
    const ParkRides& park = GetParam();
    Engine::Log::Capture log;
    Launch(true);
    Progress::IPlayerService* player = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (player = Engine::DI::ProjectContext::Existing() ? Project<Progress::IPlayerService>() : nullptr); }));
    // A player who has built in the main park before: the level grants no starting rides,
    // so the carousel and the teacups are built like any other ride.
    if (std::string(park.park) == "main") {
        ASSERT_TRUE(RunUntil([&] { return Park() != nullptr; }, 6000));
        ASSERT_FALSE(SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Scene(k::Scenes::MAIN_PARK_LEVEL)) << "the level came before the save";
        auto& stored = Park()->storedBuildings;
        if (!stored) stored.emplace();
        stored->insert_or_assign("deco_bench", "");
    }
    ASSERT_TRUE(InLevel(kParks[0]));
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::BuildAttraction);
    done->push_back(Tutorial::TutorialStep::OpenAttraction);
    // The world map's parks for sale were announced before: the money below leads nowhere else.
    player->Progress().parkAvailableToBuySignShowed = true;
    if (std::string(park.park) != "main") {
        BaseParks()->Resolve<ParksSystem::IParksLoader>()->LoadPark(park.park);
        ASSERT_TRUE(InLevel(park));
    }
    auto* layout = Scene(park.level)->Resolve<ParksSystem::ParkLayout>();
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = park.park});
    layout->UpdateState();
    CloseOpenPopups();
    ASSERT_NO_FATAL_FAILURE(HoldTheRidesAndTheMoney(park));
    CloseOpenPopups();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();

    for (const std::string& id : park.rides) {
        SCOPED_TRACE(id);
        CloseOpenPopups();
        // A tap on a free slot opens the build menu.
        ParksSystem::Slot* slot = FreeSlot();
        while (!slot && ExpandTheNextArea(park)) slot = FreeSlot();
        ASSERT_NE(slot, nullptr) << "no free slot left for " << id;
        Engine::Vector2 at;
        for (int tap = 0; tap < 3 && AllActive<Menu::BuildingButton>().empty(); ++tap) {
            LookAt(slot->transform()->position());
            ASSERT_TRUE(PixelOf(slot->transform()->position(), at));
            ClickAt(at);
            Engine::World::Instance().RunFrames(20);
        }
        // A tap on the ride's card previews it in the slot.
        Menu::BuildingButton* card = CardInView(id);
        ASSERT_NE(card, nullptr) << "the build menu shows no card of " << id << "\n" << Tail(log) << [&] {
            std::string cards = "cards:";
            for (auto* c : AllActive<Menu::BuildingButton>()) cards += " " + (c->BuildingInfo() ? c->BuildingInfo()->id() : "?");
            for (auto* c : AllActive<Menu::BuildingButton>())
                if (c->BuildingInfo() && c->BuildingInfo()->id() == id && c->m_button)
                    cards += " (its card at x " +
                             std::to_string(c->m_button->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center().x) + ")";
            cards += "; popups:";
            for (auto* p : AllActive<Popups::BasePopup>()) if (p->IsShown()) cards += " " + p->gameObject()->name();
            if (const char* dir = std::getenv("BUSTLEFIELD_CHAIN_SHOTS"); dir && Engine::Window::Main())
                Engine::Window::Main()->SaveScreenshot(std::string(dir) + "/no-card-" + id + ".png");
            return cards + "; clicked at " + std::to_string(at.x) + "," + std::to_string(at.y) + " ui " +
                   std::to_string(RunSession() && RunSession()->InterfaceActive()) + " preview " + std::to_string(layout->IsParkExpansionPreview) +
                   " slot " + std::to_string(slot->Index());
        }();
        std::vector<GameEvents::BuildAttractionTutoralMaskRequest> masks;
        VEventManager::Subscriptions heard;
        heard.Listen<GameEvents::BuildAttractionTutoralMaskRequest>(
            &masks, "masks", [&](GameEvents::BuildAttractionTutoralMaskRequest& e) { masks.push_back(e); });
        // A notice that came up over the menu meanwhile (an offer after the park's first ride) is closed first.
        CloseOpenPopups();
        card = CardInView(id);  // the list may have been laid out again meanwhile
        ASSERT_NE(card, nullptr);
        {
            const Engine::Rect r = card->m_button->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const float w = static_cast<float>(Engine::Camera::main()->pixelWidth());
            const float left = std::max(r.x, 0.f), right = std::min(r.x + r.width, w);
            // On the ride's picture, the card's upper part: a HUD button may lie over its lower part.
            Click(static_cast<int>((left + right) / 2), static_cast<int>(r.y + r.height * 0.3f));
        }
        ParkBuildings::Attraction* ride = nullptr;
        Engine::Transform* confirm = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            auto* preview = ParksSystem::SlotsManager::Instance()->PreviewObject();
            ride = preview ? preview->GetComponentInChildren<ParkBuildings::Attraction>(true) : nullptr;
            confirm = ride ? ride->PlacementConfirmControl() : nullptr;
            return confirm != nullptr;
        }, 600)) << "the preview of " << id << " shows no confirm\n" << Tail(log) << [&] {
            if (const char* dir = std::getenv("BUSTLEFIELD_CHAIN_SHOTS"); dir && Engine::Window::Main())
                Engine::Window::Main()->SaveScreenshot(std::string(dir) + "/no-confirm-" + id + ".png");
            if (!ride) {
                auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
                std::string state = "no ride in the preview; card state " +
                                    std::to_string(card->BuildingInfo() ? static_cast<int>(card->BuildingInfo()->State) : -1) +
                                    " shards " + std::to_string(catalogue->GetShards(id)) + " of " +
                                    std::to_string(catalogue->GetShardsForLevel(id, 0));
                return state;
            }
            auto* b = ButtonsOf(ride);
            return "locked " + std::to_string(ride->Locked()) + " initialised " + std::to_string(ride->IsInitialized()) +
                   " buttons " + std::to_string(b != nullptr) + " placement " + std::to_string(b && b->placement) +
                   " shown " + std::to_string(b && b->placement && b->placement->IsShown()) + " confirm " +
                   std::to_string(b && b->placement && b->placement->confirmButton) + " active " +
                   std::to_string(b && b->placement && b->placement->confirmButton &&
                                  b->placement->confirmButton->gameObject()->activeInHierarchy());
        }();
        EXPECT_EQ(ride->GetBuildingId(), id);
        ASSERT_EQ(masks.size(), 1u) << "the confirm's highlight is asked for once";
        EXPECT_EQ(masks[0].m_rect, confirm);
        EXPECT_EQ(masks[0].m_tutorailText, "点击建造");
        // A tap on the confirm pays and starts the construction; the placing names the ride as its action
        // target (its tokens burst over it).
        std::vector<IParkActionTarget*> placedAt, openedAt;
        heard.Listen<GameEvents::BuildingPlaced>(&placedAt, "placed", [&](GameEvents::BuildingPlaced& e) {
            if (e.building && e.building->id == id) placedAt.push_back(e.actionTarget);
        });
        heard.Listen<GameEvents::BuildingOpened>(&openedAt, "opened", [&](GameEvents::BuildingOpened& e) {
            if (e.building && e.building->id == id) openedAt.push_back(e.actionTarget);
        });
        auto targetIsTheRide = [&](const std::vector<IParkActionTarget*>& targets) {
            auto* target = targets.size() == 1 ? dynamic_cast<ParkBuildings::Attraction*>(targets[0]) : nullptr;
            return target && target->GetBuildingId() == id;
        };
        const Engine::Vector3 rideAt = ride->transform()->position();
        ClickUI(confirm->gameObject());
        EXPECT_TRUE(targetIsTheRide(placedAt)) << id << " was placed " << placedAt.size() << " times, not with the ride as its target";
        auto record = Park()->GetBuildingData(id);
        ASSERT_TRUE(record);
        ASSERT_TRUE(Park()->IsAttractionPlaced(id)) << "the confirm did not place " << id;
        // The construction runs out on the game's clock.
        if (record->building) MoveGameClockTo(Clock::ServerTimerManager::PublishedDateTime().ToUnixMilliseconds() +
                                              static_cast<long long>(ride->Config()->buildTime.secondsValue * 1000) + 60'000);
        ASSERT_TRUE(RunUntil([&] { return !record->building; }, 600)) << id << " is still under construction";
        // A tap on the open button over the wrapped ride opens it.
        ride = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (ride = Ride(id)) && ride->ShouldOpen(); }, 600));
        auto* buttons = ButtonsOf(ride);
        ASSERT_TRUE(buttons && buttons->openButton);
        CloseOpenPopups();
        LookAt(rideAt);
        ASSERT_TRUE(buttons->openButton->gameObject()->activeInHierarchy());
        // From the opening on: a visitor queues, pays the ticket and rides.
        bool queued = false;
        Visitors::VisitorGeneric* rider = nullptr;
        int64_t paid = 0;
        heard.Listen<GameEvents::VisitorEnteredAttraction>(&rider, "rider", [&](GameEvents::VisitorEnteredAttraction& e) {
            // A paying rider: a visitor pays at the queue's first slot and counts the ride (a ghost steals instead).
            if (!rider && e.attraction && e.attraction->GetBuildingId() == id && e.visitor && e.visitor->RidesTaken() > 0)
                rider = e.visitor;
        });
        heard.Listen<GameEvents::CurrencyChanged>(&paid, "paid", [&](GameEvents::CurrencyChanged& e) {
            if (e.reason == Currencies::CurrencyReason::AttractionIncome && e.delta > 0 && !rider) paid += e.delta;
        });
        const int64_t before = ledger->GetCurrency(ledger->GetCurrencyWithType(Currencies::CurrencyType::Soft));
        ClickUI(buttons->openButton->gameObject());
        ASSERT_TRUE(RunUntil([&] { return record->opened; }, 120)) << "the open button did not open " << id;
        EXPECT_TRUE(targetIsTheRide(openedAt)) << id << " was opened " << openedAt.size() << " times, not with the ride as its target";
        ASSERT_TRUE(RunUntil([&] { return (ride = Ride(id)) && ride->IsWorking(); }, 600));
        CloseOpenPopups();

        ASSERT_TRUE(RunUntil([&] {
            auto* queue = ride->m_buildingModule ? ride->m_buildingModule->queueController : nullptr;
            queued = queued || (queue && !queue->Elements().empty());
            return rider != nullptr;
        }, 60 * 30 * 6)) << "no paying visitor rode " << id << "\n" << Tail(log);
        EXPECT_TRUE(queued) << "the rider of " << id << " came through no queue";
        // Its ticket was paid at the queue's first slot, before it boarded.
        EXPECT_GT(ride->TicketPrice(), 0);
        EXPECT_GT(paid, 0);
        EXPECT_GT(ledger->GetCurrency(ledger->GetCurrencyWithType(Currencies::CurrencyType::Soft)), before);
        heard.Clear();

        // Serving, its moving parts move on screen: two pictures half a second apart differ over the ride
        // (the teacups and the bumper cars have none).
        if (ride->gameObject()->GetComponentsInChildren<ParkBuildings::IRideMotion>(true).empty()) continue;
        // A multi-cart ride serves while one of its carts runs.
        auto serving = [&] {
            if (auto* carts = dynamic_cast<MultiCart::MultiCartAttraction*>(ride)) return carts->CartsInService() > 0;
            return ride->State() == ParkBuildings::AttractionState::Service;
        };
        ASSERT_TRUE(RunUntil(serving, 60 * 60)) << id << " never served";
        LookAt(ride->transform()->position());
        const std::string first = (m_dir / (id + "-a.png")).string(), second = (m_dir / (id + "-b.png")).string();
        ASSERT_TRUE(Engine::Window::Main()->SaveScreenshot(first));
        Engine::World::Instance().RunFrames(static_cast<int>(std::lround(0.5 / Engine::World::Instance().ManualFrameStep())));
        ASSERT_TRUE(serving()) << id << " stopped within half a second";
        ASSERT_TRUE(Engine::Window::Main()->SaveScreenshot(second));
        Engine::Vector2 centre, edge;
        ASSERT_TRUE(PixelOf(ride->transform()->position(), centre));
        PixelOf(ride->transform()->position() + Engine::Vector3{1.5f, 0, 0}, edge);
        EXPECT_GT(ChangedShare(first, second, centre, static_cast<int>(std::abs(edge.x - centre.x))), 0.004)
            << id << "'s pictures half a second apart are the same" << [&] {
                   std::string out;
                   for (auto* t : ride->gameObject()->GetComponentsInChildren<ParkBuildings::RollercoasterTrain>(true))
                       out += " train " + t->BuildingId() + " visible " + std::to_string(t->IsVisible()) + " speed " +
                              std::to_string(t->Speed()) + " at " + std::to_string(t->DistanceTravelled()) + "/" +
                              std::to_string(t->TargetDistance());
                   return out;
               }();
    }
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}

// Each park's build menu as a player opens it, with a tap on a free slot:
// every ride of the park has its card, every card shows its ride's own
// picture, and every text of the cards fits its box, in Chinese and in
// English (switched as the settings' language button does).
//
// BUSTLEFIELD_CHAIN_SHOTS=<folder> keeps build-menu-<park>.png and
// build-menu-<park>-en.png.
TEST_P(EveryRideChain, TheBuildMenuShowsEachRideWithItsOwnPictureAndTextsThatFitInBothLanguages) {
    const ParkRides& park = GetParam();
    Launch(true);
    Progress::IPlayerService* player = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (player = Engine::DI::ProjectContext::Existing() ? Project<Progress::IPlayerService>() : nullptr); }));
    ASSERT_TRUE(InLevel(kParks[0]));
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::BuildAttraction);
    done->push_back(Tutorial::TutorialStep::OpenAttraction);
    player->Progress().parkAvailableToBuySignShowed = true;
    if (std::string(park.park) != "main") {
        BaseParks()->Resolve<ParksSystem::IParksLoader>()->LoadPark(park.park);
        ASSERT_TRUE(InLevel(park));
    }
    auto* layout = Scene(park.level)->Resolve<ParksSystem::ParkLayout>();
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = park.park});
    layout->UpdateState();
    CloseOpenPopups();
    // The player holds each ride's first cards and the money: the cards show what a player can buy.
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(ledger->GetCurrencyWithType(Currencies::CurrencyType::Soft), 10'000'000,
                                Currencies::CurrencyReason::Cheat);
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    for (const auto& id : park.rides)
        EventManager::Instance().Raise(Rewards::ApplyBuildingShardsEvent{
            .buildingId = id,
            .shardAmount = catalogue->GetShardsForLevel(id, 0),
            .shardsRewardInfo = nullptr,
            .currencyReason = Currencies::CurrencyReason::AttractionUnlock});
    Engine::World::Instance().RunFrames(60);
    CloseOpenPopups();

    auto* localization = Project<LocalizationMgr::ILocalizationManager>();
    ASSERT_NE(localization, nullptr);
    auto current = [] {
        auto language = VModules::Localization::Localization::language();
        return language ? language->name : std::string();
    };
    // The texts of a card that do not fit their rectangles whole.
    auto outOfTheirBoxes = [](Engine::GameObject* root) {
        std::string out;
        for (auto* text : root->GetComponentsInChildren<Engine::UI::Text>()) {
            if (!text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
            const Engine::Rect r = text->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const auto fit = text->LayoutIn({r.width, r.height});
            if (!fit.fits || fit.truncated) out += " \"" + text->PlainText() + "\"";
        }
        return out;
    };
    // The shown texts of a card written in Chinese characters (UTF-8 lead bytes of U+4E00 to U+9FFF).
    auto chineseIn = [](Engine::GameObject* root) {
        std::string out;
        for (auto* text : root->GetComponentsInChildren<Engine::UI::Text>()) {
            if (!text->gameObject()->activeInHierarchy()) continue;
            const std::string plain = text->PlainText();
            if (std::any_of(plain.begin(), plain.end(), [](char c) {
                    const auto b = static_cast<unsigned char>(c);
                    return b >= 0xE4 && b <= 0xE9;
                }))
                out += " \"" + plain + "\"";
        }
        return out;
    };
    for (const char* language : {"Chinese Simplified", "English"}) {
        SCOPED_TRACE(language);
        for (int step = 0; step < 4 && current() != language; ++step) localization->CycleLanguage();
        ASSERT_EQ(current(), language);
        // A tap on a free slot opens the build menu.
        ParksSystem::Slot* slot = FreeSlot();
        ASSERT_NE(slot, nullptr);
        for (int tap = 0; tap < 3 && AllActive<Menu::BuildingButton>().empty(); ++tap) {
            LookAt(slot->transform()->position());
            Engine::Vector2 at;
            ASSERT_TRUE(PixelOf(slot->transform()->position(), at));
            ClickAt(at);
            Engine::World::Instance().RunFrames(20);
        }
        Engine::World::Instance().RunFrames(30);
        const auto cards = AllActive<Menu::BuildingButton>();
        ASSERT_FALSE(cards.empty()) << "the tap opened no build menu";
        std::set<std::string> shown;
        for (auto* card : cards) {
            if (!card->BuildingInfo()) continue;
            const std::string id = card->BuildingInfo()->id();
            shown.insert(id);
            // What the card draws: the picture its icon id names.
            ASSERT_NE(card->m_attractionIcon, nullptr) << id;
            const std::string icon = card->m_attractionIcon->sprite;
            EXPECT_FALSE(icon.empty()) << id;
            EXPECT_NE(Engine::PictureCatalogue::SourceOf(icon), Engine::PictureCatalogue::Source::PlainShape) << id << ": " << icon;
            EXPECT_EQ(outOfTheirBoxes(card->gameObject()), "") << id;
            if (std::string(language) == "English") {
                EXPECT_EQ(chineseIn(card->gameObject()), "") << id;
            }
            // A ride that costs nothing shows as free, never as a grey "0" the player cannot pay.
            if (card->m_insufficientFundsPlate && card->m_insufficientFundsPlate->activeSelf()) {
                EXPECT_NE(card->m_insufficientFundsText->text(), "0") << id;
            }
        }
        // Each park's first ride is free to build: its card wears the free plate.
        const std::string first = park.rides.front() == "ride_carousel" ? "" : park.rides.front();
        for (auto* card : cards)
            if (!first.empty() && card->BuildingInfo() && card->BuildingInfo()->id() == first) {
                EXPECT_TRUE(card->m_freePlate->activeSelf()) << first;
                EXPECT_FALSE(card->m_insufficientFundsPlate->activeSelf()) << first;
            }
        for (const auto& id : park.rides) EXPECT_TRUE(shown.count(id)) << "no card of " << id;
        auto* holder = Engine::GameObject::Find("MenuTabsBuildingController");
        auto* menu = holder ? holder->GetComponent<Menu::Tabs::MenuTabsBuildingController>() : nullptr;
        ASSERT_TRUE(menu && menu->m_closeButton);
        // The menu's close speaks the language just chosen.
        std::string closeLabel;
        for (auto* text : menu->m_closeButton->gameObject()->GetComponentsInChildren<Engine::UI::Text>()) closeLabel += text->text();
        EXPECT_EQ(closeLabel, std::string(language) == "English" ? "Close" : "关闭");
        if (const char* dir = std::getenv("BUSTLEFIELD_CHAIN_SHOTS"))
            Engine::Window::Main()->SaveScreenshot(std::string(dir) + "/build-menu-" + park.park +
                                                   (std::string(language) == "English" ? "-en" : "") + ".png");
        ClickUI(menu->m_closeButton->gameObject());
        ASSERT_TRUE(RunUntil([] { return AllActive<Menu::BuildingButton>().empty(); }, 300)) << "the build menu stays open";
    }
    for (int step = 0; step < 4 && current() != "Chinese Simplified"; ++step) localization->CycleLanguage();
}

INSTANTIATE_TEST_SUITE_P(EveryPark, EveryRideChain, ::testing::ValuesIn(kParks),
                         [](const ::testing::TestParamInfo<ParkRides>& info) { return std::string(info.param.park); });
