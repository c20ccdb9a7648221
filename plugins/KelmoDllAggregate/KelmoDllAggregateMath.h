// The arithmetic of aggregation, apart from the host: where copies go on a
// grid and along a curve, the order steps, the boundary mask and the tile's
// normalising map.
#ifndef KELMO_DLL_AGGREGATE_MATH_H
#define KELMO_DLL_AGGREGATE_MATH_H

#include <array>
#include <cstdint>
#include <vector>

using KelmoAgrgtVec = std::array<double, 3>;

// The translations of a Times[0] x Times[1] x Times[2] grid with the given
// steps, x varying fastest, the first at the origin.
std::vector<KelmoAgrgtVec> KelmoAgrgtGridOffsets(const int Times[3], const double Steps[3]);

// The parameters of the copies along a curve over [T0, T1]: Times copies
// (a fraction rounds up to one more) spaced by (T1 - T0) / n, n = Times on a
// closed curve (no copy on the repeated start) and Times - 1 on an open one
// (copies on both ends). No parameter passes T1: a Times that is not whole
// would put its last copy past the end of an open curve.
std::vector<double> KelmoAgrgtCurveParams(double T0, double T1, double Times, bool Closed);

// The approximation order the panel shows after New was entered, Last being
// the order accepted before: 1 and 2 are skipped (up from 0 to 3, down from
// 3 or 4 to 0).
int KelmoAgrgtNextOrder(int Last, int New);

// The shelling and capping bytes of the six boundaries (U Min, V Min, W Min,
// U Max, V Max, W Max) as one mask: shelling U Min, U Max, V Min, V Max,
// W Min, W Max in bits 0 to 5, capping in bits 6 to 11. A boundary asked
// for both gives 0 and Contradiction true.
int KelmoAgrgtMaskBits(const uint8_t Shell[6], const uint8_t Cap[6], bool &Contradiction);

// The map (row vectors, as the kernel's matrices) taking a tile's box Min..Max
// to [0, 1] x [0, 1] x [Base, Base + Scale]; a box flat in z is flattened to
// Base. False when the box has no width in x or y.
bool KelmoAgrgtTileMatrix(const double Min[3], const double Max[3], double Base, double Scale,
                          double Mat[4][4]);

#endif
