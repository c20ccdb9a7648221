// Fixture modelling functions for the host's tests, written as a plug-in
// writes them (local data with a value holder per parameter, results handed
// to the insertion service): a row with a parameter of every kind, and a
// sphere maker with a name, a centre, a radius and a rational check box.
#ifndef KELMO_MODELER_TESTS_HOST_FIXTURE_PLUGIN_H
#define KELMO_MODELER_TESTS_HOST_FIXTURE_PLUGIN_H

#include <cstring>
#include <cwchar>
#include <vector>

#include "KelmoDllExtensions.h"
#include "KelmoMdlrDllListVals.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"
#include "geom.h"
#include "prim.h"
#include "vp.h"

// A new result name, as plug-ins set it (SetName stores a copy over the
// pointer; the previous name is the caller's to free).
inline void Rename(VrnMdlrLclDataClass &Data, const char *Name)
{
    VornFree(Data.Name);
    Data.SetName(Name);
}

// The parameter words of the every-kind row, in order, with one holder each.
inline constexpr VrnMdlrExprType kEveryKindWords[] = {
    VRN_MDLR_STRING_EXPR,            // 0 name
    VRN_MDLR_NUMERIC_EXPR,           // 1 R
    VRN_MDLR_POINT_EXPR,             // 2 V
    VRN_MDLR_INTEGER_EXPR,           // 3 I
    VRN_MDLR_BOOLEAN_EXPR,           // 4 B
    VRN_MDLR_SRF_DIR_EXPR,           // 5 S
    VRN_MDLR_TRIV_DIR_EXPR,          // 6 T
    VRN_MDLR_MVAR_DIR_EXPR,          // 7 M
    VRN_MDLR_END_COND_EXPR,          // 8 E
    VRN_MDLR_PARAMETERIZE_EXPR,      // 9 P
    VRN_MDLR_SELECT_EXPR,            // 10 s
    VRN_MDLR_HIERARCHY_SELECT_EXPR,  // 11 H
    VRN_MDLR_STRING_EXPR,            // 12 G
    VRN_MDLR_UNICODE_STRING_EXPR,    // 13 U
    VRN_MDLR_FONTNAME_EXPR,          // 14 t
    VRN_MDLR_FILENAME_EXPR,          // 15 f
    VRN_MDLR_DIRECTORY_EXPR,         // 16 d
    VRN_MDLR_COLOR_MAP_EXPR,         // 17 c
    VRN_MDLR_MULTI_SELECT_EXPR,      // 18 C
    VRN_MDLR_ANIM_PLAYER_EXPR,       // 19 A
    VRN_MDLR_CURVE_EXPR,             // 20 O
    VRN_MDLR_NUMERIC_TABLE_EXPR,     // 21 LN
    VRN_MDLR_PT_VEC_TABLE_EXPR,      // 22 LV
    VRN_MDLR_STRING_TABLE_EXPR,      // 23 LS
    VRN_MDLR_CTLPT_TABLE_EXPR,       // 24 LP
    VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, // 25 LO
    VRN_MDLR_SEPARATOR_EXPR,         // 26 no item
    VRN_MDLR_TITLE_EXPR,             // 27 no item
};
// Taken from the word list, so the loops follow it. The holders in EveryKindData and the names in
// MakeEveryKindRow are checked against this count at compile time; a new kind has to be added to
// all three.
inline constexpr int kEveryKindCount = static_cast<int>(std::size(kEveryKindWords));

