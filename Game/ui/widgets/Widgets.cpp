#include "Game/ui/widgets/Widgets.h"

#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/Relays.h"
#include "Game/ui/widgets/Toggles.h"

namespace Bustlefield::UIWidgets {

void RegisterWidgetKinds() {
    RegisterCurrencyWidgetKinds();
    RegisterProgressWidgetKinds();
    RegisterToggleKinds();
    RegisterRelayKinds();
}

}  // namespace Bustlefield::UIWidgets
