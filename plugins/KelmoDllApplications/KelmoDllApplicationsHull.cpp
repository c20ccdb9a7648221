// "Crv Cnvx Hull": the convex hull of a planar curve, or all its bi-tangent
// lines. One fineness serves both, with opposite meanings (a sampling
// density for the hull, a parametric tolerance for the bi-tangents): a value
// outside the chosen mode's range is corrected and the panel told.
#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsCommon.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "mvar.h"
#include "symb.h"

// Turns the chosen curve into its hull curve or into a list of segments that touch it at two
// parameters. The constructor binds the fields to parameters 1 to 3 in order; the handler reads
// them, corrects Fineness for the mode, calls the kernel and inserts the result under the panel's
// name.
VrnMdlrCrvCnvxHullLclClass::VrnMdlrCrvCnvxHullLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    BindInOrder(1, &ConvexHull, &Curve, &Fineness);
}

void VrnMdlrCrvCnvxHull(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvCnvxHullLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    // Parameter 3 is Fineness. Its domain is set on the first run and has to admit both modes, so
    // the narrower limits are applied further down.
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kAppsInfinity, 3, 0);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    const auto *crv = static_cast<const CagdCrvStruct *>(data->Curve.Obj);
    if (crv == nullptr)
        return;

    VPObjectStruct *result = nullptr;
    if (data->ConvexHull) {
        if (data->Fineness < 10.0) {
            data->Fineness = 10.0;
            KelmoMdlrDllStatusPrintf(FI, 0, "Expected fineness >10; fineness set to 10.");
        }
        CagdCrvStruct *hull = SymbCrvCnvxHull(crv, data->Fineness);
        if (hull == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute the convex hull of given curve.");
            return;
        }
        result = VPGenCrvObject(data->GetName(), hull, nullptr);
    }
    else {
        // The value carries over when the mode changes: a hull fineness of 50 becomes 0.01 here,
        // and switching back raises that 0.01 to 10.
        if (data->Fineness > 0.01) {
            data->Fineness = 0.01;
            KelmoMdlrDllStatusPrintf(FI, 0, "Expected fineness < 0.01; fineness set to 0.01.");
        }
        // The curve is paired with itself, so both coordinates of a solution are parameters of the
        // same curve.
        MvarPtStruct *sols = MvarMVBiTangentLine(crv, crv, data->Fineness, 1e-8);
        if (sols == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "No bi-tangents were detected for given curve.");
            return;
        }
        result = VPGenListObject(data->GetName(), nullptr, nullptr);
        for (const MvarPtStruct *s = sols; s != nullptr; s = s->Pnext) {
            double p1[3], p2[3];
            AppsCrvPoint(crv, s->Pt[0], p1);
            AppsCrvPoint(crv, s->Pt[1], p2);
            // The curve counts as planar in XY, so any height is dropped.
            p1[2] = p2[2] = 0.0;
            VPObjectStruct *line = AppsSegment(p1, p2);
            AttrIDSetObjectStrAttrib(line, kAppsAttrMemberName, "Tan");
            AttrIDSetObjectRealAttrib(line, kAppsAttrTangent1, s->Pt[0]);
            AttrIDSetObjectRealAttrib(line, kAppsAttrTangent2, s->Pt[1]);
            VPListObjectAppend(result, line);
        }
        MvarPtFreeList(sols);
    }
    VrnMdlrInsertResult(FI, result, data->GetName());
}
