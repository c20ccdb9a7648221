// B-spline curves fitted iteratively to point clouds, bilinear and quadratic
// patches fitted to parametrised samples, and rigid motions registering a
// point set onto points or a surface.
#include "VornBindPointFits.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "geom.h"
#include "user.h"

namespace {

// x, y, z of every point, vector or control point of List (Euclidean), in
// list order; false after "Non point object found in list".
bool E3Array(const VPObjectStruct *List, std::vector<double> &Out)
{
    // Callers divide the size by three to get the point count, so numbers left from an earlier use
    // must go first. After a false return Out may still hold the points read before the bad
    // member.
    Out.clear();
    for (const VPObjectStruct *m : VornBindListMembers(List)) {
        if (m->ObjType != VP_OBJ_POINT && m->ObjType != VP_OBJ_VECTOR &&
            m->ObjType != VP_OBJ_CTLPT) {
            VornNonFatalError("Non point object found in list");
            return false;
        }
        // The coerced point is a temporary owned by pt and released at the end of each pass; only
        // its three coordinates outlive it.
        VornObjPtr pt(VPCoerceObjectTo(m, VP_OBJ_POINT));
        if (!pt)
            return false;
        Out.insert(Out.end(), pt->U.Pt, pt->U.Pt + 3);
    }
    // An empty list is no error here: the result is true with Out empty.
    return true;
}

// Wraps row i of Pts as member i of a new list of point objects, so the script sees the kernel's
// row order unchanged.
VPObjectStruct *PointsList(const double (*Pts)[3], int Count)
{
    std::vector<VPObjectStruct *> pts;
    for (int i = 0; i < Count; ++i)
        pts.push_back(VPGenPTObject(&Pts[i][0], &Pts[i][1], &Pts[i][2]));
    return VornBindList(pts);
}

} // namespace

// Fits a curve to the points, starting either from a curve given as Shape or from three numbers.
// Params is positional and may stop early; a missing value is reported and replaced by a default,
// while unusable points or a failed fit give null.
VPObjectStruct *BspCrvFitting(VPObjectStruct *PtList, VPObjectStruct *Shape,
                              const double *FitType, VPObjectStruct *Params)
{
    std::vector<double> pts;
    if (!E3Array(PtList, pts))
        return nullptr;
    const int count = static_cast<int>(pts.size() / 3);
    int maxIter = 10;
    double errLimit = 0.001, errChange = 1e-05, lambda = 1e-07;
    const std::vector<VPObjectStruct *> q = VornBindListMembers(Params);
    // True only when member i exists and is a number, so a short list and a member of the wrong
    // type are handled alike.
    auto numberAt = [&](size_t i) {
        return i < q.size() && q[i]->ObjType == VP_OBJ_NUMERIC;
    };
    // The tests are nested, so the first value that is missing or not a number ends the reading,
    // and later ones are ignored even when given. For example, (20, 0.01) yields 20 iterations,
    // limit 0.01, change limit 0.0001 and lambda 1e-07.
    if (!numberAt(0)) {
        VornInterpPutStr("CBSP_FIT: default values selected for \"(MaxIter, ErrorLimit, "
                         "ErrorChangeLimit, Lambda)\".");
    } else {
        maxIter = VornBindRound(q[0]->U.R);
        if (!numberAt(1)) {
            VornInterpPutStr(
                "CBSP_FIT: default values selected for \"(ErrorLimit, ErrorChangeLimit, Lambda)\".");
        } else {
            errLimit = q[1]->U.R;
            if (!numberAt(2)) {
                // The change limit follows the given error limit at one hundredth of it; the
                // initial defaults, 0.001 and 1e-05, keep the same ratio.
                errChange = errLimit * 0.01;
                VornInterpPutStr(
                    "CBSP_FIT: default values selected for \"(ErrorChangeLimit, Lambda)\".");
            } else {
                errChange = q[2]->U.R;
                if (!numberAt(3))
                    VornInterpPutStr("CBSP_FIT: default values selected for \"(Lambda)\".");
                else
                    lambda = q[3]->U.R;
            }
        }
    }
    // Script codes 1 and 2 map to kernel methods 0 and 1. Any other code keeps the initial 1, so a
    // wrong fit type costs a message but not the fit.
    int method = 1;
    switch (VornBindRound(*FitType)) {
    case 1: method = 0; break;
    case 2: method = 1; break;
    default: VornInterpPutStr("CBSP_FIT: Invalid fit type, SDM selected."); break;
    }
    CagdCrvStruct *crv = nullptr;
    if (Shape->ObjType == VP_OBJ_CURVE) {
        crv = CagdBsplineCrvFittingWithInitCrv(pts.data(), count, Shape->U.Crvs, method, maxIter,
                                               errLimit, errChange, lambda);
    } else {
        const std::vector<VPObjectStruct *> s = VornBindListMembers(Shape);
        // The size is tested first, so that the three indexed reads stay inside the vector.
        // Members after the third are ignored.
        if (s.size() < 3 || s[0]->ObjType != VP_OBJ_NUMERIC ||
            s[1]->ObjType != VP_OBJ_NUMERIC || s[2]->ObjType != VP_OBJ_NUMERIC) {
            VornInterpPutStr("CBSP_FIT: Wrong input.");
            return nullptr;
        }
        crv = CagdBsplineCrvFitting(pts.data(), count, VornBindRound(s[0]->U.R),
                                    VornBindRound(s[1]->U.R), VornBindRound(s[2]->U.R), method,
                                    maxIter, errLimit, errChange, lambda);
    }
    // Both ways of fitting meet here, so a null curve from either is reported in the same words as
    // a malformed Shape.
    if (crv == nullptr) {
        VornInterpPutStr("CBSP_FIT: Wrong input.");
        return nullptr;
    }
    return VPGenCRVObject(crv);
}

