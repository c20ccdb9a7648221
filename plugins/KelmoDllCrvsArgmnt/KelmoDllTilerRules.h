// What the tilers' panels decide without the host: the semi-regular
// tiler's primal/dual option switching, the box's upper z, which controls
// are live, the kernel generator of a type, and the domain outline.
#ifndef KELMO_DLL_TILER_RULES_H
#define KELMO_DLL_TILER_RULES_H

#include <string>

#include "vp.h"

namespace KelmoTiler
{

inline constexpr const char *kPrimalGeomOptions = "Univariate Curve;Bivariate Surface;Trivariate";
inline constexpr const char *kDualGeomOptions =
    "Univariate Closed Curve;Univariate Open Curve;Bivariate Surface;Trivariate Extrude";
inline constexpr int kNumSemiRegTypes = 16; // eight primal, then the same eight dual
// The choices of which tiles at the domain's border are kept, the same in
// both tilers, and the one duplications use.
inline constexpr const char *kInclusionOptions =
    "Exclude Partial;Include Partial;Include [0,1]^2;No Clipping;Include Partial Centroid Inside";
inline constexpr int kNoClipping = 3;

// A box whose two corners are both zero asks for duplications of the tile
// instead of a domain to fill.
bool UsesDuplicates(const double BoxMin[3], const double BoxMax[3]);

// The geometry choice after the type choice showed TypeText: entering a
// "Dual" type shifts the index up by one (the dual list has one more curve
// kind before the shared ones), leaving back to "Primal" shifts it down;
// index 0 stays. Options is set when the list must change, else left empty.
struct GeomChoice {
    bool DualMode = false;
    int Index = 0;
    std::string Options;
};
GeomChoice SwitchGeomChoice(const std::string &TypeText, bool DualMode, int GeomIndex);

bool IsTrivariate(bool DualMode, int GeomIndex);
// The box's upper z: the tile's height for trivariates (1 for a dual
// rectangular normalised macro-tile), else 0.
double BoxTopZ(bool DualMode, int GeomIndex, bool Rectangular, bool Normalize, double TileSize);
// Rectangular tiling is offered for dual surfaces and trivariates.
bool RectangularAllowed(bool DualMode, int GeomIndex);

// The translational unit of type Type (0..7 primal; 8..15 dual, built with
// Indent and CrvAmt) as kind GeomIndex of that type's geometry list; null
// for a type out of range or a failing generator.
VPObjectStruct *SemiRegularUnit(int Type, int GeomIndex, double TileSize, double Indent,
                                double CrvAmt);

// The function marking the neighbours of a rectangular macro-tile of type
// Type: the dual types but 33336 have one; null for the others.
using RectNeighborMarker = int (*)(VPObjectStruct *);
RectNeighborMarker RectNeighborMarkerOf(int Type);

// The closed outline of the box's XY extent, at z = 0.
VPObjectStruct *BBoxPolyline(const double Min[3], const double Max[3]);

} // namespace KelmoTiler

#endif
