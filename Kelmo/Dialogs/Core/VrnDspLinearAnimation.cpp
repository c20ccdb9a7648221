/*
 * Converts between curve objects and the plain times and end values of a linear animation. The
 * reader begins with the struct's defaults and fills in what the curve can supply, and the maker
 * builds a curve that the reader recognises as linear again.
 */
#include "VrnDspLinearAnimation.h"

#include "cagd.h"
#include "vp.h"

VrnDspLinearAnimationStruct VrnDspReadLinearAnimation(const VPObjectStruct *Curve)
{
    VrnDspLinearAnimationStruct animation;
    if (Curve == nullptr || Curve->ObjType != VP_OBJ_CURVE || Curve->U.Crvs == nullptr)
        return animation;
    const CagdCrvStruct *crv = Curve->U.Crvs;
    CagdCrvDomain(crv, &animation.StartTime, &animation.EndTime);
    // The times are stored by now, so a curve of another shape still reports its domain, with
    // Linear false.
    if (crv->GType != CAGD_CBSPLINE_TYPE || crv->Length != 2)
        return animation;
    animation.Linear = true;
    const bool rational = crv->Points[0] != nullptr;
    const int coordinates = CAGD_NUM_OF_PT_COORD(crv->PType);
    for (int i = 0; i < 3 && i < coordinates; i++)
        for (int point = 0; point < 2; point++) {
            // Index 0 holds the weights, so coordinates start at 1: a stored 6 with weight 2 reads
            // as 3.
            double value = crv->Points[i + 1][point];
            if (rational && crv->Points[0][point] != 0.0)
                value /= crv->Points[0][point];
            (point == 0 ? animation.StartValue : animation.EndValue)[i] = value;
        }
    return animation;
}

VPObjectStruct *VrnDspMakeLinearAnimation(int Dimension, double StartTime, double EndTime,
                                          const std::array<double, 3> &Start,
                                          const std::array<double, 3> &End)
{
    const bool scalar = Dimension == 1;
    CagdCrvStruct *crv = BspCrvNew(2, 2, scalar ? CAGD_PT_E1_TYPE : CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    for (int i = 0; i < (scalar ? 1 : 3); i++) {
        crv->Points[i + 1][0] = Start[i];
        crv->Points[i + 1][1] = End[i];
    }
    BspKnotUniformOpen(2, 2, crv->KnotVector);
    // On failure no object holds the curve yet, so it is freed here.
    if (!CagdCrvSetDomain(crv, StartTime, EndTime)) {
        CagdCrvFree(crv);
        return nullptr;
    }
    return VPGenCRVObject(crv);
}
