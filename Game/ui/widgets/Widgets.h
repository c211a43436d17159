#pragma once
// Every widget kind of this folder, for the scene-file reader.
namespace Bustlefield::UIWidgets {
void RegisterWidgetKinds();
}
