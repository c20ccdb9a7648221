// The sand model behind sand art on a mesh. A grid of vertices, 25 a unit,
// is spread over the XY box of the mesh's receiving triangles; it holds the
// heights of the current drop only, which are added to the mesh's vertices
// at once (along +z, or back for a removing drop), together with the drop's
// colours. A symmetry plane repeats each drop at its mirror image. The mesh
// is the caller's; the model changes its vertices, colours and planes in
// place and keeps what finds the triangles under a drop quickly: the
// receiving triangles, their box tree and the mesh's shared vertices.
#ifndef KELMO_DLL_SAND_ART_3D_SURFACE_H
#define KELMO_DLL_SAND_ART_3D_SURFACE_H

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KelmoDllSandArt3DMask.h"
#include "KelmoDllSandArt3DTopPolys.h"
#include "KelmoDllSandArtGrid.h"
#include "VrnDspColor.h"
#include "vp_poly_vrtx.h"

// Above this many cells on a side a grid is refused (memory grows with the
// square).
inline constexpr int kSandArt3DMaxRes = 4000;
inline constexpr int kSandArt3DCellsPerUnit = 25;

// A shared vertex a drop moved and its height before.
using SandArt3DMovedVertex = std::pair<int, double>;

class VrnMdlrSandArt3DSurfaceClass
{
  public:
    // Placeholders until SetObject: a grid of XRes x YRes cells over a
    // square of Size (the longer side stretched to the aspect, rounded up).
    VrnMdlrSandArt3DSurfaceClass(int Size, int XRes, int YRes, const VrnDspRGBColorStruct &DefaultColor);
    ~VrnMdlrSandArt3DSurfaceClass();
    VrnMdlrSandArt3DSurfaceClass(const VrnMdlrSandArt3DSurfaceClass &) = delete;
    VrnMdlrSandArt3DSurfaceClass &operator=(const VrnMdlrSandArt3DSurfaceClass &) = delete;

    // Attaches the mesh (triangles): the grid over its receiving triangles
    // and what finds them. With SetColors every polygon gets Color. False,
    // with the reason in Why and no grid left, for a mesh without receiving
    // triangles or one whose grid would exceed kSandArt3DMaxRes a side.
    bool SetObject(VPObjectStruct *Mesh, const VrnDspRGBColorStruct &Color, bool SetColors, std::string *Why);
    // Whether a mesh is attached with a grid.
    bool HasGrid() const { return !Cells.empty() && Mesh != nullptr; }
    void SetDefaultColor(const VrnDspRGBColorStruct &Color);
    void SetUseDropColor(bool On) { UseDropColor = On; }
    bool GetUseDropColor() const { return UseDropColor; }
    // The plane a x + b y + c z + d = 0, (a, b, c) of unit length.
    void SetMirrorPlane(double A, double B, double C, double D);
    void ClearMirrorPlane() { MirrorPlane.reset(); }
    const double *GetMirrorPlane() const { return MirrorPlane ? MirrorPlane->data() : nullptr; }
    // The nearest grid vertex, not clamped.
    void PointToVertex(double X, double Y, int *Col, int *Row) const;
    void VertexToPoint(int Col, int Row, double *X, double *Y) const;
    // Stamps Mask centred on vertex (Col, Row) into a flat grid (every height
    // is first set to 0): Operation 0 adds, 1 removes; the outer ring takes
    // nothing. SavedColors and RestoreColors as the planar grid's.
    void DropMask(const VrnMdlrSandArt3DMaskClass &Mask, int Col, int Row, int Operation, float Scale,
                  VrnDspRGBColorStruct Color, unsigned char *SavedColors, const unsigned char *RestoreColors);
    // Adds the grid's heights to the receiving triangles' vertices under the
    // mask centred on (Col, Row), and when Mirror is not -1 also under its
    // mirror image; colours them, smooths the colours, renews normals and
    // the touched planes. Moved, when given, receives each moved shared
    // vertex with its height before. Returns Mesh.
    VPObjectStruct *ApplyDrop(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Mesh,
                              const VrnMdlrSandArt3DMaskClass &Mask, int Col, int Row, int Mirror,
                              std::vector<SandArt3DMovedVertex> *Moved = nullptr);
    // Puts the listed shared vertices back to their heights (every copy),
    // renewing normals and planes.
    void RestoreHeights(VPObjectStruct *Mesh, const std::vector<SandArt3DMovedVertex> &Moved);
    bool HasColoredCells() const;

    int GetXRes() const { return XRes; }
    int GetYRes() const { return YRes; }
    float GetXSize() const { return XSize; }
    float GetYSize() const { return YSize; }
    const double *GetBBoxMin() const { return BBoxMin; }
    const double *GetBBoxMax() const { return BBoxMax; }
    const VrnMdlrSandArtGridCellStruct &Cell(int Col, int Row) const
    {
        return Cells[static_cast<size_t>(Row) * static_cast<size_t>(XRes + 1) + static_cast<size_t>(Col)];
    }
    const std::vector<VPPolygonStruct *> &GetTopPolys() const { return TopPolys; }
    const std::vector<VPPolygonStruct *> &GetHiddenPolys() const { return HiddenPolys; }
    const std::vector<int> &GetDropVrtcs() const { return DropVrtcs; }
    const std::vector<int> &GetVrtxDropKind() const { return VrtxDropKind; }
    const VPPolyVrtxArrayStruct *GetPolyVrtxArray() const { return PolyVrtxArray; }

  private:
    VrnMdlrSandArtGridCellStruct &CellAt(int Col, int Row)
    {
        return Cells[static_cast<size_t>(Row) * static_cast<size_t>(XRes + 1) + static_cast<size_t>(Col)];
    }
    void Detach();
    void AllocateCells();
    void Reflect(const double P[3], double Out[3]) const;
    bool Inside(int Col, int Row) const { return Col >= 0 && Col <= XRes && Row >= 0 && Row <= YRes; }
    void Query(const double Rect[4], int Kind);
    // The planes of the touched polygons and the normals of their corners,
    // from the planes around each shared vertex.
    void Renew(const std::unordered_set<VPPolygonStruct *> &Touched);

    float XSize, YSize;
    int XRes, YRes;
    double BBoxMin[3] = {0, 0, 0};
    double BBoxMax[3] = {0, 0, 0};
    VrnDspRGBColorStruct DefaultColor;
    std::vector<VrnMdlrSandArtGridCellStruct> Cells;
    VPObjectStruct *Mesh = nullptr; // the attached mesh (the caller's)
    std::vector<SandArt3DPoly> TopInfo;
    std::unique_ptr<VrnMdlrSandArtBBoxNodeStruct> BBoxTree;
    VPPolyVrtxArrayStruct *PolyVrtxArray = nullptr;
    std::vector<VPPolygonStruct *> HiddenPolys, TopPolys;
    std::vector<int> VrtxDropKind;
    std::optional<std::array<double, 4>> MirrorPlane;
    bool UseDropColor = true;
    std::vector<int> DropVrtcs;
    std::vector<char> InDrop; // whether a shared vertex is in DropVrtcs
    // Each polygon's shared vertices (-1 when unset).
    std::unordered_map<VPPolygonStruct *, std::array<int, 3>> PolyVrtcs;
};

#endif
