/*
 * Tests the leaves of a copied object against one attribute condition and restyles or extracts
 * them. ReadValue first turns the typed text into the value to compare with, then
 * GrSelectApplyHighlight walks the copy and asks Satisfied about each leaf. On the way, scene
 * attributes are stripped from lists and leaves alike. GrSelectDetachCopy runs the same walk
 * without a rule, so it only strips.
 */
#include "KelmoDllGrSelectHighlightRule.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "attr.h"
#include "attr_object_get.h"

namespace
{

constexpr double kRealTolerance = 1e-5;
constexpr VornAttrIDType kTransparencyAttr = 620;
// Transparency, colour index, RGB text, visibility, the scene link, the
// display properties, the tree state, the dependants and the parameter coding.
constexpr VornAttrIDType kSceneAttrs[] = {620, 236, 544, 367, 479, 484, 339, 381, 382};

int IntOf(const VPObjectStruct *Leaf, VornAttrIDType Id, const char *Name)
{
    // A name without a kernel id is only stored by name.
    const int value =
        Id != ATTRIB_NAME_BY_STRING ? AttrIDGetObjectIntAttrib(Leaf, Id) : VORN_ATTR_MISSING_INT;
    // The lookup by name also serves when the id finds nothing on the leaf.
    return value != VORN_ATTR_MISSING_INT ? value : AttrGetObjectIntAttrib(Leaf, Name);
}

double RealOf(const VPObjectStruct *Leaf, VornAttrIDType Id, const char *Name)
{
    const double value =
        Id != ATTRIB_NAME_BY_STRING ? AttrIDGetObjectRealAttrib(Leaf, Id) : VORN_ATTR_MISSING_REAL;
    // A real counts as present when it is at or below the test limit, so this isn't an equality
    // check like the one for integers.
    return value <= VORN_ATTR_MISSING_REAL_TEST ? value : AttrGetObjectRealAttrib(Leaf, Name);
}

const char *TextOf(const VPObjectStruct *Leaf, VornAttrIDType Id, const char *Name)
{
    const char *value = Id != ATTRIB_NAME_BY_STRING ? AttrIDGetObjectStrAttrib(Leaf, Id) : nullptr;
    return value != nullptr ? value : AttrGetObjectStrAttrib(Leaf, Name);
}

void StripSceneAttrs(VPObjectStruct *Obj)
{
    for (VornAttrIDType id : kSceneAttrs)
        AttrIDFreeObjectAttribute(Obj, id);
}

void Visit(VPObjectStruct *Obj, const GrSelectHighlightRule *Rule, VPObjectStruct *&Extract)
{
    if (Obj == nullptr)
        return;
    // Stripping comes before styling; the other way round it would remove the transparency set
    // below.
    StripSceneAttrs(Obj);
    if (VP_IS_OLST_OBJ(Obj)) {
        const int length = VPListObjectLength(Obj);
        for (int i = 0; i < length; i++)
            Visit(VPListObjectGet(Obj, i), Rule, Extract);
        return;
    }
    if (Rule == nullptr)
        return;
    const bool satisfied = Rule->Satisfied(Obj);
    switch (Rule->Scheme) {
    case GrSelectHighlightRule::kTransparent:
        if (!satisfied)
            AttrIDSetObjectRealAttrib(Obj, kTransparencyAttr, Rule->HighlightValue);
        break;
    case GrSelectHighlightRule::kHighlight1:
    case GrSelectHighlightRule::kHighlight2:
    case GrSelectHighlightRule::kHighlight3: {
        if (!satisfied)
            break;
        // Schemes 1 to 3 use colours 0 to 2, so "Highlight 2" takes Colours[1].
        const VrnDspRGBColorStruct &colour = Rule->Colours[Rule->Scheme - 1];
        AttrIDSetObjectRGBColor(Obj, colour.Red, colour.Green, colour.Blue);
        if (Rule->Scheme == GrSelectHighlightRule::kHighlight3)
            AttrIDSetObjectWidth(Obj, Rule->Highlight3Width);
        break;
    }
    case GrSelectHighlightRule::kExtract:
        if (satisfied) {
            // The list is created at the first match, so a null Extract means that no leaf met the
            // condition.
            if (Extract == nullptr)
                Extract = VPGenLISTObject(nullptr);
            // A copy is appended because SelectiveHighlight frees the walked object when it gets a
            // different result back.
            VPListObjectAppend(Extract, VPCopyObject(nullptr, Obj, TRUE));
        }
        break;
    default:
        break;
    }
}

} // namespace

bool GrSelectHighlightRule::ReadValue(const char *Typed)
{
    if (Typed == nullptr)
        return false;
    char rest = '\0';
    switch (Condition) {
    // The extra %c catches trailing text: "12" converts one item and passes, while "12.5" converts
    // 12 and '.' and fails. Trailing blanks are accepted.
    case kIntAttr: return std::sscanf(Typed, "%d %c", &IntValue, &rest) == 1;
    case kRealAttr: return std::sscanf(Typed, "%lf %c", &RealValue, &rest) == 1;
    default: Text = Typed; return true;
    }
}

bool GrSelectHighlightRule::Satisfied(const VPObjectStruct *Leaf) const
{
    const VornAttrIDType id = AttrIDGetAttribID(AttrName.c_str());
    switch (Condition) {
    case kIntAttr: {
        const int value = IntOf(Leaf, id, AttrName.c_str());
        return value != VORN_ATTR_MISSING_INT && value == IntValue;
    }
    case kRealAttr: {
        const double value = RealOf(Leaf, id, AttrName.c_str());
        // The missing marker is ruled out before comparing. With 0.5 typed, 0.500001 matches and
        // 0.5001 doesn't.
        return value <= VORN_ATTR_MISSING_REAL_TEST &&
               std::fabs(value - RealValue) < kRealTolerance;
    }
    default: {
        const char *value = TextOf(Leaf, id, AttrName.c_str());
        return value != nullptr && Text == value;
    }
    }
}

VPObjectStruct *GrSelectApplyHighlight(VPObjectStruct *Copy, const GrSelectHighlightRule &Rule)
{
    VPObjectStruct *extract = nullptr;
    Visit(Copy, &Rule, extract);
    // The caller compares this pointer with its copy to decide whether to free the copy, so the
    // other schemes must return Copy itself.
    return Rule.Scheme == GrSelectHighlightRule::kExtract ? extract : Copy;
}

void GrSelectDetachCopy(VPObjectStruct *Copy)
{
    VPObjectStruct *none = nullptr;
    Visit(Copy, nullptr, none);
}
