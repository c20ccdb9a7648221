// The group "Trivariate Constructors": its rows and registration.
#include "KelmoDllTrivars.h"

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

constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, F = VRN_MDLR_SURFACE_EXPR,
                          FL = VRN_MDLR_SURFACE_EXPR | VRN_MDLR_LIST_EXPR,
                          T = VRN_MDLR_TRIVAR_EXPR, C = VRN_MDLR_CURVE_EXPR,
                          R = VRN_MDLR_NUMERIC_EXPR, P = VRN_MDLR_PT_VEC_EXPR,
                          I = VRN_MDLR_INTEGER_EXPR, B = VRN_MDLR_BOOLEAN_EXPR,
                          E = VRN_MDLR_END_COND_EXPR, M = VRN_MDLR_PARAMETERIZE_EXPR,
                          FT = 0x80080, Fn = VRN_MDLR_FILENAME_EXPR,
                          Btn = VRN_MDLR_BUTTON_EXPR;
constexpr VrnMdlrFuncFlags kFlags = 0x1022;

#define KELMO_TV_SRF_LIST_HELP                                                                 \
    "1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. Alt-up/down arrows to move "    \
    "surface up/down,\n3. Mouse Alt-Left-Click on a row to edit surface(s),\n4. Mouse "        \
    "Shift-Left-Click on a row to transform srf(s);\n   Then, Mouse Left-Click and drag on "   \
    "controller in\n   graphics window,\n5. Mouse Right-Click on a title/row to insert a new\n" \
    "   surface after current,\n6. Mouse Shift-Right-Click on a title/row to insert\n   a new " \
    "surface before,\n7. Mouse Ctrl-Right-Click on a title/row replace\n   current surface "   \
    "with a new one,\n8. Mouse Ctrl-Left-click to (de)select a row,\n   in multiple-rows "     \
    "selection mode,\n9. Or Mouse Ctrl-Left-Click to pick items\n    in the graphic window "   \
    "(enable Grid!)\t\n"

#define KELMO_TV_KERNEL_LABELS "Kernel\nBased", "Mode", "Limit", "Dist\nRatio", "SubEps", "Singular"
#define KELMO_TV_KERNEL_HELPS(What, With)                                                       \
    "Check for Kernel based " What ".\nUncheck for regular " What ".",                          \
        "Check for Kernel based " With ", with knot insertion.\nUncheck for Kernel based " With \
        ", with degree raising.",                                                               \
        "Place a limit on the # of knots to\nadd/maximal degree in degree raising.",            \
        "a number in [0, 1] to set how far to move internal control points toward\nthe "        \
        "kernel. 1 will move them to the kernel.",                                              \
        "Subdivision epsilon.",                                                                 \
        "Check to allow singularity at the kernel point.\nUncheck - all the surface is regular."

