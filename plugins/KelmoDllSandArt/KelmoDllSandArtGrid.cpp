/*
 * Keeps the sand as an array of vertices and turns it into triangles. A drop changes heights and
 * colours in the array and notes the range of tiles it touched; the next geometry update rebuilds
 * just that range. A new drop overwrites the note instead of widening it, so a drop needs its
 * update before the next one. One generator makes both the tiles and the whole tray as a single
 * object, and the constructor reads such an object back through the same colour and bound
 * attributes.
 */
#include "KelmoDllSandArtGrid.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Shared/SandArtTrace.h"
#include "VrnDspBasicDefs.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"
#include "prim.h"
#include "vp.h"

namespace
{

// Compared with the weight after scaling; a vertex below it is skipped whole, colour and saved
// record included. Scale 0.5 and weight 0.00001 give 0.000005, which is skipped.
constexpr float kMinWeight = 1e-5f;
// Below the cell: the triangles face up, away from it.
constexpr double kInnerDepth = 100.0;

// Serves vertex lists closed into a ring and lists ended by null alike: coming back to the first
// vertex counts as the end.
VPVertexStruct *NextVertex(const VPPolygonStruct *Pl, const VPVertexStruct *V)
{
    VPVertexStruct *next = V->Pnext;
    return next == Pl->PVertex ? nullptr : next;
}

int VertexCount(const VPPolygonStruct *Pl)
{
    int n = 0;
    for (const VPVertexStruct *v = Pl->PVertex; v != nullptr; v = NextVertex(Pl, v))
        n++;
    return n;
}

void CopyColor(unsigned char *Record, const VrnDspRGBColorStruct &Color)
{
    std::memcpy(Record, &Color, sizeof(Color));
}

} // namespace

// The tile count is held between 1 and the smaller resolution, so a tile has at least one cell
// each way: 10 by 4 cells with 8 tiles asked for gives 4 tiles a side, of 2 by 1 cells. Members
// are initialised in declaration order, so the resolutions and NumTiles must stay declared ahead
// of the tile resolutions.
VrnMdlrSandArtGridClass::VrnMdlrSandArtGridClass(int Size, int NewXRes, int NewYRes, int NewNumTiles,
                                                 const VrnDspRGBColorStruct &Default,
                                                 const VPObjectStruct *PolyObj)
    : XSize(Size), YSize(Size), XRes(std::max(NewXRes, 1)), YRes(std::max(NewYRes, 1)),
      NumTiles(std::clamp(NewNumTiles, 1, std::min(std::max(NewXRes, 1), std::max(NewYRes, 1)))),
      TileXRes(XRes / NumTiles), TileYRes(YRes / NumTiles), DefaultColor(Default)
{
    AllTiles();
    Cells = new VrnMdlrSandArtGridCellStruct *[static_cast<size_t>(YRes) + 1];
    for (int j = 0; j <= YRes; j++)
        Cells[j] = new VrnMdlrSandArtGridCellStruct[static_cast<size_t>(XRes) + 1];
    // Stretches the longer side so that cells come out square, cut down to a whole number: size 2
    // with 30 by 20 cells gives 3 by 2.
    const double aspect = static_cast<double>(XRes) / YRes;
    if (aspect > 1)
        XSize = static_cast<int>(aspect * YSize);
    else
        YSize = static_cast<int>((1 / aspect) * XSize);
    for (int j = 0; j <= YRes; j++)
        for (int i = 0; i <= XRes; i++) {
            VrnMdlrSandArtGridCellStruct &c = Cells[j][i];
            c.Height = 0;
            c.UpperBound = kSandUnbounded;
            c.LowerBound = -kSandUnbounded;
            c.Color = VrnDspRGBColorStruct(Default.Red, Default.Green, Default.Blue, 0, 0);
        }
    if (PolyObj != nullptr)
        ReadBack(PolyObj);
}

VrnMdlrSandArtGridClass::~VrnMdlrSandArtGridClass()
{
    for (int j = 0; j <= YRes; j++)
        delete[] Cells[j];
    delete[] Cells;
}

