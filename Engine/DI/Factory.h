#pragma once
// Factories: a service holds one and creates objects with runtime inputs; the
// object is built by the installer's creation method (bound with
// BindFactory<F>().FromMethod(...)) with the container of the context that
// bound the factory, so what it makes is injected from that context.
//
//   class Item::Factory : public Engine::DI::PlaceholderFactory<Item*, const Row&, Engine::Transform*> {};
//   container.BindFactory<Item::Factory>().FromMethod(
//       [this](Engine::DI::Container& c, const Row& row, Engine::Transform* parent) { return CreateItem(c, row, parent); });
//   ... m_itemFactory->Create(row, parent);
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "Engine/Core/Log.h"
#include "Engine/Core/Task.h"
#include "Engine/DI/Container.h"

namespace Engine::DI {

namespace detail {
template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Engine::Task<T>> : std::true_type {};
}  // namespace detail

template <class TValue, class... TParams>
class PlaceholderFactory {
public:
    using Value = TValue;
    using Method = std::function<TValue(Container&, TParams...)>;

    virtual ~PlaceholderFactory() = default;

    // Nothing (an empty value, or a failed task) when the factory has no
    // method or the method fails; the failure is logged.
    TValue Create(TParams... params) {
        if (!m_method || !m_container) return Nothing("has no creation method");
        if (m_lifetime.expired()) return Nothing("outlived the context that made it");
        try {
            return m_method(*m_container, std::forward<TParams>(params)...);
        } catch (const std::exception& e) {
            return Nothing(std::string("failed: ") + e.what());
        }
    }

    // Set by the container when it creates the factory.
    void SetCreationMethod(Container* container, Method method) {
        m_container = container;
        m_lifetime = container ? container->Lifetime() : std::weak_ptr<const void>{};
        m_method = std::move(method);
    }

    // The method of FromNew: the value type (std::shared_ptr<X>) instantiated
    // with the inputs as explicit arguments.
    static Method NewMethod() {
        if constexpr (detail::IsSharedPtr<TValue>::value) {
            return [](Container& c, TParams... params) {
                return c.template Instantiate<typename TValue::element_type>(std::forward<TParams>(params)...);
            };
        } else {
            static_assert(detail::IsSharedPtr<TValue>::value, "FromNew factories make std::shared_ptr values");
            return {};
        }
    }

private:
    TValue Nothing(const std::string& why) const {
        std::string text = "DI: factory " + TypeName<PlaceholderFactory>() + " " + why;
        Log::Error(text);
        if constexpr (detail::IsTask<TValue>::value)
            return TValue::FromError(text);
        else
            return TValue{};
    }

    Container* m_container = nullptr;
    std::weak_ptr<const void> m_lifetime;
    Method m_method;
};

}  // namespace Engine::DI
