#pragma once
// The freely placed objects' components as level and template files name them
// (Data/Scenes/README.md).
namespace Bustlefield::ParksSystem {

void RegisterDecorationKinds();

}  // namespace Bustlefield::ParksSystem
