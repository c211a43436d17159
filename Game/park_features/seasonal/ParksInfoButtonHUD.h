#pragma once
// The info button beside the park button: in the main park and the persistent
// parks it explains the game (the video tutorial panel from its first page);
// inside a special park it opens that park's goals. One of the two shows, by
// the current park's kind, on every change of the current park while enabled.
#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/ui/TapSubscriptions.h"

namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::ParkFeatures {

class ParksInfoButtonHUD : public Engine::Behaviour, public Engine::DI::Injectable<ParksInfoButtonHUD> {
public:
    VModules::Buttons::VButtonUI* m_mainParkInfoButton = nullptr;
    VModules::Buttons::VButtonUI* m_specialParkInfoButton = nullptr;

    // The two buttons under the park button (hidden until the first park is known).
    static ParksInfoButtonHUD* Build(Engine::Transform* hud);

    void Construct(ParksSystem::IParksManager* parksManager);
    // True: the button of the current park's kind; false: neither.
    void SetActiveCorrectButton(bool active);
    void OnMainParkInfo();
    void OnSpecialParkInfo();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ParksSystem::IParksManager* m_parksManager = nullptr;
    bool m_listening = false;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::ParkFeatures
