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
ContourView gContourView;

VornBType VisibleInContourView(const CagdSrfStruct *Srf, double U, double V)
{
    double n[3];
    if (!CagdSrfNormalToData(Srf, U, V, TRUE, n))
        return FALSE;
    const double d = n[0] * gContourView.Dir[0] + n[1] * gContourView.Dir[1] +
                     n[2] * gContourView.Dir[2];
    return d >= gContourView.CosAngle ? TRUE : FALSE;
}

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
    gContourView.On = true;
}

VPObjectStruct *ContourCurve(const VPObjectStruct *Crv, const double *Plane)
{
    // The plane seen in the XY plane: the line A x + B y + D = 0.
    const double line[3] = {Plane[0], Plane[1], Plane[3]};
    VornOwned<CagdPtStruct> hits(SymbLclDistCrvLine(Crv->U.Crvs, line, 1e-10, TRUE, FALSE));
    VPVertexStruct *head = nullptr;
    for (const CagdPtStruct *p = hits.get(); p != nullptr; p = p->Pnext) {
        // Each parameter is put in front: the list runs against the kernel's order.
        head = VPAllocVertex2(head);
        head->Coord[0] = p->Pt[0];
        head->Coord[1] = head->Coord[2] = 0;
    }
    VPObjectStruct *out = VPGenPOLYObject(VPAllocPolygon(0, head, nullptr));
    VP_SET_POINTLIST_OBJ(out);
    return out;
}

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
            cntrs = UserCntrEvalToE3(OnSrf->U.Srfs, cntrs,
                                     gContourView.On ? VisibleInContourView : nullptr);
            if (cntrs == nullptr)
                return nullptr;
        } else {
            // In the parameter plane: (f, u, v) becomes (u, v, 0).
            for (VPPolygonStruct *pl = cntrs; pl != nullptr; pl = pl->Pnext)
                for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                    v->Coord[0] = v->Coord[1];
                    v->Coord[1] = v->Coord[2];
                    v->Coord[2] = 0;
                }
        }
    }
    return VPGenPOLYLINEObject(cntrs);
}

} // namespace

VPObjectStruct *ContourFreeform(VPObjectStruct *Obj, const double *Plane, const double *Level,
                                VPObjectStruct *Srf, VPObjectStruct *View)
{
    const double level = Level != nullptr ? *Level : GetResolution();
    if (VP_IS_POLY_OBJ(Obj))
        return BooleanCONTOUR(Obj, Plane, level, Srf);
    if (VP_IS_CRV_OBJ(Obj))
        return ContourCurve(Obj, Plane);
    if (VP_IS_SRF_OBJ(Obj))
        return ContourSurface(Obj, Plane, level, Srf, View);
    return nullptr;
}

VornBindMultMethodScope::VornBindMultMethodScope(int Method)
    : Previous(BspMultComputationMethod(Method))
{
}

VornBindMultMethodScope::~VornBindMultMethodScope() { BspMultComputationMethod(Previous); }

VPObjectStruct *CrvDiameter(VPObjectStruct *Crv, const double *SubdivTol, const double *NumericTol,
                            const double *Mode)
{
    const int mode = VornBindRound(*Mode);
    VornOwned<MvarPtStruct> pairs(MvarCrvDiameter(Crv->U.Crvs, *SubdivTol, *NumericTol));
    if (mode == 2) {
        std::vector<VPObjectStruct *> members;
        for (const MvarPtStruct *p = pairs.get(); p != nullptr; p = p->Pnext) {
            double z = 0, t1 = p->Pt[0], t2 = p->Pt[1];
            members.push_back(VPGenPTObject(&t1, &t2, &z));
        }
        return VornBindList(members);
    }
    if (mode != 0 && mode != 1)
        return nullptr;
    const MvarPtStruct *best = nullptr;
    double nearest = 2.3197171528332553e25, farthest = -2.3197171528332553e25;
    for (const MvarPtStruct *p = pairs.get(); p != nullptr; p = p->Pnext) {
        double a[3], b[3];
        CagdCrvEvalToE3(Crv->U.Crvs, p->Pt[0], a);
        CagdCrvEvalToE3(Crv->U.Crvs, p->Pt[1], b);
        const double d = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                         (a[2] - b[2]) * (a[2] - b[2]);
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
