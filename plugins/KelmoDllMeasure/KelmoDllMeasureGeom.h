// The shapes of a measurement annotation, free of the host: the two-headed
// arrow, the up direction and the placement matrix of its label, the
// extension lines back to the measured points, the offset of a new arrow
// away from an object and the offset of a dragged arrow.
#ifndef KELMO_DLL_MEASURE_GEOM_H
#define KELMO_DLL_MEASURE_GEOM_H

#include <string>

#include "VrnDspColor.h"
#include "vp.h"

// Radii of the shaft and of the heads' bases, in scene units.
inline constexpr double kMeasureShaftRadius = 0.01;
inline constexpr double kMeasureHeadRadius = 0.04;
// Points closer than this in every coordinate are the same point.
inline constexpr double kMeasureSamePointEps = 1e-5;

bool MeasurePointsDiffer(const double A[3], const double B[3]);

// The arrow from P1 to P2: a list of the shaft ("Arrow"), the head at P2
// ("Head_2") and the head at P1 ("Head_1") by string attribute 565, coloured
// Color. Heads HeadLen long each; when they do not fit (2 HeadLen >= the
// length) each takes a fifth and *Message tells why.
VPObjectStruct *MeasureArrowGeom(const double P1[3], const double P2[3], double HeadLen,
                                 const VrnDspRGBColorStruct &Color, std::string *Message);

// A unit vector perpendicular to D, the default side of the label: for an
// arrow in the xy plane, D turned by +90 degrees about z.
void MeasureUpVector(const double D[3], double Up[3]);

// The matrix that places Label (glyphs in the xy plane, Height high) above
// the arrow P1-P2: centred on its midpoint, reading towards +x (or +y on
// arrows along y), lifted by Height / 2 + Spacing along the up direction.
// Dragged, when not null, is the anchor's first point of an arrow moved with
// orthogonal dragging: the label then sits on the side it was dragged to.
void MeasureLabelMatrix(const VPObjectStruct *Label, double Height, const double P1[3],
                        const double P2[3], const double *Dragged, double Spacing,
                        VornHmgnMatType M);

// Two polylines from Pk + E to Ak (k = 1, 2), E = Extension along Pk - Ak;
// every member coloured Color.
VPObjectStruct *MeasureExtensionLines(const double P1[3], const double P2[3], const double A1[3],
                                      const double A2[3], double Extension,
                                      const VrnDspRGBColorStruct &Color);

// The move that takes the arrow P1-P2 beside an object whose largest extent
// is Extent, as seen along ViewDir: perpendicular to both, Extent long. False
// (Move untouched) when the arrow is parallel to the view direction.
bool MeasureOffsetFromObject(const double P1[3], const double P2[3], const double ViewDir[3],
                             double Extent, double Move[3]);

// The offset of a dragged arrow whose direction at the press was A, for the
// mouse motion Delta: with Ortho the motion along the arrow is dropped (the
// arrow keeps its length), else it follows x and y only.
void MeasureDragOffset(const double A[3], const double Delta[3], bool Ortho, double T[3]);
// Where the pointer (X, Y from -1 to 1) lies in the plane z = Height, through
// ViewMat (projection times view, row vectors); false when the view looks
// along that plane.
bool MeasurePointerAtHeight(const double ViewMat[4][4], double X, double Y, double Height,
                            double Out[3]);

#endif
