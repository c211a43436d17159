#pragma once
// Base of a transition screen that follows the loader's general progress:
// shown on the first progress notice after it was enabled, updated on each,
// hidden when a load completes.
#include "Engine/Core/GameObject.h"
#include "VModules/SceneLoader/SceneLoader.h"

namespace VModules::SceneLoader {

class ASceneTransition : public Engine::Behaviour {
public:
    void OnEnable() override {
        m_didFireTransitionStart = false;
        SceneLoader::OnGeneralSceneLoadProgressUpdate.Add(this, "transition", [this](float p) { OnProgress(p); });
        SceneLoader::OnLoadingComplete.Add(this, "transition", [this](const std::string&) { DeactivateTransition(); });
        SceneLoader::OnGeneralSceneUnloadProgressUpdate.Add(this, "transition", [this](float p) { OnProgress(p); });
    }
    void OnDisable() override {
        SceneLoader::OnGeneralSceneLoadProgressUpdate.Remove(this, "transition");
        SceneLoader::OnLoadingComplete.Remove(this, "transition");
        SceneLoader::OnGeneralSceneUnloadProgressUpdate.Remove(this, "transition");
    }
    void OnDestroy() override { OnDisable(); }

protected:
    virtual void ActivateTransition() = 0;
    virtual void OnTransitionProgress(float percent) = 0;
    virtual void DeactivateTransition() = 0;

    bool m_didFireTransitionStart = false;

private:
    void OnProgress(float percent) {
        if (!m_didFireTransitionStart) {
            ActivateTransition();
            m_didFireTransitionStart = true;
        }
        OnTransitionProgress(percent);
    }
};

}  // namespace VModules::SceneLoader
