#pragma once
// The injection container: bindings of contracts to single instances, their
// sources, construct-method injection and the hook lists of one context.
//
//   c.BindInterfacesTo<PlayerService>().AsSingle().WithArguments(player, config).NonLazy();
//   c.BindInterfacesAndSelfTo<GameManager>().AsSingle().NonLazy();
//   c.Bind<IServerConfigLoader>().To<ServerConfigLoader>().AsSingle().NonLazy();
//   c.Bind<Config>().FromInstance(config);
//   c.BindInterfacesTo<SoundManager>().FromComponentInHierarchy().AsSingle();
//   c.BindFactory<PopupFactory>().FromMethod(createPopup);
//
// A class receives its dependencies through a method
//     void Construct(IPlayerService* players, Config* config, const Settings& s);
// whose parameters the container resolves by type (pointers and shared
// pointers may come back null, with a logged error; a reference or value
// parameter that cannot be satisfied skips the call). A class that needs them in its constructor says
// so with `using InjectConstructor = Engine::DI::Constructor<...>;`.
// Explicit arguments (WithArguments, Instantiate) are matched by exact type
// before the container is asked. Contracts resolve in the context first and
// then in its parents; a lookup that finds nothing is logged, never thrown.
//
// Binding order is behaviour: initialise and tick hooks run in the order the
// bindings were declared, dispose hooks in the reverse order.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/DI/Hooks.h"

namespace Engine::DI {

class Container;

std::string Demangle(const char* mangled);
// Types are keyed through their pointer type, so that a dependency whose
// class is only declared (not defined) where it is injected still resolves.
template <class T>
std::type_index Key() {
    return typeid(T*);
}
template <class T>
std::string TypeName() {
    std::string name = Demangle(typeid(T*).name());
    if (!name.empty() && name.back() == '*') name.pop_back();
    return name;
}

// A scene object component that wants its Construct method called when its
// context injects the scene, or when it is created through a container.
//   class Hud : public Engine::Behaviour, public Engine::DI::Injectable<Hud> { void Construct(IFoo*); };
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(Container& container) = 0;
    bool WasInjected() const { return m_injected; }

private:
    friend class Container;
    bool m_injected = false;
};

template <class Self>
class Injectable : public IInjectable {
public:
    void InjectFrom(Container& container) override;
};

// A component class with a Construct method that does not derive Injectable
// can be named once instead, so that the scene walk injects it too (matched
// by the component's exact class):  Engine::DI::RegisterInjectable<PopupController>();
using ComponentInjector = void (*)(Container&, Component*);
void RegisterInjectableType(std::type_index type, ComponentInjector injector);
ComponentInjector FindInjectableType(std::type_index type);
template <class T>
void RegisterInjectable();

// Builds an object (a template, a prefab) under a parent; the container then
// injects its hierarchy.
using ObjectBuilder = std::function<GameObject*(Transform* parent)>;

// ---- explicit arguments ------------------------------------------------------
struct Argument {
    std::type_index type = typeid(void*);
    std::string typeName;
    std::shared_ptr<void> holder;  // keeps a value (or a shared instance) alive
    void* ptr = nullptr;
    bool used = false;
};

