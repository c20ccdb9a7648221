/*
 * Moves parameter values between a modelling function's local data and its panel, and checks them
 * on the way. Reading fills the holders in _LclData from the controls; an object parameter is then
 * looked up by name or taken from a script's argument, transformed by its matrix and, for curves,
 * surfaces and trivariates, reduced to checked geometry. Writing goes the other way, with updates
 * switched off and controls that already show their value left alone. The remaining services edit
 * choices, read table cells, convert weights, check domains and parse polynomials. Plug-ins reach
 * them through the slots filled at the end.
 */
#include "VrnMdlrParamAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "KelmoMdlrDllListVals.h"
#include "VornMVExplicit.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrResults.h"
#include "VrnMdlrScriptCall.h"
#include "VrnMdlrServices.h"
#include "attr.h"
#include "geom.h"
#include "mvar.h"
#include "triv.h"
#include "vp.h"

namespace
{

constexpr double kUnitMatrixEps = 1e-5;
constexpr double kZeroLength = 1e-14;
constexpr double kKnotTolerance = 1e-14;
constexpr double kStrictShrink = 1e-7;
constexpr double kPointSizeScale = 0.1;
// Cleared from a type word before it is compared with a whole parameter kind, so that a modified
// word still matches its kind.
constexpr VrnMdlrExprType kModifierBits = 0x00f00000;

void Status(VrnMdlrFuncInfoStruct *FI, const std::string &Text)
{
    VrnMdlrClass::CallerLabelledStatus(FI, 0, Text.c_str());
}

// The geometry a curve, surface or trivariate parameter hands over instead
// of the kernel object.
enum class GeometryParam { None, Curve, Surface, Trivariate };

GeometryParam GeometryParamOf(VrnMdlrExprType Word)
{
    switch (Word & VRN_MDLR_KIND_MASK) {
    case VRN_MDLR_CURVE_EXPR: return GeometryParam::Curve;
    case VRN_MDLR_SURFACE_EXPR: return GeometryParam::Surface;
    case VRN_MDLR_TRIVAR_EXPR: return GeometryParam::Trivariate;
    default: return GeometryParam::None;
    }
}

// Tables are ruled out first: their holder is a list, and a word accepted here has its holder cast
// to VrnMdlrObjectParam.
bool IsObjectWord(VrnMdlrExprType Word)
{
    return (Word & VRN_MDLR_TABLE_EXPR) == 0 && (Word & VRN_MDLR_GEOMETRY_EXPR) != 0;
}

// Kernel types that are values rather than geometry: never the result too.
bool IsPlainValueType(int ObjType)
{
    return ObjType == VP_OBJ_NUMERIC || ObjType == VP_OBJ_PLANE || ObjType == VP_OBJ_MATRIX ||
           ObjType == VP_OBJ_STRING || ObjType > 19;
}

// An empty name and "NONE" both mean that no object is chosen; the latter is matched with its
// exact case. The pointer is the scene object's own kernel object, not a copy.
VPObjectStruct *FindParamObject(const char *Name)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || db->GetActiveScene() == nullptr || Name == nullptr || Name[0] == '\0' ||
        std::strcmp(Name, "NONE") == 0)
        return nullptr;
    VrnDspDbObjectClass *object = db->GetActiveScene()->FindObject(Name, false);
    return object != nullptr ? object->KernelObj : nullptr;
}

// A periodic B-spline repeats its first Order - 1 control points at the end, and its knot vector
// is sized for them too: 8 points of order 4 count as 8 + 4 - 1 = 11.
int KnotLength(int Length, int Order, VornBType Periodic)
{
    return Periodic ? Length + Order - 1 : Length;
}

bool KnotsValid(double *Knots, int Order, int Length, VornBType Periodic)
{
    return Knots == nullptr ||
           BspKnotVerifyKVValidity(Knots, Order, KnotLength(Length, Order, Periodic),
                                   kKnotTolerance) != 0;
}

