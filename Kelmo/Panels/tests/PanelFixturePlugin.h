// A fixture modelling function for the panel's tests, written as a plug-in
// writes it: local data with a holder per parameter, parameters read through
// the plug-in API, a point inserted on Ok and Apply. Every call is recorded
// with its event and the control that changed; it throws on request.
#ifndef KELMO_PANELS_TESTS_PANEL_FIXTURE_PLUGIN_H
#define KELMO_PANELS_TESTS_PANEL_FIXTURE_PLUGIN_H

#include <cstring>
#include <stdexcept>
#include <vector>

#include "KelmoDllExtensions.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"
#include "vp.h"

// The parameters, in order.
inline constexpr VrnMdlrExprType kProbeWords[] = {
    VRN_MDLR_STRING_EXPR,       // 0 name
    VRN_MDLR_NUMERIC_EXPR,      // 1 A (three per row)
    VRN_MDLR_NUMERIC_EXPR,      // 2 B
    VRN_MDLR_NUMERIC_EXPR,      // 3 C
    VRN_MDLR_INTEGER_EXPR,      // 4 Count
    VRN_MDLR_POINT_EXPR,        // 5 Corner (two fields)
    VRN_MDLR_SELECT_EXPR,       // 6 Mode
    VRN_MDLR_MULTI_SELECT_EXPR, // 7 Kinds
    VRN_MDLR_END_COND_EXPR,     // 8 End
    VRN_MDLR_BOOLEAN_EXPR,      // 9 Closed
};
inline constexpr int kProbeCount = static_cast<int>(std::size(kProbeWords));

class ProbeData : public VrnMdlrLclDataClass
{
  public:
    explicit ProbeData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        void *holders[] = {&Name, &A, &B, &C, &Count, Corner, &Mode, &Kinds, &End, &Closed};
        static_assert(std::size(holders) == kProbeCount);
        for (int i = 0; i < kProbeCount; i++)
            ParamPtr[i] = holders[i];
        Mode.Options = VornStrdup("first;second;third");
        Mode.Selected = 2;
        Kinds.NumMultiOptions = 3;
        Kinds.Names = VornStrdup("Point:1,Vector:0;Curve:1");
        Kinds.Options = static_cast<uint8_t *>(VornMalloc(4));
        std::memset(Kinds.Options, 0, 4);
    }
    double A = 0.0, B = 0.0, C = 0.0;
    int Count = 3;
    double Corner[3] = {1.0, 2.0, 0.0};
    VrnMdlrSelectionParam Mode;
    VrnMdlrCheckGroupParam Kinds;
    int End = 0;
    int Closed = 0;
};

struct ProbeCall {
    int Event;
    int Major;
    int Minor;
};
inline std::vector<ProbeCall> &ProbeCalls()
{
    static std::vector<ProbeCall> calls;
    return calls;
}
inline bool &ProbeThrows()
{
    static bool throws = false;
    return throws;
}

inline void ProbeFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new ProbeData(FI));
    ProbeCalls().push_back({FI->Event, FI->IntermediateWidgetMajor, FI->IntermediateWidgetMinor});
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    if (ProbeThrows())
        throw std::runtime_error("plug-in fault");
    auto *data = static_cast<ProbeData *>(FI->_LclData);
    for (int i = 0; i < kProbeCount; i++)
        KelmoMdlrDllGetInputParameter(FI, i, data->ParamPtr[i], 0);
    if (FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_APPLY)
        return;
    const double at[3] = {data->A, data->B, data->C};
    VPObjectStruct *point = VPGenPTObject(&at[0], &at[1], &at[2]);
    VPSetObjectName(point, data->GetName());
    KelmoMdlrDllInsertModelingFuncObj(FI, point, false, false, 1, true, false);
}

inline void MakeProbeRow(VrnMdlrFuncTableStruct &Row)
{
    static const char *const names[] = {"Name",   "A|C3",      "B",    "C",   "Count",
                                        "Corner|D2", "Mode", "Kinds", "End", "Closed"};
    static_assert(std::size(names) == kProbeCount);
    Row.DefaultName = "Probe";
    Row.NumParams = kProbeCount;
    Row.Flags = VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON;
    Row.ResultObjType = VRN_MDLR_POINT_EXPR;
    for (int i = 0; i < kProbeCount; i++) {
        Row.ParamObjType[i] = kProbeWords[i];
        Row.ParamName[i] = names[i];
        Row.ParamHelp[i] = "help";
    }
}

#endif
