/*
 * Creates popups asynchronously: a call starts a prefab load and returns a pending task at once,
 * and the load's continuation later checks that the parent and container still exist, instantiates
 * the prefab and settles that task. The factory class adds a guard in front, refusing with a
 * faulted task when its container is already gone. Load references sit in a static map shared by
 * all containers.
 */
#include "Game/boot/installers/PopupFactoryMethod.h"

#include <map>
#include <string>

#include "Engine/Core/Ref.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Installers {

namespace {
// The asset loader keys its load handles by reference object: one reference
// per popup address keeps each template loaded once.
const Engine::Assets::AssetReference& ReferenceFor(const std::string& address) {
    static std::map<std::string, std::unique_ptr<Engine::Assets::AssetReference>> references;
    // operator[] inserts an empty pointer for a new address, so the first request builds the
    // reference and later ones for the same address get that same object. Entries are never
    // erased, which keeps the returned reference valid after the call.
    auto& slot = references[address];
    if (!slot) slot = std::make_unique<Engine::Assets::AssetReference>(address);
    return *slot;
}
}  // namespace

Engine::Task<Popups::BasePopup*> CreatePopupFromTemplate(Engine::DI::Container& container, const Popups::PopupInfo& info,
                                                         Engine::Transform* parent, bool activeOnCreation) {
    Engine::Task<Popups::BasePopup*> result;
    Engine::Ref<Engine::Transform> parentRef(parent);
    // A null parent is a legitimate request, and after the load an empty parentRef alone could not
    // tell it from a destroyed parent.
    const bool hadParent = parent != nullptr;
    Engine::DI::Container* c = &container;
    // The continuation holds the container as a raw pointer; this weak token tells it whether that
    // pointer may still be used, without keeping the container alive.
    std::weak_ptr<const void> lifetime = container.Lifetime();
    AssetsHelper::LoadAssetReferenceTask<Engine::Assets::Prefab>(ReferenceFor(info.asset))
        .Then([result, parentRef, hadParent, c, lifetime, activeOnCreation, address = info.asset](
                  const Engine::Task<std::shared_ptr<Engine::Assets::Prefab>>& loaded) mutable {
            auto fail = [&result](const std::string& why) {
                BFTLogger::LogError("Popup creation failed: " + why);
                result.Fail(why);
            };
            if (loaded.IsFaulted()) {
                fail(loaded.Error());
                return;
            }
            std::shared_ptr<Engine::Assets::Prefab> prefab = loaded.Result();
            if (!prefab) {
                VEventManager::EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
                    .key = "ASSETS_LOAD_FAILED_TRY_LATER", .identifier = "", .secondsToShow = 0.f, .customString = ""});
                // The task succeeds with null here, so callers must check the popup as well as the
                // fault state.
                result.Complete(nullptr);
                return;
            }
            // The load completes on a later frame: a parent destroyed meanwhile
            // must not receive the popup.
            if (hadParent && !parentRef) {
                fail("the parent of popup " + address + " was destroyed while it loaded");
                return;
            }
            // This has to come before the first use of c, which dangles once the container has
            // ended.
            if (lifetime.expired()) {
                fail("the context of popup " + address + " ended while it loaded");
                return;
            }
            try {
                Engine::GameObject* go = c->InstantiatePrefab(
                    [prefab](Engine::Transform* p) { return prefab->Instantiate(p); }, parentRef.Get());
                Popups::BasePopup* popup = go ? go->GetComponent<Popups::BasePopup>() : nullptr;
                if (!popup) {
                    // The object is already in the scene by now, so without this a template
                    // lacking the component would leave a stray instance behind.
                    if (go) Engine::GameObject::Destroy(go);
                    fail("the template " + address + " has no popup on its object");
                    return;
                }
                // The active state is set before completion, so whoever waits on the task sees the
                // popup in its requested state.
                go->SetActive(activeOnCreation);
                result.Complete(popup);
            } catch (const std::exception& e) {
                fail(e.what());
            }
        });
    return result;
}

Engine::Task<Popups::BasePopup*> ContextPopupFactory::Create(const Popups::PopupInfo& info, Engine::Transform* parent,
                                                             bool activeOnCreation) {
    // A factory built with a null container holds an empty token, which also counts as expired.
    // This covers only the moment of the call; the method must guard its own later steps.
    if (!m_container || !m_method || m_lifetime.expired())
        return Engine::Task<Popups::BasePopup*>::FromError("the popup factory's context has ended");
    return m_method(*m_container, info, parent, activeOnCreation);
}

}  // namespace Bustlefield::Installers
