#pragma once
// What a frame benchmark showed the player: how many visitors the camera saw
// in the last visibility pass (a visitor counts once, whichever of its parts
// were seen), whether the park-full tip is up, and a pan of the camera over
// the crowd. A frame with no visitor in view is no figure of the crowd: the
// benchmarks that claim one refuse to report it then.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Game/parks/touch/CameraMover.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/counting/CountVisitors.h"

namespace BenchSupport {

template <class T>
T* FindActive() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

// Visitors in the park with a part a camera saw in the last visibility pass.
inline int VisitorsInView() {
    int seen = 0;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy() || !go->GetComponent<Bustlefield::Visitors::VisitorGeneric>()) continue;
        for (Engine::Renderer* r : go->GetComponentsInChildren<Engine::Renderer>())
            if (r->isVisible() && r->isActiveAndEnabled()) {
                ++seen;
                break;
            }
    }
    return seen;
}

// The park-full tip over the visitor count is up.
inline bool ParkFullTipShown() {
    auto* visuals = FindActive<Bustlefield::Visitors::VisitorsCapVisuals>();
    Engine::GameObject* tip = visuals ? visuals->m_parkFullTip.Get() : nullptr;
    return tip && tip->activeInHierarchy();
}

// Where the crowd stands thickest: the median of the visitors' positions.
inline bool CrowdCentre(Engine::Vector3& centre) {
    std::vector<float> xs, ys;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy() && go->GetComponent<Bustlefield::Visitors::VisitorGeneric>()) {
            const Engine::Vector3 p = go->transform()->position();
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
    if (xs.empty()) return false;
    std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
    std::nth_element(ys.begin(), ys.begin() + ys.size() / 2, ys.end());
    centre = {xs[xs.size() / 2], ys[ys.size() / 2], 0};
    return true;
}

// The visitor standing nearest the crowd's centre, or none.
inline Engine::Transform* VisitorAtTheCrowdsCentre() {
    Engine::Vector3 centre;
    if (!CrowdCentre(centre)) return nullptr;
    Engine::Transform* nearest = nullptr;
    float best = 0;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy() && go->GetComponent<Bustlefield::Visitors::VisitorGeneric>()) {
            const Engine::Vector3 p = go->transform()->position();
            const float d = (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
            if (!nearest || d < best) nearest = go->transform(), best = d;
        }
    return nearest;
}

// The camera over the crowd, as a player's pan puts it there (within the
// camera's bounds). While a guide holds the camera, the pan is refused and
// the camera is put where the pan would have put it.
inline bool FrameTheCrowd() {
    Engine::Vector3 centre;
    auto* mover = FindActive<Bustlefield::Touch::CameraMover>();
    Engine::Camera* camera = mover ? mover->camera() : nullptr;
    if (!camera || !CrowdCentre(centre)) return false;
    mover->MoveImmediately(centre);
    Engine::Vector3 wanted = mover->Clamp(centre);
    wanted.z = camera->transform()->position().z;
    if (std::getenv("BF_BENCH_DEBUG"))
        std::fprintf(stderr, "[bench] crowd %g,%g camera %g,%g wanted %g,%g\n", centre.x, centre.y,
                     camera->transform()->position().x, camera->transform()->position().y, wanted.x, wanted.y);
    if (!(camera->transform()->position() == wanted)) camera->transform()->SetPosition(wanted);
    return true;
}

}  // namespace BenchSupport