// The geometry of a curve, surface or trivariate parameter, or null with
// the reason shown.
void *CheckedGeometry(VrnMdlrFuncInfoStruct *FI, GeometryParam Kind, VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return nullptr;
    // An object of another kernel type gives null without a message; only broken geometry is
    // reported. The pointer returned lies inside Obj, which still owns it.
    switch (Kind) {
    case GeometryParam::Curve: {
        CagdCrvStruct *curve = Obj->ObjType == VP_OBJ_CURVE ? Obj->U.Crvs : nullptr;
        if (curve == nullptr)
            return nullptr;
        // The knots first: the length of a curve with broken knots is not
        // computed.
        if (curve->GType == CAGD_CBSPLINE_TYPE &&
            !KnotsValid(curve->KnotVector, curve->Order, curve->Length, curve->Periodic)) {
            Status(FI, "Invalid knot sequence in curve - ignored.\n");
            return nullptr;
        }
        // This measures the control polygon, which is never shorter than the curve, so a length
        // near 0 means that the curve has shrunk to a point.
        if (CagdCrvArcLenPoly(curve) < kZeroLength) {
            Status(FI, "Zero length curve detected and ignored.\n");
            return nullptr;
        }
        return curve;
    }
    case GeometryParam::Surface: {
        CagdSrfStruct *surface = Obj->ObjType == VP_OBJ_SURFACE ? Obj->U.Srfs : nullptr;
        if (surface == nullptr)
            return nullptr;
        // Only B-spline surfaces have their knots verified. One bad direction is enough to refuse
        // the surface, and a single message covers both.
        if (surface->GType == CAGD_SBSPLINE_TYPE &&
            (!KnotsValid(surface->UKnotVector, surface->UOrder, surface->ULength,
                         surface->UPeriodic) ||
             !KnotsValid(surface->VKnotVector, surface->VOrder, surface->VLength,
                         surface->VPeriodic))) {
            Status(FI, "Invalid knot sequence in surface - ignored.\n");
            return nullptr;
        }
        return surface;
    }
    case GeometryParam::Trivariate: {
        TrivTVStruct *tv = Obj->ObjType == VP_OBJ_TRIVAR ? Obj->U.Trivars : nullptr;
        if (tv == nullptr)
            return nullptr;
        if (tv->GType == TRIV_TVBSPLINE_TYPE &&
            (!KnotsValid(tv->UKnotVector, tv->UOrder, tv->ULength, tv->UPeriodic) ||
             !KnotsValid(tv->VKnotVector, tv->VOrder, tv->VLength, tv->VPeriodic) ||
             !KnotsValid(tv->WKnotVector, tv->WOrder, tv->WLength, tv->WPeriodic))) {
            Status(FI, "Invalid knot sequence in trivariate - ignored.\n");
            return nullptr;
        }
        return tv;
    }
    case GeometryParam::None: break;
    }
    return nullptr;
}

// Finds the object, refuses it when it is the result as well, applies its matrix and, for a
// geometry word, replaces it by the checked geometry. False comes only from the name clash. A
// missing or refused object still gives true with a null Obj, so a caller that needs the object
// has to test Obj.
bool ReadObjectParam(VrnMdlrFuncInfoStruct *FI, VrnMdlrExprType Word, VrnMdlrObjectParam *Param)
{
    const GeometryParam geometry = GeometryParamOf(Word);
    // A script's argument is the object itself, scene object or not.
    VPObjectStruct *obj = VrnMdlrScriptObjectOf(FI, Param);
    if (obj == nullptr)
        obj = FindParamObject(Param->Name);
    // Case is ignored: a result named "Box" clashes with a parameter object named "BOX". Plain
    // values are exempt and may share the result's name.
    if (obj != nullptr && !IsPlainValueType(obj->ObjType) && FI->ResultName != nullptr &&
        strcasecmp(FI->ResultName, VPGetObjectName(obj)) == 0) {
        Status(FI, VrnDspFormatText("\"%s\" is both a parameter and the resulting object.",
                                    FI->ResultName));
        return false;
    }
    if (obj != nullptr)
        obj = VrnMdlrTransformedParamObject(obj);
    if (geometry == GeometryParam::None) {
        Param->Obj = obj;
        return true;
    }
    Param->Obj = CheckedGeometry(FI, geometry, obj);
    // The name goes together with the refused geometry, so the parameter does not keep naming an
    // object it has no geometry for. The pointer is cleared because its string has just been
    // freed.
    if (Param->Obj == nullptr) {
        VornFree(Param->Name);
        Param->Name = nullptr;
    }
    return true;
}

