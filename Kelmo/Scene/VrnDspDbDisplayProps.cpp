// Setting display properties of scene objects by id, with what each change
// asks for (rebuilt polylines or polygons, kernel colour and transparency),
// and syncing the properties with the kernel object's attributes.
#include "VrnDspDbDisplayProps.h"

#include <cmath>
#include <cstdio>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "vp.h"

namespace
{

// Ids that SetOGLPropValue treats specially, apart from the plain lookup of a member by its row
// name.
constexpr int kIdFFaceClr = 2;
constexpr int kIdIsoSClr = 12;
constexpr int kIdObjTransp = 18;
constexpr int kIdDrwFrntBack = 19;
constexpr int kIdDrwSolid = 22;
// Kernel colour indices 0 to 16 are taken as they are, others as white.
constexpr int kIndexColorLimit = 17;
constexpr int kWhiteColorIndex = 15;

// What has to be rebuilt once a value has really changed. Polylines and isolines raise the same
// flag; they are kept apart because an isoline change counts as visible only while isolines are
// drawn.
enum class FollowUp { None, RebuildPolylines, RebuildIsolines, RebuildPolygons };

// Sorts an id into its follow-up; an id without a case here needs nothing rebuilt.
FollowUp FollowUpOf(int Id, bool IsCurve)
{
    switch (Id) {
    case 30: case 32: case 44: case 45: case 52:
    case 55: case 56: case 57: case 58:
    case 59: case 60: case 61: case 62:
        return FollowUp::RebuildPolylines;
    case 31: case 49: case 50: case 51:
        return FollowUp::RebuildIsolines;
    case kIdIsoSClr:
        // For a curve this id is the colour of the curve itself, which SetOGLPropValue hands to
        // the kernel object, so no lines need rebuilding.
        return IsCurve ? FollowUp::None : FollowUp::RebuildIsolines;
    case 54: case 65:
        return FollowUp::RebuildPolygons;
    default:
        return FollowUp::None;
    }
}

// ObjType says which member of the union is valid, so it is checked before U is touched. Other
// types and empty geometry give null, and Object itself must not be null.
const VornAttribStruct *GeometryAttrs(const VPObjectStruct *Object)
{
    switch (Object->ObjType) {
    case VP_OBJ_CURVE:
        return Object->U.Crvs != nullptr ? Object->U.Crvs->Attr : nullptr;
    case VP_OBJ_SURFACE:
        return Object->U.Srfs != nullptr ? Object->U.Srfs->Attr : nullptr;
    case VP_OBJ_TRIMSRF:
        return Object->U.TrimSrfs != nullptr ? Object->U.TrimSrfs->Attr : nullptr;
    case VP_OBJ_TRIVAR:
        return Object->U.Trivars != nullptr ? Object->U.Trivars->Attr : nullptr;
    case VP_OBJ_POLY:
        return Object->U.Pl != nullptr ? Object->U.Pl->Attr : nullptr;
    default:
        return nullptr;
    }
}

// There are two ways of having no index: the attribute is missing, or it holds the stored "no
// colour" number.
bool HasColorIndex(int Index) { return Index != kVrnDspNoColorIndex && Index != VORN_ATTR_MISSING_INT; }

// Each channel is narrowed to one byte, so the range is 0 to 255.
VrnDspRGBColorStruct Color(int Red, int Green, int Blue)
{
    return {static_cast<unsigned char>(Red), static_cast<unsigned char>(Green),
            static_cast<unsigned char>(Blue), 0, 1};
}

// The limit is exclusive: 16 is looked up as it is, while 17 and -1 both become 15.
VrnDspRGBColorStruct IndexColor(int Index)
{
    int red = 0, green = 0, blue = 0;
    AttrGetIndexColor(Index >= 0 && Index < kIndexColorLimit ? Index : kWhiteColorIndex, &red,
                      &green, &blue);
    return Color(red, green, blue);
}

// Writes the stored fields one by one and does not assign a whole member, so curves attached to
// Member stay as they are.
void StoreColor(VrnDspAnimatableRGBAClass &Member, const VrnDspRGBColorStruct &Value)
{
    Member.Red = Value.Red;
    Member.Green = Value.Green;
    Member.Blue = Value.Blue;
    Member.Alpha = Value.Alpha;
    Member.IsSet = Value.IsSet;
}

// Compares exactly the five fields that StoreColor writes, so a match means that storing would
// change nothing.
bool HoldsColour(const VrnDspAnimatableRGBAClass &Member, const VrnDspRGBColorStruct &Value)
{
    return Member.Red == Value.Red && Member.Green == Value.Green && Member.Blue == Value.Blue &&
           Member.Alpha == Value.Alpha && Member.IsSet == Value.IsSet;
}

// Assigning B to A would change nothing.
bool SameColour(const VrnDspAnimatableRGBAClass &A, const VrnDspAnimatableRGBAClass &B)
{
    // An animated member on either side counts as different, because assigning the member would
    // affect its curves and not just its colour.
    return !A.IsAnimated() && !B.IsAnimated() &&
           HoldsColour(A, VrnDspRGBColorStruct{B.Red, B.Green, B.Blue, B.Alpha, B.IsSet});
}

// Compares by kind and stores Source's value in Target when it differs.
bool StoreWhenDifferent(const VrnDspAnimatableObjectClass &Source, VrnDspAnimatableObjectClass &Target)
{
    // Source is cast to the kind that Target reports, so both must be of the same class. The
    // callers see to that by taking the same member from two records.
    switch (Target.Kind()) {
    case kVrnDspAnimBool: {
        bool value = static_cast<const VrnDspAnimatableBoolClass &>(Source).GetValue();
        auto &target = static_cast<VrnDspAnimatableBoolClass &>(Target);
        if (target.GetValue() == value)
            return false;
        // Stored as 1 or 0, whatever non-zero number the source may have held.
        target.Value = value ? 1 : 0;
        return true;
    }
    case kVrnDspAnimInt: {
        int32_t value = static_cast<const VrnDspAnimatableIntClass &>(Source).GetValue();
        auto &target = static_cast<VrnDspAnimatableIntClass &>(Target);
        if (target.GetValue() == value)
            return false;
        target.Value = value;
        return true;
    }
    case kVrnDspAnimEnum: {
        int32_t value = static_cast<const VrnDspAnimatableEnumClass &>(Source).GetValue();
        auto &target = static_cast<VrnDspAnimatableEnumClass &>(Target);
        if (target.Value == value)
            return false;
        target.Value = value;
        return true;
    }
    case kVrnDspAnimReal: {
        double value = static_cast<const VrnDspAnimatableRealClass &>(Source).GetValue();
        auto &target = static_cast<VrnDspAnimatableRealClass &>(Target);
        double current = target.GetValue();
        if (current == value && !std::isnan(value))
            return false;
        target.Value = value;
        return true;
    }
    case kVrnDspAnimRGBA: {
        VrnDspRGBColorStruct value = static_cast<const VrnDspAnimatableRGBAClass &>(Source).GetValue();
        auto &target = static_cast<VrnDspAnimatableRGBAClass &>(Target);
        if (target.Red == value.Red && target.Green == value.Green && target.Blue == value.Blue &&
            target.Alpha == value.Alpha && target.IsSet == value.IsSet)
            return false;
        StoreColor(target, value);
        return true;
    }
    // An unknown kind is left untouched and reported as unchanged.
    default:
        return false;
    }
}

const VrnDspAnimatableObjectClass *SourceMember(const VrnDspOglObjectPropsClass &Source, const char *Name)
{
    // FindMember has no const form. The member goes back out as const, so Source is not written
    // through it.
    return const_cast<VrnDspOglObjectPropsClass &>(Source).FindMember(Name);
}

} // namespace

