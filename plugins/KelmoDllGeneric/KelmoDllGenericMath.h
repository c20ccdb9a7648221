// The arithmetic of the generic operations, apart from the host so that it is
// tested alone: Convert's option codes, Mirror's reflection, the exploded
// view's shifts, the random colour channels and the dominant-axis rule of
// spatial input.
#ifndef KELMO_DLL_GENERIC_MATH_H
#define KELMO_DLL_GENERIC_MATH_H

#include "geom.h"

// Convert's option s (0 to 21) as the code asked of VPCoerceObjectTo; the
// low-order options 20 and 21 give the Bezier order (3, 4) as a negative
// number; -1000 for an index outside the list.
inline constexpr int kGenericNoOption = -1000;
int KelmoGenericCoerceCode(int Option);

// The reflection in the plane n . p = Offset, n = Normal normalised. False
// (Mat untouched) for a normal shorter than 1e-5.
bool KelmoGenericMirrorMatrix(const double Normal[3], double Offset, VornHmgnMatType Mat);

// The exploded view's shift of a leaf whose box centre is LeafCentre:
// spherical, (LeafCentre - Centre) * Amount; directional, along the unit
// direction by the leaf's signed distance from the plane through Centre
// times Amount. False for a zero direction (Shift untouched).
bool KelmoGenericExplodeShift(bool Directional, const double LeafCentre[3], const double Centre[3],
                              const double PlaneDir[3], double Amount, double Shift[3]);

// One channel of a random colour: the draw (100 to 255) times the scale,
// truncated toward zero, its low 8 bits.
int KelmoGenericColourChannel(double Draw, double Scale);

// Keeps only the component of V of largest magnitude (ties to the lower index).
void KelmoGenericDominantAxis(double V[3]);

#endif
