// One step of the pointing transformation.
#include "SpatialUITransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Compares each event of the pointing hands with a reference event and turns the difference into
// one 4x4 matrix. Step picks the mode from the first two slots, measures movement, turn and
// scaling, applies the constraints and writes Final. ObjectMatrix and ViewMatrix then join Final
// to a stored reference matrix; they read TransRefReset as the latest Step left it, so they belong
// after the Step of the same event. Without a constraint an event is measured from the one before
// while the mode stays the same; under a constraint the gesture's start is kept, so that snapping
// works on the whole movement.
constexpr double kRadToDeg = 57.29577951308232;

double Length(const double V[3])
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

void Normalize(double V[3])
{
    const double l = Length(V);
    if (l < 1e-30)
        return; // left as it is
    for (int k = 0; k < 3; k++)
        V[k] /= l;
}

void Cross(const double A[3], const double B[3], double Out[3])
{
    const double c[3] = {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
    std::memcpy(Out, c, sizeof(c));
}

double AngleDeg(const double A[3], const double B[3])
{
    // Expects unit vectors. Rounding can push the product of two equal directions just past 1,
    // where acos gives NaN.
    const double c = std::clamp(A[0] * B[0] + A[1] * B[1] + A[2] * B[2], -1.0, 1.0);
    return std::acos(c) * kRadToDeg;
}

void World(const VrnMdlrSpatialMMouseEventStruct &E, int Slot, double Out[3])
{
    VrnMdlrSpatialWorld(E, Slot, Out);
}

void Copy(const double *From, VornHmgnMatType To)
{
    // No matrix counts as the unit matrix, so an object without one still gets a reference.
    if (From == nullptr) {
        MatGenUnitMat(To);
        return;
    }
    std::memcpy(&To[0][0], From, 16 * sizeof(double));
}

} // namespace

int SpatialUIDominant(const double V[3])
{
    const double x = std::fabs(V[0]), y = std::fabs(V[1]), z = std::fabs(V[2]);
    if (x > y && x > z)
        return 0;
    return y > z ? 1 : 2;
}

double SpatialUISnapScale(double Scale, double Step)
{
    // Written as negations so that NaN in either argument also returns Scale unchanged.
    if (!(Step > 1) || !(Scale > 0) || !std::isfinite(Scale))
        return Scale;
    // At most this many steps: a factor a hair above 1 must not loop for ever.
    constexpr int kMaxSteps = 100000;
    // Rounding noise of an unchanged distance (0.9999999...) is no step down.
    constexpr double kTolerance = 1e-9;
    // With Step 2, a Scale of 2.5 runs through 1, 2, 4 and gives 4; 0.3 needs the power 4 to reach
    // 1.2 and gives 0.25. Both directions round away from 1.
    double power = 1;
    if (Scale >= 1 - kTolerance) {
        for (int n = 0; n < kMaxSteps && power < Scale * (1 - kTolerance); n++)
            power *= Step;
        return power;
    }
    for (int n = 0; n < kMaxSteps && Scale * power < 1 - kTolerance; n++)
        power *= Step;
    return 1 / power;
}

