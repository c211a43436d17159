#pragma once
// A count of every change to the shape of the scene: a component joining or
// leaving an object (its destruction included) and every change of a parent.
// What a lookup of components up or down the hierarchy found while the count
// read n is still its answer while the count reads n, so a pass that asks the
// same lookups every frame (the interface's canvases, rectangles and groups)
// keeps their answers until the count moves. Main thread.

namespace Engine {

unsigned long StructureChanges();
// Told by the scene's own code at each such change.
void StructureChanged();

}  // namespace Engine
