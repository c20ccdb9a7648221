/*
 * Lays a grid of cells over the up-facing part of a polygon mesh and pours sand by moving the
 * mesh's vertices up or down. SetObject must succeed first; it sizes the grid, gathers the shared
 * vertices and builds the box tree. For each drop DropMask writes heights and colours into the
 * cells, then ApplyDrop, given the same mask and position, carries them to the vertices in reach
 * and to their mirror images. The cells hold the heights of the latest drop only, while the
 * accumulated shape lives in the mesh. RestoreHeights puts recorded heights back exactly after an
 * undo.
 */
#include "KelmoDllSandArt3DSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "Shared/SandArtTrace.h"
#include "VrnDspBasicDefs.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"

namespace
{

// Boxes start inside out, with the minimum at this value and the maximum at its negative, so the
// first point replaces both. That works for coordinates within this range.
constexpr double kBoxStart = 100000.0;
// Two corners closer than this count as copies of one shared vertex.
constexpr double kSameCopy = 1e-5;
// Smaller scaled weights leave a cell untouched. A pixel with G - R = 1 weighs about 3.9e-5 and
// counts at scale 1, but at scale 0.1 it falls to 3.9e-6 and is skipped.
constexpr float kMinWeight = 1e-5f;
constexpr double kZeroNormal = 1e-30;

// Visits each corner once, whether the list is a closed ring or ends in null. The successor is
// read before the visit, so the loop does not depend on the links of a corner already visited.
template <class Visit> void ForEachVertex(VPPolygonStruct *Pl, Visit visit)
{
    VPVertexStruct *v = Pl->PVertex;
    while (v != nullptr) {
        VPVertexStruct *next = v->Pnext == Pl->PVertex ? nullptr : v->Pnext;
        visit(v);
        v = next;
    }
}

double Distance(const double A[3], const double B[3])
{
    const double d[3] = {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// The polygon's own copy of the shared vertex at P, or null.
VPVertexStruct *CopyAt(VPPolygonStruct *Pl, const double P[3])
{
    // The walk cannot be stopped early, so the test on found keeps the first match.
    VPVertexStruct *found = nullptr;
    ForEachVertex(Pl, [&](VPVertexStruct *v) {
        if (found == nullptr && Distance(v->Coord, P) < kSameCopy)
            found = v;
    });
    return found;
}

// Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
int RoundHalfAway(float V)
{
    return static_cast<int>(V >= 0 ? std::floor(V + 0.5f) : std::ceil(V - 0.5f));
}

// The plane of the first three corners; an unnormalised one with the
// kernel's warning when they span no area.
void RenewPlane(VPPolygonStruct *Pl)
{
    const VPVertexStruct *p0 = Pl->PVertex;
    const VPVertexStruct *p1 = p0 != nullptr ? p0->Pnext : nullptr;
    const VPVertexStruct *p2 = p1 != nullptr ? p1->Pnext : nullptr;
    // With fewer than three corners the old plane stays.
    if (p2 == nullptr)
        return;
    const double a[3] = {p1->Coord[0] - p0->Coord[0], p1->Coord[1] - p0->Coord[1], p1->Coord[2] - p0->Coord[2]};
    const double b[3] = {p2->Coord[0] - p0->Coord[0], p2->Coord[1] - p0->Coord[1], p2->Coord[2] - p0->Coord[2]};
    // The cross product follows the corner order: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), facing
    // up. Reversing the corners would turn the plane over.
    double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length < kZeroNormal)
        VornWarningMsg("Attempt to normalize a zero length vector\n");
    else
        for (double &c : n)
            c /= length;
    for (int k = 0; k < 3; k++)
        Pl->Plane[k] = n[k];
    // Chosen so that the first corner satisfies the plane equation.
    Pl->Plane[3] = -(p0->Coord[0] * n[0] + p0->Coord[1] * n[1] + p0->Coord[2] * n[2]);
}

void MarkForRedraw(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Mesh)
{
    // Without a host context the geometry is still updated, but there is no display to notify.
    if (FI == nullptr)
        return;
    // The vertices change in place, so the display has to be told that what it drew from them is
    // out of date.
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, Mesh)) {
        const bool on = true;
        KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
    }
}

} // namespace