// The raw words GetInputParameters reads.
bool IsReadWord(VrnMdlrExprType Word)
{
    // These words are compared whole: a word with an extra modifier bit does not match here and
    // has to pass one of the tests below.
    switch (Word) {
    case VRN_MDLR_NUMERIC_EXPR:
    case VRN_MDLR_POINT_EXPR:
    case VRN_MDLR_VECTOR_EXPR:
    case VRN_MDLR_PT_VEC_EXPR:
    case VRN_MDLR_STRING_EXPR:
    case VRN_MDLR_UNICODE_STRING_EXPR:
    case VRN_MDLR_MULTI_SELECT_EXPR:
    case VRN_MDLR_HIERARCHY_SELECT_EXPR:
    case VRN_MDLR_ANIM_PLAYER_EXPR: return true;
    default: break;
    }
    // The mask lets through only words with nothing set outside bits 24 to 31, so 0x05000000
    // passes it and 0x05000001 does not. Such a word must then lie between the two kinds, both
    // ends included.
    if ((Word & ~static_cast<VrnMdlrExprType>(0xff000000)) == 0 && Word >= VRN_MDLR_SELECT_EXPR &&
        Word <= VRN_MDLR_PARAMETERIZE_EXPR)
        return true;
    return (Word & VRN_MDLR_TABLE_EXPR) != 0 || (Word & VRN_MDLR_GEOMETRY_EXPR) != 0;
}

// The comparisons with the panel are exact, without a tolerance: a rounding difference only costs
// one more write of the control.
bool SamePoints(const double *A, const double *B)
{
    return A[0] == B[0] && A[1] == B[1] && A[2] == B[2];
}

bool SameControlPoints(KelmoMdlrDllListValsClass &Local, KelmoMdlrDllListValsClass &Shown)
{
    if (Local.GetLength() != Shown.GetLength())
        return false;
    for (int i = 0; i < Local.GetLength(); i++) {
        const CagdCtlPtStruct *a = Local.GetCtlPt(i);
        const CagdCtlPtStruct *b = Shown.GetCtlPt(i);
        const int type = static_cast<int>(a->PtType);
        const bool rational = (type & 1) != 0;
        // Types alternate between plain and rational, starting at E1. E3 lies 4 places after E1
        // and gives (4 >> 1) + 1 = 3 coordinates; P3 lies 5 places after it and also gives 3.
        // Coords[0] is the weight, so it is compared only for a rational type.
        const int count = ((type - CAGD_PT_E1_TYPE) >> 1) + 1;
        for (int k = rational ? 0 : 1; k <= count; k++)
            if (a->Coords[k] != b->Coords[k])
                return false;
    }
    return true;
}

bool SameNumbers(KelmoMdlrDllListValsClass &Local, KelmoMdlrDllListValsClass &Shown)
{
    if (Local.GetLength() != Shown.GetLength())
        return false;
    for (int i = 0; i < Local.GetLength(); i++)
        if (Local.GetNumber(i) != Shown.GetNumber(i))
            return false;
    return true;
}

