// The junctions of the planar skeleton: points at one distance from three
// primitives (points, lines, curves), each with its feet on the three; the
// circles tangent to several multivariates; Voronoi cells and medial axes of
// plane curves.
#include "VornBindSkeletons.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "mvar_crv_bisect.h"
#include "mvar_skel2d.h"

namespace {

constexpr VornAttrIDType kPrimKindAttr = 328; // int: 1 a line, 2 an arc
constexpr VornAttrIDType kFootAttr[3] = {514, 515, 516};
constexpr double kSubdivTol = 0.001;
constexpr double kNumericTol = 1e-10;

// The kernel's skeleton settings are process-wide: the call's own are set for
// its length and the earlier ones put back on every way out (the numeric
// tolerance cannot be read back and returns to its default).
class SkeletonSettings
{
  public:
    SkeletonSettings(double Extent, double Epsilon, double FineNess)
        : SubdivTol(MvarSkel2DSetMZeroTols(kSubdivTol, kNumericTol)),
          Epsilon(MvarSkel2DSetEpsilon(Epsilon)), FineNess(MvarSkel2DSetFineNess(FineNess)),
          Extent(MvarSkel2DSetOuterExtent(Extent))
    {
    }
    ~SkeletonSettings()
    {
        MvarSkel2DSetEpsilon(Epsilon);
        MvarSkel2DSetFineNess(FineNess);
        MvarSkel2DSetOuterExtent(Extent);
        MvarSkel2DSetMZeroTols(SubdivTol, kNumericTol);
    }
    SkeletonSettings(const SkeletonSettings &) = delete;
    SkeletonSettings &operator=(const SkeletonSettings &) = delete;

  private:
    double SubdivTol, Epsilon, FineNess, Extent;
};

// Obj as a primitive record; a curve is copied into Copy (the record points
// at it). False after a message for any other kind.
bool PrimFromObject(const VPObjectStruct *Obj, MvarSkel2DPrimStruct &Prim, VornCrvPtr &Copy)
{
    Prim = MvarSkel2DPrimStruct{};
    const int kind = AttrIDGetObjectIntAttrib(Obj, kPrimKindAttr);
    switch (Obj->ObjType) {
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
    case VP_OBJ_CTLPT:
        Prim.Type = MVAR_SK2D_PRIM_POINT;
        VornBindPointE3(Obj, Prim.Pt);
        return true;
    case VP_OBJ_CURVE:
        if (kind == 1 && Obj->U.Crvs->Length >= 2) {
            // A line through the curve's first two control points.
            double second[3];
            CagdCoerceToE3(Prim.Pt, Obj->U.Crvs->Points, 0, Obj->U.Crvs->PType);
            CagdCoerceToE3(second, Obj->U.Crvs->Points, 1, Obj->U.Crvs->PType);
            Prim.Type = MVAR_SK2D_PRIM_LINE;
            for (int i = 0; i < 3; ++i)
                Prim.Dir[i] = second[i] - Prim.Pt[i];
            return true;
        }
        Copy.reset(CagdCrvCopy(Obj->U.Crvs));
        Prim.Type = MVAR_SK2D_PRIM_CRV;
        Prim.Crv = Copy.get();
        return Copy != nullptr;
    default:
        VornNonFatalError(kind == 1   ? "Expecting a linear curve."
                          : kind == 2 ? "Expecting a circular/arc curve."
                                      : "Expecting a point/line/arc/curve only.");
        return false;
    }
}

} // namespace

VPObjectStruct *Skel2D2PrimsInter(VPObjectStruct *Prim1, VPObjectStruct *Prim2,
                                  VPObjectStruct *Prim3, const double *Extent,
                                  const double *Epsilon, const double *FineNess,
                                  VPObjectStruct *Tols)
{
    SkeletonSettings settings(*Extent, *Epsilon, *FineNess);
    const std::vector<VPObjectStruct *> tols = VornBindListMembers(Tols);
    if (!tols.empty() && tols[0]->ObjType == VP_OBJ_NUMERIC)
        MvarSkel2DSetMZeroTols(tols[0]->U.R, tols.size() > 1 && tols[1]->ObjType == VP_OBJ_NUMERIC
                                                 ? tols[1]->U.R
                                                 : kNumericTol);

    const VPObjectStruct *objs[3] = {Prim1, Prim2, Prim3};
    MvarSkel2DPrimStruct prims[3];
    VornCrvPtr copies[3];
    for (int i = 0; i < 3; ++i)
        if (!PrimFromObject(objs[i], prims[i], copies[i]))
            return nullptr;
    MvarSkel2DInter3PrimsStruct *found = MvarSkel2DInter3Prims(&prims[0], &prims[1], &prims[2]);
    std::vector<VPObjectStruct *> points;
    for (const MvarSkel2DInter3PrimsStruct *s = found; s != nullptr; s = s->Pnext) {
        VPObjectStruct *pt = VPGenPTObject(&s->PtSkel[0], &s->PtSkel[1], &s->PtSkel[2]);
        for (int i = 0; i < 3; ++i)
            AttrIDSetObjectObjAttrib(
                pt, kFootAttr[i],
                VPGenPTObject(&s->PtPrim[i][0], &s->PtPrim[i][1], &s->PtPrim[i][2]), FALSE);
        points.push_back(pt);
    }
    MvarSkel2DInter3PrimsFreeList(found);
    return VornBindList(points);
}

VPObjectStruct *SkelNDPrimsInter(VPObjectStruct *MVList, const double *SubdivTol,
                                 const double *NumericTol, const double *WithRadius)
{
    std::vector<MvarMVStruct *> mvs;
    for (VPObjectStruct *member : VornBindListMembers(MVList)) {
        if (member->ObjType != VP_OBJ_MULTIVAR) {
            VornNonFatalError("Expecting multivariates only.");
            return nullptr;
        }
        mvs.push_back(member->U.MultiVars);
    }
    VornOwned<MvarPtStruct> pts(MvarTanHyperSpheresofNManifolds(
        mvs.data(), static_cast<int>(mvs.size()), *SubdivTol, *NumericTol,
        VornBindRound(*WithRadius) != 0));
    return MvarCnvrtMVPtsToCtlPts(pts.get(), 0.0);
}

VPObjectStruct *ComputeVoronoiCell(VPObjectStruct *CrvList)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(CrvList);
    bool curves = !members.empty();
    for (const VPObjectStruct *m : members)
        curves = curves && m->ObjType == VP_OBJ_CURVE;
    if (!curves) {
        VornNonFatalError("CVORONOICELL: expected a list of curves.");
        return nullptr;
    }
    // The kernel reads the curves as one chain: copies, linked in list order.
    VornCrvPtr chain;
    CagdCrvStruct *tail = nullptr;
    for (const VPObjectStruct *m : members) {
        CagdCrvStruct *copy = CagdCrvCopy(m->U.Crvs);
        if (copy == nullptr)
            return nullptr;
        VornBindAppend(chain, tail, copy);
    }
    CagdCrvStruct *cell = MvarComputeVoronoiCell(chain.get());
    return cell != nullptr ? VornBindPiecesList(cell, nullptr) : nullptr;
}

VPObjectStruct *ComputeCrvMat2D(VPObjectStruct *CrvObj, const double *SubdivTol,
                                const double *NumericTol)
{
    CagdCrvStruct *axis = MvarCrv2DMAT(CrvObj->U.Crvs, *SubdivTol, *NumericTol);
    return axis != nullptr ? VornBindPiecesList(axis, nullptr) : nullptr;
}
