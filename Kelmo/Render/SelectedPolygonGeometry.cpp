/*
 * Turns a kernel polygon into the flat vertex ring and strip order that draw it, and decides
 * whether it is filled.
 */
#include "SelectedPolygonGeometry.h"

#include "VrnDspDbObject.h"
#include "vp.h"

namespace gr
{

void CollectPolygonRing(const VPPolygonStruct *Polygon, std::vector<float> &Out)
{
    Out.clear();
    const VPVertexStruct *first = Polygon->PVertex;
    // The ring is circular, so the walk ends on returning to the first vertex; a null link ends an
    // open chain.
    for (const VPVertexStruct *v = first; v != nullptr;) {
        for (double c : v->Coord)
            Out.push_back(static_cast<float>(c));
        v = v->Pnext;
        if (v == first)
            break;
    }
}

bool IsTruePolygonObject(const VPObjectStruct *Kernel)
{
    return Kernel != nullptr && Kernel->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(Kernel);
}

bool SelectedPolygonFilled(const VrnDspDbObjectClass &Object)
{
    return Object.OglProps->DrwSolid.GetValue() && IsTruePolygonObject(Object.KernelObj);
}

void FilledStripOrder(int Count, std::vector<int> &Out)
{
    Out.clear();
    int front = 0, back = Count - 1;
    // A count of 5 gives 0, 4, 1, 3 and then 2; a count of 0 gives nothing.
    while (front < back) {
        Out.push_back(front++);
        Out.push_back(back--);
    }
    if (front == back)
        Out.push_back(front);
}

} // namespace gr
