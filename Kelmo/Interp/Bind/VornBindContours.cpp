// Plane contours of polygons, curves and surfaces (CONTOUR).
#include "VornBindContours.h"

#include <cmath>
#include <vector>

#include "VornBindConventions.h"
#include "VornFFToPolysParams.h"
#include "VornInterpErrors.h"
#include "cagd.h"
#include "contours.h"
#include "geom.h"
#include "misc.h"
#include "mvar_crv_diameter.h"
#include "mvar_kernels.h"
#include "triv.h"
#include "user_march_cube.h"
#include "user_srf_kernel.h"
#include "symb.h"
#include "vg.h"

namespace
{

// The view of the last surface contoured with a view list: contour points
// whose normal makes more than the view angle with it are left out. Reset
// by every surface call, so one call's view never leaks into the next.
struct ContourView {
    bool On = false;
    double Dir[3] = {0, 0, 1};
    double CosAngle = 1;
};
// The visibility callback receives just a surface and a (u, v) pair, so the view has to reach it
// through this shared state. Two surface contours running at the same time would overwrite each
// other's view.
ContourView gContourView;

// Callback for UserCntrEvalToE3, used while a view is on. Dir has been normalized by
// SetContourView, so with a unit normal the dot product is the cosine of the angle between them. A
// larger cosine means a smaller angle: with a 60 degree view CosAngle is 0.5, so a normal 45
// degrees off (0.707) passes and one 80 degrees off (0.174) does not.
VornBType VisibleInContourView(const CagdSrfStruct *Srf, double U, double V)
{
    double n[3];
    // A point where no normal can be computed counts as not visible.
    if (!CagdSrfNormalToData(Srf, U, V, TRUE, n))
        return FALSE;
    const double d = n[0] * gContourView.Dir[0] + n[1] * gContourView.Dir[1] +
                     n[2] * gContourView.Dir[2];
    return d >= gContourView.CosAngle ? TRUE : FALSE;
}

// View is expected as a list of a direction vector and an angle in degrees. The state is reset
// before anything is checked, so a null or ill-formed View returns with filtering off instead of
// keeping the previous call's view.
void SetContourView(const VPObjectStruct *View)
{
    gContourView = ContourView{};
    if (View == nullptr || !VP_IS_OLST_OBJ(View))
        return;
    const VPObjectStruct *dir = VPListObjectGet(View, 0);
    const VPObjectStruct *angle = VPListObjectGet(View, 1);
    if (dir == nullptr || angle == nullptr || !VP_IS_VEC_OBJ(dir) || !VP_IS_NUM_OBJ(angle))
        return;
    for (int i = 0; i < 3; i++)
        gContourView.Dir[i] = dir->U.Vec[i];
    GMVecNormalize(gContourView.Dir);
    gContourView.CosAngle = std::cos(angle->U.R * M_PI / 180.0);
    // Set last, once both direction and angle are in place; ContourSurface tests this flag to
    // decide whether to pass the callback.
    gContourView.On = true;
}

// Contours a curve by intersecting it with a line and returns the curve parameters of the hits,
// not their positions. A curve without hits still gives a point list object, whose polygon has no
// vertices.
VPObjectStruct *ContourCurve(const VPObjectStruct *Crv, const double *Plane)
{
    // The plane seen in the XY plane: the line A x + B y + D = 0.
    const double line[3] = {Plane[0], Plane[1], Plane[3]};
    VornOwned<CagdPtStruct> hits(SymbLclDistCrvLine(Crv->U.Crvs, line, 1e-10, TRUE, FALSE));
    VPVertexStruct *head = nullptr;
    for (const CagdPtStruct *p = hits.get(); p != nullptr; p = p->Pnext) {
        // Each parameter is put in front: the list runs against the kernel's order.
        head = VPAllocVertex2(head);
        // The parameter goes into x; y and z are cleared so that the vertex is fully set.
        head->Coord[0] = p->Pt[0];
        head->Coord[1] = head->Coord[2] = 0;
    }
    VPObjectStruct *out = VPGenPOLYObject(VPAllocPolygon(0, head, nullptr));
    VP_SET_POINTLIST_OBJ(out);
    return out;
}

// The kernel computes the contour first; a scalar surface (E1 or P1) then needs a second step,
// since its contour vertices hold a function value and two parameters. With OnSrf they are
// evaluated on that surface, otherwise they stay in the parameter plane. For other point types the
// contour is returned as computed, and OnSrf and View do not affect it.
VPObjectStruct *ContourSurface(const VPObjectStruct *Srf, const double *Plane, double Level,
                               const VPObjectStruct *OnSrf, const VPObjectStruct *View)
{
    SetContourView(View);
    const CagdSrfStruct *s = Srf->U.Srfs;
    VPPolygonStruct *cntrs = UserCntrSrfWithPlane(s, Plane, Level, Level < 1.0 ? TRUE : FALSE, TRUE);
    if (cntrs == nullptr)
        return nullptr;
    if (s->PType == CAGD_PT_E1_TYPE || s->PType == CAGD_PT_P1_TYPE) {
        if (OnSrf != nullptr) {
            // The view matters on this path alone; a null callback means no visibility filter.
            cntrs = UserCntrEvalToE3(OnSrf->U.Srfs, cntrs,
                                     gContourView.On ? VisibleInContourView : nullptr);
            if (cntrs == nullptr)
                return nullptr;
        } else {
            // In the parameter plane: (f, u, v) becomes (u, v, 0).
            for (VPPolygonStruct *pl = cntrs; pl != nullptr; pl = pl->Pnext)
                for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                    // The order of the three assignments matters, as each slot is read before it
                    // is overwritten: (0.5, 0.2, 0.7) becomes (0.2, 0.7, 0).
                    v->Coord[0] = v->Coord[1];
                    v->Coord[1] = v->Coord[2];
                    v->Coord[2] = 0;
                }
        }
    }
    return VPGenPOLYLINEObject(cntrs);
}