class Arguments {
public:
    template <class... A>
    static Arguments Of(A&&... a) {
        Arguments out;
        (out.Add(std::forward<A>(a)), ...);
        return out;
    }
    template <class A>
    void Add(A&& a);
    void Append(const Arguments& other);
    // The first unused argument of exactly this type, marked used; null when none.
    std::shared_ptr<void> Take(std::type_index type);
    void ResetUse();
    void WarnUnused(const std::string& owner) const;
    bool empty() const { return m_items.empty(); }

private:
    std::vector<Argument> m_items;
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class M>
struct MethodTraits;
template <class C, class R, class... P>
struct MethodTraits<R (C::*)(P...)> { using Params = std::tuple<P...>; };
template <class C, class R, class... P>
struct MethodTraits<R (C::*)(P...) noexcept> { using Params = std::tuple<P...>; };

template <class T>
concept HasConstruct = requires { &T::Construct; };
template <class T>
concept HasInjectConstructor = requires { typename T::InjectConstructor::Tuple; };
template <class T>
concept HasInterfaces = requires { typename T::Interfaces::Tuple; };
template <class T>
concept HasInterfacesOf = requires { typename InterfacesOf<T>::type::Tuple; };
template <class T>
concept HasSettingsLoad = requires(const std::string& path) {
    { T::Load(path) } -> std::convertible_to<std::shared_ptr<T>>;
};

// What a parameter asks the container for: X* or std::shared_ptr<X> (may be
// null), or X& / const X& / X (required).
template <class P>
struct Param {
    using Bare = std::remove_cvref_t<P>;
    static constexpr bool isPointer = std::is_pointer_v<Bare>;
    static constexpr bool isShared = IsSharedPtr<Bare>::value;
    template <class B, bool Shared>
    struct Element { using type = std::remove_pointer_t<B>; };
    template <class B>
    struct Element<B, true> { using type = typename B::element_type; };
    using Target = std::remove_cv_t<std::conditional_t<isPointer || isShared, typename Element<Bare, isShared>::type, Bare>>;
    static constexpr bool optional = isPointer || isShared;
};

template <class P>
P Convert(const std::shared_ptr<void>& p) {
    using Tr = Param<P>;
    if constexpr (Tr::isPointer)
        return static_cast<typename Tr::Bare>(p.get());
    else if constexpr (Tr::isShared)
        return std::static_pointer_cast<typename Tr::Target>(p);
    else
        return *static_cast<typename Tr::Target*>(p.get());
}

inline std::string TextOf(const char* text) {
    return text ? std::string(text) : std::string();
}

template <class C, class T>
void* CastTo(void* p) {
    return static_cast<void*>(static_cast<C*>(static_cast<T*>(p)));
}
// A hook is the hook interface's method or a public method of the same name
// without parameters (services written before they took the interfaces).
template <class T>
concept HasInitialize = requires(T& t) { t.Initialize(); };
template <class T>
concept HasTick = requires(T& t) { t.Tick(); };
template <class T>
concept HasLateTick = requires(T& t) { t.LateTick(); };
template <class T>
concept HasDispose = requires(T& t) { t.Dispose(); };
template <class T> void CallInitialize(void* p) { static_cast<T*>(p)->Initialize(); }
template <class T> void CallTick(void* p) { static_cast<T*>(p)->Tick(); }
template <class T> void CallLateTick(void* p) { static_cast<T*>(p)->LateTick(); }
template <class T> void CallDispose(void* p) { static_cast<T*>(p)->Dispose(); }

template <class T>
constexpr bool CanCreate = !std::is_abstract_v<T> && !std::is_base_of_v<Component, T> &&
                           (HasInjectConstructor<T> || std::is_default_constructible_v<T>);
}  // namespace detail

// ---- bindings ----------------------------------------------------------------
struct Binding {
    struct Contract {
        std::type_index type;
        std::string name;
        void* (*cast)(void*);
    };
    using Source = std::function<std::shared_ptr<void>(Container&, Binding&)>;

    std::vector<Contract> contracts;
    std::string concreteName;
    std::string sourceName = "new";
    Source source;
    Arguments arguments;
    bool nonLazy = false;
    // A component of the hierarchy is looked up (and injected) when the context
    // starts: it exists anyway, and its Construct should not wait for a lookup.
    bool fromHierarchy = false;
    // Hooks are joined only when the class is bound to its interfaces.
    void (*initialize)(void*) = nullptr;
    void (*tick)(void*) = nullptr;
    void (*lateTick)(void*) = nullptr;
    void (*dispose)(void*) = nullptr;

    std::shared_ptr<void> instance;  // get() is the concrete object
    bool creating = false;
    bool failed = false;
    // Its source may give nothing (a component some levels lack): no error then, and it resolves to null.
    bool optional = false;

    bool HasHooks() const { return initialize || tick || lateTick || dispose; }
};

template <class T>
class BindingBuilder {
public:
    BindingBuilder(Container* container, std::shared_ptr<Binding> binding)
        : m_container(container), m_binding(std::move(binding)) {}

