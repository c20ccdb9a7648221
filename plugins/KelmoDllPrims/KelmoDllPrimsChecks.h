// The checks of the constructors' panel values and the control point's name:
// no host, no kernel object, so they are tested alone. Each check returns the
// status message of the first failed test, or null when the values build.
#ifndef KELMO_DLL_PRIMS_CHECKS_H
#define KELMO_DLL_PRIMS_CHECKS_H

#include <string>

const char *KelmoPrimsCheckBox(double Width, double Height, double Depth);
const char *KelmoPrimsCheckGBox(const double Dir1[3], const double Dir2[3], const double Dir3[3]);
const char *KelmoPrimsCheckSphere(double Radius);
const char *KelmoPrimsCheckCylinder(const double Height[3], double Radius);
const char *KelmoPrimsCheckCone(const double Height[3], double Radius);
const char *KelmoPrimsCheckTCone(const double Height[3], double BottomRadius, double TopRadius);
const char *KelmoPrimsCheckTorus(const double Normal[3], double MajorRadius, double MinorRadius);

// Caps code of the cylinder and the truncated cone: 1 bottom plus 2 top.
inline int KelmoPrimsCaps(int Bottom, int Top)
{
    return (Bottom != 0 ? 1 : 0) + (Top != 0 ? 2 : 0);
}

// The control point's name: "CTLPT" followed by Name from its sixth
// character ("CTLPT" for shorter or missing names).
std::string KelmoPrimsCtlPtName(const char *Name);

// The index of the selection text among the seven type names, 0 when none
// matches (a wide text of UTF-16 units).
int KelmoPrimsTypeIndex(const char16_t *Text);
// The seven type names, null-ended (wide, as the menu tab reads them).
const wchar_t *const *KelmoPrimsTypeNames();

#endif
