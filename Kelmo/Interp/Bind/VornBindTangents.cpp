// Circles of a given radius tangent to two curves, and curves whose tangent
// discontinuities are rounded or chamfered.
#include "VornBindTangents.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "user.h"
#include "attr.h"
#include "mvar.h"
#include "mvar_circles.h"
#include "symb_crv_tangents.h"
#include "mvar_tri_tangents.h"

namespace {

// The parameters of a tangent circle on the two curves.
constexpr VornAttrIDType kContactParamsAttr = 499;

} // namespace

// Solves for the circles with the kernel and returns their centres as a list of points. Each
// centre carries its two contact parameters as a UV attribute, so a caller can find the touching
// places on the curves without solving again.
VPObjectStruct *CircTangentsTwoCrvs(VPObjectStruct *Crv1, VPObjectStruct *Crv2,
                                    const double *Radius, const double *Tol)
{
    VornOwned<MvarPtStruct> sols(MvarCircTanTo2Crvs(Crv1->U.Crvs, Crv2->U.Crvs, *Radius, *Tol));
    std::vector<VPObjectStruct *> centres;
    // A solution holds the two curve parameters, then the centre's x and y.
    for (const MvarPtStruct *s = sols.get(); s != nullptr; s = s->Pnext) {
        // Pt[3] is read below, so a solution with fewer than four values is skipped rather than
        // read past its end.
        if (s->Dim < 4)
            continue;
        // The solution gives only x and y, and the point object takes three coordinates, so every
        // centre lies at z = 0.
        const double z = 0.0;
        VPObjectStruct *centre = VPGenPTObject(&s->Pt[2], &s->Pt[3], &z);
        AttrIDSetObjectUVAttrib(centre, kContactParamsAttr, s->Pt[0], s->Pt[1]);
        centres.push_back(centre);
    }
    return VornBindList(centres);
}

// Accepts one curve or a list whose first two members are curves; further members are ignored.
// Each point returned is a parameter pair, not a place in space: x is the parameter on the first
// curve, y the one on the second, and z is 0.
VPObjectStruct *CrvTwoTangents(VPObjectStruct *Crvs, const double *Tol)
{
    const CagdCrvStruct *c1 = nullptr, *c2 = nullptr;
    if (VP_IS_CRV_OBJ(Crvs)) {
        c1 = c2 = Crvs->U.Crvs; // a curve's bi-tangents with itself
    } else {
        const std::vector<VPObjectStruct *> members = VornBindListMembers(Crvs);
        // The size test has to come first, since members[0] and members[1] are indexed in the same
        // condition.
        if (members.size() < 2 || !VP_IS_CRV_OBJ(members[0]) || !VP_IS_CRV_OBJ(members[1])) {
            VornNonFatalError("Bi-Tangents: Expected two curves in the list");
            return nullptr;
        }
        c1 = members[0]->U.Crvs;
        c2 = members[1]->U.Crvs;
    }
    VornOwned<MvarPtStruct> sols(MvarMVBiTangentLine(c1, c2, *Tol, 1e-10));
    std::vector<VPObjectStruct *> params;
    for (const MvarPtStruct *s = sols.get(); s != nullptr; s = s->Pnext) {
        // Both parameters must be present before Pt[0] and Pt[1] are read.
        if (s->Dim < 2)
            continue;
        const double z = 0.0;
        params.push_back(VPGenPTObject(&s->Pt[0], &s->Pt[1], &z));
    }
    return VornBindList(params);
}

// Passes the vertices of the first polygon in Circs to the kernel as the circles. A failure ends
// in an error and null, while a belt that crosses itself gives only a warning and is still
// returned.
VPObjectStruct *ComputeBeltCurve(VPObjectStruct *Circs, const double *Thickness,
                                 const double *BoundingArcs, const double *Reserved)
{
    int intersects = 0;
    const char *error = nullptr;
    // An object without polygons yields a null vertex list instead of a dereference of U.Pl.
    const VPVertexStruct *circles = Circs->U.Pl != nullptr ? Circs->U.Pl->PVertex : nullptr;
    VPObjectStruct *belt = UserBeltCreate(circles, *Thickness, *BoundingArcs,
                                          VornBindRound(*Reserved), &intersects, &error);
    if (belt == nullptr) {
        // The kernel may fail without setting a message, so a fixed text stands in for it.
        VornNonFatalError(error != nullptr ? error : "Failed to construct the belt");
        return nullptr;
    }
    if (intersects)
        VornWarningMsg("Computed belt self-intersects.");
    return belt;
}