// The entry point for a property change: SetOGLPropValue does the storing, and this adds the
// forwarding to children and the mark on the display list. For cameras, lights and axes the
// children come first, and they get the property even when this object already holds the value.
bool VrnDspDbObjectClass::SetOGLProperty(const VrnDspOglObjectPropsClass *Source, int Id,
                                         bool AnimationOnly)
{
    if (Source == nullptr) {
        KelmoLogPrintMsg("Null object's OGL property detected and ignored.\n", kKelmoLogError);
        return false;
    }
    if (Kind == kVrnDspDbKindCamera || Kind == kVrnDspDbKindLight || Kind == kVrnDspDbKindAxes)
        for (VrnDspDbObjectClass *child : Children)
            child->SetOGLProperty(Source, Id, AnimationOnly);
    // An unchanged value leaves the display list as it is, which spares a rebuild.
    if (!SetOGLPropValue(Source, Id, AnimationOnly))
        return false;
    DrawState.LstNeedsUpd = true;
    return true;
}

// Tries three cases in order: the whole record, the front and back pair, then a single member
// found by name. The result says whether something visible changed, and SetOGLProperty marks the
// display list by it.
bool VrnDspDbObjectClass::SetOGLPropValue(const VrnDspOglObjectPropsClass *Source, int Id,
                                          bool AnimationOnly)
{
    if (Source == nullptr)
        return false;
    bool isCurve = KernelObj != nullptr && KernelObj->ObjType == VP_OBJ_CURVE;
    if (Id == kVrnDspPropIdWholeRecord) {
        // Comparing first keeps an equal record from being copied and from causing a redraw.
        if (VrnDspDbPropsEqual(OglProps, *Source))
            return false;
        OglProps = *Source;
        SetPropsOwner();
        return true;
    }
    // This id stands for two members, so it is handled before the lookup, which yields one member
    // per id.
    if (Id == kIdDrwFrntBack) {
        if (AnimationOnly) {
            OglProps.Edit().DrwBFace.SetAnimation(Source->DrwBFace.Animation());
            OglProps.Edit().DrwFFace.SetAnimation(Source->DrwFFace.Animation());
            return true;
        }
        // Both results are taken before they are joined. With the calls written straight into the
        // ||, a change of the back face would leave the front face unstored.
        bool back = StoreWhenDifferent(Source->DrwBFace, OglProps.Edit().DrwBFace);
        bool front = StoreWhenDifferent(Source->DrwFFace, OglProps.Edit().DrwFFace);
        return back || front;
    }
    // The id leads to a row name, and the name to the same member in both records. An unknown id,
    // or a row without a member, ends with false.
    const char *name = VrnDspDbGetPropName(Id);
    const VrnDspAnimatableObjectClass *sourceMember = name != nullptr ? SourceMember(*Source, name) : nullptr;
    VrnDspAnimatableObjectClass *member = name != nullptr ? OglProps.Edit().FindMember(name) : nullptr;
    if (sourceMember == nullptr || member == nullptr)
        return false;

    bool changed;
    // Attaches the curves and leaves the plain value alone. This is reported as a change without
    // comparing.
    if (AnimationOnly) {
        member->SetAnimation(sourceMember->Animation());
        changed = true;
    } else {
        changed = StoreWhenDifferent(*sourceMember, *member);
    }
    // New curves skip the steps below, since those pass on the plain value, which has not changed.
    if (!changed || AnimationOnly)
        return changed;

    // Keeps the kernel object in step with the record. VrnDspDbGetKernelColor asks for this
    // attribute first, so a later sync reads the same colour back and does not undo the change.
    if (Id == kIdFFaceClr && KernelObj != nullptr)
        AttrIDSetObjectRGBColor(KernelObj, OglProps->FFaceClr.Red, OglProps->FFaceClr.Green,
                                OglProps->FFaceClr.Blue);
    // A curve has no faces, so its isoline colour is its kernel colour; SyncPropsFromAttributes
    // makes the same choice when reading.
    if (Id == kIdIsoSClr && isCurve && KernelObj != nullptr)
        AttrIDSetObjectRGBColor(KernelObj, OglProps->IsoSClr.Red, OglProps->IsoSClr.Green,
                                OglProps->IsoSClr.Blue);
    if (Id == kIdObjTransp && KernelObj != nullptr)
        AttrIDSetObjectRealAttrib(KernelObj, VRN_DSP_ATTR_TRANSPARENCY, Source->ObjTransp.GetValue());
    // The polygon flag comes from Source's own DrwPgns and not from the solid flag, so a caller
    // passing this id must have filled in both.
    if (Id == kIdDrwSolid)
        OglProps.Edit().DrwPgns.Value = Source->DrwPgns.GetValue() ? 1 : 0;

    // Rebuilding is only flagged here and not done on the spot.
    switch (FollowUpOf(Id, isCurve)) {
    case FollowUp::RebuildIsolines:
        // The flag stays raised even when the result below turns false, so hidden isolines are
        // still marked for rebuilding although no redraw is asked for.
        DrawState.RbPln = true;
        VrnDspGetSelectionHooks().RemovePolygonsOf(this);
        // Isolines not drawn: nothing visible changed.
        if (!OglProps->DrwSIsos.GetValue())
            changed = false;
        break;
    case FollowUp::RebuildPolylines:
        DrawState.RbPln = true;
        VrnDspGetSelectionHooks().RemovePolygonsOf(this);
        break;
    case FollowUp::RebuildPolygons:
        // Polygons have a flag of their own; the polyline flag is not raised here.
        DrawState.RbPgns = true;
        VrnDspGetSelectionHooks().RemovePolygonsOf(this);
        break;
    case FollowUp::None:
        break;
    }
    return changed;
}