// Whether the panel already shows the local value of parameter Index.
bool PanelShows(VrnMdlrPanelInterface *Panel, int Index, VrnMdlrExprType Word, void *Value)
{
    // Used to skip needless writes. When nothing can be compared the answer is false, which makes
    // VrnMdlrSetInputParameters write the control if there is a panel.
    const VrnMdlrExprType masked = Word & ~kModifierBits;
    if (masked == VRN_MDLR_CTLPT_TABLE_EXPR || masked == VRN_MDLR_2D_TABLE_EXPR ||
        masked == VRN_MDLR_NUMERIC_TABLE_EXPR) {
        auto *local = static_cast<KelmoMdlrDllListValsClass *>(Value);
        // An empty or absent local table counts as shown, whatever the panel holds, so it does not
        // clear the rows there.
        if (local == nullptr || local->GetLength() == 0)
            return true;
        if (Panel == nullptr)
            return false;
        // The control is read into an empty scratch list of the same type, which leaves the local
        // table untouched.
        KelmoMdlrDllListValsClass shown(local->GetType(), 0);
        Panel->GetParamControl(Index, &shown);
        if (shown.GetType() != local->GetType())
            return false;
        return masked == VRN_MDLR_NUMERIC_TABLE_EXPR ? SameNumbers(*local, shown)
                                                     : SameControlPoints(*local, shown);
    }
    if (masked == VRN_MDLR_NUMERIC_EXPR && Value != nullptr && Panel != nullptr) {
        double shown = 0.0;
        Panel->GetParamControl(Index, &shown);
        return shown == *static_cast<double *>(Value);
    }
    if ((masked == VRN_MDLR_POINT_EXPR || masked == VRN_MDLR_VECTOR_EXPR ||
         masked == VRN_MDLR_PT_VEC_EXPR) &&
        Value != nullptr && Panel != nullptr) {
        double shown[3] = {};
        Panel->GetParamControl(Index, shown);
        return SamePoints(shown, static_cast<double *>(Value));
    }
    // These kinds normally carry no value, so there is something to write only when their holder
    // is set.
    if (masked == VRN_MDLR_SEPARATOR_EXPR || masked == VRN_MDLR_TITLE_EXPR ||
        masked == VRN_MDLR_BUTTON_EXPR)
        return Value == nullptr;
    // Reached by the kinds not compared above, such as strings, choices and objects, and by
    // numbers and points that have no value or no panel.
    return false;
}

void ShowPreview(VrnMdlrFuncInfoStruct *FI, VrnMdlrPanelInterface *Panel)
{
    VPObjectStruct *previews[2] = {nullptr, nullptr};
    const int count = Panel->GetPreviewGeometry(previews);
    // The panel's count is bounded again by the size of the array, and a null entry is passed
    // over. The objects are new ones that the caller takes over, and they are handed on to the
    // temporary display.
    for (int k = 0; k < count && k < 2; k++) {
        VPObjectStruct *preview = previews[k];
        if (preview == nullptr)
            continue;
        const bool thin = k == 0 ? preview->ObjType == VP_OBJ_POINT
                                 : preview->ObjType == VP_OBJ_POLY;
        VrnMdlrAddTempDisplayObject(FI, true, preview, false, thin ? 2 : 5, 1, true);
    }
}

// The text of item Index of a ';'-separated list (the last item when the
// list is shorter), after its last '\\'.
std::string SelectedItem(const char *Items, int Index)
{
    std::vector<std::string> items;
    const std::string text = Items;
    for (size_t start = 0;;) {
        const size_t end = text.find(';', start);
        // For the last item end is npos, so the count is huge and substr stops at the end of the
        // text. An empty text still adds one empty item, so the list has at least one entry and
        // size() - 1 below does not wrap.
        items.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // A negative index takes the first item. For "Red;dir\Blue" index 5 is cut to 1, and the text
    // after the backslash, "Blue", is the result.
    const std::string &item = items[std::min<size_t>(Index < 0 ? 0 : Index, items.size() - 1)];
    const size_t slash = item.rfind('\\');
    return slash != std::string::npos ? item.substr(slash + 1) : item;
}

std::string DomainText(bool Strict, double Min, double Max)
{
    return VrnDspFormatText(Strict ? " interior (%lf, %lf)" : " [%lf, %lf]", Min, Max);
}

bool InDomain(double Value, double Min, double Max, bool Strict)
{
    // A strict domain of 0 to 1 shrinks to 1e-7 to 1 - 1e-7, so 0 and 1 are refused while 0.5
    // passes. Otherwise both ends belong to the domain.
    if (Strict) {
        Min += kStrictShrink;
        Max -= kStrictShrink;
    }
    return Value >= Min && Value <= Max;
}

// Without a panel the size is 1.0, which keeps the conversions between weight and radius usable,
// the division in VrnMdlrCircRadius2FFWeight included.
double PointSizeOf(VrnMdlrFuncInfoStruct *FI)
{
    const VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    return panel != nullptr ? panel->PointSize() : 1.0;
}

} // namespace