void VrnMdlrSandArtGridClass::AllTiles()
{
    TileRowMin = TileColMin = 0;
    TileRowMax = TileColMax = NumTiles - 1;
}

// Takes the tray's size from the first polygon, then writes each polygon's vertices to the nearest
// grid vertices. The resolution is the constructor's and must be that of the object. A grid vertex
// shared by several triangles is written by each of them, so the last explicit colour in the list
// wins.
void VrnMdlrSandArtGridClass::ReadBack(const VPObjectStruct *PolyObj)
{
    const VPPolygonStruct *first = VP_IS_POLY_OBJ(PolyObj) ? PolyObj->U.Pl : nullptr;
    if (first == nullptr || VertexCount(first) < 3) {
        KelmoMdlrDllPrintf(nullptr, 1, "Sand art object has no cell to read; the tray starts flat.\n");
        return;
    }
    const VPVertexStruct *a = first->PVertex, *b = a->Pnext, *c = b->Pnext;
    const double width = a->Coord[0] != b->Coord[0] ? std::fabs(a->Coord[0] - b->Coord[0])
                                                    : std::fabs(c->Coord[0] - b->Coord[0]);
    const double height = a->Coord[1] != b->Coord[1] ? std::fabs(a->Coord[1] - b->Coord[1])
                                                     : std::fabs(c->Coord[1] - b->Coord[1]);
    // One cell times the resolution, rounded: 0.1 * 20 + 0.5 = 2.5 gives 2. A size of zero must
    // not be stored, as PointToVertex divides by it.
    const int xSize = static_cast<int>(width * XRes + 0.5), ySize = static_cast<int>(height * YRes + 0.5);
    if (xSize <= 0 || ySize <= 0) {
        KelmoMdlrDllPrintf(nullptr, 1, "Sand art object has cells of no size; the tray starts flat.\n");
        return;
    }
    XSize = xSize;
    YSize = ySize;
    char defaultText[16];
    std::snprintf(defaultText, sizeof(defaultText), "%s", VrnDspRGBToStr(DefaultColor));
    for (const VPPolygonStruct *pl = first; pl != nullptr; pl = pl->Pnext) {
        const char *colour = AttrIDGetStrAttrib(pl->Attr, kSandAttrColour);
        const bool explicitColour = colour != nullptr && std::strcmp(colour, defaultText) != 0;
        unsigned r = 0, g = 0, bl = 0;
        const bool parsed = explicitColour && std::sscanf(colour, "%u,%u,%u", &r, &g, &bl) == 3;
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = NextVertex(pl, v)) {
            int col = 0, row = 0;
            PointToVertex(v->Coord[0], v->Coord[1], &col, &row);
            VrnMdlrSandArtGridCellStruct &cell = Cells[row][col];
            cell.Height = static_cast<float>(v->Coord[2]);
            // Text that does not parse still marks the vertex as coloured, with the colour it
            // already had.
            if (explicitColour) {
                if (parsed)
                    cell.Color = VrnDspRGBColorStruct(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                                      static_cast<unsigned char>(bl), 255, 1);
                cell.Color.IsSet = 1;
            }
            const double lower = AttrIDGetRealAttrib(v->Attr, kSandAttrLowerBound);
            if (lower < VORN_ATTR_MISSING_REAL_TEST) {
                cell.LowerBound = static_cast<float>(lower);
                Bounded = true;
            }
            const double upper = AttrIDGetRealAttrib(v->Attr, kSandAttrUpperBound);
            if (upper < VORN_ATTR_MISSING_REAL_TEST) {
                cell.UpperBound = static_cast<float>(upper);
                Bounded = true;
            }
        }
    }
}

void VrnMdlrSandArtGridClass::PointToVertex(double X, double Y, int *Col, int *Row) const
{
    const int col = static_cast<int>(0.5 + (X + XSize / 2.0) * (static_cast<double>(XRes) / XSize));
    // Rows count down from the top edge: with YSize 2 and YRes 10, Y = 1 gives 0.5 and row 0, Y =
    // -1 gives 10.5 and row 10.
    const int row = static_cast<int>(0.5 + YRes - (Y + YSize / 2.0) * (static_cast<double>(YRes) / YSize));
    *Col = col < 1 ? 0 : std::min(col, XRes);
    *Row = row < 1 ? 0 : std::min(row, YRes);
}

