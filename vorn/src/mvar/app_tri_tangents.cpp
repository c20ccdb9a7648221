// Tri-tangent planes of three surfaces: each surface lifted to the six
// parameters, its normal formed exactly, and six scalar conditions handed to
// the point solver.
#include <memory>
#include <vector>

#include "misc.h"
#include "mvar.h"
#include "mvar_tri_tangents.h"
#include "common/exception_guard.h"

namespace vorn_tri_tangents
{

struct FreeMV {
    void operator()(MvarMVStruct *M) const { MvarMVFree(M); }
};
using OwnMV = std::unique_ptr<MvarMVStruct, FreeMV>;

bool Ok(const std::vector<OwnMV> &V)
{
    for (const OwnMV &m : V)
        if (m == nullptr)
            return false;
    return true;
}

} // namespace vorn_tri_tangents

extern "C" {

MvarPtStruct *MvarMVTriTangents(const MvarMVStruct *MV1, const MvarMVStruct *MV2,
                                const MvarMVStruct *MV3, int Orientation, double SubdivTol,
                                double NumericTol)
try {
    using namespace vorn_tri_tangents;
    const MvarMVStruct *in[3] = {MV1, MV2, MV3};
    for (const MvarMVStruct *m : in)
        if (m == nullptr || m->Dim != 2) {
            VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
            return nullptr;
        }
    // Each surface over its own two of the six parameters, its partials
    // and its normal.
    std::vector<OwnMV> s, su, sv, n;
    for (int i = 0; i < 3; i++) {
        s.emplace_back(MvarPromoteMVToMV2(in[i], 6, 2 * i));
        if (s.back() == nullptr)
            return nullptr;
        su.emplace_back(MvarMVDerive(s.back().get(), 2 * i));
        sv.emplace_back(MvarMVDerive(s.back().get(), 2 * i + 1));
        if (su.back() == nullptr || sv.back() == nullptr)
            return nullptr;
        n.emplace_back(MvarMVCrossProd(su.back().get(), sv.back().get()));
    }
    if (!Ok(n))
        return nullptr;
    OwnMV d2(MvarMVSub(s[1].get(), s[0].get())), d3(MvarMVSub(s[2].get(), s[0].get()));
    if (d2 == nullptr || d3 == nullptr)
        return nullptr;
    std::vector<OwnMV> eqs;
    eqs.emplace_back(MvarMVDotProd(d2.get(), n[0].get()));
    eqs.emplace_back(MvarMVDotProd(d3.get(), n[0].get()));
    // N2 and N3 orthogonal to S1's tangent plane: parallel to N1.
    for (int i = 1; i < 3; i++) {
        eqs.emplace_back(MvarMVDotProd(n[i].get(), su[0].get()));
        eqs.emplace_back(MvarMVDotProd(n[i].get(), sv[0].get()));
    }
    std::vector<MvarConstraintType> kinds(eqs.size(), MVAR_CNSTRNT_ZERO);
    if (Orientation != 0)
        for (int i = 1; i < 3; i++) {
            eqs.emplace_back(MvarMVDotProd(n[0].get(), n[i].get()));
            kinds.push_back(MVAR_CNSTRNT_POSITIVE);
        }
    if (!Ok(eqs))
        return nullptr;
    std::vector<MvarMVStruct *> mvs;
    for (OwnMV &e : eqs)
        mvs.push_back(e.get());
    return MvarMVsZeros(mvs.data(), kinds.data(), static_cast<int>(mvs.size()),
                        SubdivTol > 0.0 ? SubdivTol : 1e-3, NumericTol > 0.0 ? NumericTol : 1e-10);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