bool SpatialUITransformer::Step(const VrnMdlrSpatialMMouseEventStruct &E, bool Axis, bool Grid,
                                const SpatialUISnaps &Snaps, const CentreFunc &SelectionCentre,
                                const RecomputeFunc &Recompute, VornHmgnMatType Final)
{
    const bool p0 = E.EventCode[0] == VRN_MDLR_SPATIAL_CODE_POINT;
    const bool p1 = E.EventCode[1] == VRN_MDLR_SPATIAL_CODE_POINT;
    TransMode = p0 && p1 ? 2 : p0 || p1 ? 1 : 0;

    // The reference event: the gesture's start under a constraint, the
    // previous event otherwise.
    if (Axis || Grid) {
        // Only a change into a pointing mode starts a new reference. Otherwise the start is kept
        // and its positions are recomputed, because the view can have changed since.
        if (TransMode != PrevTransMode && (TransMode == 1 || TransMode == 2)) {
            StartEvent = E;
            TransRefReset = true;
        } else {
            TransRefReset = false;
            Recompute(StartEvent);
        }
    } else {
        if (TransMode == PrevTransMode) {
            TransPrimed = true;
            StartEvent = PrevEvent;
        } else {
            // A change of mode measures E against itself, so a hand joining or leaving causes no
            // jump.
            StartEvent = E;
        }
        TransRefReset = true;
    }
    PrevTransMode = TransMode;

    double last[3] = {0, 0, 0}, curr[3] = {0, 0, 0}, rotVec[3] = {1, 0, 0};
    double rotAngle = 0, scale = 1;
    if (TransMode == 1) {
        const int k = p0 ? 0 : 1;
        World(StartEvent, k, last);
        World(E, k, curr);
    } else if (TransMode == 2) {
        double s0[3], s1[3], e0[3], e1[3], lastDir[3], currDir[3];
        World(StartEvent, 0, s0);
        World(StartEvent, 1, s1);
        World(E, 0, e0);
        World(E, 1, e1);
        for (int k = 0; k < 3; k++) {
            last[k] = (s0[k] + s1[k]) / 2;
            curr[k] = (e0[k] + e1[k]) / 2;
            lastDir[k] = s0[k] - s1[k];
            currDir[k] = e0[k] - e1[k];
        }
        const double lastLen = Length(lastDir), currLen = Length(currDir);
        // Hands at one point have no direction or ratio: scale stays 1, the angle 0, and only the
        // mid-point's movement counts.
        if (lastLen > 0 && currLen > 0) {
            scale = currLen / lastLen;
            Normalize(lastDir);
            Normalize(currDir);
            double axis[3];
            Cross(lastDir, currDir, axis);
            if (Length(axis) > 0) {
                std::memcpy(rotVec, axis, sizeof(axis));
                rotAngle = AngleDeg(lastDir, currDir);
            }
            if (Axis) {
                std::memcpy(curr, last, sizeof(last)); // no translation
                const double s = std::max(scale, 1 / scale);
                // One gesture either scales or turns. With 15 degrees and a factor of 1.6, 1.5 is
                // below 1.6 and it scales; with 30 degrees it turns. As s is at least 1, less than
                // 10 degrees never turns.
                if (rotAngle / 10 < s) {
                    rotAngle = 0; // a scaling gesture
                    rotVec[0] = 1;
                    rotVec[1] = rotVec[2] = 0;
                } else {
                    // A turn about the dominant axis only.
                    const int d = SpatialUIDominant(rotVec);
                    for (int k = 0; k < 3; k++)
                        if (k != d)
                            rotVec[k] = 0;
                    scale = 1;
                    double t[3];
                    // Crossing twice with the axis drops each direction's part along it and flips
                    // both alike, so the new angle is the one seen along that axis.
                    Cross(rotVec, lastDir, t);
                    Cross(rotVec, t, lastDir);
                    Cross(rotVec, currDir, t);
                    Cross(rotVec, t, currDir);
                    Normalize(lastDir);
                    Normalize(currDir);
                    rotAngle = AngleDeg(lastDir, currDir);
                }
            }
        }
    }
    if (Axis) {
        double delta[3];
        for (int k = 0; k < 3; k++)
            delta[k] = curr[k] - last[k];
        const int d = SpatialUIDominant(delta);
        for (int k = 0; k < 3; k++)
            curr[k] = last[k] + (k == d ? delta[k] : 0);
    }
    if (Grid) {
        if (Snaps.Trans > 0)
            for (int k = 0; k < 3; k++) {
                // fmod keeps the sign, so the movement is cut towards zero: with a step of 0.25,
                // 0.7 becomes 0.5 and -0.7 becomes -0.5. The grid starts at the reference point,
                // not at the world's origin.
                const double d = curr[k] - last[k];
                curr[k] = last[k] + (d - std::fmod(d, Snaps.Trans));
            }
        if (Snaps.Angle > 0)
            rotAngle -= std::fmod(rotAngle, Snaps.Angle);
        scale = SpatialUISnapScale(scale, Snaps.Scale);
    }
    VornHmgnMatType orig, dest, rot, scaleMat, t1, t2;
    double centre[3];
    if (TransMode == 2 && (Axis || Grid) && SelectionCentre && SelectionCentre(centre)) {
        // The objects turn and scale about their common centre.
        MatGenMatTrans(-centre[0], -centre[1], -centre[2], orig);
        MatGenMatTrans(centre[0], centre[1], centre[2], dest);
    } else {
        MatGenMatTrans(-last[0], -last[1], -last[2], orig);
        MatGenMatTrans(curr[0], curr[1], curr[2], dest);
    }
    if (rotAngle != 0)
        GMGenMatrixRotVec(rotVec, rotAngle, rot);
    else
        MatGenUnitMat(rot);
    MatGenMatUnifScale(scale, scaleMat);

    // Final is left unwritten when this is false, so the caller must not use it then.
    const bool apply = TransMode != 0 && TransPrimed;
    if (apply) {
        MatMultTwo4by4(t1, orig, rot);
        MatMultTwo4by4(t2, t1, scaleMat);
        MatMultTwo4by4(Final, t2, dest);
    }
    PrevEvent = E;
    Recompute(PrevEvent);
    return apply;
}

void SpatialUITransformer::ObjectMatrix(const void *Obj, const double *Current, VornHmgnMatType Final,
                                        VornHmgnMatType Out)
{
    auto at = ObjectRefs.find(Obj);
    if (TransRefReset || at == ObjectRefs.end()) {
        Ref r;
        Copy(Current, r.M);
        at = ObjectRefs.insert_or_assign(Obj, r).first;
    }
    // The reference goes in before Final here; ViewMatrix has the two the other way round.
    MatMultTwo4by4(Out, at->second.M, Final);
}

void SpatialUITransformer::ViewMatrix(const double *Current, VornHmgnMatType Final, VornHmgnMatType Out)
{
    if (TransRefReset || !HaveViewRef) {
        Copy(Current, ViewRef.M);
        HaveViewRef = true;
    }
    MatMultTwo4by4(Out, Final, ViewRef.M);
}
