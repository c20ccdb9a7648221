// Offsets of curves, surfaces and trimmed surfaces by constant or variable
// distances, refined until their tolerance holds; local self-intersections
// of curve offsets and their trimming; shells between parallel surfaces.
#include "VornBindOffsets.h"

#include <cmath>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "symb.h"
#include "geom.h"
#include "mvar.h"
#include "trim.h"
#include "vmdl.h"

namespace {

// Lets a kernel result be returned in one expression: a null curve stays null instead of being
// wrapped in an object.
VPObjectStruct *CrvOrNull(CagdCrvStruct *Crv) { return Crv ? VPGenCRVObject(Crv) : nullptr; }

} // namespace

// Dispatches on the kind of Obj, and each kind decides which distances it accepts and how it reads
// A and B. Refused distances give a message and null; a failed kernel call gives null alone.
VPObjectStruct *GenOffsetObject(VPObjectStruct *Obj, VPObjectStruct *Dist, const double *A,
                                const double *B)
{
    const bool numeric = Dist->ObjType == VP_OBJ_NUMERIC;
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE:
        // A distance curve varies the offset along Obj; this route uses B, rounded, and ignores A.
        if (Dist->ObjType == VP_OBJ_CURVE)
            return CrvOrNull(SymbCrvVarOffset(Obj->U.Crvs, Dist->U.Crvs, VornBindRound(*B)));
        if (numeric)
            return CrvOrNull(
                SymbCrvSubdivOffset(Obj->U.Crvs, Dist->U.R, *A, VornBindRound(*B)));
        VornNonFatalError("Offset distance can be either numeric or a curve");
        return nullptr;
    case VP_OBJ_SURFACE: {
        CagdSrfStruct *srf = nullptr;
        // With a distance surface neither A nor B is used; with a number, A is passed on and B is
        // still ignored.
        if (Dist->ObjType == VP_OBJ_SURFACE)
            srf = SymbSrfVarOffset(Obj->U.Srfs, Dist->U.Srfs);
        else if (numeric)
            srf = SymbSrfSubdivOffset(Obj->U.Srfs, Dist->U.R, *A);
        else {
            VornNonFatalError("Offset distance can be either numeric or a surface");
            return nullptr;
        }
        return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }
    case VP_OBJ_TRIMSRF: {
        // The distance must be a number here: any other kind is refused.
        if (!numeric) {
            VornNonFatalError("Offset of a trimmed surface expects a numeric distance");
            return nullptr;
        }
        const TrimSrfStruct *ts = Obj->U.TrimSrfs;
        CagdSrfStruct *srf = SymbSrfSubdivOffset(ts->Srf, Dist->U.R, *A);
        if (srf == nullptr)
            return nullptr;
        // Just the underlying surface is offset. The trimming curves are copied unchanged and live
        // in parameter space, so they fit as long as the offset surface keeps the parameter domain
        // of the original.
        TrimSrfStruct *offset = TrimSrfNew(srf, TrimCrvCopyList(ts->TrimCrvList), TRUE);
        return offset != nullptr ? VPGenTRIMSRFObject(offset) : nullptr;
    }
    case VP_OBJ_POLY: {
        if (!numeric) {
            VornNonFatalError("Offset of polygons expects a numeric distance");
            return nullptr;
        }
        const bool polygons = VP_IS_POLYGON_OBJ(Obj);
        // A list of two or more polygons goes to the 3D offset, which also takes A and B; a single
        // one goes to the planar offset, which needs to know whether it is closed and ignores
        // both.
        VPPolygonStruct *pls =
            Obj->U.Pl != nullptr && Obj->U.Pl->Pnext != nullptr
                ? GMPolyOffset3D(Obj->U.Pl, Dist->U.R, VornBindRound(*A), *B, nullptr)
                : GMPolyOffset(Obj->U.Pl, polygons, Dist->U.R, nullptr);
        if (pls == nullptr)
            return nullptr;
        // The result keeps the kind of the input: polygons stay polygons and polylines stay
        // polylines.
        return polygons ? VPGenPOLYObject(pls) : VPGenPOLYLINEObject(pls);
    }
    case VP_OBJ_VXL_VMODEL: {
        if (!numeric) {
            VornNonFatalError("Offset of a voxel model expects a numeric distance");
            return nullptr;
        }
        // Voxel offsets take a whole number, so the distance is rounded and a small fraction may
        // become zero.
        const int dist = VornBindRound(Dist->U.R);
        // A is a mode here, not a tolerance: zero after rounding picks the BW function and any
        // other value the Gray one.
        VMdlVoxelVModelStruct *vxl = VornBindRound(*A) == 0
                                         ? VMdlVxlVoxelOffsetBW(Obj->U.VxlVMdls, dist)
                                         : VMdlVxlVoxelOffsetGray(Obj->U.VxlVMdls, dist);
        return vxl != nullptr ? VPGenVXLVMDLObject(vxl) : nullptr;
    }
    default:
        VornNonFatalError("Offset allowed on polys/curves/surfaces only");
        return nullptr;
    }
}

