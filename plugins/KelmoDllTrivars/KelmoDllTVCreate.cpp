// The group "Trivariate Constructors": its rows and registration.
#include "KelmoDllTrivars.h"
#include "KernelBased.h"
#include "VrnMdlrKitRows.h"

#include <iterator>

#include "KelmoDllTVAlgCrvSrfIcon.xpm"
#include "KelmoDllTVBlend2TVsIcon.xpm"
#include "KelmoDllTVBoolOneIcon.xpm"
#include "KelmoDllTVBoolSumIcon.xpm"
#include "KelmoDllTVExtrudeIcon.xpm"
#include "KelmoDllTVFromSrfsIcon.xpm"
#include "KelmoDllTVLoadVolumeIcon.xpm"
#include "KelmoDllTVRevIcon.xpm"
#include "KelmoDllTVRuledIcon.xpm"

namespace
{

// One-letter aliases keep the parameter tables to one line per entry. FL and FT are bitwise
// unions: an FL parameter takes a surface or a list of surfaces, so the extrusion and revolution
// callbacks behind such parameters must cope with both kinds of object.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, F = VRN_MDLR_SURFACE_EXPR,
                          FL = VRN_MDLR_SURFACE_EXPR | VRN_MDLR_LIST_EXPR, T = VRN_MDLR_TRIVAR_EXPR,
                          C = VRN_MDLR_CURVE_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          P = VRN_MDLR_PT_VEC_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, E = VRN_MDLR_END_COND_EXPR,
                          M = VRN_MDLR_PARAMETERIZE_EXPR,
                          FT = VRN_MDLR_TABLE_EXPR | VRN_MDLR_SURFACE_EXPR,
                          Fn = VRN_MDLR_FILENAME_EXPR, Btn = VRN_MDLR_BUTTON_EXPR;
// Behaviour flags common to the whole group. They enter the rows through kTrivarMakeRows, or
// directly where a row spells out its own style.
constexpr VrnMdlrFuncFlags kFlags =
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE;

// A macro rather than a constant because it is pasted between string literals: adjacent literals
// join at compile time, which a char pointer could not do. It serves both the tooltip of the
// surface table and the help of the "Trivar from Surfaces" row, so an edit here changes both
// texts.
#define KELMO_TV_SRF_LIST_HELP                                                                     \
    "1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. Alt-up/down arrows to move "       \
    "surface up/down,\n3. Mouse Alt-Left-Click on a row to edit surface(s),\n4. Mouse "            \
    "Shift-Left-Click on a row to transform srf(s);\n   Then, Mouse Left-Click and drag on "       \
    "controller in\n   graphics window,\n5. Mouse Right-Click on a title/row to insert a new\n"    \
    "   surface after current,\n6. Mouse Shift-Right-Click on a title/row to insert\n   a new "    \
    "surface before,\n7. Mouse Ctrl-Right-Click on a title/row replace\n   current surface "       \
    "with a new one,\n8. Mouse Ctrl-Left-click to (de)select a row,\n   in multiple-rows "         \
    "selection mode,\n9. Or Mouse Ctrl-Left-Click to pick items\n    in the graphic window "       \
    "(enable Grid!)\t\n"

// The position in this array is the parameter index used by the callback. The name is 0, the
// surfaces are 1 and 2, and the kernel settings start at 3, the number RuledData hands to its
// base. Inserting an entry before them means changing that number too.
constexpr VrnMdlrParam kTrivarRuledParams[] = {
    VrnMdlrNameParam,
    {F, "1st surface", "First surface"},
    {F, "2nd surface", "Second surface"},
    KELMO_KERNEL_BASED_PARAMS("ruling", "ruling", false),
};

// The vector has no default here; its starting value (0, 0, 1) comes from the ExtrudeVec member of
// ExtrudeData, which is bound to index 2, right after the surface.
constexpr VrnMdlrParam kTrivarExtrudeParams[] = {
    VrnMdlrNameParam,
    {FL, "Surface", "Surface (or a surface list) to extrude"},
    {P, "Vector", "Vector"},
};

// The two trivariates need not match in order or knots: the callback makes copies of them
// compatible before it blends them with the factor, 0.5 unless edited.
constexpr VrnMdlrParam k2tvmorphingTrivarParams[] = {
    VrnMdlrNameParam,
    {T, "1st Trivariate", "First Trivariate"},
    {T, "2nd Trivariate", "Second Trivariate"},
    {R, "Blend Factor", "Blend Factor", 0.5},
};

// With "Interpolate" off, the default, the callback approximates the surfaces and the
// parametrization entry has no effect on the result. The order is also the least number of
// surfaces accepted, so the default of 2 needs two rows in the table. The selection value picks
// the W-constant surface that is shown along with the trivariate.
constexpr VrnMdlrParam kTrivarFromSrfsParams[] = {
    VrnMdlrNameParam,
    {B, "Interpolate\nSurfaces",
     "Check to interpolate the surfaces\nUncheck to approximate the surfaces", false},
    {FT, "Surfaces|M6",
     "List of surfaces to fit a trivariate through.\n\nSurfaces List "
     "Editing:\n\n" KELMO_TV_SRF_LIST_HELP},
    {I, "Other Order", "Order of trivariate in the 3rd dimension", 2},
    {E, "Other end\ncondition", "End Condition in the 3rd dimension", 0},
    {M, "Interpolation\nparametrization", "Type of curve interpolation parameterization to use",
     1503},
    {R, "Selection\nOther Param.",
     "Displays the third trivar parameter value of the selected isoparametric surface.\nCan "
     "also be set by user. 'Refine at Selection' will add another surface at this location",
     0.0},
    {Btn, "Refine at Selection",
     "Press to refine the edit and insert another surface to control at the selection "
     "parameter value."},
};

// One surface is the whole input: the callback passes it straight to MvarTrivarBoolOne, which
// derives the four sides and both caps from it.
constexpr VrnMdlrParam kTrivarBoolOneParams[] = {
    VrnMdlrNameParam,
    {F, "Input\nSurface",
     "A single surface to parametrize its volume as a trivariate.  This surfaces is divided "
     "into four patches forming the sides and a top and bottom caps are defined from the "
     "boundries of this surfaces.  Surface is assumed closed in one direction"},
};

// Indices 1 to 6 are the surfaces, in the order of BoolSumData::Srfs: four sides, then top, then
// bottom. The kernel settings follow from 7. The callback insists on the first two surfaces; an
// empty third or fourth one selects a constructor for fewer surfaces, so the order in which they
// are filled matters.
constexpr VrnMdlrParam kTrivarBoolSumParams[] = {
    VrnMdlrNameParam,
    {F, "Side Input\nSurface 1", "First side surface in the Boolean sum volume"},
    {F, "Side Input\nSurface 2", "Second side surface in the Boolean sum volume"},
    {F, "Side Input\nSurface 3", "Third side surface in the Boolean sum volume"},
    {F, "Side Input\nSurface 4", "Fourth side surface in the Boolean sum volume"},
    {F, "Top Surface\nCap (optional)", "Top cap surface in the Boolean sum volume (0ptional)"},
    {F, "Bottom Surface\nCap (optional)",
     "Bottom cap surface in the Boolean sum volume (0ptional)"},
    KELMO_KERNEL_BASED_PARAMS("boolean sum", "boolean", false),
};

// "Rational" is off by default, and in that state the callback refuses a rational input surface,
// so such a surface needs the box ticked. The angles are in degrees, and the defaults 0 and 360
// give a full turn.
constexpr VrnMdlrParam kTrivarOfRevParams[] = {
    VrnMdlrNameParam,
    {FL, "Surface",
     "Surface (or a surface list) to rotate around the Z axis, creating a surface of revolution"},
    {B, "Rational",
     "Check for a precise rational trivariate of revolution\nUncheck for a polynomial "
     "approximation",
     false},
    {R, "Min. Angle of\nRevolution", "Minimam Angle of revolution, in degrees, default to zero.",
     0.0},
    {R, "Max. Angle of\nRevolution", "Maximal Angle of revolution, in degrees, default to 360 deg.",
     360.0},
};

// Both boxes start unticked. They occupy indices 3 and 4, and the callback reduces them to a
// single choice between the algebraic sum and the swung trivariate, so their order here has to
// match the order of the binding in AlgData.
constexpr VrnMdlrParam kTvAlgCrvsrfParams[] = {
    VrnMdlrNameParam,
    {C, "1st Curve", "The 1st curve"},
    {F, "2nd surface", "The 2nd surface"},
    {B, "Alg. Sum.\nTrivar", "Check for an algebraic sum trivariate, of a curve and a surface",
     false},
    {B, "Swung.\nnTrivar", "Check for a swung algebraic trivariate, of a curve and a surface",
     false},
};

// Index 1 is the file, 2 the data type, 3 to 5 the sizes in X, Y and Z, and 6 to 8 the orders in
// U, V and W. LoadVolumeData binds by these numbers and supplies the starting sizes (10) and
// orders (2). The type codes 1 to 6 in the tooltip are also the range the callback sets on its
// first run.
constexpr VrnMdlrParam kLoadVolumeTrivarParams[] = {
    VrnMdlrNameParam,
    {Fn, "File name", "File name with volume data set to load"},
    {I, "File data\ntype|C1",
     "Valid file data type:\n1 - Regular ASCII (separated\n    by white spaces).      \n2 - "
     "Two bytes short integer.\n3 - Four bytes long integer.\n4 - One byte (char) integer.\n5 "
     "- Four bytes float.\n6 - Eight bytes double.\n",
     1},
    {I, "Volume\ndim\nin X", "Volume dimension along X"},
    {I, "Volume\ndim\nin Y", "Volume dimension along Y"},
    {I, "Volume\ndim\nin Z|C1", "Volume dimension along Z"},
    {I, "Triv.\nU order", "Trivariate U order to use"},
    {I, "Triv.\nV order", "Trivariate V order to use"},
    {I, "Triv.\nW order", "Trivariate W order to use"},
};

// Pairs the shared flags with the trivariate type so that the rows need not repeat them. A row
// then ties together an identifier, labels, an icon, the callback, a short name and the parameter
// table; the callback and the table must belong together, since the callback reads its parameters
// by their position in that table.
constexpr VrnMdlrRowStyle kTrivarMakeRows{kFlags, T};

// clang-format off
const VrnMdlrKitRow CreateFunctions[] = {
    VrnMdlrRow(kTrivarMakeRows, "VRN_MDLR_TRIVAR_RULED", "Ruled Trivar",
               "Ruled Trivar",
               kKelmoTVRuledIcon, TVCreateRuledFunc, "RuledTV", kTrivarRuledParams,
               "Create a ruled trivariate between two surfaces." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarMakeRows, "VRN_MDLR_TRIVAR_EXTRUDE", "Extruded Trivar",
               "Extruded Trivar",
               kKelmoTVExtrudeIcon, TVCreateExtrudeFunc, "ExtrudeTV", kTrivarExtrudeParams,
               "Create extruded Trivariate(s) from given surface(s) and a direction vector."),
    VrnMdlrRow(kTrivarMakeRows, "VRN_MDLR_2TVMORPHING_TRIVAR", "Trivar from two Trivariates",
               "Trivar from two Trivariates",
               kKelmoTVBlend2TVsIcon, TVCreate2TVsMorphFunc, "TVBlnd2TVs", k2tvmorphingTrivarParams,
               "Create a new trivariate from two other trivariates." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarMakeRows, "VRN_MDLR_TRIVAR_FROM_SRFS", "Trivar from Surfaces",
               "Trivar from Surfaces",
               kKelmoTVFromSrfsIcon, TVCreateFromSrfsFunc, "TVFromSrfs", kTrivarFromSrfsParams,
               "Create a new trivariate from a list of surfaces.\nSurfaces List Editing:\n\n"
               KELMO_TV_SRF_LIST_HELP),
    VrnMdlrRow(kTrivarMakeRows, "VRN_MDLR_TRIVAR_BOOL_ONE", "Boolean One Trivar",
               "Trivar using Boolean Sum (one Surface)",
               kKelmoTVBoolOneIcon, TVCreateBoolOneFunc, "TVBoolOne", kTrivarBoolOneParams,
               "Create a new trivariate from a single surface S.\nS is divided into four patches "
               "and two automatically\ncomputed caps (bottom and top) are completing the six "
               "faces\nof the Boolean Sum." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarMakeRows, "VRN_MDLR_TRIVAR_BOOL_SUM", "Boolean Sum Trivar",
               "Trivar using Boolean Sum",
               kKelmoTVBoolSumIcon, TVCreateBoolSumFunc, "TVBoolSum", kTrivarBoolSumParams,
               "Create a new trivariate from six surfaces organized in a\ncube-like topology.\n  "
               "The first four surfaces form the four sides of the cube\ntopology while the last "
               "two are optional and define the\nbottom and top caps of the cube-like topology."
               KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarMakeRows, "VRN_MDLR_TRIVAR_OF_REV", "Trivar of revolution",
               "Trivar of revolution",
               kKelmoTVRevIcon, TVCreateRevFunc, "TVOfRev", kTrivarOfRevParams,
               "Create new trivariate(s) of revolution by rotating around the Z axis the given "
               "surface(s)"),
    VrnMdlrRow({kFlags, F}, "VRN_MDLR_TV_ALG_CRVSRF", "Sum/Prod/swung\nAlg. trivar",
               "An algebraic sum/product/swung of a curve and a surface, forming a trivariate",
               kKelmoTVAlgCrvSrfIcon, TVCreateAlgCrvSrfFunc, "TVAlgCS", kTvAlgCrvsrfParams,
               "Creates a trivariate as the sum/product of a curve/surface." KELMO_TV_DROP_HELP),
    VrnMdlrRow(kTrivarMakeRows, "VRN_MDLR_LOAD_VOLUME_TRIVAR", "Volume to Trivariate",
               "Load volume as a Trivariate",
               kKelmoTVLoadVolumeIcon, TVCreateLoadVolumeFunc, "TVLoadVol", kLoadVolumeTrivarParams,
               "Load a volumetric data set as a Trivariate."),
};
// clang-format on

} // namespace

// Makes the constructors known to the modeler in one call. A new constructor needs a parameter
// table, a callback and a row in CreateFunctions, with no change here.
void KelmoDllTVCreateRegister()
{
    // The icon of the ruled trivariate doubles as the icon of the whole group.
    VrnMdlrRegisterGroup(CreateFunctions, "Trivar Constructors Operations", kKelmoTVRuledIcon);
}
