#pragma once
// Frees the assets nothing uses any more when the platform reports low memory.
#include "Engine/Core/GameObject.h"

namespace Bustlefield::Performance {

class LowMemoryTrigger : public Engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    // What a low-memory notice does: unloads every cached asset not in use.
    static void UnloadUnusedAssets();

private:
    int m_listener = 0;
};

}  // namespace Bustlefield::Performance