VPObjectStruct *GenAOffsetObject(VPObjectStruct *CrvObj, VPObjectStruct *Dist, const double *A,
                                 const double *B, const double *N)
{
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    const int n = VornBindRound(*N);
    // B works as a switch: below 1e-5 in magnitude the offset is left untrimmed, and otherwise it
    // is trimmed.
    if (std::fabs(*B) < 1e-5) {
        if (Dist->ObjType == VP_OBJ_CURVE)
            return CrvOrNull(SymbCrvAdapVarOffset(crv, Dist->U.Crvs, *A, nullptr, n));
        // Any Dist that is not a curve is read as a number here, so the caller must rule out other
        // kinds; the trimmed route below checks for itself.
        return CrvOrNull(SymbCrvAdapOffset(crv, Dist->U.R, *A, nullptr, n));
    }
    // The trimmed offset takes a constant distance only.
    if (Dist->ObjType != VP_OBJ_NUMERIC) {
        VornNonFatalError("Trimmed adaptive offset expects a numeric distance");
        return nullptr;
    }
    return CrvOrNull(SymbCrvAdapOffsetTrim(crv, Dist->U.R, *A, nullptr, n));
}

VPObjectStruct *GenCOffsetObject(VPObjectStruct *CrvObj, const double *A, const double *B,
                                 const double *E)
{
    // Here A is the offset distance as a plain number, B is rounded to an integer, and the last
    // tolerance is fixed at 1e-10 and not open to the user.
    return CrvOrNull(
        MvarCrvTrimGlblOffsetSelfInter2(CrvObj->U.Crvs, *A, VornBindRound(*B), *E, 1e-10));
}

// The meaning of List depends on Obj. For a surface it holds four numbers for the kernel, whose
// object is returned as it is; otherwise its first member must be the offset curve, and the answer
// is a list of parameter pairs.
VPObjectStruct *HasLclSelfInterOffsetObject(VPObjectStruct *Obj, VPObjectStruct *List)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
    if (Obj->ObjType == VP_OBJ_SURFACE) {
        std::vector<double> values;
        // After this succeeds values[0] to values[3] can be read; they follow the order named in
        // the message below.
        if (!VornBindNumericParams(List, nullptr, 4, values)) {
            VornNonFatalError("Expected a list with four numeric values: (offset distance, "
                              "subdivTol, NumerTol, OutputType)\n");
            return nullptr;
        }
        return MvarSrfFindOffsetSelfInter(Obj->U.Srfs, values[0], values[1], values[2],
                                          VornBindRound(values[3]));
    }
    if (members.empty() || members[0]->ObjType != VP_OBJ_CURVE) {
        VornNonFatalError("Expected a list with an offset curve as 2nd parameter.\n");
        return nullptr;
    }
    CagdPtStruct *pts = nullptr;
    const bool inter = SymbIsOffsetLclSelfInters(Obj->U.Crvs, members[0]->U.Crvs, &pts);
    // Taken over whether or not an intersection was reported, so points left by the kernel are
    // freed in both cases.
    VornOwned<CagdPtStruct> owned(pts);
    std::vector<VPObjectStruct *> pairs;
    if (inter) {
        // The points come in twos, each pair marking one self-intersection, hence the double step.
        // A last point without a partner is ignored instead of being read through a null link.
        for (const CagdPtStruct *p = pts; p != nullptr && p->Pnext != nullptr;
             p = p->Pnext->Pnext) {
            const double z = 0.0;
            // Joins the first coordinates of both points into one: a chain with 0.2, 0.7, 0.3, 0.6
            // gives (0.2, 0.7, 0) and (0.3, 0.6, 0).
            pairs.push_back(VPGenPTObject(&p->Pt[0], &p->Pnext->Pt[0], &z));
        }
    }
    // No self-intersection gives a list built from no pairs, which differs from the null returned
    // for bad arguments.
    return VornBindList(pairs);
}

VPObjectStruct *GenLeastSqrOffsetObject(VPObjectStruct *CrvObj, const double *A, const double *B,
                                        const double *E, const double *F)
{
    int samples = 0, controlPoints = 0;
    // Both user-supplied counts are checked against the ceiling before the kernel sees them; if
    // the first fails, the second is not examined.
    if (!VornCountWithinCeiling(*B, "LOFFSET", "samples", samples) ||
        !VornCountWithinCeiling(*E, "LOFFSET", "control points", controlPoints))
        return nullptr;
    // The kernel writes its fitting error here; the value is not handed back to the caller.
    double error = 0.0;
    return CrvOrNull(SymbCrvLeastSquarOffset(CrvObj->U.Crvs, *A, samples, controlPoints,
                                             VornBindRound(*F), &error));
}

