/*
 * Turns two events into a burst of pooled particles at this object's place on the screen. Offline
 * income takes its template from the visual item of the park's soft currency, token feedback from
 * the shared templates through LoadTemplate, and both end in Throw. Only the currency path needs
 * what Construct supplies; until then it logs a warning and shows nothing.
 */
#include "Game/services/vfx/VfxController.h"

#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/ICurrencyViewFactory.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::VFX {

using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;
using VModules::ObjectManager::PoolableBehaviour;

void VfxController::Construct(std::shared_ptr<Currencies::ICurrencyViewFactory> currencyViewFactory,
                              std::shared_ptr<Currencies::IPlayerCurrencyManager> playerCurrencyManager) {
    m_currencyViewFactory = std::move(currencyViewFactory);
    m_playerCurrencyManager = std::move(playerCurrencyManager);
}

void VfxController::OnEnable() {
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &VfxController::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::ShowTokenFeedback>(this, &VfxController::OnShowTokenFeedback);
}

void VfxController::OnDisable() {
    m_subscriptions.Clear();
}

void VfxController::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    if (e.reason != Currencies::CurrencyReason::OfflineIncome) return;
    if (!m_playerCurrencyManager || !m_currencyViewFactory || !m_playerCurrencyManager->IsCurrentParkAvailable()) {
        BFTLogger::LogWarning("Offline income collected with no current park currencies to show", "VFX");
        return;
    }
    // Of the event only the reason is read: the burst shown is the one for the current park's soft
    // currency.
    const auto soft = m_playerCurrencyManager->CurrentPark().SoftCurrency();
    if (const auto* item = m_currencyViewFactory->GetCurrencyItem(soft))
        CollectVFX(*item);
    else
        BFTLogger::LogWarning("No visual item for the park's soft currency", "VFX");
}

void VfxController::OnShowTokenFeedback(const GameEvents::ShowTokenFeedback& e) {
    if (!e.expansion) return;
    // A source set through SetTemplatesSource wins over the globals. It is asked at every event,
    // so templates that become available later are picked up without enabling this object again.
    auto templates = m_templatesSource ? m_templatesSource() : Qn::GlobalDate::GameTemplates();
    if (!templates) {
        BFTLogger::LogWarning("The shared effect templates are not loaded; no token particles", "VFX");
        return;
    }
    Throw(LoadTemplate(templates->tokensCollectParticlesUI));
}

void VfxController::CollectVFX(const Currencies::CurrencyVisualItem& currencyVisualItem) {
    Throw(currencyVisualItem.collectCurrencyUI);
}

void VfxController::Throw(const Template& particles) {
    // An empty template, such as the null LoadTemplate returns on failure, ends here without a
    // further message.
    if (!particles) return;
    auto* thrown = ObjectPool::Get<PoolableBehaviour>(particles, transform(), false);
    if (!thrown) return;
    // Particles draw in the park's world, not in the canvas: the burst goes to the
    // world point under the middle of this object's place on the screen.
    auto* camera = Engine::Camera::main();
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    // Without a camera or a RectTransform the burst is still thrown, but stays where the pool put
    // it under this object.
    if (!camera || !rect) return;
    const Engine::Vector2 middle = rect->ScreenRect().center();  // y down
    // The rectangle measures y from the top and the camera from the bottom, so y is flipped: with
    // a pixel height of 1080, a middle at y 200 becomes 880. The z of the result is then set to 0,
    // whatever depth the camera gave.
    Engine::Vector3 where = camera->ScreenToWorldPoint({middle.x, static_cast<float>(camera->pixelHeight()) - middle.y, 0});
    where.z = 0;
    thrown->transform()->SetPosition(where);
}

VfxController::Template VfxController::LoadTemplate(const Engine::Assets::AssetReference& reference) {
    if (!reference.RuntimeKeyIsValid()) return nullptr;
    // The same address has to give the same template object each time, or ObjectPool would start
    // another pool for it. Only successful loads are stored, so a missing template is looked for
    // again at the next event.
    if (auto it = m_loadedTemplates.find(reference.address()); it != m_loadedTemplates.end()) return it->second;
    // Held for the run: the pool keys its copies by the template object.
    Engine::Assets::AsyncOperationHandle held;
    Template prefab = Engine::Assets::LoadNow<Engine::Assets::Prefab>(reference.address(), &held);
    if (!prefab) {
        BFTLogger::LogError("No particle template at " + reference.ToString(), "VFX");
        return nullptr;
    }
    m_loadedTemplates.emplace(reference.address(), prefab);
    return prefab;
}

}  // namespace Bustlefield::VFX
