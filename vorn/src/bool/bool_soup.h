// Polygon objects as polygon soups and back.
#ifndef VORN_BOOL_BOOL_SOUP_H
#define VORN_BOOL_BOOL_SOUP_H

#include "bool/bool_mesh.h"
#include "vp.h"

namespace vorn::boolean
{

// The polygons of a polygon object; vertices at the same position (within
// 1e-10 of the polygons' extent) become one point, repeated consecutive
// vertices one corner; polygons left with fewer than three corners are
// dropped.
PolySoup SoupOf(const VPPolygonStruct *Polygons);
// A polygon object of the soup's polygons (planes set), or null when it has none.
VPObjectStruct *PolygonsOf(const PolySoup &Soup);

} // namespace vorn::boolean

#endif
