#include "VModules/ProceduralPolygons/Styles.h"

#include <algorithm>

namespace VModules::ProceduralPolygons {

void CornersStyle::ApplyTo(ProceduralPolygon* p) const {
    if (!p) return;
    auto corners = p->corners();
    size_t n = std::min(corners.size(), cornersColors.size());
    for (size_t i = 0; i < n; ++i) corners[i].color = cornersColors[i];
    p->SetCorners(std::move(corners));
}

void RoundingStyle::ApplyTo(ProceduralPolygon* p) const {
    if (!p) return;
    auto corners = p->corners();
    size_t n = std::min(corners.size(), cornersRoundings.size());
    for (size_t i = 0; i < n; ++i) {
        corners[i].isPercentValue = cornersRoundings[i].isPercentage;
        corners[i].value = cornersRoundings[i].value;
    }
    p->SetCorners(std::move(corners));
}

}  // namespace VModules::ProceduralPolygons
