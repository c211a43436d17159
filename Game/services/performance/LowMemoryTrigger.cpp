#include "Game/services/performance/LowMemoryTrigger.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Application.h"
#include "Engine/Render/Sprite.h"

namespace Bustlefield::Performance {

void LowMemoryTrigger::Start() {
    if (m_listener == 0) m_listener = Engine::Application::AddLowMemoryListener([] { UnloadUnusedAssets(); });
}

void LowMemoryTrigger::OnDestroy() {
    if (m_listener == 0) return;
    Engine::Application::RemoveLowMemoryListener(m_listener);
    m_listener = 0;
}

void LowMemoryTrigger::UnloadUnusedAssets() {
    // The caches hold shared handles: what a renderer or a source still uses stays alive.
    Engine::Sprite::ClearCache();
    Engine::AudioClip::ClearCache();
}

}  // namespace Bustlefield::Performance
