/*
 * Turns points and hand positions into placements by plain arithmetic, keeping no state between
 * calls. The two placement functions rewrite the caller's struct in place: two pointing hands
 * define the shape anew, one only moves it, none leaves it as it was. The Offset that a two-handed
 * event leaves in the sphere is read by later one-handed ones, so the caller has to carry it over.
 */
#include "KelmoDllPrimsPlacement.h"

#include <cmath>

#include "geom.h"

namespace
{

// The kernel's infinity: nothing is farther.
constexpr double kInfinity = 2.3197171528332553e25;

} // namespace

int KelmoPrimsNearestPoint(const double *Points, int Count, const double Coord[3])
{
    int best = -1;
    double bestDistance = kInfinity;
    for (int i = 0; i < Count; i++) {
        const double *p = Points + 3 * i;
        const double dx = p[0] - Coord[0], dy = p[1] - Coord[1], dz = p[2] - Coord[2];
        const double distance = dx * dx + dy * dy + dz * dz;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool KelmoPrimsPlaceBox(KelmoPrimsBoxPlacement &Box, const KelmoPrimsHands &Hands, bool Cube)
{
    if (Hands.E0 == kPrimsPointing && Hands.E1 == kPrimsPointing) {
        double span[3];
        for (int i = 0; i < 3; i++) {
            span[i] = Hands.P0[i] - Hands.P1[i];
            Box.Corner[i] = Hands.P1[i];
            Box.Size[i] = span[i];
        }
        if (Cube) {
            // The side keeps the sign of the dominant difference. Hands at (4,1,0) and (0,0,0)
            // give side 4 and corner (0,-1.5,-2), a cube centered between them.
            const double side = span[GMVecMaxAbsValueIndex(span)];
            for (int i = 0; i < 3; i++) {
                Box.Size[i] = side;
                Box.Corner[i] = (Hands.P0[i] + Hands.P1[i]) / 2 - side / 2;
            }
        }
        return true;
    }
    if (Hands.E1 == kPrimsPointing) {
        for (int i = 0; i < 3; i++)
            Box.Corner[i] = Hands.P1[i];
    } else if (Hands.E0 == kPrimsPointing) {
        for (int i = 0; i < 3; i++)
            Box.Corner[i] = Hands.P0[i] - Box.Extent[i];
    }
    return false;
}

bool KelmoPrimsPlaceSphere(KelmoPrimsSpherePlacement &Sphere, const KelmoPrimsHands &Hands)
{
    if (Hands.E0 == kPrimsPointing && Hands.E1 == kPrimsPointing) {
        double length2 = 0;
        for (int i = 0; i < 3; i++) {
            const double d = Hands.P0[i] - Hands.P1[i];
            // Half the difference, so that P1 + Offset and P0 - Offset both give the center, as
            // the one-handed branches below rely on.
            Sphere.Offset[i] = d / 2;
            Sphere.Center[i] = (Hands.P0[i] + Hands.P1[i]) / 2;
            length2 += d * d;
        }
        Sphere.Radius = std::sqrt(length2) / 2;
        return true;
    }
    if (Hands.E1 == kPrimsPointing) {
        for (int i = 0; i < 3; i++)
            Sphere.Center[i] = Hands.P1[i] + Sphere.Offset[i];
    } else if (Hands.E0 == kPrimsPointing) {
        for (int i = 0; i < 3; i++)
            Sphere.Center[i] = Hands.P0[i] - Sphere.Offset[i];
    }
    return false;
}

int KelmoPrimsGestureAction(int E0)
{
    switch (E0) {
    case kPrimsApplyGesture: return 7;
    case kPrimsCancelGesture: return 8;
    case kPrimsOkGesture: return 6;
    default: return 0;
    }
}
