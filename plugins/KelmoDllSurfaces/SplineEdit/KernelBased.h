// The kernel-based construction's six parameters, which end the ruled and
// Boolean-sum functions of both the surface and the trivariate plug-ins:
// their rows (defaults included) and the local data bound to them.
#ifndef KELMO_KERNEL_BASED_H
#define KELMO_KERNEL_BASED_H

#include "VrnMdlrKit.h"

// What names the construction in the tool tips ("ruling"), With the one the
// mode's tip speaks of; Singular is the singularity check box's default.
#define KELMO_KERNEL_BASED_PARAMS(What, With, Singular)                                           \
    {VRN_MDLR_BOOLEAN_EXPR, "Kernel\nBased",                                                      \
     "Check for Kernel based " What ".\nUncheck for regular " What ".", false},                   \
        {VRN_MDLR_BOOLEAN_EXPR, "Mode",                                                           \
         "Check for Kernel based " With ", with knot insertion.\nUncheck for Kernel based " With  \
         ", with degree raising.",                                                                \
         false},                                                                                  \
        {VRN_MDLR_INTEGER_EXPR, "Limit",                                                          \
         "Place a limit on the # of knots to\nadd/maximal degree in degree raising.", 5},         \
        {VRN_MDLR_NUMERIC_EXPR, "Dist\nRatio",                                                    \
         "a number in [0, 1] to set how far to move internal control points toward\nthe "         \
         "kernel. 1 will move them to the kernel.",                                               \
         1.0},                                                                                    \
        {VRN_MDLR_NUMERIC_EXPR, "SubEps", "Subdivision epsilon.", 0.01},                          \
    {                                                                                             \
        VRN_MDLR_BOOLEAN_EXPR, "Singular",                                                        \
            "Check to allow singularity at the kernel point.\nUncheck - all of it must be "       \
            "regular.",                                                                           \
            Singular                                                                              \
    }

// The six settings, bound to the parameters from First on.
class KelmoKernelBasedData : public VrnMdlrKitData
{
  public:
    KelmoKernelBasedData(const VrnMdlrFuncInfoStruct *FI, int First)
        : VrnMdlrKitData(FI), FirstParam(First)
    {
        Bind(First, &KernelBased);
        Bind(First + 1, &Mode);
        Bind(First + 2, &Limit);
        Bind(First + 3, &DistRatio);
        Bind(First + 4, &SubEps);
        Bind(First + 5, &Singular);
    }
    int FirstParam;
    int KernelBased, Mode, Limit;
    double DistRatio, SubEps;
    int Singular;
};

#endif
