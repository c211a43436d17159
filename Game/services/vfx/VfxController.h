#pragma once
// Throws collect particles on the interface when offline income is collected
// and when an expansion wins tokens.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"

class GameTemplates;

namespace GameEvents {
struct CurrencyChanged;
struct ShowTokenFeedback;
}  // namespace GameEvents

namespace Bustlefield::Currencies {
class ICurrencyViewFactory;
class IPlayerCurrencyManager;
class CurrencyVisualItem;
}  // namespace Bustlefield::Currencies

namespace Bustlefield::VFX {

// It stands on the park canvas; the base-parks context injects it when the scene starts.
class VfxController : public Engine::Behaviour, public Engine::DI::Injectable<VfxController> {
public:
    using Template = std::shared_ptr<const Engine::Assets::Prefab>;
    using TemplatesSource = std::function<std::shared_ptr<const ::GameTemplates>()>;

    void Construct(std::shared_ptr<Currencies::ICurrencyViewFactory> currencyViewFactory,
                   std::shared_ptr<Currencies::IPlayerCurrencyManager> playerCurrencyManager);
    // Where the shared effect templates come from (the edition globals by default).
    void SetTemplatesSource(TemplatesSource source) { m_templatesSource = std::move(source); }

    void OnEnable() override;
    void OnDisable() override;

    // Throws the collect particles of one currency.
    void CollectVFX(const Currencies::CurrencyVisualItem& currencyVisualItem);

private:
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnShowTokenFeedback(const GameEvents::ShowTokenFeedback& e);
    // Takes a pooled particle animation of the template under this object; it plays and returns itself.
    void Throw(const Template& particles);
    Template LoadTemplate(const Engine::Assets::AssetReference& reference);

    std::shared_ptr<Currencies::ICurrencyViewFactory> m_currencyViewFactory;
    std::shared_ptr<Currencies::IPlayerCurrencyManager> m_playerCurrencyManager;
    TemplatesSource m_templatesSource;
    // A template loaded by address is kept, so the object pool sees one template and one pool.
    std::map<std::string, Template> m_loadedTemplates;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::VFX
