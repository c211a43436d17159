#pragma once
#include <memory>
// The gate at an area's edge and its expand buttons. While the way beyond
// the gate is closed the gate shows the road's exit; each closed neighbouring
// area the player may buy gets a button with its price (red while the
// player cannot afford it) and an optional feature icon; a tap opens the
// upgrade menu and starts the preview of that area.
//
// The buttons are interface objects on a screen canvas under the gate; each
// keeps itself over its anchor in the world (the point of the gate it
// stands for) as the camera moves.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/LevelArea.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/Currency.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/ui/TapSubscriptions.h"
#include "Game/types/TextColours.h"

namespace Engine::UI { class Button; class Text; class Image; }
namespace GameEvents {
struct ParkInitialised;
struct ParkExpanded;
struct TutorialFinished;
struct ParkPreviewExpansionEvent;
struct ParkCancelPreviewExpansionEvent;
struct RecruitmentNewStaffEvent;
struct UnlockStaffCameraMoveEvent;
struct CurrencyChanged;
struct AreaExpandShowMaskRequest;
}  // namespace GameEvents
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::ParksSystem {

class IParkExpansionsManager;
class ParkExpansionInfo;
class LevelChunk;

// Which sprite a feature icon name shows, and whether an advertisement of a placement is ready.
class ExpandFeatureIcons {
public:
    // Sprite address of an icon name ("" when the list has none).
    static std::string GetSprite(const std::string& image);
    static bool IsAdReady(const std::string& placement);
};

class AreaExpandButton : public Engine::Behaviour {
public:
    Engine::UI::Button* m_button = nullptr;
    Engine::UI::Text* m_priceText = nullptr;       // the price label's amount
    Engine::UI::Image* m_currencyIcon = nullptr;   // the price label's currency icon (may be absent)
    Engine::Color m_sufficientColor = Engine::Color(1, 1, 1, 1);
    Engine::Color m_notSufficientColor = TextColours::kUnaffordable;
    bool m_skipDuplicates = false;
    Engine::GameObject* m_featureBadge = nullptr;
    Engine::UI::Image* m_featureImage = nullptr;
    Engine::GameObject* m_worldAnchor = nullptr;  // the world point the button stands over

    void Setup(Currencies::IPlayerCurrencyManager* ledger, ParkExpansionInfo* from, ParkExpansionInfo* to,
               Session::ParkSession* session);
    void ShowExpandFeature(const std::string& image);
    void UpdatePrice();
    void CheckCurrencyTextColor(Currencies::Currency currency);
    void OnExpandButton();
    ParkExpansionInfo* Target() const { return m_toParkExpansionInfo; }
    // Whether the balance covers the offered area's price; false without an area or a ledger.
    bool Affordable() const;
    // The world point the preview and the star label start from.
    Engine::Transform* PositionObject() const;
    // Keeps the button over its world anchor.
    void PlaceOverAnchor();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override { PlaceOverAnchor(); }

    // The guide's frame around the button, in the interface's units.
    static constexpr Engine::Vector2 kTutorialMaskSize{500, 200};

private:
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    // The expansion step's text was read: the camera comes to this button and the guide frames it.
    void OnAreaExpandShowMaskRequest(const GameEvents::AreaExpandShowMaskRequest& e);
    void StopWatchingTarget();

    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    // The selection a tap on the button clears; none from a gate never injected.
    Session::ParkSession* m_session = nullptr;
    ParkExpansionInfo* m_fromParkExpansionInfo = nullptr;
    ParkExpansionInfo* m_toParkExpansionInfo = nullptr;
    std::weak_ptr<ParkExpansionInfo> m_watched;  // whose price changes are heard; it may be gone first
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

class ExitGate : public Engine::Behaviour, public Navigation::IAreaGate, public Engine::DI::Injectable<ExitGate> {
public:
    LevelChunk* m_levelChunk = nullptr;
    Engine::GameObject* m_exitGroup = nullptr;
    Engine::GameObject* m_exitVisuals = nullptr;
    Engine::GameObject* m_canvasGo = nullptr;
    AreaExpandButton* m_expandButtonTop = nullptr;
    AreaExpandButton* m_expandButtonLeft = nullptr;
    AreaExpandButton* m_expandButtonRight = nullptr;
    Engine::GameObject* m_catPos_left = nullptr;
    Engine::GameObject* m_catPos_right = nullptr;
    std::string m_catTemplate;  // the template of a good-bye cat

    void Construct(Progress::IPlayerService* playerService, IParkExpansionsManager* expansions,
                   Currencies::IPlayerCurrencyManager* ledger, Session::ParkSession* session);

    void ShowPreview(bool show) override;
    void HideExpandButtons();
    void ShowVisuals(bool show);
    void UpdateState();
    // Shows or hides one button toward `neighbour`; true when it is shown. `neighbourOpen` tells that the neighbour is open.
    bool UpdateButtonState(AreaExpandButton* button, bool& neighbourOpen, LevelChunk* neighbour);
    bool HaveGoodByeCat() const { return haveGoodByeCat; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    void OnParkInitialised(const GameEvents::ParkInitialised&) { UpdateState(); }
    void OnParkExpanded(const GameEvents::ParkExpanded&);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);
    void OnPreview(const GameEvents::ParkPreviewExpansionEvent&) { HideExpandButtons(); }
    void OnCancelPreview(const GameEvents::ParkCancelPreviewExpansionEvent&) { UpdateState(); }
    void OnRecruitment(const GameEvents::RecruitmentNewStaffEvent& e);
    void OnUnlockStaffCameraMove(const GameEvents::UnlockStaffCameraMoveEvent& e);
    bool IsMainPark() const;
    bool GoodbyeCatRecruited() const;
    void CreateCats();
    void DestroyCats();

    Progress::IPlayerService* m_playerService = nullptr;
    IParkExpansionsManager* m_parkExpansionsManager = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Session::SessionLink m_session;
    bool m_preview = false;
    Engine::GameObject* m_goodByeCat_Left = nullptr;
    Engine::GameObject* m_goodByeCat_Right = nullptr;
    bool haveGoodByeCat = false;
    VEventManager::Subscriptions m_subscriptions;
};

// The cheapest area an expand button on screen offers, and whether the
// balance covers it: what the expansion step's guide would frame.
struct ShownAreaOffer {
    std::string areaId;
    int64_t price = 0;
    Currencies::Currency currency = Currencies::Currency::Gold;
    bool affordable = false;
};
// None while no expand button is shown.
std::optional<ShownAreaOffer> CheapestShownAreaOffer();

}  // namespace Bustlefield::ParksSystem
