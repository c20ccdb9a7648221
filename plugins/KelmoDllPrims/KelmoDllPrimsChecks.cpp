/*
 * Judges the values of a constructor's panel before anything is built, and derives control point
 * names and type indices. Each check runs its tests in a fixed order and returns a string literal
 * for the first that fails, which the caller must not free, or null when all pass. Vectors are
 * measured component by component against a small threshold, while radii are compared with zero.
 * One table of type names serves both the lookup and the list handed out, so its order decides the
 * indices.
 */
#include "KelmoDllPrimsChecks.h"

#include <cmath>
#include <cstring>

namespace
{

// Components below this are taken as zero.
constexpr double kZeroLength = 1e-14;
// Directions agreeing within this in every component are collinear.
constexpr double kSameDirection = 1e-5;

bool IsZeroLength(const double V[3])
{
    return std::fabs(V[0]) < kZeroLength && std::fabs(V[1]) < kZeroLength &&
           std::fabs(V[2]) < kZeroLength;
}

bool AgreeWithin(const double A[3], const double B[3])
{
    for (int i = 0; i < 3; i++)
        if (std::fabs(A[i] - B[i]) >= kSameDirection)
            return false;
    return true;
}

const wchar_t *const kTypeNames[] = {L"Polygonal", L"Surface", L"Model", L"Trivariate",
                                     L"Singular Trivariate", L"VModel", L"Singular VModel",
                                     nullptr};

} // namespace

const char *KelmoPrimsCheckBox(double Width, double Height, double Depth)
{
    if (Width == 0.0 || Height == 0.0 || Depth == 0.0)
        return "One or more of the dimensions are zero length. Ignored";
    return nullptr;
}

const char *KelmoPrimsCheckGBox(const double Dir1[3], const double Dir2[3], const double Dir3[3])
{
    // Runs before the length test, so two zero vectors are reported as collinear.
    if (AgreeWithin(Dir1, Dir2) || AgreeWithin(Dir1, Dir3) || AgreeWithin(Dir2, Dir3))
        return "Two of the vectors are collinear.  Ignored";
    if (IsZeroLength(Dir1) || IsZeroLength(Dir2) || IsZeroLength(Dir3))
        return "One or more of the vectors are zero length.  Ignored";
    return nullptr;
}

const char *KelmoPrimsCheckSphere(double Radius)
{
    // Written as a test for greater than zero, so a NaN radius is rejected too.
    return Radius > 0.0 ? nullptr : "Radius specified is zero or negative.  Ignored";
}

const char *KelmoPrimsCheckCylinder(const double Height[3], double Radius)
{
    if (IsZeroLength(Height))
        return "Height specified is zero length.  Ignored.";
    return Radius > 0.0 ? nullptr : "Radius specified is non-positive.  Ignored";
}

const char *KelmoPrimsCheckCone(const double Height[3], double Radius)
{
    if (IsZeroLength(Height))
        return "Height specified is zero length.  Ignored";
    return Radius > 0.0 ? nullptr : "Radius specified is non-positive.  Ignored";
}

const char *KelmoPrimsCheckTCone(const double Height[3], double BottomRadius, double TopRadius)
{
    if (IsZeroLength(Height))
        return "Height specified is zero length.  Ignored";
    if (!(BottomRadius > 0.0))
        return "Bottom radius specified is zero or negative.  Ignored";
    if (!(TopRadius > 0.0))
        return "Top radius specified is zero or negative.  Ignored";
    return nullptr;
}

const char *KelmoPrimsCheckTorus(const double Normal[3], double MajorRadius, double MinorRadius)
{
    if (IsZeroLength(Normal))
        return "Normal specified is zero length.  Ignored";
    if (!(MajorRadius > 0.0))
        return "Major radius specified is zero or negative.  Ignored";
    if (!(MinorRadius > 0.0))
        return "Minor radius specified is zero or negative.  Ignored";
    return nullptr;
}

std::string KelmoPrimsCtlPtName(const char *Name)
{
    std::string name = "CTLPT";
    // A name of exactly five characters adds nothing; "POINT12", for example, becomes "CTLPT12".
    if (Name != nullptr && std::strlen(Name) > 5)
        name += Name + 5;
    return name;
}

int KelmoPrimsTypeIndex(const char16_t *Text)
{
    if (Text == nullptr)
        return 0;
    for (int index = 0; kTypeNames[index] != nullptr; index++) {
        const wchar_t *name = kTypeNames[index];
        size_t i = 0;
        // The end of Text differs from any letter of the name, so the loop never reads past it.
        while (name[i] != L'\0' && Text[i] == static_cast<char16_t>(name[i]))
            i++;
        // Both must end together: "Surf" and "Surfaces" do not match "Surface".
        if (name[i] == L'\0' && Text[i] == u'\0')
            return index;
    }
    return 0;
}

const wchar_t *const *KelmoPrimsTypeNames()
{
    return kTypeNames;
}
