#pragma once
// A player who keeps playing a long session, for `--play`: while the tutorial
// asks something the guide follower answers it (and it alone plays until the
// tutorial has asked nothing for a while); then, once a second of game time,
// the player looks at the screen and does what a player can do there, all by
// taps through the window's input queue:
//   - a screen open (a popup, a side-menu page, the world map): taps a control
//     in it (tabs, claims, purchases, modules, upgrades, evolutions, places)
//     a few times, then closes it with its close button (known by its name or
//     by its label, as a player reads it); a screen that shows none, or does
//     not go after three tries, is reported to the gate (the back key is not
//     used: on the desktop it may leave the game);
//   - nothing open: first each HUD button of its table not yet tapped once it
//     shows (the main menu's build button inside the main menu), each of which
//     must open the screen the table names within a few looks or answer with a
//     floating text (its refusal), else the gate hears of a dead end; then a
//     HUD button, a ride in the park, another building placed in it (a stand,
//     a decoration, a fan, a vault, a hut, a show, a trophy: each opens its
//     upgrade panel), a like bubble or an expansion's button, or watches the
//     park a few seconds;
//   - a special park open: goes in once through the HUD's park button and its
//     welcome popup, plays there a while, and comes back through the park
//     button and its confirmation ("enters the special park …", "leaves …").
//   - a mascot won and not yet in the park: places it as the collection's
//     place button does (the place-mascot intent), drags it until its spot is
//     good and confirms it (or cancels after a few spots);
//   - a big show ended: a second later the park's own music must play again,
//     else the gate is told;
//   - a hall of the park (the cinema) open and its popup not yet seen: looks
//     over to it and taps it, then claims in the popup as in any screen;
//   - the VIP club's building standing in an open area: looks over to it and
//     taps it once (the passes, or the running pass's status, open);
//   - the magical girl not recruited and her price at hand: recruits her as
//     the handbook's unlock does (she then works at the park's rides);
//   - in each park it plays in (the main park and each park it visits), once:
//     a new ride through the build menu (LongSessionRides.cpp): a free slot,
//     the ride's card, the confirm over the preview, the construction waited
//     out, the open button, then the ride's first paying rider ("places …",
//     "opens …", "first ride paid on …"); a preview without its confirm is a
//     dead end for the gate.
// A tutorial that asks with nothing to tap for a while is reported as a dead end.
// The first scene's no-connection tip is answered by its retry until the game
// goes on. With PlayEverything (the executable's runs) it also buys once in each
// shop it meets in a park, and the seed draws when it travels: how long it stays
// in a special park, and whether it leaves for the world map right after a
// purchase, its rewards still on show. At the end it logs what it reached of the
// screens, popups, building rows and parks, and what it never did (PlayCoverage).
// Screens a player reaches through the menu or the HUD but might miss in a
// short session (the collection, the settings, the currency explanation) are
// sought out: while one has not been seen, its opener is tapped before any
// other control (a few tries each, once popups can open at all).
// Twice in a run the player quits the game and starts it again with the same
// save (the run performs it, see RestartDue): midway with no time away, and at
// three quarters after two hours of server time away (offline income).
// Choices come from the seed, controls not yet tapped first, so a seeded run
// repeats and every screen the HUD reaches is opened early. Each action is
// logged with its frame: "[Player] frame N: taps …/opens …/closes …/pays …".
// Main thread only.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "App/GuideFollower.h"
#include "App/PlayCoverage.h"
#include "Engine/Core/Math.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"

namespace Engine { class GameObject; }

namespace Bustlefield::Popups { struct PopupStatusChanged; }

namespace Bustlefield::App {

class PlayGate;

class LongSessionPlayer {
public:
    // How long the tutorial must have asked nothing before the player plays on its own (game seconds).
    static constexpr double kTutorialQuietSeconds = 20.0;
    // How often the player looks at the screen and acts (game seconds).
    static constexpr double kLookSeconds = 1.0;
    // A tutorial step begun this close to the end may still be on screen when the run stops.
    static constexpr double kTutorialEndGraceSeconds = 30.0;
    // Tries at closing one screen before it counts as one the player cannot close.
    static constexpr int kCloseTries = 3;
    static constexpr const char* kShowScreen = "box-opening show";
    // Looks a screen with nothing to tap is given to end by itself.
    static constexpr int kSelfClosingLooks = 15;
    // Looks a HUD button is given to open its screen.
    static constexpr int kHudAnswerLooks = 5;
    // Looks played inside an open special park before going back to the main park.
    static constexpr int kSpecialParkLooks = 40;
    // The share of the run after which a park for sale may be bought: past the second restart,
    // once the main park's screens have had their time (a run without an end: past its second restart).
    static constexpr double kBuyParksAfterShare = 0.78;
    // The shortest run (play seconds) that buys parks at all.
    static constexpr double kBuyParksMinRunSeconds = 20 * 60;
    long m_buyParksFrom = 0;
    // Taps of one opener of an unseen screen before it is left to chance.
    static constexpr int kSeekTries = 2;

