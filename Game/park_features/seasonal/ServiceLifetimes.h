#pragma once
// Scene objects of the special parks listen to services of two contexts: the
// project's (the parks registry) and the base parks' (tokens, goals). When the
// game is torn down a context may go before the objects that listen to it, so
// an object lets go of a service only while the service's context lives.
#include <memory>

#include "Engine/DI/Container.h"
#include "Engine/DI/Context.h"

namespace Bustlefield::ParkFeatures {

struct ServiceLifetimes {
    std::weak_ptr<const void> project;  // the parks registry and the player service
    std::weak_ptr<const void> context;  // the injecting context's own services

    static ServiceLifetimes Of(Engine::DI::Container& c) {
        ServiceLifetimes life;
        life.context = c.Lifetime();
        auto* project = Engine::DI::ProjectContext::Existing();
        life.project = project && project->container() ? project->container()->Lifetime() : c.Lifetime();
        return life;
    }
    bool ProjectAlive() const { return !project.expired(); }
    bool ContextAlive() const { return !context.expired(); }
};

}  // namespace Bustlefield::ParkFeatures