    // One instance per binding in its context, shared by all its contracts
    // (the only scope the game uses).
    BindingBuilder& AsSingle() { return *this; }
    // Created when the context starts.
    BindingBuilder& NonLazy() {
        m_binding->nonLazy = true;
        return *this;
    }
    template <class... A>
    BindingBuilder& WithArguments(A&&... args) {
        (m_binding->arguments.Add(std::forward<A>(args)), ...);
        return *this;
    }

    // A source that may find nothing is no fault: the contract then resolves
    // to null without an error (the optional feature of some levels only).
    BindingBuilder& Optional() {
        m_binding->optional = true;
        return *this;
    }

    BindingBuilder& FromNew();
    // A given object; one the context does not own when given as a pointer.
    BindingBuilder& FromInstance(T* instance);
    BindingBuilder& FromInstance(std::shared_ptr<T> instance);
    // An installer's method builds it, with the context's container.
    BindingBuilder& FromMethod(std::function<std::shared_ptr<T>(Container&)> method);
    // The first such component in the context's hierarchy, inactive objects included.
    BindingBuilder& FromComponentInHierarchy();
    // A settings asset from the built-in resources, through T::Load(path).
    BindingBuilder& FromSettingsAsset(std::string path);

protected:
    Container* m_container;
    std::shared_ptr<Binding> m_binding;
};

template <class TContract>
class ContractBuilder : public BindingBuilder<TContract> {
public:
    using BindingBuilder<TContract>::BindingBuilder;
    // Binds the contract to a class implementing it.
    template <class TConcrete>
    BindingBuilder<TConcrete> To();
};

template <class F>
class FactoryBuilder {
public:
    FactoryBuilder(Container* container, std::shared_ptr<typename F::Method> method)
        : m_container(container), m_method(std::move(method)) {}
    // The installer's creation method; it runs with the context's container.
    FactoryBuilder& FromMethod(typename F::Method method) {
        *m_method = std::move(method);
        return *this;
    }
    // Instantiates the factory's value type through the container with the
    // runtime inputs as explicit arguments (value type std::shared_ptr<X>).
    FactoryBuilder& FromNew();

private:
    Container* m_container;
    std::shared_ptr<typename F::Method> m_method;
};

