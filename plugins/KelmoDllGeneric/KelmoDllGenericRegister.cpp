// The group "Generic" and the plug-in's one export.
#include "KelmoDllGeneric.h"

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

#define kListEditingRules                                                                         \
    "Object List Editing:\n"                                                                      \
    "1. a)ppend an item.\n"                                                                       \
    "2. i)nsert an item.\n"                                                                       \
    "3. c)opy an item.\n"                                                                         \
    "4. d)elete an item.\n"                                                                       \
    "5. D)elete all items.\n"                                                                     \
    "6. Alt-Up/Down arrows to move a row up/down.\n"                                             \
    "7. Alt-, Shift- or Ctrl-Right-Click on a row to change it.\n"                               \
    "8. Ctrl-Left-Click to select/deselect rows.\n"                                              \
    "9. Ctrl-Left-Click to pick items in the graphics window (enable Grid!)."

VrnMdlrFuncTableStruct GenericFunctions[] = {
    {0, "OMerge", kGenericMergeIcon, "VRN_MDLR_OBJS_MERGE", "Merge", "Merge several objects into one",
     "Merges several objects into one object. Invisible objects in folders are skipped.\n" kListEditingRules,
     KelmoGenericMerge, nullptr, 0x22, 0, 0x1ffff, 7, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_LIST_EXPR, 0xbdccd, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Merge\nFolder", "List object\nto merge", "Individual objs\nto merge", "Merge\ninto a\nsingle\nentity|C3", "Srfs\nU\nmerge\ndir.", "Convert\nto\nTriangles"},
     {"Resulting object's name", "Check to merge the leaves of one list (folder) object.\nUncheck to merge the individual objects listed below.", "The list (folder) object to merge into one object.\nAll objects in the list must be of the same type", "The objects to merge, all of one type.\nPoints, vectors and control points may join curves." "\n" kListEditingRules, "Check to merge the curves or surfaces into one curve or surface, in order.", "Direction of a surface merge: checked U, unchecked V.", "Check to make sure only triangles are in a polygonal result."}},
    {0, "OSplit", kGenericSplitIcon, "VRN_MDLR_OBJ_SPLIT", "Split", "Split object to simple objects",
     "Splits a (list) object into several simple objects",
     KelmoGenericSplit, nullptr, 0x22, 0, 0x200, 2, 2,
     {VRN_MDLR_STRING_EXPR, 0x3d8c1},
     {"Name", "Object to\nSplit"},
     {"Resulting object's name", "The object that contains several objects to split\ninto a list (folder) of several simple object"}},
    {0, "OCnvrt", kGenericConvertIcon, "VRN_MDLR_OBJ_CONVERT", "Convert", "Convert objects to other objects",
     "Coerce and convert between object types:\n"
     "Point types: E1, P1, E2, P2, E3, P3.\n"
     "Representations: Power, Bezier, B-spline, Untrimmed.\n"
     "Knot vectors: KV Open, KV Float, KV Periodic.\n"
     "Kinds: Curve, Surface, Trivariate, Multivariate, Model, VModel.",
     KelmoGenericConvert, nullptr, 0x22, 0, 0x200, 3, 2,
     {VRN_MDLR_STRING_EXPR, 0x3decd, VRN_MDLR_SELECT_EXPR},
     {"Name", "Object to\nConvert to", "New Type"},
     {"Resulting object's name", "The object to coerce/convert to a new type", "The type to convert the object to"}},
    {0, "ODuplicate", kGenericDuplicateIcon, "VRN_MDLR_OBJ_DUPLICATE", "Duplicate", "Duplicate selected object",
     "Duplicate the selected object and translate the copy by a translation vector.",
     KelmoGenericDuplicate, nullptr, 0x20, 0, 0x200, 3, 2,
     {VRN_MDLR_STRING_EXPR, 0x3decd, VRN_MDLR_PT_VEC_EXPR},
     {"Name", "Object to\nDuplicate", "Delta"},
     {"Resulting object's name", "The object to duplicate", "Delta of the duplicated position from the original object's position"}},
    {0, "OMirror", kGenericMirrorIcon, "VRN_MDLR_OBJ_MIRROR", "Mirror", "Mirror selected object",
     "Mirror the selected object. The reflection plane is defined by a normal vector and an offset from the origin.",
     KelmoGenericMirror, nullptr, 0x20, 0, 0x200, 4, 2,
     {VRN_MDLR_STRING_EXPR, 0x3decd, VRN_MDLR_PT_VEC_EXPR, VRN_MDLR_NUMERIC_EXPR},
     {"Name", "Object to\nMirror", "Reflection\nPlane's\nNormal", "Reflection\nPlane's\nOffset"},
     {"Resulting object's name", "The object to mirror", "The normal vector which defines the reflection plane.\nThis vector is normalized before any further use", "The scalar which defines the offset of the reflection plane from the origin"}},
    {0, "ONegate", kGenericNegateIcon, "VRN_MDLR_OBJ_NEGATE", "Negate", "Negate selected object",
     "Negates (reverses the parametrisation of) the selected object: the i'th direction when both indices are equal, else the two directions are swapped.",
     KelmoGenericNegate, nullptr, 0x20, 0, 0x200, 4, 2,
     {VRN_MDLR_STRING_EXPR, 0x3d8c1, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_INTEGER_EXPR},
     {"Name", "Object to\nNegate", "1st\nNegate\ndirection", "2nd\nNegate\ndirection"},
     {"Resulting object's name", "The object to negate", "First direction index to negate with, starting from zero", "Second direction index to negate with, starting from zero.\nIf identical to first index, direction is negated with itself."}},
    {0, nullptr, kGenericRandomRGBIcon, "VRN_MDLR_OBJ_RANDOM_RGB_ATTR", "Random RGB Attr", "Randomized RGB Attribute Values",
     "Set random RGB attribute values to the children leaves of the given object, in place.",
     KelmoGenericRandomRGB, nullptr, 0x620, 0, 0x200, 4, 2,
     {0x201, VRN_MDLR_SELECT_EXPR, VRN_MDLR_VECTOR_EXPR, VRN_MDLR_INTEGER_EXPR},
     {"Object to\nadd Random\nRGB color", "Property\nName", "RGB scale\nfactors", "Random\nSeed"},
     {"The object to add randomized RGB attributes, in place", "The attribute property: front face, back face, etc.", "Scale factors to apply to the randomized values,\naffecting the randomized factors.\nI.e. (1, 0, 0) will generate red random values.\nIf all scale factors are zero, random RGB is discarded.", "Random seed to use for repeatable coloring.\nZero to disable."}},
    {0, nullptr, kGenericExplodedViewIcon, "VRN_MDLR_OBJ_EXPLODED_VIEW", "Exploded view", "Exploded view of sub-objects",
     "Builds an exploded view for the different sub-objects of the selected (list) object, control the amount and center (for spherical explosion) or direction (for diectional) of exploded view, in place (affecting the view matrices of the sub-objects or setting animation curves).",
     KelmoGenericExplodedView, nullptr, 0x620, 0, 0x200, 6, 2,
     {VRN_MDLR_LIST_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_VECTOR_EXPR, VRN_MDLR_VECTOR_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Object to\nexplode\nview", "Exploded\nView\nType", "Exploded\nview\ncenter pt.", "Exploded\nview\nplane dir.", "Exploded\nview\namount", "Animation\ncurves"},
     {"The object to create an exploded display for, in place", "type of exploded view:\nUncheck for a centerlized (spherical) exploded view\nCheck for a linear directional explosion", "The center location of the exploded view or a point on the base plane in case of the linear explosion.", "The base plane's direction, in case of a directional explosion", "The amount of explosion-translation.\nZero for no explosion", "check to make the explosion animation for time [0, 1] for all sub-objects,\nUncheck for updating the ObjectMatrix transofrmation matrix of each sub-object"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    return KelmoMdlrDllRegister(GenericFunctions, sizeof(GenericFunctions) / sizeof(GenericFunctions[0]),
                                "Generic", nullptr, VRN_MDLR_INTERFACE_VERSION);
}