    // A HUD button (its control's "parent/name") and the screen it opens (a
    // trailing "*": any screen whose name begins so); `in` names the screen it
    // lies in, empty for the park screen.
    struct HudButton {
        const char* control;
        const char* opens;
        const char* in;
    };
    static const std::vector<HudButton>& HudButtons();
    // What a HUD button "opens" when the platform answers it with a page of its own.
    static constexpr const char* kPlatformConversation = "the platform's customer conversation";
    // Server time away at the second restart: the park earns offline meanwhile.
    static constexpr double kAwaySeconds = 2 * 60 * 60;
    // A run without an end restarts at these play times instead of at its half and three quarters.
    static constexpr double kUnboundedRestartSeconds[2] = {60 * 60, 90 * 60};

    // A quit and a start again the player asks of the run.
    struct Restart {
        double awaySeconds = 0;  // server time that passes while the game is off
        std::string why;
    };

    // `runSeconds`: the run's length in play seconds (negative: without an end).
    LongSessionPlayer(double frameStep, unsigned long long seed, PlayGate* gate, double runSeconds = -1);
    ~LongSessionPlayer();
    LongSessionPlayer(const LongSessionPlayer&) = delete;
    LongSessionPlayer& operator=(const LongSessionPlayer&) = delete;

    // Before each frame: this frame's part of a tap, or a look and the next action.
    void BeforeFrame();
    // From that frame on the player may buy a park for sale on the world map (late in the run by default).
    void BuyParksFrom(long frame) { m_buyParksFrom = frame; }
    // The executable's runs play all the player can: it buys in each shop it meets, and the
    // seed also draws when it travels (how long it stays in a special park, whether it leaves
    // for the world map right after a purchase, its rewards still on show). A test that
    // follows one road through the game leaves it off.
    void PlayEverything(bool on) { m_playEverything = on; }
    // Before frame `frame` (counted from 0 over the whole run): a restart due now,
    // logged as the player's quit; one due while a screen is open waits until it is closed. The run quits, starts the game again and calls GameRestarted.
    std::optional<Restart> RestartDue(long frame);
    // The game started again: taps under way and the screens seen belong to the old run.
    void GameRestarted();
    // At the end of the run: screens still open are reported, and the counts logged.
    void Finish();
    // Once the run's last save is on the disk, with the finished steps that save holds: each step
    // the play reached (started and finished) must be among them, or the gate hears of it.
    void CheckSavedTutorial(const std::vector<Tutorial::TutorialStep>& saved);