// An object that carries encoded properties or animation curves is skipped, whatever Force says.
// The return comes before the recursion, so its children are skipped too.
void VrnDspDbObjectClass::SyncPropsFromKernel(bool Recursive, bool Force)
{
    if (KernelObj != nullptr &&
        (AttrIDGetObjectStrAttrib(KernelObj, VRN_DSP_ATTR_OGL_PROPS) != nullptr ||
         AttrIDGetObjectObjAttrib(KernelObj, VRN_DSP_ATTR_OGL_ANIM_PROPS) != nullptr))
        return;
    // The object goes before its children on purpose: it may write its colour and transparency to
    // its kernel object, and a child without its own takes them from there.
    SyncPropsFromAttributes(Force);
    if (Recursive)
        for (VrnDspDbObjectClass *child : Children)
            child->SyncPropsFromKernel(true, Force);
}

// Without Force the kernel's values win where they exist, and the record fills the gaps. With
// Force the record's colour and transparency are written to the kernel. The back colour is read
// from the kernel in both cases.
void VrnDspDbObjectClass::SyncPropsFromAttributes(bool Force)
{
    if (KernelObj == nullptr)
        return;
    bool curvesOnly = VrnDspDbIsCurvesOnly(KernelObj);
    // Both records may be shared with alike objects: each is copied only
    // when a value really changes.
    auto colourOf = [curvesOnly](auto &Record) -> auto & {
        // The one place that picks the colour member, used for both records: isolines when the
        // object holds nothing but curves, faces otherwise.
        return curvesOnly ? Record.IsoSClr : Record.FFaceClr;
    };
    std::optional<VrnDspRGBColorStruct> kernelColour = VrnDspDbGetKernelColor(this);
    // No kernel colour, neither its own nor its parent's, is treated like Force: the record's
    // colour becomes the kernel's.
    if (Force || !kernelColour) {
        VrnDspRGBColorStruct current = colourOf(OglProps.Get()).GetValue();
        AttrIDSetObjectRGBColor(KernelObj, current.Red, current.Green, current.Blue);
    } else {
        if (!HoldsColour(colourOf(OglProps.Get()), *kernelColour))
            StoreColor(colourOf(OglProps.Edit()), *kernelColour);
        // Read after the store above, so the reference record receives the new colour. The whole
        // member is assigned here, unlike in StoreColor.
        const VrnDspAnimatableRGBAClass &colour = colourOf(OglProps.Get());
        if (!SameColour(colourOf(RefOglProps.Get()), colour))
            colourOf(RefOglProps.Edit()) = colour;
    }
    // Without a readable back colour both records keep theirs, and nothing is written to the
    // kernel.
    if (std::optional<VrnDspRGBColorStruct> back = VrnDspDbGetKernelBackColor(this)) {
        if (!HoldsColour(OglProps->BFaceClr, *back))
            StoreColor(OglProps.Edit().BFaceClr, *back);
        if (!HoldsColour(RefOglProps->BFaceClr, *back))
            StoreColor(RefOglProps.Edit().BFaceClr, *back);
    }

    double transparency = AttrIDGetObjectRealAttrib(KernelObj, VRN_DSP_ATTR_TRANSPARENCY);
    // A missing attribute comes back as a huge number, so presence is tested with "less than"
    // against a limit and not by equality.
    bool hasTransparency = transparency < VORN_ATTR_MISSING_REAL_TEST;
    if (!Force) {
        // The object's own value goes into the current record alone; the reference record keeps
        // its own. The return skips the write at the end, which would just store what was read.
        if (hasTransparency) {
            if (OglProps->ObjTransp.Value != transparency)
                OglProps.Edit().ObjTransp.Value = transparency;
            if (AttrIDGetObjectIntAttrib(KernelObj, VRN_DSP_ATTR_INVISIBLE) == 1)
                SetVisible(0, false);
            return;
        }
        // Without its own value the object inherits its parent's. If the parent has 0.4, both
        // records get 0.4, and the write below gives the object an attribute of its own, so a
        // later unforced sync takes the branch above.
        double parentTransparency =
            Parent != nullptr && Parent->KernelObj != nullptr
                ? AttrIDGetObjectRealAttrib(Parent->KernelObj, VRN_DSP_ATTR_TRANSPARENCY)
                : VORN_ATTR_MISSING_REAL;
        if (parentTransparency < VORN_ATTR_MISSING_REAL_TEST) {
            if (OglProps->ObjTransp.Value != parentTransparency)
                OglProps.Edit().ObjTransp.Value = parentTransparency;
            if (RefOglProps->ObjTransp.Value != parentTransparency)
                RefOglProps.Edit().ObjTransp.Value = parentTransparency;
        }
    }
    // Reached with Force or when the object had no transparency of its own.
    AttrIDSetObjectRealAttrib(KernelObj, VRN_DSP_ATTR_TRANSPARENCY, OglProps->ObjTransp.GetValue());
    if (AttrIDGetObjectIntAttrib(KernelObj, VRN_DSP_ATTR_INVISIBLE) == 1)
        SetVisible(0, false);
}

