#pragma once
// The progress screen the HUD's report button opens: the park report page and
// the achievements page. The tab bar between them shows only while the
// edition's tuning switch `achievementOpen` is on, and outside the main park a
// tap on the report tab does not switch: it shows "STR_PARK_REPORT_NOT_AVAILABLE".
// With the switch off the screen shows the report in the main park and the
// achievements elsewhere; with it on it opens on the achievements. Every page
// change raises ProgressScreenChanged, closing ProgressScreenPressed "close".
// Built on request, destroyed when hidden. Main thread only.
#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"

namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }
namespace Bustlefield::ParkReport { class ParkReportTabPopup; }
namespace Bustlefield::Collection { class CollectionTabController; }
namespace Bustlefield::Achievements { class ParkAchievementTabPopup; }

namespace Bustlefield::ParkReport {

class ReportAndTrophiesPopup : public Popups::BasePopup, public Engine::DI::Injectable<ReportAndTrophiesPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/ReportAndTrophiesPopup";
    static constexpr const char* kMainParkId = "main";

    ReportAndTrophiesPopup() { type = Popups::Popup::ReportAndTrophiesPopup; }
    void Construct(ParksSystem::ICurrentParkProvider* currentPark) { m_currentParkProvider = currentPark; }

    // The tab bar: achievements on its left, the report on its right.
    Collection::CollectionTabController* m_tabController = nullptr;
    VModules::Buttons::VButtonUI* m_reportTabButton = nullptr;
    VModules::Buttons::VButtonUI* m_trophiesTabButton = nullptr;
    Engine::GameObject* m_parkReportTabObject = nullptr;
    Engine::GameObject* m_achievementTabObject = nullptr;
    Engine::GameObject* m_reportObject = nullptr;  // the report's own title, shown without a tab bar
    ParkReportTabPopup* m_reportTab = nullptr;
    Achievements::ParkAchievementTabPopup* m_achievementTab = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;

    bool ParkReportSelected() const { return m_parkReportSelected; }
    // The tab bar's two tab events, and its refusal outside the main park.
    void OnReportSelected() { SelectPage(true); }
    void OnTrophiesSelected() { SelectPage(false); }
    void OnShowNotAbleToOpenMessage();

    static ReportAndTrophiesPopup* Build(Engine::Transform* parent);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void SelectPage(bool report);
    bool InMainPark() const;

    ParksSystem::ICurrentParkProvider* m_currentParkProvider = nullptr;
    bool m_parkReportSelected = false;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::ParkReport