    long ScreensOpened() const { return m_opened; }
    long ScreensClosed() const { return m_closed; }

private:
    struct Target {
        Engine::GameObject* object = nullptr;
        std::string name;
        Engine::Vector2 at;
    };
    // A screen as the player sees it: what is open, by a name, and its root object.
    struct Screen {
        std::string name;
        Engine::GameObject* root = nullptr;
    };
    std::vector<Screen> OpenScreens() const;
    void NoteScreens(const std::vector<Screen>& now);
    // Touchable controls on screen under `root` (everywhere when null), each reachable by a finger.
    std::vector<Target> VisibleControls(Engine::GameObject* root) const;
    void ActInScreen(const Screen& top);
    // The visit of an open special park; true when it acted this look.
    bool VisitSpecialPark(const std::vector<Screen>& screens);
    // Late in a long run, a park for sale on the world map that the player can pay for is bought
    // once, played a while (its first visit's steps) and left for the main park again.
    bool VisitPersistentPark(const std::vector<Screen>& screens);
    // The cheapest park for sale on the world map the player can pay for now; empty when none.
    std::string PersistentParkToBuy() const;
    bool TapControl(Engine::GameObject* control, const std::string& scope, const std::string& why);
    void ActInPark();
    // Taps the first HUD button of the table not yet tapped that shows in `root` (the park screen when null).
    bool TapHudButton(const std::string& screen, Engine::GameObject* root);
    void CheckHudAnswer(const std::vector<std::string>& names);
    // Whether a button that opens a page of the platform was answered by it.
    static bool PlatformOpened(std::string_view opens);
    void OnFloatingMessage(const GameEvents::ShowFloatingMessage& e);
    // Taps the HUD button of a goal screen not seen yet; false when none shows.
    bool OpenProgressScreen();
    // Taps the opener of a screen not yet seen, when one is on screen (under root when given).
    bool SeekUnseen(Engine::GameObject* root, const std::string& scope);
    bool TapRide();
    bool TapPlacedBuilding();
    bool TapLike();
    // A park chest that hands out its box now (its tutorial step runs), looked over to and tapped.
    bool TapChest();
    // A hall of the park (the cinema) whose popup was not seen yet, looked over to and tapped.
    bool TapHall();
    // The VIP club's building, once its area is open: looked over to and tapped once.
    bool TapVIPBuilding();
    // The HUD's offer buttons, as the parks' context holds them (the offer column and the
    // top-right one): each offer's button is tapped once a run, and the popup its offer names
    // is awaited as a HUD button's screen is.
    bool TapOfferButton();
    // Every installer binding of the contexts met in the run (project, each loaded scene's), and
    // those the run built: the end of the run lists the ones it never built.
    void NoteBindings();
    std::vector<std::string> m_bindingCatalogue;  // "<context>: <class>", in the order first met
    std::set<std::string> m_bindingsMet, m_bindingsBuilt;
    std::set<std::string> m_offersTapped;
    std::string m_offerControl, m_offerOpens;
    HudButton m_offerHud{};
    bool m_vipBuildingTapped = false;
    // The magical girl recruited through the handbook's intent once her price can be paid.
    bool RecruitStaff();
    bool m_staffRecruited = false;
    // A few looks after her recruitment: the magical girl works over an open ride that runs
    // doubled (her row's skill), or waits for one; a working girl over a plain ride is a dead end.
    void CheckStaffAtWork();
    long m_staffCheckAt = -1;
    int m_staffLooks = 0;
    static constexpr int kStaffLooksAtMost = 30;
    // A big show renovated through its module's intent while the Gold lasts (its upgrade costs
    // at most half the balance), then launched by a tap on its button once it stands ready.
    bool RenovateOrLaunchShow();
    long m_nextShowUpgradeAt = 0;
    void Tap(const Target& target, const std::string& scope, const std::string& why);
    // The seed's pick, controls never tapped first.
    template <class T>
    const T* Pick(const std::vector<T>& options, const std::string& scope);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    // Places a won mascot, one step per look; false when there is nothing to do for one.
    bool PlaceWonMascot();
    // A placed mascot tapped once, as a player looks at what it does: its upgrade panel must
    // show its effect in the stats bar.
    bool LookAtPlacedMascot();
    void CheckMascotPanel();
    bool m_mascotTapped = false;
    bool m_mascotPanelSeen = false;
    void Drag(Engine::Vector2 from, Engine::Vector2 to, const std::string& why);
    void OnShowFinished(const GameEvents::ShowFinished& e);
    void OnMascotPlaced(const GameEvents::MascotPlaced& e);
    // A popup hidden between two looks counts as closed, even when the next
    // step shows another one of its kind before the player looks again.
    void OnPopupStatusChanged(const Bustlefield::Popups::PopupStatusChanged& e);
    // Taps what a running tutorial step waits for on the screen on top; true when it tapped.
    bool FollowRunningStep(const Screen& top);
    // Taps the collection's way to the Place button (its mascot tab, an owned unplaced mascot's
    // card, its Place button); tries are counted under triesKey. True when it tapped.
    bool TapTowardsPlaceButton(const Screen& top, const std::string& triesKey, const std::string& why);
    // On the way to placing m_mascotToPlace: the menu's collection button, then the collection's taps.
    bool PlaceFromCollection(const Screen& top);
    // The mascot the player went to the collection to place, empty when none; its trips there,
    // and the mascots whose Place button it could not reach (not tried again this run).
    std::string m_mascotToPlace;
    int m_collectionTrips = 0;
    static constexpr int kCollectionTrips = 3;
    std::set<std::string> m_mascotsLeftUnplaced;
    bool OwnedUnplacedMascotCard(Engine::GameObject* button) const;
    bool OwnsUnplacedMascot() const;
    // Some mascot of the configuration is not at its first level yet.
    bool LacksAMascot() const;
    std::set<std::string> m_hiddenSinceLook;
    void OnTutorialStarted(const GameEvents::TutorialStarted& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    // The end of the run: every tutorial step the play reached is in the save's finished steps.
    void CheckTutorialRecord();
    void CheckParkMusic();
    void Log(const std::string& line) const;

    // ---- a new ride through the build menu, once in each park (LongSessionRides.cpp) ----
    enum class RideStep { None, Menu, Preview, Building, Opening, Riding, Done };
    struct RideBuild {
        RideStep step = RideStep::None;
        std::string rideId;
        long since = 0;       // the frame the step began (moved on by the time spent away from the park)
        long lastLook = -1;   // the frame of the last look at this park's build
        int tries = 0;        // slots tapped without the build menu's card being reached
        int32_t tokensBefore = 0;
        int32_t tokensAtConfirm = -1;  // the park's tokens when the confirm was tapped; -1 once looked at
    };
    // At each of the player's looks: the current park's ride build counts that look.
    void NoteRideBuildLook();
    // One step of the park's ride build per look; true when it tapped.
    bool BuildRideThroughMenu(const std::vector<Screen>& screens);
    // A ride being built in the current park holds a visit there a while longer.
    bool RideBuildHoldsVisit() const;
    void OnRideBoarded(const GameEvents::VisitorEnteredAttraction& e);
    // Every frame after a confirm: the tokens the ride won burst over it for a second only.
    void WatchRideTokens();
    std::map<std::string, RideBuild> m_rideBuilds;  // by park id
    static constexpr int kRideBuildTries = 3;
    // Looks a step may take before the build is given up in that park (the main park's construction takes longer).
    static constexpr long kRideStepLooks = 90;
    // Looks the first paying rider is waited for once the ride is open (a special park's visit waits with it).
    static constexpr long kRideRidingLooks = 45;
    static constexpr long kRideBuildingLooks = 15 * 60;

    GuideFollower m_follower;
    PlayGate* m_gate;
    // Each tutorial step that started, with the frame it last started on.
    std::map<Tutorial::TutorialStep, long> m_stepsStarted;
    // The steps the play reached and finished, as told at the end of the run.
    std::vector<Tutorial::TutorialStep> m_stepsReached;
    std::mt19937_64 m_random;
    long m_framesPerLook;
    long m_quietFrames;
    long m_frame = 0;
    long m_tutorialQuiet = 0;
    bool m_ownTurn = false;
    long m_nextLook = 0;
    std::deque<SDL_Event> m_queue;
    std::vector<std::string> m_shown;  // names of the screens open at the last look
    std::map<std::string, int> m_tapsIn;   // taps done inside each open screen
    std::map<std::string, int> m_closeTries;
    std::map<std::string, long> m_insideTapAt;  // the frame of the last tap inside each screen
    std::map<std::string, long> m_gaveWayAt;    // the frame a screen closed right after a tap inside it
    std::map<std::string, int> m_comebacks;     // its returns in a row soon after giving way
    static constexpr long kComeBackLooks = 5;
    std::map<std::string, long> m_openedAt;
    std::set<std::string> m_stuck;
    std::set<std::string> m_tapped;        // "scope/name" of every control tapped
    std::set<std::string> m_screensSeen;
    std::map<std::string, long> m_progressTaps;  // goal screen -> frame its button was last tapped
    std::map<std::string, int> m_seekTries;  // taps of each opener sought out
    long m_opened = 0;
    long m_closed = 0;
    long m_watchUntil = 0;
    // The special park's visit: not yet, asked in, playing inside, asked out, over.
    enum class Visit { None, Entering, Inside, Leaving, Done };
    Visit m_visit = Visit::None;
    int m_looksInside = 0;
    // The persistent park bought on the world map: none under way, bought, playing inside, asked out.
    Visit m_persistentVisit = Visit::None;
    std::string m_persistentPark;
    int m_persistentLooks = 0;
    long m_askedUnanswered = 0;  // frames the tutorial has asked with no tap of the follower
    long m_tapsWhenAsked = -1;
    std::set<std::string> m_hudTapped;  // controls of the HUD table tapped once
    const HudButton* m_hudWaiting = nullptr;  // the HUD button whose screen is awaited
    long m_hudWaitUntil = 0;
    std::string m_hudAnswer;  // a floating text shown since that tap
    std::deque<std::pair<long, Restart>> m_restarts;  // the frames they are due at, in order
    int m_mascotSpotsTried = 0;   // drags of the mascot being placed
    bool m_mascotGivenUp = false; // no good spot found: not tried again this run
    int m_mascotBoxesBought = 0;  // mascot boxes bought for the collection's step and the collection
    static constexpr int kMascotBoxesAtMost = 6;
    // Looks (game seconds) of a run before the player buys boxes for the mascots it lacks.
    static constexpr long kMascotlessLooks = 20 * 60;
    bool m_mascotBoxRefusalSaid = false;
    static constexpr const char* kMascotBoxItem = "shop_gacha_mascot";
    long m_musicCheckAt = -1;     // the frame at which the park's music must be back
    long m_mascotsPlaced = 0;
    long m_showsEnded = 0;
    // While the tutorial plays and asks nothing, a box's show (a step's chest) is seen through
    // as a player would, once a look, not left on screen until the player's own turn: every
    // popup waits behind it. True when it acted on one.
    bool SeeShowThrough();
    // Seeded timings, so that different seeds meet the game at different moments.
    // A shop met in a park is bought from once (an item it offers, the seed's pick), before
    // anything else is tapped in it; true when it tapped. Only when playing everything.
    bool BuyInShop(const Screen& top);
    std::set<std::string> m_shopsBoughtIn;  // "park/screen"
    // After a purchase that hands out rewards, some seeds leave the park for the world map at
    // once, while the rewards are still being presented; true when it acted.
    bool LeaveWhileRewardsShow(const std::vector<Screen>& screens);
    void OnRewardedPurchase(const GameEvents::CurrencyChanged& e);
    bool m_playEverything = false;
    long m_leaveForMapUntil = -1;  // the frame until which the player tries to leave
    bool m_leavingForMap = false;  // its map confirmation is to be confirmed
    static constexpr int kLeaveTries = 5;
    // Looks played in an open special park before going back: the seed draws it at each entry.
    int m_specialParkLooks = kSpecialParkLooks;
    // ---- the special park's calendar (the executable's runs of kCalendarMinRunSeconds or more) ----
    // The seeded runs start days before the special park opens. Once it is announced and a share of
    // the run is played, the player quits and stays away until it has opened (plus the seed's
    // minutes); it goes in, plays there until it has claimed a goal (the HUD's claim button), and
    // quits again to come back shortly before the park ends. The seed says whether the finish then
    // finds it inside the special park, in the main park, or still away (the park closed meanwhile):
    // the results claim what waits, the tournament ends and its rewards are handed out in the main park.
    enum class Calendar { Announced, Open, Finishing, Over };
    enum class FinishIn { SpecialPark, MainPark, Away };
    static constexpr double kCalendarMinRunSeconds = 20 * 60;
    static constexpr double kCalendarFromShare = 0.2;
    // Looks inside the open special park after which a goal not reached no longer holds the visit.
    static constexpr int kGoalLooksAtMost = 15 * 60;
    // A restart the calendar asks for now (the run's own restarts aside); checked once a look.
    std::optional<Restart> CalendarRestartDue();
    // The HUD's claim of the goals reached, tapped in the special park; true when it tapped.
    bool ClaimGoals();
    // The special park is open and its visit must go on: a goal to claim, or its finish to be met inside.
    bool CalendarHoldsVisit() const;
    Calendar m_calendar = Calendar::Announced;
    long m_calendarFrom = std::numeric_limits<long>::max();
    FinishIn m_finishIn = FinishIn::MainPark;
    double m_finishLead = 0;  // seconds before the finish the player is back (after it, when away)
    bool m_goalClaimed = false;
    int m_goalLooks = 0;
    long m_claimTappedAt = -1;
    // The first scene's no-connection tip (shown without the popup layer): its retry tapped
    // every few looks while it shows; true while it is the screen on top.
    bool AnswerNoConnectionTip(const Screen& top, const std::vector<Target>& controls);
    static constexpr long kTipRetryLooks = 5;
    long m_tipRetryAt = 0;
    // What the run reached of the game's catalogues, logged at its end.
    static std::vector<std::string> ScreenCatalogue();
    // Once in a while: the park played, and the buildings that stand in it.
    void NoteCoverage();
    PlayCoverage m_coverage{ScreenCatalogue()};
    long m_coverageLooks = 0;
    VEventManager::Subscriptions m_subscriptions;  // last: it lets go before the rest does
};

}  // namespace Bustlefield::App
