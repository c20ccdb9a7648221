// Circles of a given radius tangent to two curves, and curves whose tangent
// discontinuities are rounded or chamfered.
#include "VornBindTangents.h"

#include <vector>

#include "VornBindConventions.h"
#include "attr.h"
#include "mvar.h"
#include "mvar_circles.h"

namespace {

// The parameters of a tangent circle on the two curves.
constexpr VornAttrIDType kContactParamsAttr = 499;

} // namespace

VPObjectStruct *CircTangentsTwoCrvs(VPObjectStruct *Crv1, VPObjectStruct *Crv2,
                                    const double *Radius, const double *Tol)
{
    VornOwned<MvarPtStruct> sols(MvarCircTanTo2Crvs(Crv1->U.Crvs, Crv2->U.Crvs, *Radius, *Tol));
    std::vector<VPObjectStruct *> centres;
    // A solution holds the two curve parameters, then the centre's x and y.
    for (const MvarPtStruct *s = sols.get(); s != nullptr; s = s->Pnext) {
        if (s->Dim < 4)
            continue;
        const double z = 0.0;
        VPObjectStruct *centre = VPGenPTObject(&s->Pt[2], &s->Pt[3], &z);
        AttrIDSetObjectUVAttrib(centre, kContactParamsAttr, s->Pt[0], s->Pt[1]);
        centres.push_back(centre);
    }
    return VornBindList(centres);
}

VPObjectStruct *CurveRoundC1Disconts(VPObjectStruct *Crv, const double *Method,
                                     const double *Radius)
{
    CagdCrvStruct *rounded =
        MvarRoundChamferCrvAtC1Discont(Crv->U.Crvs, VornBindRound(*Method), *Radius);
    return rounded != nullptr ? VPGenCRVObject(rounded) : nullptr;
}
