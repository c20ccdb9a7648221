// A surface with its partial surfaces up to second order (S1, S2, S11, S12,
// S22) and its domain, made once for the searches that evaluate them at many
// parameters. Internal to this folder.
#ifndef VORN_USER_SRF_PARTIALS_H
#define VORN_USER_SRF_PARTIALS_H

#include <memory>

#include "cagd.h"

namespace vorn::user
{

struct SrfPartials {
    struct Free {
        void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
    };

    const CagdSrfStruct *S = nullptr;
    std::unique_ptr<CagdSrfStruct, Free> D[5]; // S1, S2, S11, S12, S22
    double U0 = 0, U1 = 0, V0 = 0, V1 = 0;

    // False when a partial cannot be made.
    bool Make(const CagdSrfStruct *Srf)
    {
        S = Srf;
        const CagdSrfDirType a = CAGD_CONST_U_DIR, b = CAGD_CONST_V_DIR;
        D[0].reset(CagdSrfDerive(Srf, a));
        D[1].reset(CagdSrfDerive(Srf, b));
        if (!D[0] || !D[1])
            return false;
        D[2].reset(CagdSrfDerive(D[0].get(), a));
        D[3].reset(CagdSrfDerive(D[0].get(), b));
        D[4].reset(CagdSrfDerive(D[1].get(), b));
        if (!D[2] || !D[3] || !D[4])
            return false;
        CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
        return true;
    }
};

} // namespace vorn::user

#endif
