// The tilers' panel rules and the semi-regular generator table (no host).
#include "KelmoDllTilerRules.h"

#include <cmath>

#include "user_tile_pack.h"

namespace KelmoTiler
{

// Answers panel questions from the arguments alone; nothing is kept between calls. A geometry
// index means something only together with its mode, as the dual list has one more curve kind, so
// a caller that switches mode must take the returned mode, index and options together. Type
// numbers 0..7 and 8..15 pick from parallel primal and dual tables, and a number outside them
// gives null.
GeomChoice SwitchGeomChoice(const std::string &TypeText, bool DualMode, int GeomIndex)
{
    GeomChoice choice{DualMode, GeomIndex, ""};
    if (TypeText.find("Dual") != std::string::npos && !DualMode) {
        choice.DualMode = true;
        choice.Options = kDualGeomOptions;
        // Primal 1, the surface, becomes dual 2, and primal 2 becomes dual 3.
        if (GeomIndex != 0)
            choice.Index = GeomIndex + 1;
    } else if (TypeText.find("Primal") != std::string::npos && DualMode) {
        choice.DualMode = false;
        choice.Options = kPrimalGeomOptions;
        // Dual 1, the open curve, becomes 0, so both dual curve kinds end at the one primal curve.
        if (GeomIndex != 0)
            choice.Index = GeomIndex - 1;
    }
    return choice;
}

bool UsesDuplicates(const double BoxMin[3], const double BoxMax[3])
{
    // The comparison is exact: a single coordinate of 1e-12 already makes it a box.
    for (int c = 0; c < 3; c++)
        if (BoxMin[c] != 0.0 || BoxMax[c] != 0.0)
            return false;
    return true;
}

bool IsTrivariate(bool DualMode, int GeomIndex)
{
    return GeomIndex == (DualMode ? 3 : 2);
}

double BoxTopZ(bool DualMode, int GeomIndex, bool Rectangular, bool Normalize, double TileSize)
{
    if (!IsTrivariate(DualMode, GeomIndex))
        return 0.0;
    return DualMode && Rectangular && Normalize ? 1.0 : TileSize;
}

bool RectangularAllowed(bool DualMode, int GeomIndex)
{
    return DualMode && GeomIndex > 1;
}

VPObjectStruct *SemiRegularUnit(int Type, int GeomIndex, double TileSize, double Indent,
                                double CrvAmt)
{
    using Generator = VPObjectStruct *(*)(int, double);
    static const Generator primal[8] = {UserTile2DSemi848,   UserTile2DSemi1246,
                                        UserTile2DSemi4346,  UserTile2DSemi6363,
                                        UserTile2DSemi12312, UserTile2DSemi33336,
                                        UserTile2DSemi44333, UserTile2DSemi43433};
    using DualGenerator = VPObjectStruct *(*)(int, double, double, double);
    static const DualGenerator dual[8] = {UserTile2DSemi848D,   UserTile2DSemi1246D,
                                          UserTile2DSemi4346D,  UserTile2DSemi6363D,
                                          UserTile2DSemi12312D, UserTile2DSemi33336D,
                                          UserTile2DSemi44333D, UserTile2DSemi43433D};
    if (Type < 0 || Type >= kNumSemiRegTypes)
        return nullptr;
    // Type 10 calls dual[2], the 4346 dual.
    return Type < 8 ? primal[Type](GeomIndex, TileSize)
                    : dual[Type - 8](GeomIndex, TileSize, Indent, CrvAmt);
}

RectNeighborMarker RectNeighborMarkerOf(int Type)
{
    // The snub hexagonal tiling's dual (33336) has none.
    static const RectNeighborMarker markers[8] = {
        UserTile2DSemi848DSetRectNeighborsAttrib,   UserTile2DSemi1246DSetRectNeighborsAttrib,
        UserTile2DSemi4346DSetRectNeighborsAttrib,  UserTile2DSemi6363DSetRectNeighborsAttrib,
        UserTile2DSemi12312DSetRectNeighborsAttrib, nullptr,
        UserTile2DSemi44333DSetRectNeighborsAttrib, UserTile2DSemi43433DSetRectNeighborsAttrib};
    // Type 13 reads slot 5 and gives null just as a primal type does, so callers must test before
    // calling.
    return Type >= 8 && Type < kNumSemiRegTypes ? markers[Type - 8] : nullptr;
}

VPObjectStruct *BBoxPolyline(const double Min[3], const double Max[3])
{
    // The fifth point repeats the first to close the outline.
    const double xs[5] = {Min[0], Min[0], Max[0], Max[0], Min[0]};
    const double ys[5] = {Min[1], Max[1], Max[1], Min[1], Min[1]};
    VPVertexStruct *head = nullptr;
    // Each new vertex goes in front of the list, so filling from 4 down to 0 leaves them in order
    // 0 to 4.
    for (int i = 4; i >= 0; i--) {
        head = VPAllocVertex2(head);
        head->Coord[0] = xs[i];
        head->Coord[1] = ys[i];
        head->Coord[2] = 0.0;
    }
    return VPGenPOLYLINEObject(VPAllocPolygon(0, head, nullptr));
}

} // namespace KelmoTiler
