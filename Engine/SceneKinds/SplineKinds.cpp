/*
 * Describes SplinePath to the scene reader by its points and two flags.
 */
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Spline/Spline.h"

namespace Engine::SceneKinds {

using namespace Engine::SceneFiles;

void RegisterSplineKinds() {
    // A file that leaves these fields out gets an open, unsmoothed path without points.
    ComponentKinds::Register<Spline::SplinePath>("SplinePath")
        .Points("points", {}, [](Spline::SplinePath& p, const std::vector<Vector3>& points) { p.SetPoints(points); })
        .Bool("closed", false, [](Spline::SplinePath& p, bool c) { p.SetClosed(c); })
        .Bool("smooth", false, [](Spline::SplinePath& p, bool s) { p.SetSmooth(s); });
}

}  // namespace Engine::SceneKinds
