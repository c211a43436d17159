#pragma once
// The lifecycle hooks a bound service can implement. A class bound to its
// interfaces joins the matching hook list of its context: initialise once when
// the context starts and tick/late-tick every frame, in binding order;
// dispose when the context ends, in reverse binding order. A public method
// of the same name without parameters counts as the hook too.
#include <tuple>

namespace Engine::DI {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// The service interfaces a class declares, so that binding it "to its
// interfaces" knows them:  using Interfaces = Engine::DI::Interfaces<IFoo, IBar>;
template <class... T>
struct Interfaces {
    using Tuple = std::tuple<T...>;
};

// The interfaces of a class that does not declare them itself can be named
// beside the binding:
//   template <> struct Engine::DI::InterfacesOf<Clock> { using type = Engine::DI::Interfaces<IClock>; };
template <class T>
struct InterfacesOf;

// The constructor a class wants the container to call, when it is not the
// default one:  using InjectConstructor = Engine::DI::Constructor<IFoo*, const Settings&>;
template <class... T>
struct Constructor {
    using Tuple = std::tuple<T...>;
};

}  // namespace Engine::DI
