// Visibility-cone decomposition: regions of the surface halved until the
// cone holding their normals is narrow enough, each region cut from the
// whole surface so that the pieces keep the surface's parameters.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "attr.h"
#include "cagd.h"
#include "misc.h"
#include "symb_normal_cone.h"
#include "user_srf_visib_cones.h"
#include "vp.h"
#include "common/exception_guard.h"

extern "C" {

// Splits a surface into a linked chain of surface objects, using an explicit stack of parameter
// rectangles. A rectangle is cut out, its normal cone computed, and the piece either kept or
// dropped in favour of its two halves. Kept pieces carry the cone axis and angle as attributes
// when a cone was found. Splitting also stops at SubdivTol, so a piece may have a wider cone than
// asked for, or none.
VPObjectStruct *UserSrfVisibConeDecomp(const CagdSrfStruct *Srf, double MaxAngle, double SubdivTol)
try {
    if (Srf == nullptr) {
        VornUserFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    const double maxAngle = std::min(MaxAngle, M_PI / 2);
    const double tol = SubdivTol > 0.0 ? SubdivTol : 1.0 / 64;
    double U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    // Depth first, lower parameters first, so the chain runs in parameter order.
    std::vector<std::array<double, 4>> stack = {{U0, U1, V0, V1}};
    VPObjectStruct *head = nullptr, *tail = nullptr;
    while (!stack.empty()) {
        const std::array<double, 4> r = stack.back();
        stack.pop_back();
        CagdSrfStruct *piece = CagdSrfRegionFromSrf2(Srf, r[0], r[1], r[2], r[3]);
        if (piece == nullptr)
            continue;
        SymbNormalConeStruct cone;
        const bool held = SymbNormalConeForSrfToData(piece, &cone) != FALSE;
        // Sizes are fractions of the whole domain, which makes u and v comparable whatever their
        // ranges.
        const double du = (r[1] - r[0]) / (U1 - U0), dv = (r[3] - r[2]) / (V1 - V0);
        // The cone is read only when one was found. With a tolerance of 1/64, a side of exactly
        // 1/64 is still halved, so refinement ends once both sides are below it.
        if ((!held || cone.ConeAngle > maxAngle) && std::max(du, dv) >= tol) {
            CagdSrfFree(piece);
            if (du >= dv) {
                const double m = 0.5 * (r[0] + r[1]);
                stack.push_back({m, r[1], r[2], r[3]});
                // Pushed last so that the lower half is popped first, which keeps the chain in
                // order.
                stack.push_back({r[0], m, r[2], r[3]});
            } else {
                const double m = 0.5 * (r[2] + r[3]);
                stack.push_back({r[0], r[1], m, r[3]});
                stack.push_back({r[0], r[1], r[2], m});
            }
            continue;
        }
        VPObjectStruct *obj = VPGenSRFObject(piece);
        if (held) {
            AttrSetObjectObjAttrib(obj, "ViewDir",
                                   VPGenVECObject(&cone.ConeAxis[0], &cone.ConeAxis[1],
                                                  &cone.ConeAxis[2]),
                                   FALSE);
            AttrSetObjectRealAttrib(obj, "ViewAngle", cone.ConeAngle);
        }
        (head == nullptr ? head : tail->Pnext) = obj;
        tail = obj;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