// Looks from the nearest source to the farthest: an RGB colour on the object, then on its
// geometry, then a colour index on the object, then on its geometry, then the parent. An RGB
// colour on the geometry therefore beats an index on the object.
std::optional<VrnDspRGBColorStruct> VrnDspDbGetKernelColor(const VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return std::nullopt;
    const VPObjectStruct *kernel = Object->KernelObj;
    int red = 0, green = 0, blue = 0;
    if (AttrIDGetObjectRGBColor(kernel, &red, &green, &blue) ||
        AttrIDGetRGBColor(GeometryAttrs(kernel), &red, &green, &blue))
        return Color(red, green, blue);
    int index = AttrIDGetObjectIntAttrib(kernel, VRN_DSP_ATTR_COLOR_INDEX);
    if (HasColorIndex(index))
        return IndexColor(index);
    index = AttrIDGetIntAttrib(GeometryAttrs(kernel), VRN_DSP_ATTR_COLOR_INDEX);
    if (HasColorIndex(index))
        return IndexColor(index);
    // The search goes one level up and no further, and asks the parent object alone, not its
    // geometry.
    const VPObjectStruct *parent = Object->Parent != nullptr ? Object->Parent->KernelObj : nullptr;
    if (parent == nullptr)
        return std::nullopt;
    if (AttrIDGetObjectRGBColor(parent, &red, &green, &blue))
        return Color(red, green, blue);
    index = AttrIDGetObjectIntAttrib(parent, VRN_DSP_ATTR_COLOR_INDEX);
    if (HasColorIndex(index))
        return IndexColor(index);
    return std::nullopt;
}