// Local data whose parameter slots point at its own members. Those addresses are taken once in the
// constructor, so an object has to stay where it was built: a copy's slots would still point into
// the first object.
class EveryKindData : public VrnMdlrLclDataClass
{
  public:
    explicit EveryKindData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        // The order has to match kEveryKindWords index by index; the assertion below catches a
        // wrong count but not two swapped entries. Point is an array and so gives its address
        // without an ampersand. The last two are null because the separator and the title carry no
        // value.
        void *holders[] = {&Name,     &Number,   Point,      &Integer,    &Boolean,   &SrfDir,
                           &TrivDir,  &MvarDir,  &EndCond,   &Parameterize, &Choice,  &Hierarchy,
                           &Text,     &Wide,     &Font,      &File,       &Directory, &Colours,
                           &Checks,   &Anim,     &Object,    &Numbers,    &Points,    &Strings,
                           &CtlPts,   &Objects,  nullptr,    nullptr};
        static_assert(std::size(holders) == kEveryKindCount);
        for (int i = 0; i < kEveryKindCount; i++)
            ParamPtr[i] = holders[i];
        Choice.Options = VornStrdup("one;two;three");
        Hierarchy.Options = VornStrdup("a;b");
        Checks.NumMultiOptions = 3;
        Checks.Names = VornStrdup("x:0,y:0;z:0");
        // One byte for each of the three boxes and a fourth for the end mark. The boxes start
        // cleared, and index 3 has to keep the mark when flags are changed later.
        Checks.Options = static_cast<uint8_t *>(VornMalloc(4));
        std::memset(Checks.Options, 0, 3);
        Checks.Options[3] = VRN_MDLR_CHECK_GROUP_END;
    }
    // Frees the texts held by plain pointers, which FillEveryKind allocates with the matching Vorn
    // functions. What the holder members carry is left to their own types.
    ~EveryKindData() override
    {
        VornFree(Text);
        VornFree(Font);
        VornFree(Directory);
        VornFree(Wide);
    }

    double Number = 0.0;
    double Point[3] = {};
    int Integer = 0, Boolean = 0, SrfDir = 0, TrivDir = 0, MvarDir = 0, EndCond = 0,
        Parameterize = 0;
    VrnMdlrSelectionParam Choice, Hierarchy;
    char *Text = nullptr;
    wchar_t *Wide = nullptr;
    char *Font = nullptr;
    VrnMdlrFileParam File;
    char *Directory = nullptr;
    VrnMdlrColorMapParam Colours;
    VrnMdlrCheckGroupParam Checks;
    double Anim = 0.0;
    VrnMdlrObjectParam Object;
    KelmoMdlrDllListValsClass Numbers{VRN_MDLR_NUMERIC_TABLE_EXPR, 0};
    KelmoMdlrDllListValsClass Points{VRN_MDLR_PT_VEC_TABLE_EXPR, 0};
    KelmoMdlrDllListValsClass Strings{VRN_MDLR_STRING_TABLE_EXPR, 0};
    KelmoMdlrDllListValsClass CtlPts{VRN_MDLR_CTLPT_TABLE_EXPR, 0};
    KelmoMdlrDllListValsClass Objects{VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, 0};
};

// A value of every kind, texts with quotes, backslashes and commas.
inline void FillEveryKind(EveryKindData &Data)
{
    Rename(Data, "Ball \"1\"");
    // 0.1, like 1.0 / 3.0 further down, has no exact binary form, so a text form has to carry up
    // to 17 significant digits to give the same double back.
    Data.Number = 0.1;
    Data.Point[0] = 1.5, Data.Point[1] = -2, Data.Point[2] = 0.001;
    Data.Integer = -7, Data.Boolean = 1, Data.SrfDir = 1302, Data.TrivDir = 1403;
    Data.MvarDir = 2, Data.EndCond = 3, Data.Parameterize = 4;
    Data.Choice.SetIndex(2);
    Data.Hierarchy.SetIndex(1);
    // Text, Wide, Font and Directory are assigned without freeing an earlier value, so this
    // function expects a newly built object and one call per object.
    Data.Text = VornStrdup("say \"hi\" \\ there, friend");
    // The text below has five characters and a terminator, so six of the eight places are used; a
    // longer text needs a larger allocation.
    Data.Wide = static_cast<wchar_t *>(VornMalloc(8 * sizeof(wchar_t)));
    std::wcscpy(Data.Wide, L"\u00e9t\u00e9 \"");
    Data.Font = VornStrdup("Sans \"Bold\"");
    Data.File.SetFileName("C:\\models\\a,b.vrn");
    Data.Directory = VornStrdup("/tmp/x, y");
    VrnMdlrColorEntryStruct red{255, 0, 0, 0, 1}, teal{0, 128, 128, 0, 1};
    Data.Colours.Map.Append(red);
    Data.Colours.Map.Append(teal);
    // Box 1 keeps the 0 from the constructor, so the flags read 1, 0, 1 before the end mark.
    Data.Checks.Options[0] = 1, Data.Checks.Options[2] = 1;
    Data.Anim = 2.25;
    Data.Object.Name = VornStrdup("CRV\"2");
    // The number and point lists are reset to two entries before entries 0 and 1 are set, while
    // the lists below grow by inserting at the next index.
    Data.Numbers.Reset(2, VRN_MDLR_NO_EXPR);
    Data.Numbers.SetNumber(0, 1.0 / 3.0);
    Data.Numbers.SetNumber(1, -4);
    const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    Data.Points.Reset(2, VRN_MDLR_NO_EXPR);
    Data.Points.SetPtVec(0, a);
    Data.Points.SetPtVec(1, b);
    Data.Strings.Insert(0, "alpha, beta");
    Data.Strings.Insert(1, "back\\slash");
    CagdCtlPtStruct rational{};
    rational.PtType = CAGD_PT_P2_TYPE;
    rational.Coords[0] = 0.5, rational.Coords[1] = 1, rational.Coords[2] = 2;
    Data.CtlPts.Insert(0, &rational);
    Data.Objects.Insert(0, "C1");
    Data.Objects.Insert(1, "C 2");
}

