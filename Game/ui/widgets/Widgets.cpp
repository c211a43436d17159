#include "Game/ui/widgets/Widgets.h"

#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/ui/widgets/ProgressWidgets.h"

namespace Bustlefield::UIWidgets {

void RegisterWidgetKinds() {
    RegisterCurrencyWidgetKinds();
    RegisterProgressWidgetKinds();
}

}  // namespace Bustlefield::UIWidgets
