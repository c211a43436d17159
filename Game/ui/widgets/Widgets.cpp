#include "Game/ui/widgets/Widgets.h"

#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/PurchaseWidgets.h"
#include "Game/ui/widgets/Toggles.h"

namespace Bustlefield::UIWidgets {

void RegisterWidgetKinds() {
    RegisterCurrencyWidgetKinds();
    RegisterProgressWidgetKinds();
    RegisterToggleKinds();
    RegisterPurchaseWidgetKinds();
}

}  // namespace Bustlefield::UIWidgets
