// The group "Generic" and the plug-in's one export.
#include "KelmoDllGeneric.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllGenericConvertIcon.xpm"
#include "KelmoDllGenericDuplicateIcon.xpm"
#include "KelmoDllGenericExplodedViewIcon.xpm"
#include "KelmoDllGenericMergeIcon.xpm"
#include "KelmoDllGenericMirrorIcon.xpm"
#include "KelmoDllGenericNegateIcon.xpm"
#include "KelmoDllGenericRandomRGBIcon.xpm"
#include "KelmoDllGenericSplitIcon.xpm"

namespace
{

// This must remain a macro for a string literal: the tables below join it to neighbouring
// literals, which a constant pointer would not allow.
#define kListEditingRules VRN_MDLR_HELP_OBJECT_LIST

// Row 0 of the six operations that make a new object. It moves their own parameters up by one,
// which is why MergeData binds from 1, while the two operations that work in place leave it out
// and bind from 0.
constexpr VrnMdlrParam kResultNameParam = {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"};

// The order of the rows is a contract with MergeData, which binds rows 1 to 6 by position, and
// with KelmoGenericMerge, which enables rows 2 and 3 by number. Inserting or moving a row means
// changing both. The object kinds offered in row 3 should agree with those CopyLeaf can take,
// since any other kind ends in a failed merge.
constexpr VrnMdlrParam kObjsMergeParams[] = {
    kResultNameParam,
    {VRN_MDLR_BOOLEAN_EXPR, "Merge\nFolder",
     "Check to merge the leaves of one list (folder) object.\nUncheck to merge the individual "
     "objects listed below.",
     false},
    {VRN_MDLR_LIST_EXPR, "List object\nto merge",
     "The list (folder) object to merge into one object.\nAll objects in the list must be of the "
     "same type"},
    {VRN_MDLR_POLY_EXPR | VRN_MDLR_POINT_EXPR | VRN_MDLR_VECTOR_EXPR | VRN_MDLR_CURVE_EXPR |
         VRN_MDLR_SURFACE_EXPR | VRN_MDLR_CTLPT_EXPR | VRN_MDLR_TRIMSRF_EXPR |
         VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_TRISRF_EXPR | VRN_MDLR_MODEL_EXPR |
         VRN_MDLR_MULTIVAR_EXPR | VRN_MDLR_VMODEL_EXPR | VRN_MDLR_TABLE_EXPR,
     "Individual objs\nto merge",
     "The objects to merge, all of one type.\nPoints, vectors and control points may join curves."
     "\n" kListEditingRules},
    {VRN_MDLR_BOOLEAN_EXPR, "Merge\ninto a\nsingle\nentity|C3",
     "Check to merge the curves or surfaces into one curve or surface, in order.", false},
    {VRN_MDLR_BOOLEAN_EXPR, "Srfs\nU\nmerge\ndir.",
     "Direction of a surface merge: checked U, unchecked V.", true},
    {VRN_MDLR_BOOLEAN_EXPR, "Convert\nto\nTriangles",
     "Check to make sure only triangles are in a polygonal result.", false},
};

// Points, vectors, control points and lists are missing from the accepted kinds, so only an object
// with geometry such as polygons, curves, surfaces or models can be chosen.
constexpr VrnMdlrParam kObjSplitParams[] = {
    kResultNameParam,
    {VRN_MDLR_POLY_EXPR | VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR |
         VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_TRISRF_EXPR | VRN_MDLR_MODEL_EXPR |
         VRN_MDLR_MULTIVAR_EXPR | VRN_MDLR_VMODEL_EXPR,
     "Object to\nSplit",
     "The object that contains several objects to split\ninto a list (folder) of several simple "
     "object"},
};

// The position of a choice is the option number that KelmoGenericCoerceCode takes: 0 to 5 are
// point types, 6 to 12 representations, 13 to 19 kinds, 20 and 21 low orders. "Bezier" is 7 and
// gives 5015, "Curve" is 13 and gives 7. A new choice in the middle would shift all later ones
// away from their codes. The string is split across literals, so the blanks at their ends belong
// to the names.
constexpr VrnMdlrParam kObjConvertParams[] = {
    kResultNameParam,
    {VRN_MDLR_ANY_SHAPE_EXPR | VRN_MDLR_LIST_EXPR, "Object to\nConvert to",
     "The object to coerce/convert to a new type"},
    {VRN_MDLR_SELECT_EXPR, "New Type", "The type to convert the object to",
     VrnMdlrChoices{"E1;P1;E2;P2;E3;P3;Power;Bezier;B-spline;Untrimmed;KV Open;KV Float;KV "
                    "Periodic;Curve;Surface;Trimmed "
                    "Srf;Trivariate;Multivariate;Model;VModel;Quadratic;Cubic",
                    0}},
};

// Delta accepts a point or a vector and, unlike the numeric rows of other tables, carries no
// default here.
constexpr VrnMdlrParam kObjDuplicateParams[] = {
    kResultNameParam,
    {VRN_MDLR_ANY_SHAPE_EXPR | VRN_MDLR_LIST_EXPR, "Object to\nDuplicate",
     "The object to duplicate"},
    {VRN_MDLR_PT_VEC_EXPR, "Delta",
     "Delta of the duplicated position from the original object's position"},
};

// The offset is measured along the normalised normal, so the length of the normal does not change
// the plane: (0, 0, 5) with the default offset of 1 gives z = 1. A normal shorter than 1e-5
// defines no plane for KelmoGenericMirrorMatrix.
constexpr VrnMdlrParam kObjMirrorParams[] = {
    kResultNameParam,
    {VRN_MDLR_ANY_SHAPE_EXPR | VRN_MDLR_LIST_EXPR, "Object to\nMirror", "The object to mirror"},
    {VRN_MDLR_PT_VEC_EXPR, "Reflection\nPlane's\nNormal",
     "The normal vector which defines the reflection plane.\nThis vector is normalized before any "
     "further use"},
    {VRN_MDLR_NUMERIC_EXPR, "Reflection\nPlane's\nOffset",
     "The scalar which defines the offset of the reflection plane from the origin", 1.0},
};

// The two default directions, 0 and 1, differ, which by the help text of this operation means
// swapping them. To reverse a single direction the user has to enter the same index twice, such as
// 0 and 0.
constexpr VrnMdlrParam kObjNegateParams[] = {
    kResultNameParam,
    {VRN_MDLR_POLY_EXPR | VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR |
         VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_TRISRF_EXPR | VRN_MDLR_MODEL_EXPR |
         VRN_MDLR_MULTIVAR_EXPR | VRN_MDLR_VMODEL_EXPR,
     "Object to\nNegate", "The object to negate"},
    {VRN_MDLR_INTEGER_EXPR, "1st\nNegate\ndirection",
     "First direction index to negate with, starting from zero", 0},
    {VRN_MDLR_INTEGER_EXPR, "2nd\nNegate\ndirection",
     "Second direction index to negate with, starting from zero.\nIf identical to first index, "
     "direction is negated with itself.",
     1},
};

// There is no name row, as the chosen object itself is changed. RandomRGBData binds these four
// rows from 0, and the entry function limits row 2, the scale factors, by its number. The choices
// must stay in the order of the Property enum. A list may be chosen as well as a polygon object,
// and its leaves can then be of other kinds.
constexpr VrnMdlrParam kObjRandomRgbAttrParams[] = {
    {VRN_MDLR_POLY_EXPR | VRN_MDLR_LIST_EXPR, "Object to\nadd Random\nRGB color",
     "The object to add randomized RGB attributes, in place"},
    {VRN_MDLR_SELECT_EXPR, "Property\nName", "The attribute property: front face, back face, etc.",
     VrnMdlrChoices{"Front Face RGB;Back Face RGB;Front+Back Face RGB;Poly RGB;Iso Crvs RGB", 0}},
    {VRN_MDLR_VECTOR_EXPR, "RGB scale\nfactors",
     "Scale factors to apply to the randomized values,\naffecting the randomized factors.\nI.e. "
     "(1, 0, 0) will generate red random values.\nIf all scale factors are zero, random RGB is "
     "discarded."},
    {VRN_MDLR_INTEGER_EXPR, "Random\nSeed",
     "Random seed to use for repeatable coloring.\nZero to disable.", 0},
};

// ExplodedViewData binds these rows from 0, and row 3, the plane direction, is enabled by number
// for directional views only. With the default amount of 1 and the centre at the origin, a leaf
// centred at (2, 0, 0) is shifted by (2, 0, 0) and ends at (4, 0, 0); an amount of 0 leaves it
// where it was.
constexpr VrnMdlrParam kObjExplodedViewParams[] = {
    {VRN_MDLR_LIST_EXPR, "Object to\nexplode\nview",
     "The object to create an exploded display for, in place"},
    {VRN_MDLR_BOOLEAN_EXPR, "Exploded\nView\nType",
     "type of exploded view:\nUncheck for a centerlized (spherical) exploded view\nCheck for a "
     "linear directional explosion",
     false},
    {VRN_MDLR_VECTOR_EXPR, "Exploded\nview\ncenter pt.",
     "The center location of the exploded view or a point on the base plane in case of the linear "
     "explosion."},
    {VRN_MDLR_VECTOR_EXPR, "Exploded\nview\nplane dir.",
     "The base plane's direction, in case of a directional explosion"},
    {VRN_MDLR_NUMERIC_EXPR, "Exploded\nview\namount",
     "The amount of explosion-translation.\nZero for no explosion", 1.0},
    {VRN_MDLR_BOOLEAN_EXPR, "Animation\ncurves",
     "check to make the explosion animation for time [0, 1] for all sub-objects,\nUncheck for "
     "updating the ObjectMatrix transofrmation matrix of each sub-object",
     false},
};

// Shared by Split and Convert. It differs from kObjectRows only in the kind of object given as the
// second value.
constexpr VrnMdlrRowStyle kHidingListRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                          VRN_MDLR_LIST_EXPR};
// For the two operations that change the chosen object in place. They insert no result, and their
// rows pass nullptr where the others give the base of a result name.
constexpr VrnMdlrRowStyle kNoApplyNoCancelListRows{
    VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NO_APPLY | VRN_MDLR_FLAG_NO_CANCEL, VRN_MDLR_LIST_EXPR};
// Used by Merge alone, whose input may be a folder or a table of single objects, so it is not tied
// to lists.
constexpr VrnMdlrRowStyle kObjectRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                      VRN_MDLR_ANY_OBJECT_EXPR};
// For Duplicate, Mirror and Negate; it has the update flag but not the one that hides parameters.
constexpr VrnMdlrRowStyle kPlainListRows{VRN_MDLR_FLAG_UPDATE_ON, VRN_MDLR_LIST_EXPR};