// Makes a flat grid centred on the origin with no mesh attached. Size is the shorter side and the
// other follows the cell counts: Size 10 with 200 x 100 cells gives 20 x 10. Counts below 1 become
// 1, which keeps the divisions valid.
VrnMdlrSandArt3DSurfaceClass::VrnMdlrSandArt3DSurfaceClass(int Size, int NewXRes, int NewYRes,
                                                           const VrnDspRGBColorStruct &Default)
    : XSize(static_cast<float>(Size)), YSize(static_cast<float>(Size)), XRes(std::max(NewXRes, 1)),
      YRes(std::max(NewYRes, 1)), DefaultColor(Default)
{
    const double aspect = static_cast<double>(XRes) / YRes;
    if (aspect > 1)
        XSize = static_cast<float>(std::ceil(aspect * YSize));
    else
        YSize = static_cast<float>(std::ceil((1 / aspect) * XSize));
    BBoxMin[0] = -XSize / 2.0;
    BBoxMax[0] = XSize / 2.0;
    BBoxMin[1] = -YSize / 2.0;
    BBoxMax[1] = YSize / 2.0;
    AllocateCells();
}

VrnMdlrSandArt3DSurfaceClass::~VrnMdlrSandArt3DSurfaceClass()
{
    Detach();
}

// Forgets the mesh and frees what was derived from it; the mesh itself is left to its owner. The
// cells are not touched, so SetObject clears those separately.
void VrnMdlrSandArt3DSurfaceClass::Detach()
{
    // The tree was built from TopInfo, so it goes before that list is emptied.
    BBoxTree.reset();
    TopInfo.clear();
    VPPolyVrtxArrayFree(PolyVrtxArray);
    PolyVrtxArray = nullptr;
    HiddenPolys.clear();
    TopPolys.clear();
    VrtxDropKind.clear();
    DropVrtcs.clear();
    InDrop.clear();
    PolyVrtcs.clear();
    Mesh = nullptr;
}

// Cells stand for grid vertices, one more than the divisions each way: 4 x 3 divisions give 5 * 4
// = 20 entries. They start at height 0, without limits, and with a colour not marked as set.
void VrnMdlrSandArt3DSurfaceClass::AllocateCells()
{
    VrnMdlrSandArtGridCellStruct blank{};
    blank.Height = 0;
    blank.LowerBound = -kSandUnbounded;
    blank.UpperBound = kSandUnbounded;
    blank.Color = VrnDspRGBColorStruct(DefaultColor.Red, DefaultColor.Green, DefaultColor.Blue, 0, 0);
    Cells.assign(static_cast<size_t>(XRes + 1) * static_cast<size_t>(YRes + 1), blank);
}

