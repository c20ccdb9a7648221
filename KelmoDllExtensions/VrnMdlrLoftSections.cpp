/*
 * Handles the panel events that loft functions share, around the making of the freeform itself.
 * VrnMdlrLoftBegin comes first and its false result ends the call; VrnMdlrLoftSelection follows
 * once the place of each section is known. Both work on the same VrnMdlrLoftData, and the sections
 * themselves come from the caller's SectionAt.
 */
#include "VrnMdlrLoftSections.h"

#include <string>

#include "KelmoDllExtensions.h"

namespace
{

// Must match the index at which VrnMdlrLoftData binds Order.
constexpr int kOrderParam = 3, kMaxInt = 2147483647;

// Where a section made at Selection goes in the list: before the first one
// at or past it, else last.
int InsertionRow(const std::vector<double> &Values, double Selection)
{
    // With places 0, 0.5 and 1, a selection of 0.5 gives row 1, 0.7 gives row 2 and 1.2 gives row
    // 3.
    for (size_t i = 0; i < Values.size(); i++)
        if (Values[i] >= Selection)
            return static_cast<int>(i);
    return static_cast<int>(Values.size());
}

void RefineAtSelection(VrnMdlrFuncInfoStruct *FI, VrnMdlrLoftData *Data,
                       const std::vector<double> &Values, const char *SectionName,
                       const VrnMdlrLoftSectionAt &SectionAt)
{
    VPObjectStruct *added = SectionAt(nullptr);
    if (added == nullptr)
        return;
    KelmoMdlrDllSetUniqueName(FI, added, SectionName);
    // The list must hold the name the object really received, which may differ from SectionName;
    // it is copied before the object is handed over.
    const std::string name = added->ObjName != nullptr ? added->ObjName : SectionName;
    if (!KelmoMdlrDllInsertModelingNewObj(FI, added)) {
        VPFreeObject(added);
        return;
    }
    Data->Sections->Insert(InsertionRow(Values, Data->Selection), name.c_str());
    KelmoMdlrDllRequestIntermediateUpdate(FI, true);
}

} // namespace

bool VrnMdlrLoftBegin(VrnMdlrFuncInfoStruct *FI, VrnMdlrLoftData *Data)
{
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        Data->ResetSections();
        return false;
    }
    if (FI->RunCount == 0)
        KelmoMdlrDllSetIntInputDomain(FI, 2, kMaxInt, kOrderParam, 1);
    KelmoMdlrDllEnableInputParameter(FI, Data->Interpolate != 0,
                                     VrnMdlrLoftData::kParametrizationParam, -1);
    return true;
}

VPObjectStruct *VrnMdlrLoftSelection(VrnMdlrFuncInfoStruct *FI, VrnMdlrLoftData *Data,
                                     const std::vector<double> &Values, const char *SectionName,
                                     const VrnMdlrLoftSectionAt &SectionAt)
{
    // The row is checked against Values because the list can hold rows without a place, such as
    // the blank one.
    const int widget = FI->IntermediateWidgetMajor, row = FI->IntermediateWidgetMinor;
    if (widget == VrnMdlrLoftData::kSectionsParam && row >= 0 &&
        row < static_cast<int>(Values.size()))
        Data->Selection = Values[static_cast<size_t>(row)];
    else if (widget == VrnMdlrLoftData::kSelectionParam)
        return SectionAt(SectionName);
    else if (widget == VrnMdlrLoftData::kRefineButton)
        RefineAtSelection(FI, Data, Values, SectionName, SectionAt);
    return nullptr;
}
