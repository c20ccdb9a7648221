// Check boxes of a panel meant as one exclusive choice (the kinds of an
// algebraic construction: sum, product, swung sum).
#ifndef VRN_MDLR_FIRST_TICKED_H
#define VRN_MDLR_FIRST_TICKED_H

#include <initializer_list>

#include "KelmoDllExtensions.h"

// The index of the first ticked box of Boxes (their values, in panel order).
// More than one ticked is reported and the first is used; none ticked is
// reported and gives -1.
inline int VrnMdlrFirstTicked(VrnMdlrFuncInfoStruct *FI, std::initializer_list<int> Boxes)
{
    int first = -1, ticked = 0, index = 0;
    for (const int box : Boxes) {
        if (box != 0 && ticked++ == 0)
            first = index;
        index++;
    }
    if (ticked == 0)
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect input - no surface specification requested.");
    else if (ticked > 1)
        KelmoMdlrDllStatusPrintf(FI, 0, "More than one surface type requested.  Used first one.");
    return first;
}

#endif