// Attaches the surface to a mesh it does not own, which must outlive the attachment. The previous
// attachment is dropped before any check, so after a false return there is neither a grid nor a
// mesh. Why may be null when the caller needs no reason.
bool VrnMdlrSandArt3DSurfaceClass::SetObject(VPObjectStruct *NewMesh, const VrnDspRGBColorStruct &Color,
                                             bool SetColors, std::string *Why)
{
    Cells.clear();
    Detach();
    if (NewMesh == nullptr || !VP_IS_POLY_OBJ(NewMesh)) {
        if (Why != nullptr)
            *Why = "The object is not a polygonal mesh.";
        return false;
    }
    for (int k = 0; k < 3; k++) {
        BBoxMin[k] = kBoxStart;
        BBoxMax[k] = -kBoxStart;
    }
    bool receiving = false;
    for (VPPolygonStruct *pl = NewMesh->U.Pl; pl != nullptr; pl = pl->Pnext) {
        // Sides and undersides are left out, so the grid spans just the part that can receive
        // sand.
        if (!SandArt3DFacesTheSand(pl))
            continue;
        ForEachVertex(pl, [&](VPVertexStruct *v) {
            for (int k = 0; k < 3; k++) {
                BBoxMin[k] = std::min(BBoxMin[k], v->Coord[k]);
                BBoxMax[k] = std::max(BBoxMax[k], v->Coord[k]);
            }
        });
        receiving = true;
    }
    if (!receiving) {
        if (Why != nullptr)
            *Why = "The object has no polygon facing up to receive sand.";
        return false;
    }
    const double width = BBoxMax[0] - BBoxMin[0], depth = BBoxMax[1] - BBoxMin[1];
    const double xRes = std::ceil(width * kSandArt3DCellsPerUnit), yRes = std::ceil(depth * kSandArt3DCellsPerUnit);
    // Compared as doubles before the casts to int below, because converting a value too large for
    // int is undefined.
    if (xRes > kSandArt3DMaxRes || yRes > kSandArt3DMaxRes) {
        if (Why != nullptr) {
            char text[256];
            std::snprintf(text, sizeof(text),
                          "The sand grid over the object would be %.0f x %.0f cells (the object spans %g x %g "
                          "in XY), above %d on a side.",
                          xRes, yRes, width, depth, kSandArt3DMaxRes);
            *Why = text;
        }
        return false;
    }
    // A receiving part of no width still gets one cell.
    XRes = std::max(1, static_cast<int>(xRes));
    YRes = std::max(1, static_cast<int>(yRes));
    // A zero extent is replaced by one cell's size, since PointToVertex divides by it.
    XSize = static_cast<float>(width > 0 ? width : 1.0 / kSandArt3DCellsPerUnit);
    YSize = static_cast<float>(depth > 0 ? depth : 1.0 / kSandArt3DCellsPerUnit);
    AllocateCells();

    PolyVrtxArray = VPCnvrtVornPolyToPolyVrtxArray(NewMesh, 1, 0);
    if (PolyVrtxArray == nullptr) {
        Cells.clear();
        if (Why != nullptr)
            *Why = "Out of memory for the object's vertices.";
        return false;
    }
    // Set only after the last step that can fail, so Mesh is non-null only for a complete
    // attachment.
    Mesh = NewMesh;
    // The colour is stored as text on the polygons, in the form 255,128,0.
    if (SetColors) {
        char text[32];
        std::snprintf(text, sizeof(text), "%u,%u,%u", Color.Red, Color.Green, Color.Blue);
        for (VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext)
            AttrIDSetStrAttrib(&pl->Attr, kSandAttrColour, text);
    }
    SandArt3DSelectTopPolygons(Mesh->U.Pl, HiddenPolys, TopPolys);
    // Each receiving triangle's shared vertices, in array order.
    // Each polygon's shared vertices, in array order.
    for (int v = 0; v < PolyVrtxArray->NumVrtcs; v++)
        for (const VPPolyVrtxPlListStruct *n = PolyVrtxArray->PlsOfVrtx[v]; n != nullptr; n = n->Pnext) {
            // The first meeting creates three empty slots and later ones find the same entry. A
            // triangle met at vertices 2, 5 and 9 ends up with {2, 5, 9}. There is room for three
            // corners, so the mesh must be triangulated beforehand.
            auto it = PolyVrtcs.try_emplace(n->Pl, std::array<int, 3>{-1, -1, -1}).first;
            for (int &slot : it->second)
                if (slot == -1) {
                    slot = v;
                    break;
                }
        }
    TopInfo.resize(TopPolys.size());
    for (size_t i = 0; i < TopPolys.size(); i++) {
        SandArt3DPoly &info = TopInfo[i];
        info.Pl = TopPolys[i];
        info.Min[0] = info.Min[1] = kBoxStart;
        info.Max[0] = info.Max[1] = -kBoxStart;
        // Only X and Y are boxed: a drop changes Z alone, so the tree stays valid from drop to
        // drop.
        ForEachVertex(info.Pl, [&](VPVertexStruct *v) {
            for (int k = 0; k < 2; k++) {
                info.Min[k] = std::min(info.Min[k], v->Coord[k]);
                info.Max[k] = std::max(info.Max[k], v->Coord[k]);
            }
        });
        auto it = PolyVrtcs.find(info.Pl);
        if (it != PolyVrtcs.end())
            for (int k = 0; k < 3; k++)
                info.Vrtx[k] = it->second[static_cast<size_t>(k)];
    }
    // Built last, when the boxes and vertex numbers in TopInfo are filled in; that list must not
    // be resized while the tree is in use.
    BBoxTree = SandArt3DBuildBBoxTree(TopInfo);
    VrtxDropKind.assign(static_cast<size_t>(PolyVrtxArray->NumVrtcs), 0);
    InDrop.assign(static_cast<size_t>(PolyVrtxArray->NumVrtcs), 0);
    return true;
}