// clang-format off
const VrnMdlrKitRow GenericFunctions[] = {
    VrnMdlrRow(kObjectRows, "VRN_MDLR_OBJS_MERGE", "Merge",
               "Merge several objects into one",
               kGenericMergeIcon, KelmoGenericMerge, "OMerge", kObjsMergeParams,
               "Merges several objects into one object. Invisible objects in folders are "
               "skipped.\n" kListEditingRules),
    VrnMdlrRow(kHidingListRows, "VRN_MDLR_OBJ_SPLIT", "Split",
               "Split object to simple objects",
               kGenericSplitIcon, KelmoGenericSplit, "OSplit", kObjSplitParams,
               "Splits a (list) object into several simple objects"),
    VrnMdlrRow(kHidingListRows, "VRN_MDLR_OBJ_CONVERT", "Convert",
               "Convert objects to other objects",
               kGenericConvertIcon, KelmoGenericConvert, "OCnvrt", kObjConvertParams,
               "Coerce and convert between object types:\nPoint types: E1, P1, E2, P2, E3, P3.\n"
               "Representations: Power, Bezier, B-spline, Untrimmed.\nKnot vectors: KV Open, KV "
               "Float, KV Periodic.\nKinds: Curve, Surface, Trivariate, Multivariate, Model, "
               "VModel."),
    VrnMdlrRow(kPlainListRows, "VRN_MDLR_OBJ_DUPLICATE", "Duplicate",
               "Duplicate selected object",
               kGenericDuplicateIcon, KelmoGenericDuplicate, "ODuplicate", kObjDuplicateParams,
               "Duplicate the selected object and translate the copy by a translation vector."),
    VrnMdlrRow(kPlainListRows, "VRN_MDLR_OBJ_MIRROR", "Mirror",
               "Mirror selected object",
               kGenericMirrorIcon, KelmoGenericMirror, "OMirror", kObjMirrorParams,
               "Mirror the selected object. The reflection plane is defined by a normal vector "
               "and an offset from the origin."),
    VrnMdlrRow(kPlainListRows, "VRN_MDLR_OBJ_NEGATE", "Negate",
               "Negate selected object",
               kGenericNegateIcon, KelmoGenericNegate, "ONegate", kObjNegateParams,
               "Negates (reverses the parametrisation of) the selected object: the i'th "
               "direction when both indices are equal, else the two directions are swapped."),
    VrnMdlrRow(kNoApplyNoCancelListRows, "VRN_MDLR_OBJ_RANDOM_RGB_ATTR", "Random RGB Attr",
               "Randomized RGB Attribute Values",
               kGenericRandomRGBIcon, KelmoGenericRandomRGB, nullptr, kObjRandomRgbAttrParams,
               "Set random RGB attribute values to the children leaves of the given object, in "
               "place."),
    VrnMdlrRow(kNoApplyNoCancelListRows, "VRN_MDLR_OBJ_EXPLODED_VIEW", "Exploded view",
               "Exploded view of sub-objects",
               kGenericExplodedViewIcon, KelmoGenericExplodedView, nullptr, kObjExplodedViewParams,
               "Builds an exploded view for the different sub-objects of the selected (list) "
               "object, control the amount and center (for spherical explosion) or direction "
               "(for diectional) of exploded view, in place (affecting the view matrices of the "
               "sub-objects or setting animation curves)."),
};
// clang-format on

} // namespace

// The host finds this function by its exported name, so the spelling has to stay as it is. Each
// row of GenericFunctions ties an operation's callback to its icon, parameter table and help, so
// an operation is offered only if it has a row there.
KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    // The outcome of registering the whole table is passed straight back to the host.
    return VrnMdlrRegisterGroup(GenericFunctions, "Generic");
}
