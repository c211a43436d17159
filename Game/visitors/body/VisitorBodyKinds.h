#pragma once
// The visitor body's component kinds as template files name them
// ("Visitor"; Data/Templates/README.md).
namespace Bustlefield::Visitors {
void RegisterVisitorBodyKinds();
}  // namespace Bustlefield::Visitors