VrnMdlrFuncTableStruct CreateFunctions[] = {
    {0, "RuledTV", kKelmoTVRuledIcon, "VRN_MDLR_TRIVAR_RULED", "Ruled Trivar", "Ruled Trivar",
     "Create a ruled trivariate between two surfaces." KELMO_TV_DROP_HELP,
     TVCreateRuledFunc, nullptr, kFlags, 0, T, 9, 2,
     {S, F, F, B, B, I, R, R, B},
     {"Name", "1st surface", "2nd surface", KELMO_TV_KERNEL_LABELS},
     {"Function Name", "First surface", "Second surface",
      KELMO_TV_KERNEL_HELPS("ruling", "ruling")}},
    {0, "ExtrudeTV", kKelmoTVExtrudeIcon, "VRN_MDLR_TRIVAR_EXTRUDE", "Extruded Trivar",
     "Extruded Trivar",
     "Create extruded Trivariate(s) from given surface(s) and a direction vector.",
     TVCreateExtrudeFunc, nullptr, kFlags, 0, T, 3, 2,
     {S, FL, P},
     {"Name", "Surface", "Vector"},
     {"Function Name", "Surface (or a surface list) to extrude", "Vector"}},
    {0, "TVBlnd2TVs", kKelmoTVBlend2TVsIcon, "VRN_MDLR_2TVMORPHING_TRIVAR",
     "Trivar from two Trivariates", "Trivar from two Trivariates",
     "Create a new trivariate from two other trivariates." KELMO_TV_DROP_HELP,
     TVCreate2TVsMorphFunc, nullptr, kFlags, 0, T, 4, 2,
     {S, T, T, R},
     {"Name", "1st Trivariate", "2nd Trivariate", "Blend Factor"},
     {"Function Name", "First Trivariate", "Second Trivariate", "Blend Factor"}},
    {0, "TVFromSrfs", kKelmoTVFromSrfsIcon, "VRN_MDLR_TRIVAR_FROM_SRFS", "Trivar from Surfaces",
     "Trivar from Surfaces",
     "Create a new trivariate from a list of surfaces.\nSurfaces List Editing:\n\n"
     KELMO_TV_SRF_LIST_HELP,
     TVCreateFromSrfsFunc, nullptr, kFlags, 0, T, 8, 2,
     {S, B, FT, I, E, M, R, Btn},
     {"Name", "Interpolate\nSurfaces", "Surfaces|M6", "Other Order", "Other end\ncondition",
      "Interpolation\nparametrization", "Selection\nOther Param.", "Refine at Selection"},
     {"Function Name", "Check to interpolate the surfaces\nUncheck to approximate the surfaces",
      "List of surfaces to fit a trivariate through.\n\nSurfaces List Editing:\n\n"
      KELMO_TV_SRF_LIST_HELP,
      "Order of trivariate in the 3rd dimension", "End Condition in the 3rd dimension",
      "Type of curve interpolation parameterization to use",
      "Displays the third trivar parameter value of the selected isoparametric surface.\nCan "
      "also be set by user. 'Refine at Selection' will add another surface at this location",
      "Press to refine the edit and insert another surface to control at the selection "
      "parameter value."}},
    {0, "TVBoolOne", kKelmoTVBoolOneIcon, "VRN_MDLR_TRIVAR_BOOL_ONE", "Boolean One Trivar",
     "Trivar using Boolean Sum (one Surface)",
     "Create a new trivariate from a single surface S.\nS is divided into four patches and two "
     "automatically\ncomputed caps (bottom and top) are completing the six faces\nof the "
     "Boolean Sum." KELMO_TV_DROP_HELP,
     TVCreateBoolOneFunc, nullptr, kFlags, 0, T, 2, 2,
     {S, F},
     {"Name", "Input\nSurface"},
     {"Function Name",
      "A single surface to parametrize its volume as a trivariate.  This surfaces is divided "
      "into four patches forming the sides and a top and bottom caps are defined from the "
      "boundries of this surfaces.  Surface is assumed closed in one direction"}},
    {0, "TVBoolSum", kKelmoTVBoolSumIcon, "VRN_MDLR_TRIVAR_BOOL_SUM", "Boolean Sum Trivar",
     "Trivar using Boolean Sum",
     "Create a new trivariate from six surfaces organized in a\ncube-like topology.\n  The first "
     "four surfaces form the four sides of the cube\ntopology while the last two are optional "
     "and define the\nbottom and top caps of the cube-like topology." KELMO_TV_DROP_HELP,
     TVCreateBoolSumFunc, nullptr, kFlags, 0, T, 13, 2,
     {S, F, F, F, F, F, F, B, B, I, R, R, B},
     {"Name", "Side Input\nSurface 1", "Side Input\nSurface 2", "Side Input\nSurface 3",
      "Side Input\nSurface 4", "Top Surface\nCap (optional)", "Bottom Surface\nCap (optional)",
      KELMO_TV_KERNEL_LABELS},
     {"Function Name", "First side surface in the Boolean sum volume",
      "Second side surface in the Boolean sum volume",
      "Third side surface in the Boolean sum volume",
      "Fourth side surface in the Boolean sum volume",
      "Top cap surface in the Boolean sum volume (0ptional)",
      "Bottom cap surface in the Boolean sum volume (0ptional)",
      KELMO_TV_KERNEL_HELPS("boolean sum", "boolean")}},
    {0, "TVOfRev", kKelmoTVRevIcon, "VRN_MDLR_TRIVAR_OF_REV", "Trivar of revolution",
     "Trivar of revolution",
     "Create new trivariate(s) of revolution by rotating around the Z axis the given surface(s)",
     TVCreateRevFunc, nullptr, kFlags, 0, T, 5, 2,
     {S, FL, B, R, R},
     {"Name", "Surface", "Rational", "Min. Angle of\nRevolution", "Max. Angle of\nRevolution"},
     {"Function Name",
      "Surface (or a surface list) to rotate around the Z axis, creating a surface of revolution",
      "Check for a precise rational trivariate of revolution\nUncheck for a polynomial "
      "approximation",
      "Minimam Angle of revolution, in degrees, default to zero.",
      "Maximal Angle of revolution, in degrees, default to 360 deg."}},
    {0, "TVAlgCS", kKelmoTVAlgCrvSrfIcon, "VRN_MDLR_TV_ALG_CRVSRF", "Sum/Prod/swung\nAlg. trivar",
     "An algebraic sum/product/swung of a curve and a surface, forming a trivariate",
     "Creates a trivariate as the sum/product of a curve/surface." KELMO_TV_DROP_HELP,
     TVCreateAlgCrvSrfFunc, nullptr, kFlags, 0, F, 5, 2,
     {S, C, F, B, B},
     {"Name", "1st Curve", "2nd surface", "Alg. Sum.\nTrivar", "Swung.\nnTrivar"},
     {"Function Name", "The 1st curve", "The 2nd surface",
      "Check for an algebraic sum trivariate, of a curve and a surface",
      "Check for a swung algebraic trivariate, of a curve and a surface"}},
    {0, "TVLoadVol", kKelmoTVLoadVolumeIcon, "VRN_MDLR_LOAD_VOLUME_TRIVAR",
     "Volume to Trivariate", "Load volume as a Trivariate",
     "Load a volumetric data set as a Trivariate.",
     TVCreateLoadVolumeFunc, nullptr, kFlags, 0, T, 9, 2,
     {S, Fn, I, I, I, I, I, I, I},
     {"Name", "File name", "File data\ntype|C1", "Volume\ndim\nin X", "Volume\ndim\nin Y",
      "Volume\ndim\nin Z|C1", "Triv.\nU order", "Triv.\nV order", "Triv.\nW order"},
     {"Function Name", "File name with volume data set to load",
      "Valid file data type:\n1 - Regular ASCII (separated\n    by white spaces).      \n2 - "
      "Two bytes short integer.\n3 - Four bytes long integer.\n4 - One byte (char) integer.\n5 "
      "- Four bytes float.\n6 - Eight bytes double.\n",
      "Volume dimension along X", "Volume dimension along Y", "Volume dimension along Z",
      "Trivariate U order to use", "Trivariate V order to use", "Trivariate W order to use"}},
};

} // namespace

void KelmoDllTVCreateRegister()
{
    KelmoMdlrDllRegister(CreateFunctions, static_cast<int>(std::size(CreateFunctions)),
                         "Trivar Constructors Operations", kKelmoTVRuledIcon,
                         VRN_MDLR_INTERFACE_VERSION);
}
