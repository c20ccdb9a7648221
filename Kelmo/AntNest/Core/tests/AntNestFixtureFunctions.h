// Modelling functions for the Ant Nest's tests, written as a plug-in writes
// them: "Point" makes the point Corner x Size (Corner's default (1, 2, 3)),
// "Shift" makes a point at an object's point moved by Offset along x (its
// default name "Shift_Pt" carries an underscore). Every call is recorded.
#ifndef KELMO_ANTNEST_FIXTURE_FUNCTIONS_H
#define KELMO_ANTNEST_FIXTURE_FUNCTIONS_H

#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "vp.h"

// Supplies small modelling functions and the table rows that describe them to the host. A function
// is first called to create its local data, whose ParamPtr slots point at the data's own members;
// later calls find that data in _LclData and append an entry to one shared call list. On the OK
// event Point, Shift and Pair read their parameters into those members and insert a new point,
// while Mixed inserts nothing. The rows list the parameter types in the order of the ParamPtr
// slots, with the name at index 0. The call list lives as long as the program, so a test that
// counts runs has to start from an empty one.
struct FixtureCall {
    std::string Function;
    int Event;
    std::string Name;
};

inline std::vector<FixtureCall> &FixtureCalls()
{
    // A static inside an inline function is one object for the whole program, so every source file
    // including this header sees the same list. It is returned by reference so that callers can
    // append to it or clear it.
    static std::vector<FixtureCall> calls;
    return calls;
}

// The OK runs of Function so far.
inline int FixtureRuns(const std::string &Function)
{
    int runs = 0;
    // Function is compared with the literal each function records, not with the row's default
    // name: the runs of the "APoint" row are counted under "Point".
    for (const FixtureCall &call : FixtureCalls())
        runs += call.Function == Function && call.Event == VRN_MDLR_EVENT_OK ? 1 : 0;
    return runs;
}

class PointData : public VrnMdlrLclDataClass
{
  public:
    explicit PointData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        // Slot 1 belongs to parameter 1 of MakePointRow, slot 2 to parameter 2. The slots hold
        // addresses inside this object, so they are good only as long as it lives.
        ParamPtr[1] = &Size;
        ParamPtr[2] = Corner;
    }
    double Size = 1.0;
    double Corner[3] = {1.0, 2.0, 3.0};
};

inline void PointFunction(VrnMdlrFuncInfoStruct *FI)
{
    // This event has to be handled before the cast below, because _LclData has no PointData until
    // it has run. It returns early and so leaves no entry in the call list.
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new PointData(FI));
        return;
    }
    auto *data = static_cast<PointData *>(FI->_LclData);
    // Recorded before the event is tested, so events other than OK are listed too; FixtureRuns
    // filters them out.
    FixtureCalls().push_back({"Point", FI->Event, data->GetName()});
    if (FI->Event != VRN_MDLR_EVENT_OK)
        return;
    KelmoMdlrDllGetInputParameter(FI, 1, &data->Size, 0);
    KelmoMdlrDllGetInputParameter(FI, 2, data->Corner, 0);
    // With Size 2 and the default corner (1, 2, 3) the point lies at (2, 4, 6).
    const double at[3] = {data->Corner[0] * data->Size, data->Corner[1] * data->Size,
                          data->Corner[2] * data->Size};
    VPObjectStruct *point = VPGenPTObject(&at[0], &at[1], &at[2]);
    VPSetObjectName(point, data->GetName());
    KelmoMdlrDllInsertModelingFuncObj(FI, point, false, false, 1, true, false);
}

class ShiftData : public VrnMdlrLclDataClass
{
  public:
    explicit ShiftData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        // The slot takes the address of the whole object parameter; ShiftFunction reads the object
        // itself from its Obj member.
        ParamPtr[1] = &Object;
        ParamPtr[2] = &Offset;
    }
    VrnMdlrObjectParam Object;
    double Offset = 0.0;
};

inline void ShiftFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new ShiftData(FI));
        return;
    }
    auto *data = static_cast<ShiftData *>(FI->_LclData);
    FixtureCalls().push_back({"Shift", FI->Event, data->GetName()});
    if (FI->Event != VRN_MDLR_EVENT_OK)
        return;
    KelmoMdlrDllGetInputParameter(FI, 1, &data->Object, 0);
    KelmoMdlrDllGetInputParameter(FI, 2, &data->Offset, 0);
    const auto *object = static_cast<const VPObjectStruct *>(data->Object.Obj);
    // No object, or one that is not a point, ends in the failed status with nothing inserted. The
    // call is already recorded by then, so FixtureRuns counts a failed run as well.
    if (object == nullptr || object->ObjType != VP_OBJ_POINT) {
        FI->Status = VRN_MDLR_STATUS_FAILED;
        return;
    }
    // Only x moves: a point at (1, 2, 3) with Offset 5 gives (6, 2, 3), and the default Offset 0
    // gives a point at the same place.
    const double at[3] = {object->U.Pt[0] + data->Offset, object->U.Pt[1], object->U.Pt[2]};
    VPObjectStruct *point = VPGenPTObject(&at[0], &at[1], &at[2]);
    VPSetObjectName(point, data->GetName());
    KelmoMdlrDllInsertModelingFuncObj(FI, point, false, false, 1, true, false);
}

// "Pair": the midpoint of two point objects.
class PairData : public VrnMdlrLclDataClass
{
  public:
    explicit PairData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &First;
        ParamPtr[2] = &Second;
    }
    VrnMdlrObjectParam First, Second;
};

