// The geometry of interactive placement, apart from events and the host so
// that it is tested alone: the table point nearest a click, and the box and
// the sphere shaped by the two pointing hands of spatial input.
#ifndef KELMO_DLL_PRIMS_PLACEMENT_H
#define KELMO_DLL_PRIMS_PLACEMENT_H

// The index of the point of Points (Count triples) nearest Coord; ties go to
// the lower index; -1 for no points.
int KelmoPrimsNearestPoint(const double *Points, int Count, const double Coord[3]);

// Event codes of the two hands that the callbacks act on.
inline constexpr int kPrimsPointing = 3;
inline constexpr int kPrimsApplyGesture = 4;
inline constexpr int kPrimsCancelGesture = 5;
inline constexpr int kPrimsOkGesture = 6;

// What the hands of slots 0 and 1 say in one spatial event: their positions
// (already snapped when the grid constraint is on) and codes.
struct KelmoPrimsHands {
    double P0[3], P1[3];
    int E0, E1;
};

// The box's panel values as spatial input changes them.
struct KelmoPrimsBoxPlacement {
    double Corner[3];
    double Size[3];   // width, height, depth
    double Extent[3]; // the size read from the panel when one hand drags the far corner
};

// Applies one spatial event to the box: both hands span it (a cube on the
// dominant difference when Cube is set), slot 1 alone moves the corner, slot
// 0 alone moves the far corner by Extent (the current size). True when both
// hands placed it.
bool KelmoPrimsPlaceBox(KelmoPrimsBoxPlacement &Box, const KelmoPrimsHands &Hands, bool Cube);

struct KelmoPrimsSpherePlacement {
    double Center[3];
    double Radius;
    double Offset[3]; // from Center to the hand of slot 0
};

// Applies one spatial event to the sphere: both hands hold a diameter, one
// hand alone moves it. True when both hands placed it.
bool KelmoPrimsPlaceSphere(KelmoPrimsSpherePlacement &Sphere, const KelmoPrimsHands &Hands);

// The panel action of a gesture in slot 0 (7 Apply, 8 Cancel, 6 OK), 0 for
// no gesture.
int KelmoPrimsGestureAction(int E0);

#endif