// The reverse of PointToVertex. A column gives exactly the same X in every row, and a row the same
// Y, which GenPolygonObject relies on when it compares coordinates for equality.
void VrnMdlrSandArtGridClass::VertexPosition(int Col, int Row, double Pos[3]) const
{
    Pos[0] = static_cast<float>(Col * XSize) / static_cast<float>(XRes) - XSize * 0.5;
    Pos[1] = static_cast<float>((YRes - Row) * YSize) / static_cast<float>(YRes) - YSize * 0.5;
    Pos[2] = Cells[Row][Col].Height;
}

// Clips the mask to the vertices inside the outer ring, notes the tiles to rebuild, then changes
// the vertices. A centre on the ring returns early and leaves the tile range as it was.
void VrnMdlrSandArtGridClass::DropMask(const VrnMdlrSandArtMaskClass &Mask, int Col, int Row,
                                       int Operation, float Scale, VrnDspRGBColorStruct Color,
                                       unsigned char *SavedColors, const unsigned char *RestoreColors)
{
    const int mX = Mask.GetXRes(), mY = Mask.GetYRes();
    if (Col < 1 || Col > XRes - 1 || Row < 1 || Row > YRes - 1 || mY < 0 || mX < 0)
        return;
    // The grid vertex under mask pixel (0, 0), possibly off the tray. With Col 3, mX 10 and XRes 8
    // it is column -2; kMin is then 3 and kMax 9, which are grid columns 1 to 7.
    const int originCol = Col - mX / 2, originRow = Row - mY / 2;
    const int kMin = std::max(0, 1 - originCol), kMax = std::min(mX, XRes - 1 - originCol);
    const int rMin = std::max(0, 1 - originRow), rMax = std::min(mY, YRes - 1 - originRow);
    if (kMin > kMax || rMin > rMax)
        return;
    const int x0 = originCol + kMin, x1 = originCol + kMax;
    const int y0 = originRow + rMin, y1 = originRow + rMax;
    // A vertex row on a tile border is also the last row of the tile before.
    auto low = [this](int V, int TileRes) {
        // With TileRes 5, vertex 10 gives tile 1 here and tile 2 in high, so both neighbours are
        // rebuilt and no gap opens between them; vertex 7 gives tile 1 in both.
        int t = V / TileRes - (V % TileRes == 0 ? 1 : 0);
        return std::clamp(t, 0, NumTiles - 1);
    };
    auto high = [this](int V, int TileRes) { return std::clamp(V / TileRes, 0, NumTiles - 1); };
    TileRowMin = low(y0, TileYRes);
    TileColMin = low(x0, TileXRes);
    TileRowMax = high(y1, TileYRes);
    TileColMax = high(x1, TileXRes);

    const bool trace = SandArtVerbose();
    if (trace)
        std::fprintf(stderr, "Grid Matrix around current location\n");
    float *const *weights = Mask.GetWeights();
    for (int r = rMin; r <= rMax; r++) {
        for (int k = kMin; k <= kMax; k++) {
            VrnMdlrSandArtGridCellStruct &v = Cells[originRow + r][originCol + k];
            const float w = Scale * weights[r][k];
            if (w < kMinWeight)
                continue;
            if (Operation == 0) {
                // A vertex held at an upper bound of exactly 0 is left alone, colour included. At
                // any other bound the height stops but the vertex still takes the new colour.
                if (v.Height == v.UpperBound && v.UpperBound == 0)
                    continue;
                v.Height = std::min(v.Height + w, v.UpperBound);
            } else if (Operation == 1) {
                if (v.Height == v.LowerBound && v.LowerBound == 0)
                    continue;
                v.Height = std::max(v.Height - w, v.LowerBound);
            }
            // Indexed by mask pixel, not by clipped position, so an undo with the same mask finds
            // the same record: mX 10, row 2, column 3 gives 5 * (2 * 11 + 3) = 125.
            const size_t record = 5 * (static_cast<size_t>(r) * (mX + 1) + k);
            if (SavedColors != nullptr)
                CopyColor(SavedColors + record, v.Color);
            if (Color.IsSet && RestoreColors == nullptr) {
                v.Color = Color;
                v.Color.IsSet = 1;
            } else if (RestoreColors != nullptr) {
                std::memcpy(&v.Color, RestoreColors + record, sizeof(v.Color));
                v.Color.IsSet = 1;
            }
            if (trace)
                std::fprintf(stderr, k == kMax ? "  %lf\n" : "  %lf", static_cast<double>(v.Height));
        }
    }
}