// Also marks the cells as uncoloured, so colours left in the grid by earlier drops are lost. The
// colours on the mesh do not change here.
void VrnMdlrSandArt3DSurfaceClass::SetDefaultColor(const VrnDspRGBColorStruct &Color)
{
    DefaultColor = Color;
    for (VrnMdlrSandArtGridCellStruct &c : Cells)
        c.Color = VrnDspRGBColorStruct(Color.Red, Color.Green, Color.Blue, 0, 0);
}

// The normal (A, B, C) must have unit length for Reflect to be right. The plane stays in force for
// later drops until it is replaced or cleared.
void VrnMdlrSandArt3DSurfaceClass::SetMirrorPlane(double A, double B, double C, double D)
{
    MirrorPlane = std::array<double, 4>{A, B, C, D};
}

// Rows count downwards from the largest Y. With a box from -5 to 5 and 100 divisions each way, (0,
// 4) becomes column 50, row 10. The result is not clamped, so a point off the grid gives numbers
// outside it and callers have to check.
void VrnMdlrSandArt3DSurfaceClass::PointToVertex(double X, double Y, int *Col, int *Row) const
{
    const float col = static_cast<float>((X - BBoxMin[0]) * XRes / XSize);
    const float row = static_cast<float>((BBoxMax[1] - Y) * YRes / YSize);
    *Col = RoundHalfAway(col);
    *Row = RoundHalfAway(row);
}

void VrnMdlrSandArt3DSurfaceClass::VertexToPoint(int Col, int Row, double *X, double *Y) const
{
    *X = BBoxMin[0] + static_cast<float>(Col * XSize) / XRes;
    *Y = BBoxMax[1] - static_cast<float>(Row * YSize) / YRes;
}

// Needs a mirror plane to be set; ApplyDrop checks this before it queries or marks any vertex for
// mirroring.
void VrnMdlrSandArt3DSurfaceClass::Reflect(const double P[3], double Out[3]) const
{
    const std::array<double, 4> &m = *MirrorPlane;
    const double s = 2 * (m[0] * P[0] + m[1] * P[1] + m[2] * P[2] + m[3]);
    for (int k = 0; k < 3; k++)
        Out[k] = P[k] - s * m[static_cast<size_t>(k)];
}

// Fills the cells for one drop without moving the mesh. Operation 0 adds the weights and 1 takes
// them off; any other value changes colours alone. SavedColors receives the colours being
// replaced, and RestoreColors, when given, takes precedence over Color.
void VrnMdlrSandArt3DSurfaceClass::DropMask(const VrnMdlrSandArt3DMaskClass &Mask, int Col, int Row,
                                            int Operation, float Scale, VrnDspRGBColorStruct Color,
                                            unsigned char *SavedColors, const unsigned char *RestoreColors)
{
    // Done before the range test, so a drop that is refused leaves zeros behind and not the
    // previous drop's heights.
    for (VrnMdlrSandArtGridCellStruct &c : Cells)
        c.Height = 0;
    const int mX = Mask.GetXRes(), mY = Mask.GetYRes();
    // The centre must lie strictly inside the grid, off its border, and a mask without rows has
    // nothing to drop.
    if (Cells.empty() || Col < 1 || Col > XRes - 1 || Row < 1 || Row > YRes - 1 || mY < 0 || mX < 0)
        return;
    // The mask is centred on the drop: with mX = 4 and Col = 10 it begins at column 8 and ends at
    // 12.
    const int originCol = Col - mX / 2, originRow = Row - mY / 2;
    // Cuts the mask so that border cells stay untouched. With mX = 4 and Col = 1 the origin is -1
    // and kMin is 2, so the first column written is 1.
    const int kMin = std::max(0, 1 - originCol), kMax = std::min(mX, XRes - 1 - originCol);
    const int rMin = std::max(0, 1 - originRow), rMax = std::min(mY, YRes - 1 - originRow);
    const bool trace = SandArtVerbose();
    if (trace)
        std::fprintf(stderr, "Grid Matrix around current location\n");
    for (int r = rMin; r <= rMax; r++) {
        for (int k = kMin; k <= kMax; k++) {
            VrnMdlrSandArtGridCellStruct &v = CellAt(originCol + k, originRow + r);
            const float w = Scale * Mask.Weight(k, r);
            if (std::fabs(w) < kMinWeight)
                continue;
            if (Operation == 0) {
                // Heights were just cleared, so this holds when the upper limit is 0; such a cell
                // is skipped altogether and keeps its colour too.
                if (v.Height == v.UpperBound && v.UpperBound == 0)
                    continue;
                v.Height = std::min(w, v.UpperBound);
            } else if (Operation == 1) {
                if (v.Height == v.LowerBound && v.LowerBound == 0)
                    continue;
                v.Height = std::max(-w, v.LowerBound);
            }
            // Five bytes for each mask pixel, row by row: with mX = 4, row 2 and column 3 start at
            // 5 * (2 * 5 + 3) = 65. The buffers need 5 * (mX + 1) * (mY + 1) bytes, and a colour
            // must fit in five.
            const size_t record = 5 * (static_cast<size_t>(r) * static_cast<size_t>(mX + 1) + static_cast<size_t>(k));
            // The old colour has to be saved before the lines below overwrite it.
            if (SavedColors != nullptr)
                std::memcpy(SavedColors + record, &v.Color, sizeof(v.Color));
            if (Color.IsSet && RestoreColors == nullptr) {
                if (UseDropColor) {
                    v.Color = Color;
                } else {
                    v.Color.Red = static_cast<unsigned char>(Mask.Red(k, r));
                    v.Color.Green = static_cast<unsigned char>(Mask.Green(k, r));
                    v.Color.Blue = 0;
                }
                v.Color.IsSet = 1;
            } else if (RestoreColors != nullptr) {
                std::memcpy(&v.Color, RestoreColors + record, sizeof(v.Color));
                v.Color.IsSet = 1;
            }
            if (trace)
                std::fprintf(stderr, "\nYInd:%d XInd:%d  %lf%s", originRow + r, originCol + k,
                             static_cast<double>(v.Height), k == kMax ? "\n" : "");
        }
    }
}