// ---- the container -----------------------------------------------------------
class Container {
public:
    explicit Container(std::string name = "context", Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const std::string& name() const { return m_name; }
    // Told of every Initialize and Dispose hook a container runs, in order:
    // the context's name, the bound class and the hook (tests record it).
    using HookObserver = std::function<void(const std::string& context, const std::string& type, const char* hook)>;
    static void SetHookObserver(HookObserver observer) { s_hookObserver = std::move(observer); }
    Container* parent() const { return m_parent; }
    bool IsStarted() const { return m_state != State::Installing; }
    bool IsDisposed() const { return m_state == State::Disposed; }
    // Expires when the context is disposed or destroyed: what keeps a pointer
    // to the container beyond a frame (a factory, a pending load) checks it.
    std::weak_ptr<const void> Lifetime() const { return m_lifetime; }

    // Roots of the hierarchy that component lookups search and that Start injects.
    void SetHierarchy(std::function<std::vector<GameObject*>()> roots) { m_roots = std::move(roots); }

    // ---- binding ----
    template <class T>
    ContractBuilder<T> Bind() {
        auto b = NewBinding<T>();
        AddContract<T, T>(*b);
        return ContractBuilder<T>(this, b);
    }
    template <class T>
    BindingBuilder<T> BindInterfacesTo() {
        auto b = NewBinding<T>();
        AddInterfaces<T>(*b);
        return BindingBuilder<T>(this, b);
    }
    template <class T>
    BindingBuilder<T> BindInterfacesAndSelfTo() {
        auto b = NewBinding<T>();
        AddInterfaces<T>(*b);
        AddContract<T, T>(*b);
        return BindingBuilder<T>(this, b);
    }
    template <class F>
    FactoryBuilder<F> BindFactory();

    // Injected when the context starts, before anything is created at start.
    template <class T>
    void QueueForInject(T* object);
    template <class T>
    void QueueForInject(std::shared_ptr<T> object);

    // ---- resolving ----
    // The instance bound to T here or in a parent; null and a logged error when none.
    template <class T>
    T* Resolve() {
        return static_cast<T*>(ResolveShared(Key<T>(), TypeName<T>(), true).get());
    }
    // The same without the error: for optional dependencies.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(ResolveShared(Key<T>(), TypeName<T>(), false).get());
    }
    // The instance as a shared pointer that keeps it alive (empty ownership for
    // instances the context does not own).
    template <class T>
    std::shared_ptr<T> ResolveShared() {
        return std::static_pointer_cast<T>(ResolveShared(Key<T>(), TypeName<T>(), true));
    }
    // Every instance bound to T, this context's first (binding order), then its parents'.
    template <class T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> out;
        for (void* p : ResolveAllRaw(Key<T>())) out.push_back(static_cast<T*>(p));
        return out;
    }
    bool HasBinding(std::type_index contract, bool includeParents = true) const;
    // This context's own bindings as the developers' tools and the start-up checks read them:
    // the bound class, where its object comes from and whether the object exists by now.
    struct BindingSummary {
        std::string concreteName;
        std::string sourceName;
        bool built = false;
    };
    std::vector<BindingSummary> DescribeBindings() const;
    template <class T>
    bool HasBinding(bool includeParents = true) const {
        return HasBinding(Key<T>(), includeParents);
    }

    // ---- creating and injecting ----
    // Calls the object's Construct method with resolved dependencies.
    template <class T, class... A>
    void Inject(T* object, A&&... explicitArgs) {
        Arguments args = Arguments::Of(std::forward<A>(explicitArgs)...);
        InjectWith(object, args);
        args.WarnUnused(TypeName<T>());
    }
    // A new object the caller owns, built with runtime arguments and injected.
    template <class T, class... A>
    std::shared_ptr<T> Instantiate(A&&... explicitArgs) {
        Arguments args = Arguments::Of(std::forward<A>(explicitArgs)...);
        auto obj = Create<T>(args);
        args.WarnUnused(TypeName<T>());
        return obj;
    }
    // A component added to an object and injected.
    template <class T, class... A>
    T* InstantiateComponent(GameObject* object, A&&... explicitArgs) {
        if (!object) {
            Log::Error("DI: cannot add " + TypeName<T>() + " to a missing object");
            return nullptr;
        }
        T* c = object->AddComponent<T>();
        Inject(c, std::forward<A>(explicitArgs)...);
        return c;
    }
    // Builds an object from a template under parent (the scene root when null)
    // and injects every component of its hierarchy, inactive ones included.
    GameObject* InstantiatePrefab(const ObjectBuilder& builder, Transform* parent = nullptr);
    // Injects every injectable component of the hierarchy not injected yet.
    void InjectGameObject(GameObject* root);

    // ---- lifecycle ----
    // Injects the queue and the hierarchy, creates what is created at start and
    // what has hooks, then initialises in binding order. Once.
    void Start();
    void Tick();
    void LateTick();
    // This context's hooks, then its children's (in the order they were made),
    // so that a parent's services have moved on before its children's run.
    void TickTree();
    void LateTickTree();
    // Disposes child contexts, then dispose hooks in reverse binding order,
    // then releases the instances. Once.
    void Dispose();

    // Internal helpers used by the binding builders.
    template <class T>
    std::shared_ptr<T> Create(Arguments& args);
    template <class T>
    void InjectWith(T* object, Arguments& args);
    template <class T>
    T* FindComponentInHierarchy();
    std::shared_ptr<void> ResolveShared(std::type_index type, const std::string& typeName, bool logMissing);
    // Records that this container injects the component; false when it already has.
    bool MarkInjected(Component* component);