// Gives Obj itself when it has no database object, when its matrix is the unit matrix within the
// tolerance, or when the transform yields nothing. Otherwise the result is a transformed copy
// stored as an attribute of Obj, so the caller must not free it. Later calls return that same copy
// with new geometry, which means that data read from it earlier may no longer hold.
VPObjectStruct *VrnMdlrTransformedParamObject(VPObjectStruct *Obj)
{
    VrnDspDbObjectClass *object = VrnDspDbObjectOf(Obj);
    if (object == nullptr || MatIsUnitMatrix(object->Matrix, kUnitMatrixEps))
        return Obj;
    VPObjectStruct *copy = nullptr;
    // A list is rebuilt member by member, each one transformed by the list's own matrix. The loop
    // ends at the first index for which VPListObjectGet gives null.
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        copy = VPGenLISTObject(nullptr);
        VPSetObjectName(copy, VPGetObjectName(Obj));
        for (int k = 0; VPObjectStruct *member = VPListObjectGet(Obj, k); k++)
            VPListObjectAppend(copy, GMTransformObject(member, object->Matrix));
    } else {
        copy = GMTransformObject(Obj, object->Matrix);
    }
    if (copy == nullptr)
        return Obj;
    AttrFreeAttributes(&copy->Attr);
    copy->Attr = AttrCopyAttributes(Obj->Attr);
    // The attributes just copied from Obj include its earlier transformed copy. It is removed
    // here, or each copy would carry an older one inside it.
    AttrIDFreeObjectAttribute(copy, VRN_DSP_ATTR_XFORMED_COPY);
    VPObjectStruct *cached = AttrIDGetObjectObjAttrib(Obj, VRN_DSP_ATTR_XFORMED_COPY);
    if (cached == nullptr) {
        // On the first call the copy becomes Obj's cached one and gets a reference back to its
        // source.
        AttrIDSetObjectRefPtrAttrib(copy, VRN_DSP_ATTR_XFORMED_COPY_OF, Obj);
        AttrIDSetObjectObjAttrib(Obj, VRN_DSP_ATTR_XFORMED_COPY, copy, false);
        return copy;
    }
    // The cached copy keeps its identity (a plug-in may hold it) and takes
    // the fresh geometry.
    const std::string name = VPGetObjectName(Obj);
    VPCopyObjectValue(cached, copy);
    VPFreeObject(copy);
    // The cached copy follows the name of Obj, so a rename of the object since the last call
    // reaches it too.
    if (name != VPGetObjectName(cached))
        VPSetObjectName(cached, name.c_str());
    AttrIDSetObjectRefPtrAttrib(cached, VRN_DSP_ATTR_XFORMED_COPY_OF, Obj);
    return cached;
}

// Reads one parameter into the caller's holder, which must be of the parameter's kind. Index is
// held against the size of the parameter array, not against the function's own NumParams. The
// unnamed last argument has no effect.
bool VrnMdlrGetInputParameter(VrnMdlrFuncInfoStruct *FI, int Index, void *Value, int)
{
    if (FI == nullptr || Index < 0 || Index >= VRN_MDLR_MAX_PARAMS || Value == nullptr ||
        FI->FuncTbl == nullptr)
        return false;
    VrnMdlrExprType word = FI->FuncTbl->ParamObjType[Index];
    // With a panel, the type word its control reports decides how Value is treated. Without one
    // Value stays as the caller filled it, and only an object parameter goes on to have its object
    // found.
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        word = panel->GetParamControl(Index, Value);
    if (!IsObjectWord(word))
        return true;
    return ReadObjectParam(FI, word, static_cast<VrnMdlrObjectParam *>(Value));
}

