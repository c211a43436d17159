/*
 * Gathers the registration of all widget groups behind one call, which must run before a scene
 * file that uses these kinds is read.
 */
#include "Game/ui/widgets/Widgets.h"

#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/Relays.h"
#include "Game/ui/widgets/Toggles.h"
#include "Game/ui/widgets/WorldAnchor.h"

namespace Bustlefield::UIWidgets {

void RegisterWidgetKinds() {
    RegisterCurrencyWidgetKinds();
    RegisterProgressWidgetKinds();
    RegisterToggleKinds();
    RegisterRelayKinds();
    RegisterWorldAnchorKinds();
}

}  // namespace Bustlefield::UIWidgets
