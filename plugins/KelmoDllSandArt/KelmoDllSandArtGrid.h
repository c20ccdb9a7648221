// The tray of sand: a height field over a rectangle of the XY plane centred
// at the origin. Each vertex has a height, a colour and optional height
// bounds; drops stamp a mask's weights into it (adding or removing sand),
// and it turns into polygons two ways: a list of tiles rebuilt piecewise
// while the user pours, and one polygon object for the result. It reads
// its heights, colours and bounds back from a polygon object it made.
#ifndef KELMO_DLL_SAND_ART_GRID_H
#define KELMO_DLL_SAND_ART_GRID_H

#include "KelmoDllExtensions.h"
#include "Shared/SandArtMask.h"
#include "VrnDspColor.h"

// Kernel attributes the grid writes and reads.
inline constexpr int kSandAttrColour = 544;
inline constexpr int kSandAttrLowerBound = 420;
inline constexpr int kSandAttrUpperBound = 411;
inline constexpr int kSandAttrUV = 660;
// An unbounded vertex: the kernel's infinity as a float.
inline constexpr float kSandUnbounded = 2.3197172e25f;

struct VrnMdlrSandArtGridCellStruct {
    float Height;
    VrnDspRGBColorStruct Color;
    float LowerBound;
    float UpperBound;
};

class VrnMdlrSandArtGridClass
{
  public:
    // Size is the extent of the shorter side (cells are square). PolyObj,
    // when given, is a full polygon object this grid made before: heights,
    // colours and bounds are read back from it. One that cannot be (fewer
    // than 3 vertices, a cell of no width or height) is ignored with a
    // warning and the tray starts flat.
    VrnMdlrSandArtGridClass(int Size, int XRes, int YRes, int NumTiles,
                            const VrnDspRGBColorStruct &DefaultColor, const VPObjectStruct *PolyObj);
    ~VrnMdlrSandArtGridClass();
    VrnMdlrSandArtGridClass(const VrnMdlrSandArtGridClass &) = delete;
    VrnMdlrSandArtGridClass &operator=(const VrnMdlrSandArtGridClass &) = delete;

    // Stamps Mask centred on vertex (Col, Row): Operation 0 adds sand (up
    // to each vertex's upper bound), 1 removes it (down to the lower bound),
    // anything else leaves the heights. The outer ring of vertices never
    // takes sand. SavedColors receives the old colour of each touched vertex
    // and RestoreColors gives colours back (undo); both hold one 5-byte
    // record per mask pixel, row by row, and may be null.
    void DropMask(const VrnMdlrSandArtMaskClass &Mask, int Col, int Row, int Operation, float Scale,
                  VrnDspRGBColorStruct Color, unsigned char *SavedColors,
                  const unsigned char *RestoreColors);
    // With CurrentGeometry null: a new list of all NumTiles x NumTiles tiles
    // (row by row, named "SandArt_<row>_<col>"), the caller's. Otherwise the
    // list made before, whose tiles touched by the drops since are rebuilt
    // in place (the views told to redraw them); the same list is returned.
    VPObjectStruct *UpdateGeometry(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *CurrentGeometry,
                                   bool UseColors);
    // The cells between vertex columns FirstCol .. EndCol and rows FirstRow
    // .. EndRow as a polygon object of two triangles a cell (the caller's).
    VPObjectStruct *GenPolygonObject(int FirstCol, int FirstRow, int EndCol, int EndRow, bool SetUV,
                                     bool SetColors, bool SetBounds);
    // A flat tray of the default colour; bounds stay.
    void Reset();
    bool HasColoredCells() const;
    // The vertex nearest to the point, clamped to the grid.
    void PointToVertex(double X, double Y, int *Col, int *Row) const;

    int GetXSize() const { return XSize; }
    int GetYSize() const { return YSize; }
    int GetXRes() const { return XRes; }
    int GetYRes() const { return YRes; }
    float GetMinHeight() const { return MinHeight; }
    void SetMinHeight(float Height) { MinHeight = Height; }
    bool HasBounds() const { return Bounded; }
    const VrnMdlrSandArtGridCellStruct &Cell(int Col, int Row) const { return Cells[Row][Col]; }
    VrnMdlrSandArtGridCellStruct &Cell(int Col, int Row) { return Cells[Row][Col]; }
    // Vertex (Col, Row) in space.
    void VertexPosition(int Col, int Row, double Pos[3]) const;

  private:
    void ReadBack(const VPObjectStruct *PolyObj);
    void AllTiles();
    const VrnDspRGBColorStruct &TriangleColor(const VrnMdlrSandArtGridCellStruct &A,
                                              const VrnMdlrSandArtGridCellStruct &B,
                                              const VrnMdlrSandArtGridCellStruct &C) const;

    bool Bounded = false;
    int XSize, YSize, XRes, YRes, NumTiles, TileXRes, TileYRes;
    VrnDspRGBColorStruct DefaultColor;
    int TileRowMin = 0, TileColMin = 0, TileRowMax = 0, TileColMax = 0;
    VrnMdlrSandArtGridCellStruct **Cells = nullptr;
    float MinHeight = 0;
};

#endif
