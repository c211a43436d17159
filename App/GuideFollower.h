#pragma once
// A new player who does what the tutorial asks, for headless runs: a short
// while after the guide overlay frames a target, a finger taps it through the
// window's input queue (the real input path); a text tutorial is read and its
// button pressed page by page. Any other popup (one the tutorial did not ask
// for, a shortage of gold: a new player keeps the gems) is closed with its
// close button, and an area expansion the guide asked for but the purse could not
// pay is confirmed again once the balance covers it. Once the tutorial asks
// nothing more, an upgrade panel the tutorial left open is closed and the park
// dragged back to the first ride the guide showed. Every tap is logged.
// Frame-counted on the run's clock, so a seeded run taps on the same frames
// every time. Main thread only.
#include <SDL.h>

#include <deque>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace Engine { class Component; class GameObject; }
namespace Bustlefield::Tutorial { class TextTutorialPopup; }
namespace Bustlefield::Popups { class PopupController; }
namespace Bustlefield::Menu { class UpgradeMenu; }
namespace Bustlefield::ParksSystem { class ParkExpansionUIPlate; }

namespace Bustlefield::App {

class GuideFollower {
public:
    // How long the player looks at a framed target, and reads a page, before tapping (game seconds).
    static constexpr double kLookSeconds = 1.0;
    static constexpr double kReadSeconds = 2.0;
    // The same unchanged target tapped this many times is left alone: the tap does not take.
    static constexpr int kTapsPerTarget = 3;
    static constexpr int kTapsPerPopup = 8;
    // How long nothing is asked before the player closes the panel it was led into.
    static constexpr double kIdleSeconds = 5.0;

    explicit GuideFollower(double frameStep);
    // Before each frame: watches the screen and pushes this frame's part of a tap.
    void BeforeFrame();
    long Taps() const { return m_taps; }
    // Whether it hurries and leaves the box-opening shows (off by default).
    void SetSeesShowsThrough(bool on) { m_seesShowsThrough = on; }
    // The game quit and started again: a tap half sent and what was looked at belong to the old run.
    void GameRestarted();
    // Part of a tap or drag is still to go out: the next frames belong to it.
    bool Busy() const { return !m_queue.empty(); }
    // Nothing asked of the player on screen at the last look (no guide, text,
    // popup, purchase or panel) and no purchase the guide asked for waiting for its gold.
    bool Idle() const { return m_looking == Looking::Nothing && m_queue.empty() && !m_shortageSeen; }

    // Where a player taps a framed hole (window pixels, y down): the control in
    // the hole nearest its centre that takes touches, else the centre itself
    // (a park object under the hole takes it). `what` names what is hit.
    static Engine::Vector2 TapPointIn(const Engine::Rect& hole, std::string& what);

private:
    enum class Looking { Nothing, Guide, Text, Popup, Purchase, Menu, LookBack, WayBack, Show };
    void Watch();
    void Plan(Engine::Vector2 at, const std::string& what);
    // A finger drag over the park from one window pixel to another, over a few frames.
    void PlanDrag(Engine::Vector2 from, Engine::Vector2 to, const std::string& what);
    // Drags the first ride the guide showed back to the middle of the screen.
    void LookBackAtTheFirstRide();
    Tutorial::TextTutorialPopup* ShownTextPopup();
    // The close button of the game layer's popup on top, while one that is not the tutorial's shows.
    Engine::GameObject* ShownPopupClose();
    // The expansion plate still previewing an area the balance now covers.
    ParksSystem::ParkExpansionUIPlate* AffordablePlate();
    // The upgrade panel left open with nothing more to do in it (looked for once a second).
    Menu::UpgradeMenu* IdleUpgradeMenu();
    // On the world map the guide took the player to: the go-back button of the park's island, or its confirmation.
    Engine::GameObject* WayBackControl();
    // The root of the box-opening show while it covers the park, or none.
    Engine::GameObject* ShownBoxShow();
    template <class T>
    T* FindShown(Engine::Ref<Engine::Component>& cache);

    long m_framesPerLook;
    long m_framesPerRead;
    long m_framesPerIdle;
    std::deque<SDL_Event> m_queue;  // one event a frame: move, press, release
    Looking m_looking = Looking::Nothing;
    const void* m_seen = nullptr;  // the overlay or the popup looked at
    int m_seenPage = -1;
    long m_frames = 0;             // frames the same thing has been looked at
    int m_tapsOnIt = 0;
    long m_taps = 0;
    Engine::Ref<Engine::Component> m_textPopup;
    Engine::Ref<Engine::Component> m_plate;
    static constexpr long kShortageFrames = 120;
    long m_frameNo = 0;
    long m_lastGuideTap = -1000000;
    bool m_shortageSeen = false;  // a purchase the guide asked for was short: its plate is watched
    Engine::Ref<Engine::Component> m_popups;
    std::string m_popupName;
    Engine::Ref<Engine::Component> m_menu;
    Engine::Ref<Engine::Component> m_show;
    bool m_seesShowsThrough = false;
    bool m_firstRideKnown = false;
    bool m_lookBackPending = false;
    Engine::Vector3 m_firstRide;  // the world point of the first guided tap
};

}  // namespace Bustlefield::App