inline void PairFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new PairData(FI));
        return;
    }
    auto *data = static_cast<PairData *>(FI->_LclData);
    FixtureCalls().push_back({"Pair", FI->Event, data->GetName()});
    if (FI->Event != VRN_MDLR_EVENT_OK)
        return;
    KelmoMdlrDllGetInputParameter(FI, 1, &data->First, 0);
    KelmoMdlrDllGetInputParameter(FI, 2, &data->Second, 0);
    const auto *a = static_cast<const VPObjectStruct *>(data->First.Obj);
    const auto *b = static_cast<const VPObjectStruct *>(data->Second.Obj);
    // Both null tests come before the types are read, since the || chain stops at the first true
    // part. One unusable input is enough to fail the run.
    if (a == nullptr || b == nullptr || a->ObjType != VP_OBJ_POINT || b->ObjType != VP_OBJ_POINT) {
        FI->Status = VRN_MDLR_STATUS_FAILED;
        return;
    }
    // For (0, 0, 0) and (2, 4, 6) the result is (1, 2, 3).
    const double at[3] = {(a->U.Pt[0] + b->U.Pt[0]) / 2, (a->U.Pt[1] + b->U.Pt[1]) / 2,
                          (a->U.Pt[2] + b->U.Pt[2]) / 2};
    VPObjectStruct *point = VPGenPTObject(&at[0], &at[1], &at[2]);
    VPSetObjectName(point, data->GetName());
    KelmoMdlrDllInsertModelingFuncObj(FI, point, false, false, 1, true, false);
}

// "Mixed": a count, a curve, an end condition (default 0, "General") and a
// point; it records its runs only.
class MixedData : public VrnMdlrLclDataClass
{
  public:
    explicit MixedData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Count;
        ParamPtr[2] = &Curve;
        ParamPtr[3] = &EndCondition;
        // Point is an array and already decays to the address of its first coordinate, so it takes
        // no & where the single values do.
        ParamPtr[4] = Point;
    }
    int Count = 7;
    VrnMdlrObjectParam Curve;
    int EndCondition = 0;
    double Point[3] = {4.0, 5.0, 6.0};
};

inline void MixedFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new MixedData(FI));
        return;
    }
    // There is no branch for the OK event: it leaves an entry in the list but no object in the
    // scene, and the status stays as the caller set it.
    FixtureCalls().push_back({"Mixed", FI->Event, static_cast<MixedData *>(FI->_LclData)->GetName()});
}

inline void MakeMixedRow(VrnMdlrFuncTableStruct &Row)
{
    static const char *const names[] = {"Name", "Count", "Curve", "End", "Point"};
    Row.DefaultName = "Mixed";
    Row.ModelingFunc = MixedFunction;
    // The count includes the name, so the four values of MixedData make five parameters. The loop
    // over the names below has to keep the same bound.
    Row.NumParams = 5;
    Row.ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    Row.ParamObjType[1] = VRN_MDLR_INTEGER_EXPR;
    Row.ParamObjType[2] = VRN_MDLR_CURVE_EXPR;
    // The type check classes this word as a selection, although MixedData stores the choice as a
    // plain int.
    Row.ParamObjType[3] = VRN_MDLR_END_COND_EXPR;
    Row.ParamObjType[4] = VRN_MDLR_POINT_EXPR;
    for (int i = 0; i < 5; i++)
        Row.ParamName[i] = names[i];
    Row.ResultObjType = VRN_MDLR_CURVE_EXPR;
}

inline void MakePairRow(VrnMdlrFuncTableStruct &Row)
{
    static const char *const names[] = {"Name", "First", "Second"};
    Row.DefaultName = "Pair";
    Row.ModelingFunc = PairFunction;
    Row.NumParams = 3;
    Row.ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    // Both inputs are declared with the poly type while PairFunction works on points only, which
    // is why it checks the object type itself.
    Row.ParamObjType[1] = VRN_MDLR_POLY_EXPR;
    Row.ParamObjType[2] = VRN_MDLR_POLY_EXPR;
    for (int i = 0; i < 3; i++)
        Row.ParamName[i] = names[i];
    Row.ResultObjType = VRN_MDLR_POINT_EXPR;
}

inline void MakePointRow(VrnMdlrFuncTableStruct &Row)
{
    static const char *const names[] = {"Name", "Size of it", "Corner|point"};
    // The help texts run parallel to the names, and one loop copies both, so the two arrays need
    // the same length.
    static const char *const help[] = {"Name", "Scales the corner", "The corner"};
    Row.DefaultName = "APoint";
    Row.ModelingFunc = PointFunction;
    Row.Help = "Makes a point.";
    Row.NumParams = 3;
    Row.ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    Row.ParamObjType[1] = VRN_MDLR_NUMERIC_EXPR;
    Row.ParamObjType[2] = VRN_MDLR_POINT_EXPR;
    for (int i = 0; i < 3; i++) {
        Row.ParamName[i] = names[i];
        Row.ParamHelp[i] = help[i];
    }
    Row.ResultObjType = VRN_MDLR_POINT_EXPR;
}

inline void MakeShiftRow(VrnMdlrFuncTableStruct &Row)
{
    static const char *const names[] = {"Name", "Object", "Offset"};
    Row.DefaultName = "Shift_Pt";
    Row.ModelingFunc = ShiftFunction;
    Row.NumParams = 3;
    Row.ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    // Object comes before Offset here because ShiftData binds slot 1 to the object and slot 2 to
    // the number.
    Row.ParamObjType[1] = VRN_MDLR_POLY_EXPR;
    Row.ParamObjType[2] = VRN_MDLR_NUMERIC_EXPR;
    for (int i = 0; i < 3; i++)
        Row.ParamName[i] = names[i];
    Row.ResultObjType = VRN_MDLR_POINT_EXPR;
}

#endif