// Copies of the curves of Arg (one curve object, or a list of them) as one
// chain; false after Message when a member is of another kind.
template <class T>
bool CopyChain(const VPObjectStruct *Arg, bool (*IsKind)(const VPObjectStruct *),
               T *(*Of)(const VPObjectStruct *), T *(*Copy)(const T *), const char *Message,
               VornOwned<T> &Chain)
{
    // A single object is treated as a list of one, so both forms share the loop below. The
    // pointers are borrowed from Arg.
    std::vector<const VPObjectStruct *> members;
    if (VP_IS_OLST_OBJ(Arg)) {
        for (const VPObjectStruct *m : VornBindListMembers(Arg))
            members.push_back(m);
    } else {
        members.push_back(Arg);
    }
    T *tail = nullptr;
    for (const VPObjectStruct *m : members) {
        if (!IsKind(m)) {
            VornFatalError(Message);
            // Copies made from earlier members are dropped, so a mixed list never yields a partial
            // chain.
            Chain.reset();
            return false;
        }
        // One object may itself carry several linked freeforms; each is copied separately and
        // appended, which keeps the order of the members and of the records within them.
        for (const T *f = Of(m); f != nullptr; f = f->Pnext) {
            T *c = Copy(f);
            if (c == nullptr)
                return false;
            VornBindAppend(Chain, tail, c);
        }
    }
    // An empty list ends here as false without a message.
    return Chain != nullptr;
}

bool IsCrv(const VPObjectStruct *O) { return VP_IS_CRV_OBJ(O); }
bool IsSrf(const VPObjectStruct *O) { return VP_IS_SRF_OBJ(O); }
CagdCrvStruct *CrvsOf(const VPObjectStruct *O) { return O->U.Crvs; }
CagdSrfStruct *SrfsOf(const VPObjectStruct *O) { return O->U.Srfs; }

// The numbers of List, or false (with nothing read) when a member is not
// one or there are fewer than Min.
bool NumbersOf(const VPObjectStruct *List, size_t Min, std::vector<double> &Out)
{
    Out.clear();
    if (List == nullptr || !VP_IS_OLST_OBJ(List))
        return false;
    for (const VPObjectStruct *m : VornBindListMembers(List)) {
        if (!VP_IS_NUM_OBJ(m))
            return false;
        Out.push_back(m->U.R);
    }
    return Out.size() >= Min;
}

// The zero set of the kernel trivariates, moved from their domains' lowest
// (x, y) corner back to the plane's coordinates.
VPObjectStruct *KernelZeros(const TrivTVStruct *TVs, bool Normals, const double Fineness[3])
{
    VPPolygonStruct *all = nullptr;
    for (const TrivTVStruct *tv = TVs; tv != nullptr; tv = tv->Pnext) {
        // The trivariate itself is passed as the second argument when normals are wanted, and null
        // otherwise.
        VornObjPtr zeros(UserTrivarZeros(tv, Normals ? tv : nullptr, 1, Fineness));
        double u0, u1, v0, v1, w0, w1;
        if (!zeros || !TrivTVDomain(tv, &u0, &u1, &v0, &v1, &w0, &w1))
            continue;
        VornHmgnMatType mat;
        // Only x and y are shifted: with a domain starting at u0 = 2 and v0 = -1, a zero at (0.5,
        // 0.5, z) moves to (2.5, -0.5, z).
        MatGenMatTrans(u0, v0, 0, mat);
        VornObjPtr moved(GMTransformObject(zeros.get(), mat));
        // A trivariate without a usable zero set is skipped and the others still contribute; if
        // none does, the result is a polygon object with a null chain.
        if (!moved || !VP_IS_POLY_OBJ(moved.get()) || moved->U.Pl == nullptr)
            continue;
        VPPolygonStruct *last = moved->U.Pl;
        while (last->Pnext != nullptr)
            last = last->Pnext;
        // The new polygons are linked in front of those gathered so far, so the walk to the tail
        // covers just the new chain.
        last->Pnext = all;
        all = moved->U.Pl;
        // The polygons now belong to the gathered chain. Without this line the owner of moved
        // would free them at the end of the round.
        moved->U.Pl = nullptr;
    }
    return VPGenPOLYObject(all);
}

} // namespace