// Marks the vertices of the receiving triangles that the tree finds for Rect. InDrop keeps a
// vertex shared by several triangles from being listed twice.
void VrnMdlrSandArt3DSurfaceClass::Query(const double Rect[4], int Kind)
{
    SandArt3DQueryBBoxTree(BBoxTree.get(), Rect, [&](const SandArt3DPoly &P) {
        for (int v : P.Vrtx) {
            if (v < 0)
                continue;
            if (!InDrop[static_cast<size_t>(v)]) {
                InDrop[static_cast<size_t>(v)] = 1;
                DropVrtcs.push_back(v);
            }
            // The later query wins, so a vertex reached by both the drop and its image takes the
            // image's kind.
            VrtxDropKind[static_cast<size_t>(v)] = Kind;
        }
    });
}

// Adds the cells' heights to the mesh and renews colours, planes and normals around them. Mirror
// matters only as -1 or not; the image's place comes from the mirror plane. Moved, when given,
// receives each moved vertex's index and its Z before the drop, for RestoreHeights.
VPObjectStruct *VrnMdlrSandArt3DSurfaceClass::ApplyDrop(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *DropMesh,
                                                        const VrnMdlrSandArt3DMaskClass &Mask, int Col, int Row,
                                                        int Mirror, std::vector<SandArt3DMovedVertex> *Moved)
{
    if (!HasGrid() || DropMesh != Mesh || !Inside(Col, Row))
        return DropMesh;
    const int hx = Mask.GetXRes() / 2, hy = Mask.GetYRes() / 2;
    double rect[4];
    // Rows run against Y, so Row + hy gives the smaller Y and the rectangle comes out as minimum,
    // then maximum.
    VertexToPoint(Col - hx, Row + hy, &rect[0], &rect[1]);
    VertexToPoint(Col + hx, Row - hy, &rect[2], &rect[3]);
    const bool mirrored = Mirror != -1 && MirrorPlane.has_value();
    double mirrorRect[4] = {kBoxStart, kBoxStart, -kBoxStart, -kBoxStart};
    if (mirrored)
        for (int cx = 0; cx < 2; cx++)
            for (int cy = 0; cy < 2; cy++) {
                // All four corners are reflected because a mirror can swap or turn the sides.
                // Across x = 0 a range of 1 to 3 becomes -3 to -1, so the ends trade places.
                const double p[3] = {rect[cx * 2], rect[1 + cy * 2], 0};
                double q[3];
                Reflect(p, q);
                mirrorRect[0] = std::min(mirrorRect[0], q[0]);
                mirrorRect[1] = std::min(mirrorRect[1], q[1]);
                mirrorRect[2] = std::max(mirrorRect[2], q[0]);
                mirrorRect[3] = std::max(mirrorRect[3], q[1]);
            }
    // Only the previous drop's marks are undone, which spares a pass over the whole mesh.
    for (int v : DropVrtcs) {
        VrtxDropKind[static_cast<size_t>(v)] = 0;
        InDrop[static_cast<size_t>(v)] = 0;
    }
    DropVrtcs.clear();
    std::unordered_set<VPPolygonStruct *> touched;
    Query(rect, 1);
    if (mirrored)
        Query(mirrorRect, 2);

    // Displace every copy of each marked shared vertex and colour it.
    for (int index : DropVrtcs) {
        VPVertexStruct &shared = PolyVrtxArray->Vertices[index];
        const int kind = VrtxDropKind[static_cast<size_t>(index)];
        double before[3];
        // The shared vertex keeps its old position until the loop over its polygons ends; moving
        // it earlier would stop CopyAt from finding the remaining copies.
        std::memcpy(before, shared.Coord, sizeof(before));
        bool moved = false;
        double after = before[2];
        for (VPPolyVrtxPlListStruct *n = PolyVrtxArray->PlsOfVrtx[index]; n != nullptr; n = n->Pnext) {
            VPVertexStruct *v = CopyAt(n->Pl, before);
            if (v == nullptr)
                continue;
            int c = 0, r = 0;
            PointToVertex(v->Coord[0], v->Coord[1], &c, &r);
            if (!Inside(c, r))
                continue;
            // A vertex on the image side looks up the cell at its own reflection, back under the
            // drop, and moves by that height along Z.
            if (kind == 2) {
                double image[3];
                Reflect(v->Coord, image);
                PointToVertex(image[0], image[1], &c, &r);
                if (!Inside(c, r))
                    continue;
            }
            const VrnMdlrSandArtGridCellStruct &cell = CellAt(c, r);
            v->Coord[2] = before[2] + static_cast<double>(cell.Height);
            after = v->Coord[2];
            moved = true;
            AttrIDSetStrAttrib(&v->Attr, kSandAttrColour, VrnDspRGBToStr(cell.Color));
            touched.insert(n->Pl);
        }
        if (moved) {
            // The height from before the drop is stored, because adding and then subtracting may
            // not return the same double.
            if (Moved != nullptr)
                Moved->emplace_back(index, before[2]);
            shared.Coord[2] = after;
        }
    }

    // Each marked vertex takes the mean colour of the corners around it.
    struct Mean {
        int Index;
        int Rgb[3];
        bool Any;
    };
    // The means are collected in full before any is written, so no result depends on the order of
    // the vertices.
    std::vector<Mean> means;
    for (int index : DropVrtcs) {
        if (VrtxDropKind[static_cast<size_t>(index)] == 0)
            continue;
        long sum[3] = {0, 0, 0};
        long count = 0;
        // Corners count once per triangle. Around an inner vertex with six triangles there are 18
        // corners: the vertex itself six times and each neighbour twice, which weights the mean
        // towards its own colour.
        for (VPPolyVrtxPlListStruct *n = PolyVrtxArray->PlsOfVrtx[index]; n != nullptr; n = n->Pnext)
            ForEachVertex(n->Pl, [&](VPVertexStruct *v) {
                int rgb[3];
                // A corner without a colour has none to give.
                if (!AttrIDGetRGBColor(v->Attr, &rgb[0], &rgb[1], &rgb[2]))
                    return;
                for (int k = 0; k < 3; k++)
                    sum[k] += rgb[k];
                count++;
            });
        Mean m{index, {0, 0, 0}, count > 0};
        // Whole-number division drops the fraction: 100 and 101 average to 100.
        for (int k = 0; k < 3 && count > 0; k++)
            m.Rgb[k] = static_cast<int>(sum[k] / count);
        means.push_back(m);
    }
    for (const Mean &m : means) {
        if (!m.Any)
            continue;
        // The position after the move, which the copies now share, so CopyAt can match them.
        const double *at = PolyVrtxArray->Vertices[m.Index].Coord;
        char text[48];
        std::snprintf(text, sizeof(text), "%d,%d,%d", m.Rgb[0], m.Rgb[1], m.Rgb[2]);
        for (VPPolyVrtxPlListStruct *n = PolyVrtxArray->PlsOfVrtx[m.Index]; n != nullptr; n = n->Pnext)
            if (VPVertexStruct *v = CopyAt(n->Pl, at))
                AttrIDSetStrAttrib(&v->Attr, kSandAttrColour, text);
    }

    // Waits until the last vertex has moved, since a triangle may have several moved corners.
    Renew(touched);
    MarkForRedraw(FI, Mesh);
    return DropMesh;
}

