#pragma once
// The handbook's notification icon: lit exactly while some handbook visitor or
// staff entry is unlocked, not in use, unlocked by currency and affordable
// with the current park's balance. While enabled it refreshes on every
// balance change and when the main park is initialised; also once an entry is
// taken into use, since a purchase spends (and announces the balance) before
// the entry it bought is marked in use, and when enabled, since its page may
// have been hidden through balance changes.
#include "Engine/Core/GameObject.h"
#include "VEventManager/Subscriptions.h"

namespace GameEvents {
struct CurrencyChanged;
struct ParkInitialised;
struct RecruitmentNewStaffEvent;
struct RecruitmentNewVisitorEvent;
}

namespace Bustlefield::Visitors {

class IVisitorAndStaffManager;

class AchieventmentNotificationIconController : public Engine::Behaviour {
public:
    Engine::GameObject* m_notificationIcon = nullptr;

    void Construct(const IVisitorAndStaffManager* visitorAndStaffManager) { m_visitorAndStaffManager = visitorAndStaffManager; }
    void Refresh();

    void OnEnable() override;
    void OnDisable() override { m_subscriptions.Clear(); }
    void OnDestroy() override { m_subscriptions.Clear(); }

private:
    void OnCurrencyChanged(const GameEvents::CurrencyChanged&) { Refresh(); }
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnStaffRecruited(const GameEvents::RecruitmentNewStaffEvent&) { Refresh(); }
    void OnVisitorRecruited(const GameEvents::RecruitmentNewVisitorEvent&) { Refresh(); }

    const IVisitorAndStaffManager* m_visitorAndStaffManager = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Visitors
