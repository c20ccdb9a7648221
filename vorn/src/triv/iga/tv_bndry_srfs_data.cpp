// The six boundary surfaces of a trivariate into the caller's array.
#include "triv_iga.h"
#include "common/exception_guard.h"

// Leaves the work to TrivBndrySrfsFromTV when Outward is set, else cuts the faces at the two
// domain ends of each direction.
VornBType TrivBndrySrfsFromTVToData(const TrivTVStruct *TV, int Outward, int, CagdSrfStruct *Srfs[6])
try {
    if (TV == nullptr || Srfs == nullptr)
        return false;
    if (Outward)
        return TrivBndrySrfsFromTV(TV, Srfs);
    const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    double d[6];
    if (!TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]))
        return false;
    for (int i = 0; i < 6; i++) {
        // Bounds come as min, max pairs, so i / 2 picks the direction: i = 3 takes d[3], the v
        // maximum, with dirs[1].
        Srfs[i] = TrivSrfFromTV(TV, d[i], dirs[i / 2], false);
        if (Srfs[i] == nullptr) {
            // Surfaces already made are freed and their slots cleared; slot i is null by now, and
            // later slots are untouched.
            for (int j = 0; j < i; j++)
                CagdSrfFree(Srfs[j]), Srfs[j] = nullptr;
            return false;
        }
    }
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
