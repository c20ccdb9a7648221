// The planar profiles of the puzzle slices: the straight profile with its
// dovetail teeth, the second profile a spacing away, and the preset rounded
// knob. Headless: points only.
#ifndef KELMO_DLL_PUZZLE_PROFILES_H
#define KELMO_DLL_PUZZLE_PROFILES_H

#include <vector>

struct PzlPt2 {
    double U, V;
};

// The profile across the object's box: from Min1 - 0.1 to Max1 + 0.1 along
// the first axis across the extrusion, at the middle of [Min2, Max2] plus
// TransV along the second, with N trapezoid teeth (top width Dt, height
// 0.4 Dt / 0.7, base 0.3 Dt / 0.7) starting TMin past Min1 and Dt +
// Distance apart; then every coordinate scaled by Scale. 4 N + 2 points.
std::vector<PzlPt2> PzlSlcLinearProfile(double Min1, double Max1, double Min2, double Max2,
                                        double TMin, double Dt, double Distance, unsigned N,
                                        double TransV, double Scale);
// The second sheet's profile: P raised by Gap across it, both flanks of
// every tooth pushed out by Gap (1 + sqrt 5) / 2, so that the teeth of the
// two profiles keep Gap's clearance. P as PzlSlcLinearProfile gives it.
std::vector<PzlPt2> PzlSlcGapProfile(const std::vector<PzlPt2> &P, double Gap);

// The control points of the preset knob (from (0, 0) over y = 2 to (1, 0)).
extern const double kPzlSlcRoundKnobPts[7][3];

#endif
