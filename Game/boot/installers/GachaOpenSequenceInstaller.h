#pragma once
// The box-opening show scene's installer ("GachaOpeningSequence"; parent: the
// base-parks context, whose model holds the show to play and whose services
// the view's cards read). Binding order:
//   1 GachaOpenSequenceView        interfaces   hierarchy (inactive objects included)
//   2 GachaOpenSequenceController  interfaces   new, at start (its initialise hook starts the show)
#include "Engine/DI/Context.h"

namespace Bustlefield::Installers {

class GachaOpenSequenceInstaller : public Engine::DI::MonoInstaller {
public:
    static constexpr const char* ParentScene = "BaseParks";
    void Awake() override {
        if (auto* context = GetComponent<Engine::DI::SceneContext>()) context->SetParentScene(ParentScene);
    }
    void InstallBindings(Engine::DI::Container& c) override;
};

}  // namespace Bustlefield::Installers