// Fills a row with the every-kind parameters.
inline void MakeEveryKindRow(VrnMdlrFuncTableStruct &Row)
{
    static const char *const names[] = {
        "Name",    "Radius",  "Centre",  "Count",   "Closed",   "Direction", "Triv dir",
        "Mv dir",  "End",     "Param",   "Choice",  "Tree",     "Label",     "Wide",
        "Font",    "File",    "Folder",  "Colours", "Checks",   "Time",      "Curve",
        "Knots",   "Points",  "Words",   "Ctlpts",  "Curves",   "",          "Title"};
    static_assert(std::size(names) == kEveryKindCount);
    // Only the default name and the parameters are set here; the string id, the modelling function
    // and the result type are left to the caller.
    Row.DefaultName = "Every";
    Row.NumParams = kEveryKindCount;
    // Words and names are paired by index, so index 26, the separator, gets the empty name and
    // index 27 gets "Title".
    for (int i = 0; i < kEveryKindCount; i++) {
        Row.ParamObjType[i] = kEveryKindWords[i];
        Row.ParamName[i] = names[i];
    }
}

// The function of the every-kind row: makes its local data on event 1.
inline void EveryKindFunction(VrnMdlrFuncInfoStruct *FI)
{
    // The test is for missing data, not for an event number: whichever call comes first makes the
    // data, and later calls keep it with the values it holds.
    if (FI->_LclData == nullptr)
        FI->LclData(new EveryKindData(FI));
}

// The sphere maker's local data and function.
class SphereData : public VrnMdlrLclDataClass
{
  public:
    explicit SphereData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        // Slots 1 to 3 follow the parameter order in MakeSphereRow. Slot 0, the name, is not set
        // here.
        ParamPtr[1] = Centre;
        ParamPtr[2] = &Radius;
        ParamPtr[3] = &Rational;
    }
    double Centre[3] = {};
    double Radius = 1.0;
    int Rational = 0;
};

// Every call of the sphere maker: its event and UserInitiated flag.
struct SphereCall {
    int Event;
    int UserInitiated;
};
// The list is a static inside an inline function, so calls add up over several tests in one
// process. It is returned by reference, which lets a test clear it before counting.
inline std::vector<SphereCall> &SphereCalls()
{
    static std::vector<SphereCall> calls;
    return calls;
}

inline void SphereFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new SphereData(FI));
    // Recorded before the early return, so the calls that only create data or cancel are in the
    // list too.
    SphereCalls().push_back({FI->Event, FI->UserInitiated});
    // These two events need no geometry. Any other event goes on to build and insert a sphere.
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    // The cast holds because this function is the one that made the data, as a SphereData.
    auto *data = static_cast<SphereData *>(FI->_LclData);
    CagdSrfStruct *surface = PrimGenSPHERESrf(data->Centre, data->Radius);
    // A missing surface is not passed on to VPGenSRFObject. Both ways of failing end in the null
    // test below, which sets the failed status and inserts nothing.
    VPObjectStruct *sphere = surface != nullptr ? VPGenSRFObject(surface) : nullptr;
    if (sphere == nullptr) {
        FI->Status = VRN_MDLR_STATUS_FAILED;
        return;
    }
    // The name is set before the object is handed over, so the insertion service receives it
    // already named.
    VPSetObjectName(sphere, data->GetName());
    KelmoMdlrDllInsertModelingFuncObj(FI, sphere, false, false, 1, true, false);
}

