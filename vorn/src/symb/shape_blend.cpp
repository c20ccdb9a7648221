// Shape blends: a Hermite surface whose tangent terms are shaped along the
// blend by scalar curves. Every term is a tensor product of a scalar curve in
// v and a curve in u; with all u curves compatible and all v functions
// compatible the sum is one control mesh, exact.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "symb_blend.h"
#include "common/exception_guard.h"

namespace
{

struct ShBlCrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
using ShBlCrvPtr = std::unique_ptr<CagdCrvStruct, ShBlCrvDeleter>;

// Each curve gets the order, knots and point type of every other.
bool ShBlMakeCompatible(std::vector<ShBlCrvPtr> &Crvs)
{
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i < Crvs.size(); ++i) {
            CagdCrvStruct *a = Crvs[0].release(), *b = Crvs[i].release();
            const VornBType ok = CagdMakeCrvsCompatible(&a, &b, TRUE, TRUE);
            Crvs[0].reset(a);
            Crvs[i].reset(b);
            if (!ok)
                return false;
        }
    for (const ShBlCrvPtr &c : Crvs)
        if (c->Length != Crvs[0]->Length || c->PType != Crvs[0]->PType ||
            c->GType != Crvs[0]->GType) {
            VornSymbFatalError(CAGD_ERR_CRVS_INCOMPATIBLE);
            return false;
        }
    return true;
}

// The cubic Bezier scalar with the given coefficients.
ShBlCrvPtr ShBlCubic(double a, double b, double c, double d)
{
    ShBlCrvPtr crv(BzrCrvNew(4, CAGD_PT_E1_TYPE));
    if (crv) {
        const double v[4] = {a, b, c, d};
        std::copy(v, v + 4, crv->Points[1]);
    }
    return crv;
}

// The first coordinate of Shape as a polynomial scalar over [0, 1].
ShBlCrvPtr ShBlShape(const CagdCrvStruct *Shape)
{
    ShBlCrvPtr crv(CagdCoerceCrvTo(Shape, CAGD_PT_E1_TYPE, FALSE));
    if (crv && !CAGD_IS_BEZIER_CRV(crv.get()) && !CagdCrvSetDomain(crv.get(), 0.0, 1.0))
        return nullptr;
    return crv;
}

} // namespace

CagdSrfStruct *SymbShapeBlendSrf(const CagdCrvStruct *Pos1Crv, const CagdCrvStruct *Pos2Crv,
                                 const CagdCrvStruct *Dir1Crv, const CagdCrvStruct *Dir2Crv,
                                 const CagdCrvStruct *Shape1Crv, const CagdCrvStruct *Shape2Crv)
try {
    const CagdCrvStruct *given[6] = {Pos1Crv, Pos2Crv, Dir1Crv, Dir2Crv, Shape1Crv, Shape2Crv};
    for (const CagdCrvStruct *c : given) {
        if (c == nullptr) {
            VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
            return nullptr;
        }
        // Tangents and shapes are vectors and factors: a weight has no meaning.
        if (CAGD_IS_RATIONAL_PT(c->PType)) {
            VornSymbFatalError(CAGD_ERR_POLYNOMIAL_EXPECTED);
            return nullptr;
        }
    }
    std::vector<ShBlCrvPtr> us;
    for (int i = 0; i < 4; ++i) {
        us.emplace_back(CagdCrvCopy(given[i]));
        if (!us.back())
            return nullptr;
    }
    ShBlCrvPtr s1 = ShBlShape(Shape1Crv), s2 = ShBlShape(Shape2Crv);
    ShBlCrvPtr h10 = ShBlCubic(0.0, 1.0 / 3.0, 0.0, 0.0), h11 = ShBlCubic(0.0, 0.0, -1.0 / 3.0, 0.0);
    if (!s1 || !s2 || !h10 || !h11)
        return nullptr;
    std::vector<ShBlCrvPtr> vs;
    vs.push_back(ShBlCubic(1.0, 1.0, 0.0, 0.0));
    vs.push_back(ShBlCubic(0.0, 0.0, 1.0, 1.0));
    vs.emplace_back(SymbCrvMult(h10.get(), s1.get()));
    vs.emplace_back(SymbCrvMult(h11.get(), s2.get()));
    for (const ShBlCrvPtr &c : vs)
        if (!c)
            return nullptr;
    if (!ShBlMakeCompatible(us) || !ShBlMakeCompatible(vs))
        return nullptr;

    const CagdCrvStruct *u0 = us[0].get(), *v0 = vs[0].get();
    const int ul = u0->Length, vl = v0->Length;
    const bool ubsp = CAGD_IS_BSPLINE_CRV(u0), vbsp = CAGD_IS_BSPLINE_CRV(v0);
    CagdSrfStruct *srf = ubsp || vbsp ? BspSrfNew(ul, vl, u0->Order, v0->Order, u0->PType)
                                      : BzrSrfNew(ul, vl, u0->PType);
    if (srf == nullptr)
        return nullptr;
    if (ubsp || vbsp) {
        if (ubsp)
            std::copy(u0->KnotVector, u0->KnotVector + ul + u0->Order, srf->UKnotVector);
        else
            BspKnotUniformOpen(ul, u0->Order, srf->UKnotVector);
        if (vbsp)
            std::copy(v0->KnotVector, v0->KnotVector + vl + v0->Order, srf->VKnotVector);
        else
            BspKnotUniformOpen(vl, v0->Order, srf->VKnotVector);
    }
    const int coords = CAGD_NUM_OF_PT_COORD(u0->PType);
    for (int c = 1; c <= coords; ++c)
        for (int k = 0; k < vl; ++k)
            for (int i = 0; i < ul; ++i) {
                double sum = 0.0;
                for (int t = 0; t < 4; ++t)
                    sum += us[t]->Points[c][i] * vs[t]->Points[1][k];
                srf->Points[c][k * ul + i] = sum;
            }
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
