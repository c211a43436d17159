#pragma once
// The star concert: a stage of the park (a ride) that plays only while a star
// performs. Tapping the idle stage opens the concert popup, where the player
// pays hard currency to call a star drawn by weight, may call again for less,
// and confirms; the stage then admits visitors for the tuning record's
// `starConcertTime` at the star's ticket price, with the star's audience
// pictures, and goes back to its idle screen when the time is over. The
// concert's star and end are saved, so a stage loaded during a concert
// resumes it. Boosts never reach the stage. Main thread: the ride's frame.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/buildings/attractions/Attraction.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Localization/Tr.h"
#include "Game/events/park_features/ConcertEvents.h"
#include "Game/events/services/SubscriptionEvents.h"

namespace Engine { class GameObject; class TextRenderer; }
namespace GameEvents { struct ChooseStarConcertEvents; struct SubscriptionExpired; }
namespace Bustlefield::ParksSystem { class ParkLayout; }

namespace Bustlefield::ParkFeatures {

// One star of the concert table.
struct ConcertStar {
    const char* key;
    float weight;
    int64_t ticketPrice;
    const char* ticketText;  // the ticket price as the card shows it ("1K")
    VModules::Localization::TextKey title;  // its display title
    const char* picture;    // its card picture
};
// In the table's order (the drawing order): "Brumo", "Tolvard", "Pimro", "Zorrel".
const std::vector<ConcertStar>& ConcertStars();
const ConcertStar* FindConcertStar(const std::string& key);
// The first star whose running weight total reaches r (r in [0, total]).
const ConcertStar& DrawConcertStar(float r);
float ConcertStarsTotalWeight();

class StarConcert : public ParkBuildings::Attraction {
public:
    static constexpr int64_t kCallPrice = 20;
    static constexpr int64_t kRecallPrice = 5;

    // ---- set on the object ----
    Engine::GameObject* m_activeVisuals = nullptr;
    Engine::GameObject* m_inactiveVisuals = nullptr;  // the idle screen ("TV")
    Engine::GameObject* m_barrier = nullptr;
    Engine::TextRenderer* m_timer = nullptr;
    // One object per star, in the order "Pimro", "Tolvard", "Brumo", "Zorrel".
    std::vector<Engine::GameObject*> m_stars;
    std::vector<Engine::GameObject*> m_veils;  // one per seat, in seat order
    std::string m_pimrofanSprite = "Glyphs/1F929";
    std::string m_ZorrelSprite = "Glyphs/1F465";

    void InjectFrom(Engine::DI::Container& container) override;
    bool UsesBuildingRecord() const override { return false; }
    bool IsWorking() const override;
    int64_t TicketPrice() const override;
    using Attraction::OnTap;
    void OnTap() override;
    void SetLoad(int load) override;
    void SetVisitorMood(int index, const std::string& sprite) override;
    void OnVisitorAdded(Visitors::VisitorGeneric* visitor) override;
    bool TryAddVisitor(Visitors::VisitorGeneric* forcedVisitor) override;
    void UpdateState(float deltaTime) override;
    void CheckBoostAffected() override {}
    void Tick(float deltaTime) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChooseStarConcertStart(const GameEvents::ChooseStarConcertEvents& e);
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);
    void UpdateVisualState(bool addTime);
    void CheckIfPutBarrier();
    bool BarrierShown() const;
    const std::string& PerformingStar() const { return m_starConcertName; }
    // The star object shown, null for none.
    Engine::GameObject* ShownStar() const { return m_curStar; }

private:
    Engine::DateTime FinishTime() const;
    void ShowStar(const std::string& key);

    ParksSystem::ParkLayout* m_parkLayout = nullptr;
    Engine::GameObject* m_curStar = nullptr;
    std::string m_starConcertName;
    float m_timerRefresh = 0;
    VEventManager::Subscriptions m_concertSubscriptions;
};

}  // namespace Bustlefield::ParkFeatures