// The colour is a text of three decimal numbers, read from the object or else from its geometry;
// the parent is not asked.
std::optional<VrnDspRGBColorStruct> VrnDspDbGetKernelBackColor(const VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return std::nullopt;
    const char *text = AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_BACK_COLOR);
    if (text == nullptr)
        text = AttrIDGetStrAttrib(GeometryAttrs(Object->KernelObj), VRN_DSP_ATTR_BACK_COLOR);
    int red = 0, green = 0, blue = 0;
    // All three numbers must be read: 255,128,0 is accepted, while 255,128 yields two and counts
    // as no colour.
    if (text == nullptr || std::sscanf(text, "%d,%d,%d", &red, &green, &blue) != 3)
        return std::nullopt;
    return Color(red, green, blue);
}

bool VrnDspDbIsCurvesOnly(const VPObjectStruct *KernelObject)
{
    if (KernelObject == nullptr)
        return false;
    if (KernelObject->ObjType == VP_OBJ_CURVE)
        return true;
    if (KernelObject->ObjType != VP_OBJ_LIST_OBJ)
        return false;
    // The list has no count here; a null element marks its end. One element that is not a curve,
    // at any depth, decides the answer.
    for (int i = 0; const VPObjectStruct *element = VPListObjectGet(KernelObject, i); ++i)
        if (!VrnDspDbIsCurvesOnly(element))
            return false;
    return true;
}
