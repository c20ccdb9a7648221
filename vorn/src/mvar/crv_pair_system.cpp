// Curve-curve systems of the zero solver built from Bezier pieces
// (crv_pair_system.h).
#include "mvar/crv_pair_system.h"

namespace vorn::mvar::inter {

namespace {

// Whether every piece is a Bezier curve of one order and point type, joined
// end to end along increasing intervals.
bool Uniform(std::span<const CrvPiece> P)
{
    // SideBreaks and the equations below read the order and point type from piece 0 alone, so all
    // pieces must agree with it.
    if (P.empty() || P[0].Crv == nullptr)
        return false;
    const CagdCrvStruct *first = P[0].Crv.get();
    for (size_t i = 0; i < P.size(); ++i) {
        const CagdCrvStruct *c = P[i].Crv.get();
        if (c == nullptr || c->GType != CAGD_CBEZIER_TYPE || c->Order != first->Order ||
            c->Length != c->Order || c->PType != first->PType || !(P[i].T1 > P[i].T0))
            return false;
        // Compared exactly: neighbouring pieces must carry the very same break value, because only
        // T0 of each and the final T1 are kept as breaks.
        if (i > 0 && P[i].T0 != P[i - 1].T1)
            return false;
    }
    return true;
}

// Breaks of one side and where its curve may jump (its pieces do not meet).
void SideBreaks(std::span<const CrvPiece> P, bool Global, std::vector<double> &Breaks,
                std::vector<char> &Discont)
{
    Breaks.clear();
    // One flag per break, ends included; the first and last stay 0.
    Discont.assign(P.size() + 1, 0);
    // A local system runs over [0, 1] whatever interval the piece carries, so its solutions are in
    // the piece's own parameter.
    if (!Global) {
        Breaks = {0.0, 1.0};
        Discont.assign(2, 0);
        return;
    }
    for (const CrvPiece &p : P)
        Breaks.push_back(p.T0);
    Breaks.push_back(P.back().T1);
    const int size = CAGD_PT_SIZE(P[0].Crv->PType), last = P[0].Crv->Length - 1;
    // End and start coefficients are compared exactly as stored, so even a difference in the last
    // digit marks the break as a jump.
    for (size_t i = 1; i < P.size(); ++i)
        for (int c = FirstCoord(P[0].Crv->PType); c < size; ++c)
            if (P[i - 1].Crv->Points[c][last] != P[i].Crv->Points[c][0])
                Discont[i] = 1;
}

// Homogeneous coordinate c of a piece (null when it has none: then 0).
const double *CoordOf(const CagdCrvStruct *C, int c)
{
    return c <= CAGD_NUM_OF_PT_COORD(C->PType) ? C->Points[c] : nullptr;
}

} // namespace

// Writes one equation per coordinate, A(t) - B(s) = 0 multiplied through by both weights, as
// Bernstein coefficients on each pair of pieces.
bool AddCrvPairEquations(zeros::System &S, std::span<const CrvPiece> A, std::span<const CrvPiece> B,
                         int Count, bool Global)
{
    // The system must hold no equations yet, and without Global each side must be exactly one
    // piece.
    if (!S.Eqs.empty() || Count < 1 || !Uniform(A) || !Uniform(B) ||
        (!Global && (A.size() != 1 || B.size() != 1)))
        return false;
    const int ka = A[0].Crv->Order, kb = B[0].Crv->Order;
    const bool ratA = CAGD_IS_RATIONAL_PT(A[0].Crv->PType), ratB = CAGD_IS_RATIONAL_PT(B[0].Crv->PType);
    Grid layout;
    layout.Dim = 2;
    layout.PType = CAGD_PT_E1_TYPE;
    layout.Bezier = !Global || (A.size() == 1 && B.size() == 1);
    layout.Orders[0] = ka;
    layout.Orders[1] = kb;
    SideBreaks(A, Global, layout.Breaks[0], layout.Discont[0]);
    SideBreaks(B, Global, layout.Breaks[1], layout.Discont[1]);
    const size_t patch = static_cast<size_t>(ka) * kb;
    std::vector<Grid> eqs(static_cast<size_t>(Count));
    for (int c = 1; c <= Count; ++c) {
        Grid &g = eqs[static_cast<size_t>(c - 1)];
        g.CopyLayout(layout);
        g.PType = layout.PType;
        g.Orders[0] = ka;
        g.Orders[1] = kb;
        // With 3 and 2 pieces of orders 4 and 3, each coordinate takes 3 * 2 * 12 = 72
        // coefficients.
        g.Data.resize(A.size() * B.size() * patch);
        double *out = g.Data.data();
        // Cells with direction 0 (A's pieces) fastest.
        for (const CrvPiece &pb : B) {
            const CagdCrvStruct *cb = pb.Crv.get();
            const double *xb = CoordOf(cb, c), *wb = ratB ? cb->Points[0] : nullptr;
            for (const CrvPiece &pa : A) {
                const CagdCrvStruct *ca = pa.Crv.get();
                const double *xa = CoordOf(ca, c), *wa = ratA ? ca->Points[0] : nullptr;
                // The loop nesting fixes the storage order, with A's index k fastest. In the sizes
                // above, B piece 1, A piece 2, l = 2, k = 1 lands at (1 * 3 + 2) * 12 + 2 * 4 + 1
                // = 69.
                for (int l = 0; l < kb; ++l) {
                    const double bx = xb != nullptr ? xb[l] : 0.0, bw = wb != nullptr ? wb[l] : 1.0;
                    for (int k = 0; k < ka; ++k) {
                        // A missing coordinate counts as 0 and a missing weight as 1. Equal points
                        // cancel whatever their weights: 3 / 2 against 6 / 4 gives 3 * 4 - 6 * 2 =
                        // 0.
                        const double ax = xa != nullptr ? xa[k] : 0.0, aw = wa != nullptr ? wa[k] : 1.0;
                        *out++ = ax * bw - bx * aw;
                    }
                }
            }
        }
    }
    for (Grid &g : eqs)
        if (!zeros::AddGrid(S, std::move(g), zeros::Kind::Equal))
            return false;
    return true;
}

} // namespace vorn::mvar::inter