private:
    enum class State { Installing, Starting, Started, Disposed };

    template <class T>
    std::shared_ptr<Binding> NewBinding() {
        if (m_state == State::Disposed) Log::Error("DI: binding " + TypeName<T>() + " in the disposed context '" + m_name + "'");
        else if (m_state != State::Installing)
            Log::Warning("DI: " + TypeName<T>() + " is bound after context '" + m_name + "' started; it has no hooks");
        auto b = std::make_shared<Binding>();
        b->concreteName = TypeName<T>();
        if constexpr (detail::CanCreate<T>)
            b->source = [](Container& c, Binding& self) { return std::static_pointer_cast<void>(c.Create<T>(self.arguments)); };
        else
            b->source = nullptr;
        m_bindings.push_back(b);
        return b;
    }
    template <class C, class T>
    void AddContract(Binding& b) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the class does not implement the contract");
        for (auto& existing : b.contracts)
            if (existing.type == Key<C>()) return;
        b.contracts.push_back({Key<C>(), TypeName<C>(), &detail::CastTo<C, T>});
    }
    template <class T, class... I>
    void AddInterfaceList(Binding& b, std::tuple<I...>*) {
        (AddContract<I, T>(b), ...);
    }
    template <class T>
    void AddInterfaces(Binding& b) {
        if constexpr (detail::HasInterfacesOf<T>)
            AddInterfaceList<T>(b, static_cast<typename InterfacesOf<T>::type::Tuple*>(nullptr));
        else if constexpr (detail::HasInterfaces<T>)
            AddInterfaceList<T>(b, static_cast<typename T::Interfaces::Tuple*>(nullptr));
        if constexpr (detail::HasInitialize<T>) b.initialize = &detail::CallInitialize<T>;
        if constexpr (detail::HasTick<T>) b.tick = &detail::CallTick<T>;
        if constexpr (detail::HasLateTick<T>) b.lateTick = &detail::CallLateTick<T>;
        if constexpr (detail::HasDispose<T>) b.dispose = &detail::CallDispose<T>;
    }

    template <class P>
    std::shared_ptr<void> ResolveParam(Arguments& args, const std::string& owner, bool& ok) {
        using X = typename detail::Param<P>::Target;
        if constexpr (std::is_same_v<X, Container>) {
            return std::shared_ptr<void>(std::shared_ptr<void>{}, static_cast<void*>(this));
        } else {
            if (auto p = args.Take(Key<X>())) return p;
            auto p = ResolveShared(Key<X>(), TypeName<X>(), false);
            if (!p) {
                Log::Error("DI: " + owner + " depends on " + TypeName<X>() + ", which nothing in context '" + m_name +
                           "' or its parents provides");
                if (!detail::Param<P>::optional) ok = false;
            }
            return p;
        }
    }
    template <class... P>
    std::array<std::shared_ptr<void>, sizeof...(P)> ResolveParams(Arguments& args, const std::string& owner, bool& ok,
                                                                 std::tuple<P...>*) {
        // Braced initialisation keeps the resolution order left to right.
        return std::array<std::shared_ptr<void>, sizeof...(P)>{ResolveParam<P>(args, owner, ok)...};
    }
    template <class T, class... P, std::size_t... I>
    std::shared_ptr<T> ConstructNew(Arguments& args, std::tuple<P...>* params, std::index_sequence<I...>) {
        bool ok = true;
        auto values = ResolveParams(args, TypeName<T>(), ok, params);
        if (!ok) {
            Log::Error("DI: " + TypeName<T>() + " was not created: a constructor argument is missing");
            return nullptr;
        }
        (void)values;
        return std::make_shared<T>(detail::Convert<P>(values[I])...);
    }
    template <class T, class... P, std::size_t... I>
    void CallConstruct(T* obj, Arguments& args, std::tuple<P...>* params, std::index_sequence<I...>) {
        bool ok = true;
        auto values = ResolveParams(args, TypeName<T>(), ok, params);
        if (!ok) {
            Log::Error("DI: Construct of " + TypeName<T>() + " was not called: an argument is missing");
            return;
        }
        (void)values;
        obj->Construct(detail::Convert<P>(values[I])...);
    }

    void Ensure(Binding& b);
    std::vector<void*> ResolveAllRaw(std::type_index type);
    void FlushInjectQueue();
    void RunHook(Binding& b, void (*hook)(void*), const char* what);

    std::string m_name;
    static inline HookObserver s_hookObserver;
    Container* m_parent;
    std::vector<Container*> m_children;
    std::vector<std::shared_ptr<Binding>> m_bindings;
    std::vector<std::function<void()>> m_injectQueue;
    std::function<std::vector<GameObject*>()> m_roots;
    // Registered component classes already injected by this container.
    std::vector<std::weak_ptr<Component>> m_injectedComponents;
    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
    State m_state = State::Installing;
};