// Reads the parameters into the local data and returns it, or null when an object parameter ended
// up without an object. With neither a panel nor a script call the local data comes back as it
// stands, unread. The loop goes on after a missing object, so the remaining parameters are still
// read and each refused one can show its reason.
VrnMdlrLclDataClass *VrnMdlrGetInputParameters(VrnMdlrFuncInfoStruct *FI)
{
    if (FI == nullptr)
        return nullptr;
    VrnMdlrLclDataClass *local = FI->_LclData;
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    // A script's call has no panel but hands its objects over: they are
    // read as a panel's are.
    if ((panel == nullptr && !VrnMdlrInScriptCall(FI)) || local == nullptr ||
        FI->FuncTbl == nullptr)
        return local;
    bool objectMissing = false;
    const VrnMdlrFuncTableStruct *row = FI->FuncTbl;
    for (int i = 0; i < row->NumParams; i++) {
        const VrnMdlrExprType word = row->ParamObjType[i];
        if (!IsReadWord(word) || local->ParamPtr[i] == nullptr)
            continue;
        VrnMdlrGetInputParameter(FI, i, local->ParamPtr[i], 0);
        // The object itself is tested because geometry refused by CheckedGeometry leaves a null
        // Obj although the read returned true.
        if (IsObjectWord(word) &&
            static_cast<VrnMdlrObjectParam *>(local->ParamPtr[i])->Obj == nullptr)
            objectMissing = true;
    }
    return objectMissing ? nullptr : local;
}

// Changes only the control on the panel; the holder in _LclData keeps its value.
bool VrnMdlrSetInputParameter(VrnMdlrFuncInfoStruct *FI, int Index, const void *Value)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    if (panel == nullptr || Index < 0 || Index >= VRN_MDLR_MAX_PARAMS)
        return false;
    panel->SetParamControl(Index, Value);
    return true;
}

// Writes the local data to the panel's controls. Both update switches are off during the loop,
// since a changed control could otherwise run the function again before the rest are written. An
// early return added between off and on would leave them off. The preview comes last, when the
// tables have their final contents.
bool VrnMdlrSetInputParameters(VrnMdlrFuncInfoStruct *FI)
{
    if (FI == nullptr || FI->FuncTbl == nullptr)
        return false;
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    if (panel != nullptr)
        panel->SetUpdatesEnabled(false);
    VrnMdlrSetIntermediateUpdates(0);
    const VrnMdlrFuncTableStruct *row = FI->FuncTbl;
    VrnMdlrLclDataClass *local = FI->_LclData;
    for (int i = 0; i < row->NumParams; i++) {
        void *value = local != nullptr ? local->ParamPtr[i] : nullptr;
        // Without local data the value is null: number and point tables, separators, titles and
        // buttons are then skipped, while the other kinds are written with null.
        if (PanelShows(panel, i, row->ParamObjType[i], value))
            continue;
        if (panel != nullptr)
            panel->SetParamControl(i, value);
    }
    VrnMdlrSetIntermediateUpdates(1);
    if (panel != nullptr) {
        panel->SetUpdatesEnabled(true);
        ShowPreview(FI, panel);
    }
    return true;
}

// Changes a choice in the local data only. The panel gets it with the next
// VrnMdlrSetInputParameters, which writes choices each time because PanelShows does not compare
// them. Null Items or Extra keep the present list or icon folder.
void VrnMdlrSetSelectionParamData(VrnMdlrFuncInfoStruct *FI, int Index, int Selected,
                                  const char *Items, const char *Extra)
{
    if (FI == nullptr || FI->FuncTbl == nullptr || FI->_LclData == nullptr || Index < 0 ||
        Index >= VRN_MDLR_MAX_PARAMS)
        return;
    const VrnMdlrExprType word = FI->FuncTbl->ParamObjType[Index] & ~kModifierBits;
    auto *choice = static_cast<VrnMdlrSelectionParam *>(FI->_LclData->ParamPtr[Index]);
    if ((word != VRN_MDLR_SELECT_EXPR && word != VRN_MDLR_HIERARCHY_SELECT_EXPR) ||
        choice == nullptr)
        return;
    choice->SetIndex(Selected);
    if (Items != nullptr) {
        // Copied before the old list is freed, because Items may be the choice's own Options. The
        // icon folder below is replaced in the same order.
        char *copy = VornStrdup(Items);
        VornFree(choice->Options);
        choice->Options = copy;
        VornFree(choice->Text);
        choice->Text = nullptr;
        choice->OptionsChanged = 1;
    }
    if (Extra != nullptr) {
        char *copy = VornStrdup(Extra);
        VornFree(choice->IconFolder);
        choice->IconFolder = copy;
    }
    // The text is rebuilt from the list and the index on each call, so it cannot lag behind
    // either. With no list or an index of -1 it stays null.
    VornFree(choice->Text);
    choice->Text = nullptr;
    if (choice->Options != nullptr && choice->Selected != -1)
        choice->Text = VornStrdup(SelectedItem(choice->Options, choice->Selected).c_str());
}