// Method is rounded to an integer before the kernel sees it. The new curve is wrapped in an
// object, and a null curve becomes a null result, not an object around nothing.
VPObjectStruct *CurveRoundC1Disconts(VPObjectStruct *Crv, const double *Method,
                                     const double *Radius)
{
    CagdCrvStruct *rounded =
        MvarRoundChamferCrvAtC1Discont(Crv->U.Crvs, VornBindRound(*Method), *Radius);
    return rounded != nullptr ? VPGenCRVObject(rounded) : nullptr;
}

// Returns curve parameters as plain numbers, one for each solution, taken from the first
// coordinate of each point in the kernel's list.
VPObjectStruct *CrvPointTangents(VPObjectStruct *Crv, const double *Pt, const double *Tol)
{
    VornOwned<CagdPtStruct> params(SymbCrvPtTangents(Crv->U.Crvs, Pt, *Tol));
    std::vector<VPObjectStruct *> numbers;
    for (const CagdPtStruct *p = params.get(); p != nullptr; p = p->Pnext)
        numbers.push_back(VPGenNUMObject(&p->Pt[0]));
    return VornBindList(numbers);
}

// Takes one to three surfaces, converts each to a multivariate and returns one six-coordinate
// control point per solution. An empty list, a fourth member or a member that is not a surface is
// refused before any conversion.
VPObjectStruct *SrfThreeTangents(VPObjectStruct *Srfs, const double *Orientation,
                                 const double *SubdivTol, const double *NumericTol)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(Srfs);
    bool ok = !members.empty() && members.size() <= 3;
    for (const VPObjectStruct *m : members)
        ok = ok && VP_IS_SRF_OBJ(m);
    if (!ok) {
        VornNonFatalError("SRF3TANS: Expected a list of surfaces.");
        return nullptr;
    }
    // Slots beyond the list's length stay null and are passed on that way: with one surface, the
    // second and third arguments below are null.
    VornMVPtr mvs[3];
    for (size_t i = 0; i < members.size(); i++)
        mvs[i].reset(MvarCnvrtSrfToMV(members[i]->U.Srfs));
    VornOwned<MvarPtStruct> sols(MvarMVTriTangents(mvs[0].get(), mvs[1].get(), mvs[2].get(),
                                                   VornBindRound(*Orientation), *SubdivTol,
                                                   *NumericTol));
    // Each plane as the six contact parameters.
    std::vector<VPObjectStruct *> contacts;
    // An E6 point reads six coordinates from Pt, so shorter solutions are left out.
    for (const MvarPtStruct *p = sols.get(); p != nullptr; p = p->Pnext)
        if (p->Dim >= 6)
            contacts.push_back(VPGenCTLPTObject(CAGD_PT_E6_TYPE, p->Pt));
    return VornBindList(contacts);
}

// Needs exactly three surfaces, unlike SrfThreeTangents. The kernel returns one chain of contact
// curves, which is cut into groups of three and turned into ruled surfaces.
VPObjectStruct *SrfThreeTangentsLine(VPObjectStruct *Srfs, const double *Step,
                                     const double *SubdivTol, const double *NumericTol,
                                     const double *Orientation)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(Srfs);
    bool ok = members.size() == 3;
    for (const VPObjectStruct *m : members)
        ok = ok && VP_IS_SRF_OBJ(m);
    if (!ok) {
        VornNonFatalError("SRF3TANSLN: Expected a list of three surfaces.");
        return nullptr;
    }
    CagdCrvStruct *contacts =
        MvarMVTriTangentLine(members[0]->U.Srfs, members[1]->U.Srfs, members[2]->U.Srfs, *Step,
                             *SubdivTol, *NumericTol, VornBindRound(*Orientation));
    // Per traced family the contact curves on the three surfaces; the tangent
    // lines are the rulings between them.
    std::vector<VPObjectStruct *> strips;
    // The condition proves that three curves remain before the body and the step follow their
    // links. A chain of seven curves gives two groups, so up to four surfaces, and the seventh
    // curve is ignored.
    for (const CagdCrvStruct *c = contacts; c != nullptr && c->Pnext != nullptr &&
                                            c->Pnext->Pnext != nullptr;
         c = c->Pnext->Pnext->Pnext) {
        const CagdCrvStruct *c2 = c->Pnext, *c3 = c2->Pnext;
        // The middle curve is used twice: the first strip joins surfaces one and two, the second
        // joins two and three. A strip that could not be built is dropped without losing the
        // other.
        for (CagdSrfStruct *ruled : {CagdRuledSrf(c, c2, 2, 2), CagdRuledSrf(c2, c3, 2, 2)})
            if (ruled != nullptr)
                strips.push_back(VPGenSRFObject(ruled));
    }
    // The contact curves are needed only to build the strips, so the chain is freed once, from its
    // head, after the loop has finished walking it.
    CagdCrvFreeList(contacts);
    return VornBindList(strips);
}
