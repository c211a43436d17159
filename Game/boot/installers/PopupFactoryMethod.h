#pragma once
// The popup factory both popup layers are given: the project context's (system
// popups) and the base-parks context's (game popups) make their popups with
// the same method, through their own container.
#include <functional>
#include <memory>

#include "Engine/DI/Container.h"
#include "Game/ui/PopupControllers.h"

namespace Bustlefield::Installers {

// Loads the popup's template from the asset catalogue (once per address),
// instantiates it under the parent through the container, sets it active or
// not, and completes with its BasePopup. A template that does not load shows
// the floating message "资源加载失败，请稍后再试！" and completes with nothing;
// a failure while loading or instantiating fails the task.
Engine::Task<Popups::BasePopup*> CreatePopupFromTemplate(Engine::DI::Container& container, const Popups::PopupInfo& info,
                                                         Engine::Transform* parent, bool activeOnCreation);

// A PopupFactory whose creation runs a method with the container of the
// context that bound it.
class ContextPopupFactory : public Popups::PopupFactory {
public:
    using Method = std::function<Engine::Task<Popups::BasePopup*>(Engine::DI::Container&, const Popups::PopupInfo&,
                                                                  Engine::Transform*, bool)>;
    ContextPopupFactory(Engine::DI::Container* container, Method method)
        : m_container(container), m_lifetime(container ? container->Lifetime() : std::weak_ptr<const void>{}),
          m_method(std::move(method)) {}
    Engine::Task<Popups::BasePopup*> Create(const Popups::PopupInfo& info, Engine::Transform* parent,
                                            bool activeOnCreation) override;
    void InjectBuilt(Engine::GameObject* popup) override {
        if (popup && !m_lifetime.expired()) m_container->InjectGameObject(popup);
    }

private:
    Engine::DI::Container* m_container;
    std::weak_ptr<const void> m_lifetime;  // the container may end before the factory's holders
    Method m_method;
};

}  // namespace Bustlefield::Installers