inline void MakeSphereRow(VrnMdlrFuncTableStruct &Row)
{
    // Static because Row.Icon keeps the address of this array after the function returns. It is an
    // XPM picture of one transparent pixel: width 1, height 1, one colour and one character per
    // pixel.
    static const char *const icon[] = {"1 1 1 1", "  c None", " "};
    static const char *const names[] = {"Name", "Centre", "Radius", "Rational"};
    Row.DefaultName = "SSPhere";
    Row.Icon = icon;
    Row.NumParams = 4;
    // The kinds have to agree with the types behind SphereData's slots, since the slots are
    // untyped pointers: three doubles at 1, one double at 2 and an int at 3.
    Row.ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    Row.ParamObjType[1] = VRN_MDLR_POINT_EXPR;
    Row.ParamObjType[2] = VRN_MDLR_NUMERIC_EXPR;
    Row.ParamObjType[3] = VRN_MDLR_BOOLEAN_EXPR;
    for (int i = 0; i < 4; i++)
        Row.ParamName[i] = names[i];
    Row.ResultObjType = VRN_MDLR_SURFACE_EXPR;
}

// A surface lifted by a height along z: a function whose result depends on
// another object (its surface parameter).
class LiftData : public VrnMdlrLclDataClass
{
  public:
    explicit LiftData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Surface;
        ParamPtr[2] = &Height;
    }
    VrnMdlrObjectParam Surface;
    double Height = 1.0;
};

// Uses the same record as the sphere maker but a list of its own, so calls of the two functions
// are counted apart.
inline std::vector<SphereCall> &LiftCalls()
{
    static std::vector<SphereCall> calls;
    return calls;
}

inline void LiftFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new LiftData(FI));
    LiftCalls().push_back({FI->Event, FI->UserInitiated});
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    auto *data = static_cast<LiftData *>(FI->_LclData);
    // Fetches both parameters into the holders before they are read. The numbers 1 and 2 are the
    // slots set in LiftData and the positions in MakeLiftRow.
    KelmoMdlrDllGetInputParameter(FI, 1, &data->Surface, 0);
    KelmoMdlrDllGetInputParameter(FI, 2, &data->Height, 0);
    // The object pointer is untyped; the cast relies on MakeLiftRow declaring parameter 1 as a
    // surface. Without a surface the call fails before anything is copied.
    const auto *surface = static_cast<const CagdSrfStruct *>(data->Surface.Obj);
    if (surface == nullptr) {
        FI->Status = VRN_MDLR_STATUS_FAILED;
        return;
    }
    // The surface belongs to the input object, so a copy is moved. Each run also starts from the
    // unlifted shape: two runs with height 1 lift by 1, not by 2.
    CagdSrfStruct *lifted = CagdSrfCopy(surface);
    VornHmgnMatType up;
    // A pure shift along z: with height 2.5 the point (1, 2, 3) goes to (1, 2, 5.5).
    MatGenMatTrans(0, 0, data->Height, up);
    CagdSrfMatTransform(lifted, up);
    VPObjectStruct *result = VPGenSRFObject(lifted);
    VPSetObjectName(result, data->GetName());
    KelmoMdlrDllInsertModelingFuncObj(FI, result, false, false, 1, true, false);
}

inline void MakeLiftRow(VrnMdlrFuncTableStruct &Row)
{
    static const char *const icon[] = {"1 1 1 1", "  c None", " "};
    static const char *const names[] = {"Name", "Surface", "Height"};
    Row.DefaultName = "Lift";
    Row.Icon = icon;
    Row.NumParams = 3;
    // The surface word at index 1 makes the result depend on another object, and it has to stay in
    // step with LiftData's slots and the numbers LiftFunction asks for.
    Row.ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    Row.ParamObjType[1] = VRN_MDLR_SURFACE_EXPR;
    Row.ParamObjType[2] = VRN_MDLR_NUMERIC_EXPR;
    for (int i = 0; i < 3; i++)
        Row.ParamName[i] = names[i];
    Row.ResultObjType = VRN_MDLR_SURFACE_EXPR;
}

#endif