VPObjectStruct *VrnMdlrSandArtGridClass::UpdateGeometry(VrnMdlrFuncInfoStruct *FI,
                                                        VPObjectStruct *CurrentGeometry, bool UseColors)
{
    const bool fresh = CurrentGeometry == nullptr;
    if (fresh) {
        CurrentGeometry = VPGenLISTObject(nullptr);
        AllTiles();
    }
    assert(CurrentGeometry->ObjType == VP_OBJ_LIST_OBJ && "CurrentGeometry -> ObjType == VP_OBJ_LIST_OBJ");
    if (CurrentGeometry->ObjType != VP_OBJ_LIST_OBJ)
        return CurrentGeometry;
    for (int r = TileRowMin; r <= TileRowMax; r++) {
        for (int c = TileColMin; c <= TileColMax; c++) {
            // The last tile takes the cells left over: 11 cells in 2 tiles gives columns 0 to 5
            // and 5 to 11.
            const int endCol = c == NumTiles - 1 ? XRes : (c + 1) * TileXRes;
            const int endRow = r == NumTiles - 1 ? YRes : (r + 1) * TileYRes;
            VPObjectStruct *tile =
                GenPolygonObject(c * TileXRes, r * TileYRes, endCol, endRow, true, UseColors, false);
            const std::string name = "SandArt_" + std::to_string(r) + "_" + std::to_string(c);
            VPSetObjectName(tile, name.c_str());
            if (fresh) {
                VPListObjectAppend(CurrentGeometry, tile);
                continue;
            }
            // Relies on the tiles having been appended row by row: with 4 tiles a side, row 2,
            // column 1 is member 2 * 4 + 1 = 9.
            VPObjectStruct *member = VPListObjectGet(CurrentGeometry, r * NumTiles + c);
            if (member == nullptr || !VP_IS_POLY_OBJ(member)) {
                VPFreeObject(tile);
                continue;
            }
            // The member takes over the new polygons. Clearing the tile's pointer before freeing
            // it keeps them from being freed with it.
            VPFreePolygonList(member->U.Pl);
            member->U.Pl = tile->U.Pl;
            tile->U.Pl = nullptr;
            VPFreeObject(tile);
            if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, member)) {
                const bool on = true;
                KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
            }
        }
    }
    return CurrentGeometry;
}

// The first vertex that is coloured and not at height 0 decides: with A and B at 0 and C coloured
// at 0.3, C's colour is used. The result refers into the grid, so it lasts no longer than the grid
// does.
const VrnDspRGBColorStruct &VrnMdlrSandArtGridClass::TriangleColor(const VrnMdlrSandArtGridCellStruct &A,
                                                                   const VrnMdlrSandArtGridCellStruct &B,
                                                                   const VrnMdlrSandArtGridCellStruct &C) const
{
    for (const VrnMdlrSandArtGridCellStruct *v : {&A, &B, &C})
        if (v->Color.IsSet && v->Height != 0)
            return v->Color;
    if (A.Color.IsSet && B.Color.IsSet && C.Color.IsSet)
        return A.Color;
    return DefaultColor;
}

