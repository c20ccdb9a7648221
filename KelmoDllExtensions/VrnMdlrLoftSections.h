// A freeform lofted through (interpolating) or near (approximating) a list
// of scene sections, one direction higher than they are: curves to a
// surface, surfaces to a trivariate. The panel is the same for every such
// function (Interpolate, the section list, order, end condition,
// parametrisation, the selection along the lofted direction and "Refine at
// Selection"), and so is what its selection row and button do.
#ifndef VRN_MDLR_LOFT_SECTIONS_H
#define VRN_MDLR_LOFT_SECTIONS_H

#include <functional>
#include <vector>

#include "KelmoDllExtensionsApi.h"
#include "VrnMdlrKitData.h"

class VrnMdlrLoftData : public VrnMdlrKitData
{
  public:
    static constexpr int kSectionsParam = 2, kParametrizationParam = 5, kSelectionParam = 6,
                         kRefineButton = 7;

    // SectionTable: the table type of the section list (curves or surfaces).
    VrnMdlrLoftData(const VrnMdlrFuncInfoStruct *FI, VrnMdlrExprType SectionTable)
        : VrnMdlrKitData(FI), Sections(new KelmoMdlrDllListValsClass(SectionTable, 0))
    {
        Bind(1, &Interpolate);
        ParamPtr[kSectionsParam] = Sections;
        BindInOrder(3, &Order, &EndCond, &Parametrization, &Selection);
    }
    ~VrnMdlrLoftData() override { delete Sections; }
    VrnMdlrLoftData(const VrnMdlrLoftData &) = delete;
    VrnMdlrLoftData &operator=(const VrnMdlrLoftData &) = delete;

    // An emptied panel list keeps one (blank) row to type in.
    void ResetSections() { Sections->Reset(1, VRN_MDLR_NO_EXPR); }

    int Interpolate;
    KelmoMdlrDllListValsClass *Sections;
    int Order;
    int EndCond;
    int Parametrization;
    double Selection;
};

// The start of each call of a loft function: false on Cancel (the list is
// emptied, nothing more to do); on the first run the order gets its domain
// (2 and up), and the parametrisation is only offered when interpolating.
KELMO_DLL_API bool VrnMdlrLoftBegin(VrnMdlrFuncInfoStruct *FI, VrnMdlrLoftData *Data);

// The section of the lofted freeform at Data->Selection along the lofted
// direction, as a scene object named Name (null Name: unnamed); null when
// there is none.
using VrnMdlrLoftSectionAt = std::function<VPObjectStruct *(const char *Name)>;

// What the selection does once the freeform is made, Values being the place
// of each section of the list along the lofted direction: a click on a
// section's row selects its place; a change of the selection gives the
// section there (named SectionName) to show as a temporary object once the
// result is in, returned; "Refine at Selection" adds that section to the
// scene under a unique name made from SectionName and to the list before the
// first section at or past the selection (last when none is, as at the front
// the freeform would fold back over itself), and asks for an update.
KELMO_DLL_API VPObjectStruct *VrnMdlrLoftSelection(VrnMdlrFuncInfoStruct *FI, VrnMdlrLoftData *Data,
                                                   const std::vector<double> &Values,
                                                   const char *SectionName,
                                                   const VrnMdlrLoftSectionAt &SectionAt);

#endif
