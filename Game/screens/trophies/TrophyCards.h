#pragma once
#include <functional>
// The trophies of the collection: the card of one trophy (name, key art and
// tier of its current tier, next milestone, progress, badge; a tap opens its
// detail), the badge that tells a trophy unlocked but never placed (or, on
// the collection button, that some is), the tab that lists the current
// park's trophies (grouped by category or in sheet order), and the detail
// popup (Popup::TrophiesCollectionItemPopup, metadata "trophyId") with one
// plate per tier from the current one up, the current plate offering to place
// the trophy in the park.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/types/TrophyCategory.h"
#include "Game/types/TrophyProgressionInTierData.h"
#include "Game/types/TrophyTier.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/ui/TapSubscriptions.h"

class TrophiesKeyArtSpriteLists;
class TrophyCollectionHeaderSettings;
namespace Engine::UI { class Image; class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace VModules::GameConfiguration::ConfigLoader { class Trophies; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace GameEvents { struct TrophyPlacedEvent; struct TrophyTierUpdateEvent; struct ButtonPlaceTrophyPressedEvent; struct HideDetailedTrophyPlateEvent; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }

namespace Bustlefield::ParkTrophies {

class ITrophiesManager;
using TrophyRow = VModules::GameConfiguration::ConfigLoader::Trophies;

// A value against a threshold: the text "value/threshold" and a bar.
class TierProgressElement : public Engine::Behaviour {
public:
    Engine::UI::Text* m_text = nullptr;
    Engine::UI::Image* m_fill = nullptr;
    Engine::UI::Text* m_tierText = nullptr;
    float m_fullWidth = 200;

    static TierProgressElement* Build(Engine::Transform* parent, Engine::Vector2 position, float width);
    void SetTier(Progression::TrophyTier tier);
    // An unlocked trophy shown with its next tier measures against that tier's
    // threshold; otherwise against the tier's own.
    void SetProgress(const Progression::TrophyProgressionInTierData& data, bool showNextTier, bool isMoneyValue);
    float Ratio() const { return m_ratio; }

private:
    float m_ratio = 0;
};

class TrophyNotificationIconController : public Engine::Behaviour {
public:
    Engine::GameObject* m_notificationIcon = nullptr;
    Engine::GameObject* m_placedNotification = nullptr;
    bool m_isMainCollectionUIButton = false;

    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }
    void SetTrophy(const TrophyRow* trophy);
    void Refresh();
    bool Showing() const;

    void OnEnable() override;
    void OnDisable() override { m_subscriptions.Clear(); }

private:
    void RefreshMainButton();
    void OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e);
    void OnTrophyTierUpdate(const GameEvents::TrophyTierUpdateEvent& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);

    Progress::IPlayerService* m_playerService = nullptr;
    std::string m_trophyId;
    const TrophyRow* m_trophy = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

class TrophyCollectionItem : public Engine::Behaviour {
public:
    // Cards made in the context that binds it (members injected), then set up; nothing without a template.
    class Factory {
    public:
        using Method = std::function<TrophyCollectionItem*(const TrophyRow*, const Progression::TrophyProgressionInTierData&, bool,
                                                           Engine::Transform*)>;
        explicit Factory(Method method = {}) : m_method(std::move(method)) {}
        TrophyCollectionItem* Create(const TrophyRow* trophy, const Progression::TrophyProgressionInTierData& data, bool enableButton,
                                     Engine::Transform* parent) const {
            return m_method ? m_method(trophy, data, enableButton, parent) : nullptr;
        }

    private:
        Method m_method;
    };

    Engine::GameObject* m_locked = nullptr;
    Engine::GameObject* m_unlocked = nullptr;
    Engine::UI::Text* m_name = nullptr;
    Engine::UI::Text* m_descriptionMilestone = nullptr;
    Engine::UI::Image* m_keyArt = nullptr;
    Engine::UI::Image* m_tierBackground = nullptr;
    TierProgressElement* m_tierElement = nullptr;
    TrophyNotificationIconController* m_notificationIconController = nullptr;
    VModules::Buttons::VButtonUI* m_button = nullptr;

    static TrophyCollectionItem* Build(Engine::Transform* parent, Progress::IPlayerService* playerService,
                                       std::shared_ptr<const TrophiesKeyArtSpriteLists> icons);
    void Setup(const TrophyRow* trophy, const Progression::TrophyProgressionInTierData& data, bool enableButtonClick);
    void UpdateInfo(const TrophyRow* trophy, const Progression::TrophyProgressionInTierData& data);
    void UpdateTrophyTier(const Progression::TrophyProgressionInTierData& data) { SetViewLocked(!data.unlocked); }
    void SetViewLocked(bool locked);
    void OnClick();