VPObjectStruct *CrvKernel(VPObjectStruct *Crvs, const double *Gamma, const double *A3,
                          VPObjectStruct *Fineness, const double *Mode)
{
    // The kernel calls below work on these copies, which are freed on every return; the script's
    // own curves stay untouched.
    VornCrvPtr crvs;
    if (!CopyChain<CagdCrvStruct>(Crvs, IsCrv, CrvsOf, CagdCrvCopy,
                                  "CRVKERNEL: input is not a curve!", crvs))
        return nullptr;
    std::vector<double> f;
    // Mode is rounded first, so 1.4 selects case 1. Values other than 1, 2 and 3 leave the switch
    // and take the trivariate path below it.
    switch (VornBindRound(*Mode)) {
    case 1: {
        if (!NumbersOf(Fineness, 2, f)) {
            VornFatalError("CRVKERNEL: numeric parameters expected!");
            return nullptr;
        }
        VornOwned<MvarPolylineStruct> pls(MvarCrvKernelSilhouette(crvs.get(), *Gamma, f[0], f[1]));
        return pls ? MvarCnvrtMVPolysToVornPolys(pls.get()) : nullptr;
    }
    case 2: {
        // Here Fineness is a single number used as the extent; any other kind of object falls back
        // to 1.0 without a message.
        const double extent = VP_IS_NUM_OBJ(Fineness) ? Fineness->U.R : 1.0;
        MvarMVStruct *mv = MvarCrvGammaKernelSrf(crvs.get(), extent, *Gamma);
        return mv != nullptr ? VPGenMULTIVARObject(mv) : nullptr;
    }
    case 3: {
        if (!NumbersOf(Fineness, 5, f)) {
            VornFatalError("CRVKERNEL: numeric parameters expected!");
            return nullptr;
        }
        // The second, fourth and fifth numbers are rounded because they are passed as integers;
        // the first and third go through unchanged.
        VornOwned<MvarPtStruct> pt(MvarCrvKernelPoint(crvs.get(), f[0], VornBindRound(f[1]), f[2],
                                                      *Gamma, VornBindRound(f[3]),
                                                      VornBindRound(f[4])));
        if (!pt)
            return nullptr;
        double z = 0;
        return VPGenPTObject(&pt->Pt[0], &pt->Pt[1], &z);
    }
    default:
        break;
    }
    VornMVPtr mvs(MvarCrvGammaKernel(crvs.get(), *Gamma));
    if (!mvs)
        return nullptr;
    // The converted trivariates are held by an owner while the chain grows, so a failed conversion
    // frees those already made.
    VornTVPtr tvs;
    TrivTVStruct *tail = nullptr;
    for (const MvarMVStruct *mv = mvs.get(); mv != nullptr; mv = mv->Pnext) {
        TrivTVStruct *tv = MvarCnvrtMVToTV(mv);
        if (tv == nullptr)
            return nullptr;
        VornBindAppend(tvs, tail, tv);
    }
    double fineness[3];
    if (VP_IS_NUM_OBJ(Fineness)) {
        // A negative number asks for the trivariates themselves; release hands the chain to the
        // new object, so it is not freed here.
        if (Fineness->U.R < 0)
            return VPGenTRIVARObject(tvs.release());
        // One number serves all three directions: 0.1 becomes (0.1, 0.1, 0.1). A list must instead
        // give exactly three numbers, one for each direction.
        fineness[0] = fineness[1] = fineness[2] = Fineness->U.R;
    } else {
        const std::vector<VPObjectStruct *> members = VornBindListMembers(Fineness);
        if (!VP_IS_OLST_OBJ(Fineness) || members.size() != 3) {
            VornFatalError("CRVKERNEL: Wrong fineness setting!");
            return nullptr;
        }
        for (int i = 0; i < 3; i++) {
            if (!VP_IS_NUM_OBJ(members[static_cast<size_t>(i)])) {
                VornFatalError("CRVKERNEL: Three fineness numbers expected!");
                return nullptr;
            }
            fineness[i] = members[static_cast<size_t>(i)]->U.R;
        }
    }
    return KernelZeros(tvs.get(), VornBindRound(*A3) != 0, fineness);
}