// Reads a cell from the open panel or, without one, from the local table of strings. Buffer must
// have room for kVrnMdlrGridCellBufferSize characters. When there is no such table or cell Buffer
// is left unchanged, so the caller should give it a start value.
void VrnMdlrGetListGridCellValue(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Column,
                                 char *Buffer)
{
    if (FI == nullptr || Buffer == nullptr || FI->FuncTbl == nullptr || Index < 0 ||
        Index >= VRN_MDLR_MAX_PARAMS)
        return;
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI)) {
        std::string text;
        switch (panel->ReadListCell(Index, Row, Column, text)) {
        case VrnMdlrCellRead::NoTable:
            return;
        case VrnMdlrCellRead::OutOfRange:
            KelmoLogWarnPrintf("Cannot get data from grid (cell location is not valid).\n");
            return;
        case VrnMdlrCellRead::NumberText:
            // Numbers are plain ASCII; anything else in the cell cannot be
            // narrowed, and the plug-in gets an empty text.
            if (std::any_of(text.begin(), text.end(),
                            [](char C) { return static_cast<unsigned char>(C) >= 0x80; })) {
                std::memset(Buffer, 0, 8);
                return;
            }
            break;
        case VrnMdlrCellRead::Text:
            break;
        }
        // The cell goes through "%s" so that a percent sign in it is copied and not read as a
        // format.
        std::snprintf(Buffer, kVrnMdlrGridCellBufferSize, "%s", text.c_str());
        return;
    }
    if (FI->FuncTbl->ParamObjType[Index] != VRN_MDLR_STRING_TABLE_EXPR || FI->_LclData == nullptr)
        return;
    auto *table = static_cast<KelmoMdlrDllListValsClass *>(FI->_LclData->ParamPtr[Index]);
    if (table == nullptr || Row < 0 || Row >= table->GetLength() || Column < 0)
        return;
    const char *text = table->GetString(Row);
    std::string field = text != nullptr ? text : "";
    // Each pass drops one leading field: for "a;b;c" and column 1 "b;c" remains, and the cut after
    // the loop leaves "b". A column past the end stops at the last field, so column 7 gives "c".
    for (int k = 0; k < Column; k++) {
        const size_t next = field.find(';');
        if (next == std::string::npos)
            break;
        field = field.substr(next + 1);
    }
    field = field.substr(0, field.find(';'));
    // The buffer's size is the service's contract; a longer field is cut.
    std::snprintf(Buffer, kVrnMdlrGridCellBufferSize, "%s", field.c_str());
}

// A weight of 2 at point size 1 gives a radius of 2 * 1 * 0.1 = 0.2.
double VrnMdlrFFWeight2CircRadius(VrnMdlrFuncInfoStruct *FI, double Weight)
{
    return Weight * PointSizeOf(FI) * kPointSizeScale;
}

// Undoes the conversion above, 0.2 becoming 2 again, as long as the panel's point size has not
// changed in between.
double VrnMdlrCircRadius2FFWeight(VrnMdlrFuncInfoStruct *FI, double Radius)
{
    return Radius / (PointSizeOf(FI) * kPointSizeScale);
}

// A null curve or one without a domain gives false silently; only a T outside the domain is
// reported.
bool VrnMdlrVerifyCurveDomain(VrnMdlrFuncInfoStruct *FI, const char *Name,
                              const CagdCrvStruct *Curve, double T, bool Strict)
{
    double tMin = 0.0, tMax = 0.0;
    if (Curve == nullptr || !CagdCrvDomain(Curve, &tMin, &tMax))
        return false;
    if (InDomain(T, tMin, tMax, Strict))
        return true;
    // For T = 1.5 on a domain of 0 to 1 the text ends in "parameter (1.500000) is not inside
    // curve's domain [0.000000, 1.000000]."
    Status(FI, VrnDspFormatText("%s: parameter (%lf) is not inside curve's domain", Name != nullptr ? Name : "", T) +
                   DomainText(Strict, tMin, tMax) + ".");
    return false;
}

