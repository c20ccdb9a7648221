// The geometry of a picked polygon as both renderers draw it: its ring of
// vertices, whether it is filled, and the strip order of a fill.
#ifndef KELMO_RENDER_SELECTED_POLYGON_GEOMETRY_H
#define KELMO_RENDER_SELECTED_POLYGON_GEOMETRY_H

#include <vector>

struct VPObjectStruct;
struct VPPolygonStruct;
class VrnDspDbObjectClass;

namespace gr
{

// The polygon's vertices in ring order as x, y, z floats.
void CollectPolygonRing(const VPPolygonStruct *Polygon, std::vector<float> &Out);
// A polygon object proper: neither a polyline nor a point list.
bool IsTruePolygonObject(const VPObjectStruct *Kernel);
// Filled when the object draws solid and is a polygon object proper.
bool SelectedPolygonFilled(const VrnDspDbObjectClass &Object);
// The ring indices of a fill as a triangle strip: alternately from both ends
// (0, n-1, 1, n-2 ...), the middle one last when the count is odd.
void FilledStripOrder(int Count, std::vector<int> &Out);

} // namespace gr

#endif