// Sample i pairs the i-th parameter point with the i-th Euclidean point. Order 1 gives a list of
// four points and order 2 a list of six; any other order is an error.
VPObjectStruct *AnalyticSrfFit(VPObjectStruct *ParamPts, VPObjectStruct *EuclidPts,
                               const double *Normalize, const double *Order)
{
    std::vector<double> uv, xyz;
    // Lists of different length have no pairing and end in null with no message from here, unlike
    // a member of the wrong kind, which E3Array reports.
    if (!E3Array(ParamPts, uv) || !E3Array(EuclidPts, xyz) || uv.size() != xyz.size())
        return nullptr;
    // Parameter points are stored with three numbers each, just like the Euclidean ones, so one
    // count serves both arrays.
    const int count = static_cast<int>(uv.size() / 3);
    const VornBType normalize = VornBindRound(*Normalize) != 0;
    switch (VornBindRound(*Order)) {
    case 1: {
        double corners[4][3];
        if (!GMSrfBilinearFit(uv.data(), xyz.data(), normalize, count, corners))
            return nullptr;
        return PointsList(corners, 4);
    }
    case 2: {
        double coefs[6][3];
        if (!GMSrfQuadricFit(uv.data(), xyz.data(), normalize, count, coefs))
            return nullptr;
        return PointsList(coefs, 6);
    }
    default:
        VornNonFatalError("Invalid fit order!");
        return nullptr;
    }
}

// Finds the matrix that registers PtList onto Target, with one kernel call for a surface and
// another for a list of points. Both calls fill mat and return an error measure, which the shared
// code below judges.
VPObjectStruct *RegisterPointSet(VPObjectStruct *PtList, VPObjectStruct *Target,
                                 const double *Alpha, const double *Tolerance)
{
    std::vector<double> pts;
    if (!E3Array(PtList, pts))
        return nullptr;
    const int count = static_cast<int>(pts.size() / 3);
    VornHmgnMatType mat;
    double error = 0.0;
    if (Target->ObjType == VP_OBJ_SURFACE) {
        error = UserRegisterPointSetSrf(count, pts.data(), Target->U.Srfs, *Alpha, *Tolerance,
                                        nullptr, mat);
    } else if (Target->ObjType == VP_OBJ_LIST_OBJ) {
        std::vector<double> target;
        if (!E3Array(Target, target))
            return nullptr;
        error = UserRegisterTwoPointSets(count, pts.data(), static_cast<int>(target.size() / 3),
                                         target.data(), *Alpha, *Tolerance, nullptr, mat);
    } else {
        VornNonFatalError("Expecting either a points set or a surface.");
        return nullptr;
    }
    // A negative value marks failure rather than a distance, so it must be ruled out before the
    // tolerance test, which it would pass. With tolerance 0.01, an error of -1 gives null, while
    // 0.05 gives the matrix and a warning.
    if (error < 0.0)
        return nullptr;
    // The motion found is still the answer when it misses the tolerance, so
    // the miss is a warning line rather than an error that drops the result.
    if (error > *Tolerance)
        VornInterpPutStr("Failed to converge to desired tolerance.");
    return VPGenMATObject(mat);
}