// ---- template definitions ----------------------------------------------------
template <class A>
void Arguments::Add(A&& a) {
    using D = std::decay_t<A>;
    Argument arg;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        auto s = std::make_shared<std::string>(detail::TextOf(a));
        arg.type = Key<std::string>();
        arg.typeName = "std::string";
        arg.ptr = s.get();
        arg.holder = s;
    } else if constexpr (std::is_pointer_v<D>) {
        using X = std::remove_cv_t<std::remove_pointer_t<D>>;
        arg.type = Key<X>();
        arg.typeName = TypeName<X>();
        arg.ptr = const_cast<X*>(a);
    } else if constexpr (detail::IsSharedPtr<D>::value) {
        using X = std::remove_cv_t<typename D::element_type>;
        arg.type = Key<X>();
        arg.typeName = TypeName<X>();
        arg.ptr = const_cast<X*>(a.get());
        arg.holder = std::const_pointer_cast<X>(a);
    } else {
        auto v = std::make_shared<D>(std::forward<A>(a));
        arg.type = Key<D>();
        arg.typeName = TypeName<D>();
        arg.ptr = v.get();
        arg.holder = v;
    }
    m_items.push_back(std::move(arg));
}

template <class Self>
void Injectable<Self>::InjectFrom(Container& container) {
    container.Inject(static_cast<Self*>(this));
}

template <class T>
void RegisterInjectable() {
    static_assert(std::is_base_of_v<Component, T>, "only components are found by the scene walk");
    RegisterInjectableType(typeid(T), [](Container& c, Component* component) {
        if (auto* t = dynamic_cast<T*>(component)) c.Inject(t);
    });
}

template <class T>
std::shared_ptr<T> Container::Create(Arguments& args) {
    std::shared_ptr<T> obj;
    try {
        if constexpr (detail::HasInjectConstructor<T>) {
            using Tuple = typename T::InjectConstructor::Tuple;
            obj = ConstructNew<T>(args, static_cast<Tuple*>(nullptr), std::make_index_sequence<std::tuple_size_v<Tuple>>{});
        } else {
            static_assert(std::is_default_constructible_v<T>,
                          "give the class a default constructor or an InjectConstructor descriptor");
            obj = std::make_shared<T>();
        }
    } catch (const std::exception& e) {
        Log::Error("DI: creating " + TypeName<T>() + " failed: " + e.what());
        return nullptr;
    }
    if (obj) InjectWith(obj.get(), args);
    return obj;
}

template <class T>
void Container::InjectWith(T* object, Arguments& args) {
    if (!object) return;
    if constexpr (detail::HasConstruct<T>) {
        using Tuple = typename detail::MethodTraits<decltype(&T::Construct)>::Params;
        try {
            CallConstruct(object, args, static_cast<Tuple*>(nullptr), std::make_index_sequence<std::tuple_size_v<Tuple>>{});
        } catch (const std::exception& e) {
            Log::Error("DI: Construct of " + TypeName<T>() + " failed: " + e.what());
        }
    }
    if constexpr (std::is_base_of_v<IInjectable, T>) static_cast<IInjectable*>(object)->m_injected = true;
}

template <class T>
T* Container::FindComponentInHierarchy() {
    if (!m_roots) return nullptr;
    for (GameObject* root : m_roots()) {
        if (!root || root->IsDestroyed()) continue;
        for (T* c : root->GetComponentsInChildren<T>(true))
            if (!c->IsDestroyed()) return c;
    }
    return nullptr;
}

