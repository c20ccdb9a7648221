/*
 * Turns dialog values into codes, matrices, shifts and colour channels by plain calculation. The
 * functions keep no state between calls and write only to their output arguments. The two that can
 * meet a useless direction test it before dividing or normalising and report it by returning
 * false.
 */
#include "KelmoDllGenericMath.h"

#include <cmath>

#include "cagd.h"

namespace
{

constexpr double kMinNormal = 1e-5;

// The representation codes of options 6 to 12 (Power .. KV Periodic).
constexpr int kRepresentationCodes[] = {5014, 5015, 5016, 5010, 5013, 5012, 5011};
// The kind codes of options 13 to 19 (Curve .. VModel).
constexpr int kKindCodes[] = {7, 8, 12, 13, 17, 16, 18};

} // namespace

int KelmoGenericCoerceCode(int Option)
{
    if (Option >= 0 && Option <= 5)
        return CAGD_PT_E1_TYPE + Option;
    if (Option >= 6 && Option <= 12)
        return kRepresentationCodes[Option - 6];
    if (Option >= 13 && Option <= 19)
        return kKindCodes[Option - 13];
    // Option 20 gives -(20 - 17) = -3 and option 21 gives -4.
    if (Option == 20 || Option == 21)
        return -(Option - 17);
    return kGenericNoOption;
}

bool KelmoGenericMirrorMatrix(const double Normal[3], double Offset, VornHmgnMatType Mat)
{
    const double length = GMVecLength(Normal);
    if (length < kMinNormal)
        return false;
    // The plane is stored as n . p + d = 0, hence the minus sign. Only the normal is scaled: (0,
    // 0, 2) with offset 3 mirrors in z = 3.
    const VornPlaneType plane = {Normal[0] / length, Normal[1] / length, Normal[2] / length,
                                 -Offset};
    GMGenReflectionMat(plane, Mat);
    return true;
}

bool KelmoGenericExplodeShift(bool Directional, const double LeafCentre[3], const double Centre[3],
                              const double PlaneDir[3], double Amount, double Shift[3])
{
    if (!Directional) {
        for (int i = 0; i < 3; i++)
            Shift[i] = (LeafCentre[i] - Centre[i]) * Amount;
        return true;
    }
    if (PlaneDir[0] == 0 && PlaneDir[1] == 0 && PlaneDir[2] == 0)
        return false;
    double n[3] = {PlaneDir[0], PlaneDir[1], PlaneDir[2]};
    GMVecNormalize(n);
    const VornPlaneType plane = {n[0], n[1], n[2], -GMVecDotProd(n, Centre)};
    // With direction (0, 0, 5), centre at the origin, a leaf centre at z = 2 and amount 1.5, the
    // shift is (0, 0, 3).
    const double distance = GMDistPointPlane(LeafCentre, plane) * Amount;
    for (int i = 0; i < 3; i++)
        Shift[i] = n[i] * distance;
    return true;
}

int KelmoGenericColourChannel(double Draw, double Scale)
{
    // Values above 255 wrap instead of clamping: 200 * 2 = 400 gives 144.
    return static_cast<int>(std::trunc(Draw * Scale)) & 0xFF;
}

void KelmoGenericDominantAxis(double V[3])
{
    const int keep = GMVecMaxAbsValueIndex(V);
    for (int i = 0; i < 3; i++)
        if (i != keep)
            V[i] = 0;
}