// Sets recorded vertices back to their stored Z, leaving X, Y and colours alone. Undo calls it
// after ApplyDrop, which has already asked for the redraw.
void VrnMdlrSandArt3DSurfaceClass::RestoreHeights(VPObjectStruct *RestoreMesh,
                                                  const std::vector<SandArt3DMovedVertex> &Moved)
{
    if (RestoreMesh != Mesh || PolyVrtxArray == nullptr)
        return;
    std::unordered_set<VPPolygonStruct *> touched;
    for (const SandArt3DMovedVertex &m : Moved) {
        if (m.first < 0 || m.first >= PolyVrtxArray->NumVrtcs)
            continue;
        VPVertexStruct &shared = PolyVrtxArray->Vertices[m.first];
        for (VPPolyVrtxPlListStruct *n = PolyVrtxArray->PlsOfVrtx[m.first]; n != nullptr; n = n->Pnext)
            if (VPVertexStruct *v = CopyAt(n->Pl, shared.Coord)) {
                v->Coord[2] = m.second;
                touched.insert(n->Pl);
            }
        // Comes after the loop over the copies, which are found by the shared vertex's present
        // position.
        shared.Coord[2] = m.second;
    }
    Renew(touched);
}

void VrnMdlrSandArt3DSurfaceClass::Renew(const std::unordered_set<VPPolygonStruct *> &Touched)
{
    // All planes come first, because a corner's normal below adds up the planes of several
    // triangles, touched or not.
    for (VPPolygonStruct *pl : Touched)
        RenewPlane(pl);
    // A corner's normal is the mean of the planes around it (as blending
    // at any angle gives), renewed only where a plane changed.
    std::unordered_set<int> corners;
    for (VPPolygonStruct *pl : Touched) {
        auto it = PolyVrtcs.find(pl);
        if (it != PolyVrtcs.end())
            for (int v : it->second)
                if (v >= 0)
                    corners.insert(v);
    }
    for (int v : corners) {
        VPVertexStruct &shared = PolyVrtxArray->Vertices[v];
        // Each plane counts equally, whatever the triangle's size: (0,0,1) and (1,0,0) give about
        // (0.707, 0, 0.707).
        double n[3] = {0, 0, 0};
        for (const VPPolyVrtxPlListStruct *a = PolyVrtxArray->PlsOfVrtx[v]; a != nullptr; a = a->Pnext)
            for (int k = 0; k < 3; k++)
                n[k] += a->Pl->Plane[k];
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Planes that cancel out give no direction, so the corner keeps its old normal.
        if (length < kZeroNormal)
            continue;
        for (double &c : n)
            c /= length;
        std::memcpy(shared.Normal, n, sizeof(n));
        for (VPPolyVrtxPlListStruct *a = PolyVrtxArray->PlsOfVrtx[v]; a != nullptr; a = a->Pnext)
            if (VPVertexStruct *copy = CopyAt(a->Pl, shared.Coord)) {
                std::memcpy(copy->Normal, n, sizeof(n));
                // Marks the corner as carrying a normal of its own.
                copy->Tags |= VP_VRTX_NORMAL_TAG;
            }
    }
}

// Tells whether a drop has coloured the grid since it was allocated or last given a default
// colour, as both of those leave the cells' colours unset.
bool VrnMdlrSandArt3DSurfaceClass::HasColoredCells() const
{
    for (const VrnMdlrSandArtGridCellStruct &c : Cells)
        if (c.Color.IsSet)
            return true;
    return false;
}