// Splits each cell along the diagonal from p10 to p01. A new triangle becomes the head of the
// list, so the order is reversed; where the kernel returns none, the list stays as it was.
VPObjectStruct *VrnMdlrSandArtGridClass::GenPolygonObject(int FirstCol, int FirstRow, int EndCol, int EndRow,
                                                          bool SetUV, bool SetColors, bool SetBounds)
{
    const double hx = XSize * 0.5, hy = YSize * 0.5;
    VPPolygonStruct *list = nullptr;
    for (int j = FirstRow; j < EndRow; j++) {
        for (int i = FirstCol; i < EndCol; i++) {
            double p00[3], p10[3], p01[3], p11[3], inner[3];
            VertexPosition(i, j, p00);
            VertexPosition(i + 1, j, p10);
            VertexPosition(i, j + 1, p01);
            VertexPosition(i + 1, j + 1, p11);
            // The first corner is enough: the others are first corners of further cells, and drops
            // leave the last row and column alone. The value only falls here; raising it takes
            // SetMinHeight.
            MinHeight = std::min(MinHeight, Cells[j][i].Height);
            std::memcpy(inner, p10, sizeof(inner));
            inner[2] -= kInnerDepth;
            VPPolygonStruct *a = PrimGenPolygon3Vrtx(p00, p10, p01, inner, nullptr, list);
            if (a != nullptr)
                list = a;
            VPPolygonStruct *b = PrimGenPolygon3Vrtx(p11, p01, p10, inner, nullptr, list);
            if (b != nullptr)
                list = b;
            const VrnMdlrSandArtGridCellStruct &c00 = Cells[j][i], &c10 = Cells[j][i + 1],
                                               &c01 = Cells[j + 1][i], &c11 = Cells[j + 1][i + 1];
            if (SetColors) {
                if (a != nullptr)
                    AttrIDSetStrAttrib(&a->Attr, kSandAttrColour, VrnDspRGBToStr(TriangleColor(c00, c10, c01)));
                if (b != nullptr)
                    AttrIDSetStrAttrib(&b->Attr, kSandAttrColour, VrnDspRGBToStr(TriangleColor(c11, c01, c10)));
            }
            if (SetBounds) {
                // The kernel may have turned a triangle's vertices round:
                // each vertex takes the bounds of the grid vertex it lies on.
                for (VPPolygonStruct *t : {a, b}) {
                    if (t == nullptr)
                        continue;
                    for (VPVertexStruct *v = t->PVertex; v != nullptr; v = NextVertex(t, v)) {
                        const int col = v->Coord[0] == p00[0] ? i : i + 1;
                        const int row = v->Coord[1] == p00[1] ? j : j + 1;
                        AttrIDSetRealAttrib(&v->Attr, kSandAttrLowerBound, Cells[row][col].LowerBound);
                        AttrIDSetRealAttrib(&v->Attr, kSandAttrUpperBound, Cells[row][col].UpperBound);
                    }
                }
            }
        }
    }
    // Measured over the whole tray, not the tile, so one picture runs across all tiles: with XSize
    // 4, X = 1 gives (1 + 2) / 4 = 0.75.
    if (SetUV)
        for (VPPolygonStruct *pl = list; pl != nullptr; pl = pl->Pnext)
            for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = NextVertex(pl, v))
                AttrIDSetUVAttrib(&v->Attr, kSandAttrUV, (v->Coord[0] + hx) / XSize, (v->Coord[1] + hy) / YSize);
    GMBlendNormalsToVertices(list, 180);
    return VPGenPOLYObject(list);
}

// Marks all tiles too, so that the next update rebuilds the whole tray. MinHeight is not touched
// and has to be set separately.
void VrnMdlrSandArtGridClass::Reset()
{
    AllTiles();
    for (int j = 0; j <= YRes; j++)
        for (int i = 0; i <= XRes; i++) {
            Cells[j][i].Height = 0;
            Cells[j][i].Color = VrnDspRGBColorStruct(DefaultColor.Red, DefaultColor.Green, DefaultColor.Blue, 0, 0);
        }
}

bool VrnMdlrSandArtGridClass::HasColoredCells() const
{
    for (int j = 0; j <= YRes; j++)
        for (int i = 0; i <= XRes; i++)
            if (Cells[j][i].Color.IsSet)
                return true;
    return false;
}
