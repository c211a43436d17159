/*
 * Builds and runs the popup that hands over a gift of resources. Build lays out the dialog and
 * returns it inactive, with both description texts and the reward container stored in the popup's
 * fields. InjectFrom supplies the gift service and the view factory, which OnShow uses to pick the
 * description and to fill the row of rewards. The confirm button raises an event and hides the
 * popup; granting the gift is left to whoever handles that event.
 */
#include "Game/economy/popups/HandOverPopups.h"

#include "Engine/UI/UI.h"
#include "Game/events/online/SentResourcesEvents.h"
#include "Game/core/faces/ISentResourcesService.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Currencies {

using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

}  // namespace

// ---- sent resources -----------------------------------------------------------------------------
SendResourcesPopup* SendResourcesPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("SendResourcesPopup", parent, Tr(TextKeys::POPUP_SEND_RESOURCES_TITLE), Tr(TextKeys::CLAIM_REWARDS));
    layout.root->SetActive(false);
    auto* popup = layout.root->AddComponent<SendResourcesPopup>();
    popup->m_getRewardsButton = layout.button;
    auto* panel = layout.panel->transform();
    // The text sits between the title and the row of rewards.
    if (layout.message) {
        layout.message->SetText(Tr(TextKeys::POPUP_SEND_RESOURCES_MESSAGE));
        auto* messageRect = layout.message->gameObject()->GetComponent<Engine::UI::RectTransform>();
        messageRect->anchoredPosition = {0, 140};
        messageRect->sizeDelta = {720, 90};
        layout.message->fontSize = 34;
        popup->m_localizedDescription = layout.message->gameObject();
    }
    // Shares the place of the template's message, with the same position and size, so OnShow may
    // keep only one of the two active.
    auto* description = Engine::UI::CreateUIObject("Description", panel);
    auto* rect = description->GetComponent<Engine::UI::RectTransform>();
    rect->anchoredPosition = {0, 140};
    rect->sizeDelta = {720, 90};
    popup->m_description = description->AddComponent<Engine::UI::Text>();
    popup->m_description->fontSize = 34;
    popup->m_description->color = layout.message ? layout.message->color : Engine::Color(0.2f, 0.2f, 0.2f, 1);
    description->SetActive(false);
    auto* container = Engine::UI::CreateUIObject("Rewards", panel);
    auto* containerRect = container->GetComponent<Engine::UI::RectTransform>();
    containerRect->anchoredPosition = {0, -20};
    containerRect->sizeDelta = {720, 160};
    popup->m_rewardsContainer = container->transform();
    return popup;
}

void SendResourcesPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<ISentResourcesService>(), c.TryResolve<Rewards::IRewardsViewFactory>());
}

void SendResourcesPopup::OnShow() {
    // Cleared first so that a second show without a hide in between doesn't listen twice on the
    // same button.
    m_taps.Clear();
    m_taps.Listen(m_getRewardsButton, [this] { GetRewards(); });
    const SentResourcesGift* gift = m_service ? m_service->CurrentGift() : nullptr;
    if (!gift) BFTLogger::LogError("[SendResourcesPopup] shown without a gift to hand over", "Currencies");
    // A gift without a description of its own, or no gift at all, keeps the template's translated
    // text.
    const bool custom = gift && !gift->description.empty();
    if (m_localizedDescription) m_localizedDescription->SetActive(!custom);
    if (m_description) {
        m_description->gameObject()->SetActive(custom);
        if (custom) m_description->SetText(gift->description);
    }
    // Without a gift the list is emptied, so no ids from an earlier show remain.
    m_rewardIds = gift ? gift->rewardIds : std::vector<std::string>{};
    if (m_rewardsContainer)
        for (auto* child : m_rewardsContainer->children()) Engine::GameObject::Destroy(child->gameObject());
    std::vector<Engine::UI::RectTransform*> views;
    for (const auto& id : m_rewardIds) {
        auto* view = m_factory ? m_factory->CreateVisualReward(id, true, m_rewardsContainer) : nullptr;
        if (!view) continue;
        view->ShowHighlighted(false);
        view->transform()->SetLocalScale({1, 1, 1});
        // Only views that were really created enter the list, so a reward the factory can't draw
        // leaves no gap in the row.
        if (auto* r = view->gameObject()->GetComponent<Engine::UI::RectTransform>()) views.push_back(r);
    }
    // One row, centred: the container has no layout of its own.
    constexpr float kSpacing = 200.f;
    // Positions run symmetrically around zero: three views stand at -200, 0 and 200, two at -100
    // and 100.
    for (size_t i = 0; i < views.size(); ++i)
        views[i]->anchoredPosition = {(static_cast<float>(i) - (static_cast<float>(views.size()) - 1) / 2.f) * kSpacing, 0};
}

void SendResourcesPopup::GetRewards() {
    EventManager::Instance().Raise(GameEvents::SendResourcesClaimedEvent{});
    HidePopup();
}

void SendResourcesPopup::OnHide() {
    m_taps.Clear();
}

// The factory is dropped once the popup is hidden, while the service stays; InjectFrom or
// Construct must supply it again before another show can create reward views.
void SendResourcesPopup::OnHidden() { m_factory = nullptr; }

}  // namespace Bustlefield::Currencies