bool VrnMdlrVerifySurfaceDomain(VrnMdlrFuncInfoStruct *FI, const char *Name,
                                const CagdSrfStruct *Surface, double U, double V, bool Strict)
{
    double uMin = 0.0, uMax = 0.0, vMin = 0.0, vMax = 0.0;
    if (Surface == nullptr || !CagdSrfDomain(Surface, &uMin, &uMax, &vMin, &vMax))
        return false;
    const char *name = Name != nullptr ? Name : "";
    // Passing kVrnMdlrInfinity leaves that direction unchecked, which suits a caller that has only
    // a U or only a V. U is tested first, so when both lie outside only U is reported.
    if (U != kVrnMdlrInfinity && !InDomain(U, uMin, uMax, Strict)) {
        Status(FI, VrnDspFormatText("%s: U parameter (%lf) is not inside surface's domain", name, U) +
                       DomainText(Strict, uMin, uMax) + ".");
        return false;
    }
    if (V != kVrnMdlrInfinity && !InDomain(V, vMin, vMax, Strict)) {
        Status(FI, VrnDspFormatText("%s: V parameter (%lf) is not inside surface's domain", name, V) +
                       DomainText(Strict, vMin, vMax) + ".");
        return false;
    }
    return true;
}

// Turns the text of an explicit polynomial in Dimension variables into a Bezier multivariate,
// which the caller owns. Null comes back when there is no text, when it does not parse, or when it
// yields another type of object.
MvarMVStruct *VrnMdlrParseExplicitPolyForm(VrnMdlrFuncInfoStruct *, int Dimension, const char *Text)
{
    if (Text == nullptr)
        return nullptr;
    // The evaluator takes the dimension through a pointer to double, so the integer needs a local
    // of that type.
    const double dimension = Dimension;
    VPObjectStruct *parsed = InptEvalMVExplicit(&dimension, Text);
    if (parsed == nullptr)
        return nullptr;
    MvarMVStruct *bezier = nullptr;
    if (parsed->ObjType == VP_OBJ_MULTIVAR && parsed->U.MultiVars != nullptr)
        bezier = MvarCnvrtPwr2BzrMV(parsed->U.MultiVars);
    // Freed only after the conversion has read it; the Bezier form is a separate object and
    // outlives it.
    VPFreeObject(parsed);
    return bezier;
}

// The slots hold the same public functions that the program can call directly, so a change to one
// of them reaches plug-ins as well.
void VrnMdlrFillParamSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, GetInputParameter, &VrnMdlrGetInputParameter);
    VRN_MDLR_PUT_SERVICE(Slots, GetInputParameters, &VrnMdlrGetInputParameters);
    VRN_MDLR_PUT_SERVICE(Slots, SetInputParameter, &VrnMdlrSetInputParameter);
    VRN_MDLR_PUT_SERVICE(Slots, SetInputParameters, &VrnMdlrSetInputParameters);
    VRN_MDLR_PUT_SERVICE(Slots, SetSelectionParamData, &VrnMdlrSetSelectionParamData);
    VRN_MDLR_PUT_SERVICE(Slots, GetListGridCellValue, &VrnMdlrGetListGridCellValue);
    VRN_MDLR_PUT_SERVICE(Slots, FFWeight2CircRadius, &VrnMdlrFFWeight2CircRadius);
    VRN_MDLR_PUT_SERVICE(Slots, CircRadius2FFWeight, &VrnMdlrCircRadius2FFWeight);
    VRN_MDLR_PUT_SERVICE(Slots, VerifyCurveDomain, &VrnMdlrVerifyCurveDomain);
    VRN_MDLR_PUT_SERVICE(Slots, VerifySurfaceDomain, &VrnMdlrVerifySurfaceDomain);
    VRN_MDLR_PUT_SERVICE(Slots, ParseExplicitPolyForm, &VrnMdlrParseExplicitPolyForm);
}
