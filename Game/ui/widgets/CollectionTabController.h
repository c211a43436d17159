#pragma once
// The two-tab switch of the collection screens and of the report-and-
// achievements screen: a tap on the side not selected plays that side's clip,
// runs its actions, selects it and plays "UIselect" — unless the switch
// serves the report screen and the park on screen is not the main park, when
// it runs its not-able-to-open actions and keeps the selection.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Game/ui/TapSubscriptions.h"

namespace VModules::Buttons { class VButtonUI; }

namespace Bustlefield::Collection {

class CollectionTabController : public Engine::Behaviour {
public:
    VModules::Buttons::VButtonUI* m_leftButton = nullptr;
    VModules::Buttons::VButtonUI* m_rightButton = nullptr;
    std::string m_leftAnimationClip = "LeftSelected";
    std::string m_rightAnimationClip = "RightSelected";
    std::vector<std::function<void()>> onLeftButtonClicked, onRightButtonClicked, showNotAbleToOpenMessage;
    bool m_isReportAndTrophiesCollectionTab = false;

    void OnLeftClicked() { ProcessTabClick(true); }
    void OnRightClicked() { ProcessTabClick(false); }
    void ProcessTabClick(bool left);
    bool ChangeTabAvailable() const { return !m_isReportAndTrophiesCollectionTab || m_currentParkIsMain; }
    void SetIfIsMainPark(bool isMain) { m_currentParkIsMain = isMain; }
    bool IsLeftSelected() const { return m_leftSelected; }
    // Marks a side selected without its clip, actions or sound (the screen has shown that page already).
    void SetLeftSelected(bool left) { m_leftSelected = left; }
    const std::string& PlayedClip() const { return m_playedClip; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_leftSelected = true;
    bool m_currentParkIsMain = true;
    std::string m_playedClip;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Collection
