// Which triangles of a mesh sand lands on, and how a drop finds them. Sand
// falls along -z from a hand above the mesh, so it lands on the triangles
// that face up, less those lying wholly below another receiving triangle
// that overlaps them in XY (SandArt3DSelectTopPolygons). A binary tree of XY
// boxes over the receiving triangles (SandArt3DBuildBBoxTree) brings a
// drop's search down to the leaves its rectangle meets.
#ifndef KELMO_DLL_SAND_ART_3D_TOP_POLYS_H
#define KELMO_DLL_SAND_ART_3D_TOP_POLYS_H

#include <functional>
#include <memory>
#include <vector>

#include "KelmoDllExtensions.h"

// A receiving triangle as the tree holds it: its XY box and the indices of
// its three shared vertices (-1 when unset).
struct SandArt3DPoly {
    VPPolygonStruct *Pl = nullptr;
    double Min[2] = {0, 0};
    double Max[2] = {0, 0};
    int Vrtx[3] = {-1, -1, -1};
};

struct VrnMdlrSandArtBBoxNodeStruct {
    double BBoxMin[2] = {0, 0};
    double BBoxMax[2] = {0, 0};
    std::unique_ptr<VrnMdlrSandArtBBoxNodeStruct> FirstChild; // null for a leaf
    std::unique_ptr<VrnMdlrSandArtBBoxNodeStruct> Next;       // the first child's sibling
    std::vector<const SandArt3DPoly *> Polys;                 // a leaf's triangles
};

// Whether the polygon's stored plane faces the falling sand: its normal has a
// positive z (the kernel's planes point out of a closed mesh, its top faces
// up).
bool SandArt3DFacesTheSand(const VPPolygonStruct *Pl);

// The polygons of the list PlList (until it ends or comes back to its first)
// split into those that receive sand (Top) and the rest (Hidden), both
// appended in the order decided.
void SandArt3DSelectTopPolygons(VPPolygonStruct *PlList, std::vector<VPPolygonStruct *> &Hidden,
                                std::vector<VPPolygonStruct *> &Top);

// Whether two triangles overlap in XY: a corner of one strictly inside the
// other, or two edges crossing strictly (touching along an edge is no
// overlap).
bool SandArt3DTrianglesOverlap(const VPPolygonStruct *A, const VPPolygonStruct *B);

// The tree over Polys (which must outlive it); a root leaf without
// triangles for none.
std::unique_ptr<VrnMdlrSandArtBBoxNodeStruct> SandArt3DBuildBBoxTree(const std::vector<SandArt3DPoly> &Polys);

// Visits every triangle of the leaves whose box meets the rectangle Rect
// (minimum x, y, maximum x, y; ends included) that has a corner strictly
// inside it.
void SandArt3DQueryBBoxTree(const VrnMdlrSandArtBBoxNodeStruct *Node, const double Rect[4],
                            const std::function<void(const SandArt3DPoly &)> &Visit);

#endif