VPObjectStruct *SrfKernel(VPObjectStruct *Srfs, VPObjectStruct *Params, const double *Mode)
{
    VornSrfPtr srfs;
    if (!CopyChain<CagdSrfStruct>(Srfs, IsSrf, SrfsOf, CagdSrfCopy,
                                  "SRFKERNEL: input is not a surface!", srfs))
        return nullptr;
    // A member that is not a number is read as 0 rather than skipped, so the later parameters keep
    // their positions.
    std::vector<double> p;
    for (const VPObjectStruct *m : VornBindListMembers(Params))
        p.push_back(VP_IS_NUM_OBJ(m) ? m->U.R : 0.0);
    // Mode 1 needs at least five parameters and the other modes at least two; extra ones are
    // ignored. With too few the function returns null without a message, so mode 1 with three
    // parameters does not fall through to the polyhedron.
    if (VornBindRound(*Mode) == 1 && p.size() >= 5) {
        VornOwned<MvarPtStruct> pt(MvarSrfKernelPointIneql(srfs.get(), p[0], 1e-14, p[1], p[2],
                                                           VornBindRound(p[3]),
                                                           VornBindRound(p[4])));
        if (!pt)
            return nullptr;
        return VPGenPTObject(&pt->Pt[0], &pt->Pt[1], &pt->Pt[2]);
    }
    if (VornBindRound(*Mode) != 1 && p.size() >= 2)
        return UserSrfKernel(srfs.get(), p[0], VornBindRound(p[1]));
    return nullptr;
}

// Dispatches on the kind of Obj, and gives null for kinds other than polygons, curves and
// surfaces. Curves use neither level nor Srf, and View is used for surfaces alone.
VPObjectStruct *ContourFreeform(VPObjectStruct *Obj, const double *Plane, const double *Level,
                                VPObjectStruct *Srf, VPObjectStruct *View)
{
    // An omitted Level falls back to the current resolution setting.
    const double level = Level != nullptr ? *Level : GetResolution();
    if (VP_IS_POLY_OBJ(Obj))
        return BooleanCONTOUR(Obj, Plane, level, Srf);
    if (VP_IS_CRV_OBJ(Obj))
        return ContourCurve(Obj, Plane);
    if (VP_IS_SRF_OBJ(Obj))
        return ContourSurface(Obj, Plane, level, Srf, View);
    return nullptr;
}

// The kernel's setter returns the method it replaces, so one call both switches and remembers.
// Nested scopes restore correctly because they are destroyed in reverse order.
VornBindMultMethodScope::VornBindMultMethodScope(int Method)
    : Previous(BspMultComputationMethod(Method))
{
}

VornBindMultMethodScope::~VornBindMultMethodScope() { BspMultComputationMethod(Previous); }

VPObjectStruct *CrvDiameter(VPObjectStruct *Crv, const double *SubdivTol, const double *NumericTol,
                            const double *Mode)
{
    const int mode = VornBindRound(*Mode);
    // The owner keeps the pairs alive to the end of the function, which best relies on below. Each
    // record holds two curve parameters.
    VornOwned<MvarPtStruct> pairs(MvarCrvDiameter(Crv->U.Crvs, *SubdivTol, *NumericTol));
    if (mode == 2) {
        std::vector<VPObjectStruct *> members;
        for (const MvarPtStruct *p = pairs.get(); p != nullptr; p = p->Pnext) {
            double z = 0, t1 = p->Pt[0], t2 = p->Pt[1];
            members.push_back(VPGenPTObject(&t1, &t2, &z));
        }
        // When there are no pairs this is an empty list, whereas modes 0 and 1 return null in that
        // case.
        return VornBindList(members);
    }
    if (mode != 0 && mode != 1)
        return nullptr;
    const MvarPtStruct *best = nullptr;
    // Starting values beyond any expected squared distance, so that the first pair replaces them.
    double nearest = 2.3197171528332553e25, farthest = -2.3197171528332553e25;
    for (const MvarPtStruct *p = pairs.get(); p != nullptr; p = p->Pnext) {
        double a[3], b[3];
        CagdCrvEvalToE3(Crv->U.Crvs, p->Pt[0], a);
        CagdCrvEvalToE3(Crv->U.Crvs, p->Pt[1], b);
        // Squared distances order the pairs just as distances would, so no root is taken.
        const double d = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                         (a[2] - b[2]) * (a[2] - b[2]);
        // The comparison is strict, so the first of equal pairs wins: for squared distances 4, 9,
        // 9 mode 1 picks the second pair and mode 0 the first.
        if (mode == 1 ? d > farthest : d < nearest) {
            best = p;
            (mode == 1 ? farthest : nearest) = d;
        }
    }
    if (best == nullptr)
        return nullptr;
    double z = 0, t1 = best->Pt[0], t2 = best->Pt[1];
    return VPGenPTObject(&t1, &t2, &z);
}
