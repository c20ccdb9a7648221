// Copies of an object along a curve, optionally turned with its frame.
#include <cassert>
#include <cmath>

#include "KelmoDllAggregate.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllAggregateMath.h"
#include "attr.h"
#include "cagd_crv_frame.h"
#include "geom.h"

// Places copies of an object at the curve points that KelmoAgrgtCurveParams picks and hands them
// to the scene as one list. Missing input or a curve whose ends do not evaluate ends the run with
// no result. The normals buffer is shared by the frame call before the loop and the orientation
// call of each copy, so it is freed only after the loop.
void VrnMdlrAgrgtObjCrv(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrAgrgtObjCrvLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        // Times, parameter 3, starts at 2: a single copy on an open curve would make the spacing
        // divisor Times - 1 zero, and KelmoAgrgtCurveParams would return nothing.
        KelmoMdlrDllSetRealInputDomain(FI, 2, VORN_INFINITY, 3, 0);
        KelmoMdlrDllQuickOkApply(FI, true);
    }
    if (!KelmoMdlrDllGetInputParameters(FI))
        return;
    const auto *object = static_cast<const VPObjectStruct *>(data->Object.GetObj());
    const auto *crv = static_cast<const CagdCrvStruct *>(data->Curve.GetObj());
    if (object == nullptr || crv == nullptr)
        return;
    double t0, t1, start[3], end[3];
    if (!CagdCrvDomain(crv, &t0, &t1) || !CagdCrvEvalToE3(crv, t0, start) ||
        !CagdCrvEvalToE3(crv, t1, end))
        return;
    // Ends within 1e-5 on each axis count as closed. Four copies over [0, 1] then sit at 0, 0.25,
    // 0.5 and 0.75, not at 0, 1/3, 2/3 and 1.
    const bool closed = std::fabs(start[0] - end[0]) < 1e-5 &&
                        std::fabs(start[1] - end[1]) < 1e-5 && std::fabs(start[2] - end[2]) < 1e-5;
    double *mallocedNrmls = nullptr;
    int mallocedNrmlsVecSize = 0;
    if (data->Orient != 0) {
        double x[3], y[3];
        CagdCrvOrientationFrame(crv, t0, x, y, &mallocedNrmls, &mallocedNrmlsVecSize, true);
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (double t : KelmoAgrgtCurveParams(t0, t1, data->Times, closed)) {
        double pt[3];
        // A point that does not evaluate is skipped, so the list can hold fewer than Times copies.
        if (!CagdCrvEvalToE3(crv, t, pt))
            continue;
        VornHmgnMatType trans, rot, mat;
        MatGenMatTrans(pt[0], pt[1], pt[2], trans);
        // Turned about the origin first, then moved to the point.
        if (data->Orient != 0 &&
            VrnMdlrAgrgtOrientMatrix(FI, crv, t, &mallocedNrmls, &mallocedNrmlsVecSize, rot))
            MatMultTwo4by4(mat, rot, trans);
        else
            MatGenMatTrans(pt[0], pt[1], pt[2], mat);
        VPObjectStruct *copy = GMTransformObject(object, mat);
        AttrFreeAttributes(&copy->Attr);
        VPListObjectAppend(list, copy);
    }
    VornFree(mallocedNrmls);
    VrnMdlrAgrgtInsertList(FI, list, data->GetName());
}