VPObjectStruct *GenMatchingOffsetObject(VPObjectStruct *CrvObj, const double *A, const double *B)
{
    return CrvOrNull(SymbCrvMatchingOffset(CrvObj->U.Crvs, *A, *B));
}

// The kinds of Obj and Offset choose the operation, and with it the number of parameters: four for
// two curves, three for a curve and a number, six for two surfaces. The kinds must therefore be
// known before Params is read.
VPObjectStruct *TrimOffsetObject(VPObjectStruct *Obj, VPObjectStruct *Offset,
                                 VPObjectStruct *Params)
{
    if (Params->ObjType != VP_OBJ_LIST_OBJ) {
        VornNonFatalError("TOFFSET: Expected third, parameters, object.");
        return nullptr;
    }
    std::vector<double> p;
    if (Obj->ObjType == VP_OBJ_CURVE && Offset->ObjType == VP_OBJ_CURVE) {
        if (!VornBindNumericParams(Params, "toffset", 4, p))
            return nullptr;
        // The two tolerances change places between the two kernel functions.
        CagdCrvStruct *pieces =
            p[0] == 1.0
                ? SymbCrvTrimGlblOffsetSelfInter(Obj->U.Crvs, Offset->U.Crvs, p[1], p[2], p[3])
                : MvarCrvTrimGlblOffsetSelfInter(Obj->U.Crvs, Offset->U.Crvs, p[2], p[1], p[3]);
        // The kernel returns a chain of curve pieces, which becomes a list even when there is a
        // single piece.
        return pieces != nullptr ? VornBindPiecesList(pieces, nullptr) : nullptr;
    }
    if (Obj->ObjType == VP_OBJ_CURVE && Offset->ObjType == VP_OBJ_NUMERIC) {
        if (!VornBindNumericParams(Params, "toffset", 3, p))
            return nullptr;
        // No offset curve is given in this form; the number is the distance, and the kernel works
        // from the original curve.
        return CrvOrNull(MvarCrvTrimSelfInterLocations(Obj->U.Crvs, Offset->U.R, p[0], p[1],
                                                       VornBindRound(p[2])));
    }
    if (Obj->ObjType == VP_OBJ_SURFACE && Offset->ObjType == VP_OBJ_SURFACE) {
        if (!VornBindNumericParams(Params, "toffset", 6, p))
            return nullptr;
        const int validate = VornBindTrunc(p[1]), euclidean = VornBindTrunc(p[2]);
        // The kernel reserves SameSide: any value gives the same crossings.
        const bool sameSide = p[5] != 0.0;
        // The owner frees the kernel's object on the early return below; the success path gives it
        // up with release.
        VornObjPtr plls(MvarSrfTrimGlblOffsetSelfInter(Obj->U.Srfs, Offset->U.Srfs, p[0],
                                                       validate, euclidean, p[3], p[4],
                                                       sameSide));
        // An object of another kind or without polylines counts as no result, and this also
        // protects the loop below, which reads U.Pl.
        if (!plls || plls->ObjType != VP_OBJ_POLY || plls->U.Pl == nullptr)
            return nullptr;
        // Parameter-space lines lie in the plane z = 0.
        if (euclidean == 0 && !sameSide)
            for (VPPolygonStruct *pl = plls->U.Pl; pl != nullptr; pl = pl->Pnext) {
                VPVertexStruct *v = pl->PVertex;
                // The vertices may form an open list or a ring. The first flag lets the walk enter
                // at the head, and it then stops at null or on coming back to the head, so each
                // vertex is visited once.
                for (bool first = true; v != nullptr && (first || v != pl->PVertex);
                     v = v->Pnext, first = false)
                    v->Coord[2] = 0.0;
            }
        return plls.release();
    }
    // Mixed pairs end here too, for instance a surface with a numeric offset.
    VornNonFatalError("TOFFSET: Expected curves or surfaces only.");
    return nullptr;
}

VPObjectStruct *ParallelSrfs2Shell(VPObjectStruct *Srf1, VPObjectStruct *Srf2)
{
    // Both objects are read as surfaces without a check, so the caller must ensure their kind; the
    // chain of surfaces that closes the shell is returned as a list.
    CagdSrfStruct *shell = SymbSrfCloseParallelSrfs2Shell(Srf1->U.Srfs, Srf2->U.Srfs);
    return shell != nullptr ? VornBindPiecesList(shell, nullptr) : nullptr;
}