template <class T>
void Container::QueueForInject(T* object) {
    if (!object) return;
    if (m_state == State::Started) {
        Inject(object);
        return;
    }
    m_injectQueue.push_back([this, object] { Inject(object); });
}
template <class T>
void Container::QueueForInject(std::shared_ptr<T> object) {
    if (!object) return;
    if (m_state == State::Started) {
        Inject(object.get());
        return;
    }
    m_injectQueue.push_back([this, object] { Inject(object.get()); });
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromNew() {
    m_binding->sourceName = "new";
    m_binding->fromHierarchy = false;
    if constexpr (detail::CanCreate<T>)
        m_binding->source = [](Container& c, Binding& self) { return std::static_pointer_cast<void>(c.Create<T>(self.arguments)); };
    else
        static_assert(detail::CanCreate<T>, "this class cannot be created with new (abstract, a component, or no usable constructor)");
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromInstance(T* instance) {
    m_binding->sourceName = "instance";
    m_binding->fromHierarchy = false;
    // Not owned: an empty owner with the pointer aliased.
    std::shared_ptr<void> alias(std::shared_ptr<void>{}, static_cast<void*>(instance));
    m_binding->source = [alias](Container&, Binding&) { return alias; };
    if (!instance)
        Log::Error("DI: " + TypeName<T>() + " is bound to a missing instance in context '" + m_container->name() + "'");
    else
        m_container->QueueForInject(instance);
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromInstance(std::shared_ptr<T> instance) {
    m_binding->sourceName = "instance";
    m_binding->fromHierarchy = false;
    m_binding->source = [instance](Container&, Binding&) { return std::static_pointer_cast<void>(instance); };
    if (!instance)
        Log::Error("DI: " + TypeName<T>() + " is bound to a missing instance in context '" + m_container->name() + "'");
    else
        m_container->QueueForInject(instance);
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromMethod(std::function<std::shared_ptr<T>(Container&)> method) {
    m_binding->sourceName = "method";
    m_binding->fromHierarchy = false;
    m_binding->source = [method = std::move(method)](Container& c, Binding&) -> std::shared_ptr<void> {
        if (!method) return nullptr;
        return std::static_pointer_cast<void>(method(c));
    };
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromComponentInHierarchy() {
    static_assert(std::is_base_of_v<Component, T>, "only components are found in a hierarchy");
    m_binding->sourceName = "hierarchy";
    m_binding->fromHierarchy = true;
    m_binding->source = [](Container& c, Binding&) -> std::shared_ptr<void> {
        T* found = c.FindComponentInHierarchy<T>();
        if (!found) return nullptr;
        // Keeps the component's memory while the context holds it; the object
        // still owns its lifetime.
        std::shared_ptr<void> alias(found->shared_from_this(), static_cast<void*>(found));
        if constexpr (std::is_base_of_v<IInjectable, T>) {
            if (!found->WasInjected()) c.Inject(found);
        } else {
            if (c.MarkInjected(found)) c.Inject(found);
        }
        return alias;
    };
    return *this;
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromSettingsAsset(std::string path) {
    static_assert(detail::HasSettingsLoad<T>, "a settings asset class has a static Load(path) returning std::shared_ptr<T>");
    m_binding->sourceName = "settings asset \"" + path + "\"";
    m_binding->fromHierarchy = false;
    m_binding->source = [path](Container& c, Binding&) -> std::shared_ptr<void> {
        std::shared_ptr<T> asset = T::Load(path);
        if (!asset) return nullptr;
        c.Inject(asset.get());
        return std::static_pointer_cast<void>(asset);
    };
    return *this;
}

template <class TContract>
template <class TConcrete>
BindingBuilder<TConcrete> ContractBuilder<TContract>::To() {
    static_assert(std::is_base_of_v<TContract, TConcrete>, "the class does not implement the contract");
    auto& b = *this->m_binding;
    b.concreteName = TypeName<TConcrete>();
    b.contracts.clear();
    b.contracts.push_back({Key<TContract>(), TypeName<TContract>(), &detail::CastTo<TContract, TConcrete>});
    BindingBuilder<TConcrete> next(this->m_container, this->m_binding);
    if constexpr (detail::CanCreate<TConcrete>)
        next.FromNew();
    else
        b.source = nullptr;
    return next;
}

template <class F>
FactoryBuilder<F> Container::BindFactory() {
    auto method = std::make_shared<typename F::Method>();
    auto b = NewBinding<F>();
    AddContract<F, F>(*b);
    b->sourceName = "factory";
    b->source = [method](Container& c, Binding&) -> std::shared_ptr<void> {
        auto f = std::make_shared<F>();
        f->SetCreationMethod(&c, *method);
        return std::static_pointer_cast<void>(f);
    };
    return FactoryBuilder<F>(this, method);
}

template <class F>
FactoryBuilder<F>& FactoryBuilder<F>::FromNew() {
    *m_method = F::NewMethod();
    return *this;
}

}  // namespace Engine::DI