    const std::string& ElementId() const { return m_elementId; }
    const TrophyRow* Trophy() const { return m_trophy; }
    Progression::TrophyTier Tier() const { return m_tier; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTierUpdate(const GameEvents::TrophyTierUpdateEvent& e);
    void ApplyProgress(const Progression::TrophyProgressionInTierData& data);
    std::shared_ptr<const TrophiesKeyArtSpriteLists> m_trophiesIcons;
    const TrophyRow* m_trophy = nullptr;
    std::string m_elementId;
    Progression::TrophyTier m_tier = Progression::TrophyTier::Bronze;
    bool m_isMoneyValue = false;
    bool m_enableButtonClick = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// The trophies tab of the collection screen, filling the area it is built in.
class ParkTrophiesTab : public Engine::Behaviour {
public:
    // The order categories are listed in when the tab groups them.
    static const std::vector<Progression::TrophyCategory>& CategoryOrder();

    Engine::GameObject* m_content = nullptr;
    VModules::Buttons::VButtonUI* m_previousPage = nullptr;
    VModules::Buttons::VButtonUI* m_nextPage = nullptr;

    static ParkTrophiesTab* Build(Engine::Transform* parent, Engine::Vector2 area);
    void Construct(ITrophiesManager* trophies, Progress::IPlayerService* playerService,
                   const TrophyCollectionItem::Factory* cards = nullptr) {
        m_trophiesManager = trophies;
        m_playerService = playerService;
        m_cards = cards;
    }
    // Called by the collection screen: with show false nothing happens; with
    // show true the cards are refreshed when they were built for the same park
    // kind and exist, and rebuilt otherwise.
    void Show(bool show, bool categories, bool notMainPark);
    const std::vector<TrophyCollectionItem*>& Cards() const { return m_trophiesCollectionItems; }
    // Header and card objects in display order (headers named "Header <category>").
    const std::vector<Engine::GameObject*>& Elements() const { return m_elements; }
    int Rebuilds() const { return m_rebuilds; }
    Popups::PagedFlow& Flow() { return m_flow; }

    void OnDestroy() override;

private:
    void Rebuild(bool categories);
    void Refresh();
    void AddCard(const TrophyRow* trophy);
    void Clear();

    ITrophiesManager* m_trophiesManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    const TrophyCollectionItem::Factory* m_cards = nullptr;
    std::shared_ptr<const TrophiesKeyArtSpriteLists> m_icons;
    // The header look per category, read on the first header.
    std::shared_ptr<const TrophyCollectionHeaderSettings> m_headerSettings;
    std::vector<Engine::GameObject*> m_elements;
    std::vector<Popups::PagedFlow::Item> m_flowItems;
    std::vector<TrophyCollectionItem*> m_trophiesCollectionItems;
    Popups::PagedFlow m_flow;
    Engine::Vector2 m_area{};
    bool m_trophiesCreated = false;
    bool m_currentParkIsNotMain = false;
    int m_rebuilds = 0;
    Popups::TapSubscriptions m_taps;
};

// One tier of the detail popup.
class TrophiesCollectionTierPlate : public Engine::Behaviour {
public:
    class Factory {
    public:
        using Method = std::function<TrophiesCollectionTierPlate*(const TrophyRow*, const Progression::TrophyProgressionInTierData&,
                                                                  Progression::TrophyTier, Engine::Transform*)>;
        explicit Factory(Method method = {}) : m_method(std::move(method)) {}
        TrophiesCollectionTierPlate* Create(const TrophyRow* trophy, const Progression::TrophyProgressionInTierData& data,
                                            Progression::TrophyTier tier, Engine::Transform* parent) const {
            return m_method ? m_method(trophy, data, tier, parent) : nullptr;
        }

    private:
        Method m_method;
    };

    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_tierTitle = nullptr;
    Engine::UI::Text* m_descriptionMilestone = nullptr;
    Engine::UI::Text* m_descriptionPerk = nullptr;
    Engine::UI::Image* m_keyArt = nullptr;
    TierProgressElement* m_tierProgress = nullptr;
    VModules::Buttons::VButtonUI* m_placeButton = nullptr;
    Engine::GameObject* m_placedVisuals = nullptr;
    Engine::GameObject* m_lockedMessage = nullptr;

    static TrophiesCollectionTierPlate* Build(Engine::Transform* parent, Progress::IPlayerService* playerService,
                                              std::shared_ptr<const TrophiesKeyArtSpriteLists> icons);
    void Setup(const TrophyRow* trophy, const Progression::TrophyProgressionInTierData& data, Progression::TrophyTier tier);
    bool PlaceButtonActive(bool isCurrentTier, bool unlocked) const { return isCurrentTier && !m_isTrophyPlaced && unlocked; }
    void OnPlaceButton();
    void HidePopup();

    Progression::TrophyTier Tier() const { return m_tier; }
    void OnDestroy() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
    std::shared_ptr<const TrophiesKeyArtSpriteLists> m_trophiesIcons;
    std::string m_trophyId;
    Progression::TrophyTier m_tier = Progression::TrophyTier::Bronze;
    bool m_isTrophyPlaced = false;
    Popups::TapSubscriptions m_taps;
};

class TrophyCollectionItemPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/TrophyCollectionItemPopup";
    static constexpr const char* TROPHY_ID = "trophyId";

    Engine::GameObject* m_layouter = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_previousPage = nullptr;
    VModules::Buttons::VButtonUI* m_nextPage = nullptr;

    TrophyCollectionItemPopup() { type = Popups::Popup::TrophiesCollectionItemPopup; }
    static TrophyCollectionItemPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    const std::vector<TrophiesCollectionTierPlate*>& Plates() const { return m_plates; }
    // The plate data of tier t for a trophy standing at `current`.
    static Progression::TrophyProgressionInTierData PlateData(const ITrophiesManager& trophies, const std::string& trophyId,
                                                              const Progression::TrophyProgressionInTierData& current,
                                                              Progression::TrophyTier tier);
    Popups::PagedFlow& Flow() { return m_flow; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void AddPlates();
    void PlaceTrophy(const std::string& trophyId);
    void OnButtonPlaceTrophyPressed(const GameEvents::ButtonPlaceTrophyPressedEvent& e);
    void OnHideDetailedTrophyPlate(const GameEvents::HideDetailedTrophyPlateEvent& e);
    const std::string& TrophyId();

    ITrophiesManager* m_trophiesManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    const TrophiesCollectionTierPlate::Factory* m_platesFactory = nullptr;
    std::shared_ptr<const TrophiesKeyArtSpriteLists> m_icons;
    std::vector<TrophiesCollectionTierPlate*> m_plates;
    Popups::PagedFlow m_flow;
    std::optional<std::string> m_trophyId;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkTrophies
