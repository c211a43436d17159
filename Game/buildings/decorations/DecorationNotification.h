#pragma once
// The badge over a decoration or service building that shows while its
// cheapest module upgrade is affordable in the park's currency of that
// module. A building without modules, or whose cheapest upgrade costs 0,
// never shows it; the tutorial can suppress it while it points at the
// building. Main thread only.
#include <cstdint>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/ui/widgets/CurrencyWidgets.h"

namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }

namespace Bustlefield::ParkBuildings {

class Building;
class IBuildingsManager;

class DecorationNotification : public Engine::Behaviour,
                               public UIWidgets::ICurrencyUIChanger,
                               public Engine::DI::Injectable<DecorationNotification> {
public:
    Building* m_building = nullptr;          // looked up on the object and above when empty
    Engine::GameObject* m_notification = nullptr;  // the badge
    UIWidgets::CurrencyUIChanger* m_currencyUIChanger = nullptr;  // found on this object (or added) when empty

    void Construct(Currencies::IPlayerCurrencyManager* playerCurrencyManager, IBuildingsManager* buildingsManager);

    int64_t GetCurrencyLimit() const override;
    bool OnCurrencyUIChange(bool sufficient) override;
    void SuppressNotification(bool on);
    bool IsShown() const { return m_sufficient && !m_suppressed; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Watch();
    void UpdateBadge();

    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    IBuildingsManager* m_buildingsManager = nullptr;
    bool m_sufficient = false;
    bool m_suppressed = false;
};

// Registers "DecorationNotification" with the scene-file reader.
void RegisterDecorationNotificationKinds();

}  // namespace Bustlefield::ParkBuildings
