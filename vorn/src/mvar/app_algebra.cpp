// Vectors of scalar grids and polynomials in an extra unknown (app_algebra.h).
#include "mvar/app_algebra.h"

#include "mvar/inter_common.h"

#include <algorithm>
#include <cmath>

namespace vorn::mvar::app {

namespace {

// Turns multivariates into scalar coefficient grids over one joint parameter space, computes with
// them as vectors and linear equations, and turns traced solutions back into linear curves. The
// placing functions meet in PlaceGrids, which promotes the freeforms, aligns their domains and
// gathers the union of their breaks; each freeform is then gridded over that union, so the grids
// agree cell by cell and can be added and multiplied. SolveRows builds its solution from the
// vector operations, and PolyInExtra adds one more direction to finished grids. The placing
// functions return false on failure, when their output may be partly filled.
double Binom(int N, int K)
{
    // After step i the product is itself a binomial, C(N - K + i, i), so no large factorials
    // arise: C(4, 2) runs 1, 3, 6. K = 0 skips the loop and gives 1.
    double r = 1.0;
    for (int i = 1; i <= K; ++i)
        r = r * (N - K + i) / i;
    return r;
}

// Bernstein coefficients of degree Deg over t in [0, 1] of s^J, s = S0 +
// (S1 - S0) t.
std::vector<double> PowerInBernstein(int J, int Deg, double S0, double S1)
{
    // Power coefficients in t: C(J, i) S0^(J - i) h^i.
    const double h = S1 - S0;
    // J must not exceed Deg, or the loop below writes past a. Entries above J stay 0, which raises
    // the degree to Deg at no extra cost.
    std::vector<double> a(Deg + 1, 0.0), b(Deg + 1, 0.0);
    for (int i = 0; i <= J; ++i)
        a[i] = Binom(J, i) * std::pow(S0, J - i) * std::pow(h, i);
    // Power to Bernstein form, b_k = sum of C(k, i) / C(Deg, i) a_i. For J = 1, Deg = 2 and s from
    // 1 to 3, a is 1, 2, 0 and b is 1, 2, 3.
    for (int k = 0; k <= Deg; ++k)
        for (int i = 0; i <= k; ++i)
            b[k] += Binom(k, i) / Binom(Deg, i) * a[i];
    return b;
}

} // namespace

bool PolynomialCoords(const MvarMVStruct *MV, Vec3 &Out, const std::vector<double> *Extra)
{
    // Refused because dividing by a weight would not leave polynomial coordinates;
    // PlaceHomogeneous keeps the weight instead.
    if (CAGD_IS_RATIONAL_PT(MV->PType)) {
        VornMvarFatalError(CAGD_ERR_POLYNOMIAL_EXPECTED);
        return false;
    }
    Grid g;
    if (!ToGrid(MV, Extra, g))
        return false;
    const int have = CAGD_NUM_OF_PT_COORD(MV->PType);
    // A missing coordinate still needs a grid of the right shape, so the last real one is copied
    // and zeroed: for a planar freeform, z is a cleared copy of y.
    for (int c = 0; c < 3; ++c) {
        Out.C[c] = ExtractCoord(g, std::min(c, have - 1));
        if (c >= have)
            std::fill(Out.C[c].Data.begin(), Out.C[c].Data.end(), 0.0);
    }
    return true;
}

bool PlaceSideBySide(const std::vector<const MvarMVStruct *> &MVs, std::vector<Vec3> &Out,
                     std::vector<int> &Start)
{
    int dim = 0;
    for (const MvarMVStruct *mv : MVs) {
        if (mv == nullptr) {
            VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
            return false;
        }
        // Start is appended to, so it must come in empty for Start[i] to belong to freeform i.
        // Freeforms of 2 and 1 directions give starts 0 and 2 in a space of 3.
        Start.push_back(dim);
        dim += mv->Dim;
    }
    return PlaceAt(MVs, Start, dim, Out);
}

namespace {

// The freeforms promoted to Dim directions (freeform i's at Start[i]) over
// the union of all their breaks, and those breaks.
bool PlaceGrids(const std::vector<const MvarMVStruct *> &MVs, const std::vector<int> &Start, int Dim,
                std::vector<MVPtr> &Placed, std::vector<double> *All)
{
    // Must come before All is indexed, since the callers' arrays hold kMaxDim entries.
    if (Dim > kMaxDim) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    for (size_t i = 0; i < MVs.size(); ++i) {
        if (MVs[i] == nullptr || Start[i] < 0 || Start[i] + MVs[i]->Dim > Dim) {
            VornMvarFatalError(MVs[i] == nullptr ? CAGD_ERR_UNDEF_GEOM : CAGD_ERR_OUT_OF_RANGE);
            return false;
        }
        // With equal dimensions the range test above leaves only Start[i] = 0, so there is nothing
        // to promote. A copy is still made, so that the alignment below works on Placed and not on
        // the caller's freeform.
        Placed.emplace_back(Dim == MVs[i]->Dim ? MvarMVCopy(MVs[i]) : MvarPromoteMVToMV2(MVs[i], Dim, Start[i]));
        if (Placed.back() == nullptr)
            return false;
    }
    // A direction one freeform spans is constant in the others: they take
    // its domain.
    for (size_t i = 0; i < Placed.size(); ++i)
        for (size_t j = 0; j < Placed.size(); ++j)
            if (j != i)
                inter::AlignDomains({&Placed[i], &Placed[j]});
    // AlignDomains was handed the owning pointers and its outcome was not looked at, so they are
    // tested again before MVBreaks reads them.
    for (const MVPtr &mv : Placed)
        if (mv == nullptr)
            return false;
    // Breaks are gathered only after the alignment, as earlier ones could belong to a different
    // domain. All must come in empty: the first freeform sets each direction and later ones are
    // merged in.
    for (const MVPtr &mv : Placed) {
        std::vector<double> own[kMaxDim];
        if (!MVBreaks(mv.get(), own))
            return false;
        for (int d = 0; d < Dim; ++d)
            All[d] = All[d].empty() ? own[d] : UnionBreaks(All[d], own[d]);
    }
    return true;
}

} // namespace

bool PlaceAt(const std::vector<const MvarMVStruct *> &MVs, const std::vector<int> &Start, int Dim,
             std::vector<Vec3> &Out)
{
    std::vector<MVPtr> placed;
    std::vector<double> all[kMaxDim];
    if (!PlaceGrids(MVs, Start, Dim, placed, all))
        return false;
    Out.resize(placed.size());
    // Needs the finished union: gridding a freeform while breaks were still being gathered would
    // give the grids different cells.
    for (size_t i = 0; i < placed.size(); ++i)
        if (!PolynomialCoords(placed[i].get(), Out[i], all))
            return false;
    return true;
}

bool PlaceHomogeneous(const std::vector<const MvarMVStruct *> &MVs, const std::vector<int> &Start, int Dim,
                      std::vector<HomVec3> &Out)
{
    std::vector<MVPtr> placed;
    std::vector<double> all[kMaxDim];
    if (!PlaceGrids(MVs, Start, Dim, placed, all))
        return false;
    Out.resize(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        Grid g;
        if (!ToGrid(placed[i].get(), all, g))
            return false;
        const CagdPointType ptype = placed[i]->PType;
        HomVec3 &h = Out[i];
        h.Rational = CAGD_IS_RATIONAL_PT(ptype);
        // Stored coordinates: the weight first when rational.
        const int have = CAGD_NUM_OF_PT_COORD(ptype), first = h.Rational ? 1 : 0;
        // For a rational planar freeform the stored order is W, X, Y, so x and y are read at 1 and
        // 2, and z is a zeroed copy of 2.
        for (int c = 0; c < 3; ++c) {
            h.X.C[c] = ExtractCoord(g, std::min(c, have - 1) + first);
            if (c >= have)
                std::fill(h.X.C[c].Data.begin(), h.X.C[c].Data.end(), 0.0);
        }
        // Coordinate 0 is the weight only in the rational case; otherwise it just lends its shape
        // and is overwritten with ones.
        h.W = ExtractCoord(g, 0);
        if (!h.Rational)
            std::fill(h.W.Data.begin(), h.W.Data.end(), 1.0);
    }
    return true;
}

void AppendRuns(const zeros::Polyline &Line, const std::function<bool(const zeros::Point &, zeros::Point &)> &Map,
                std::vector<zeros::Polyline> &Out)
{
    zeros::Polyline run;
    for (const zeros::Point &x : Line) {
        zeros::Point p;
        if (Map(x, p))
            run.push_back(std::move(p));
        else if (!run.empty()) {
            Out.push_back(std::move(run));
            // A moved-from vector has no specified contents, so it is cleared before the next run
            // starts. Kept, kept, rejected, kept gives runs of two points and one; single points
            // are not dropped.
            run.clear();
        }
    }
    if (!run.empty())
        Out.push_back(std::move(run));
}

void AppendLinearCurve(CagdCrvStruct **&Tail, const std::vector<zeros::Point> &Pts, int Dim)
{
    const int len = static_cast<int>(Pts.size());
    // Order 2 needs at least two points, which the caller has to ensure; TraceToCurves drops
    // shorter lists first.
    CagdCrvStruct *c = BspCrvNew(len, 2, Dim == 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE);
    if (c == nullptr)
        return;
    BspKnotUniformOpen(len, 2, c->KnotVector);
    // Slot 0 of Points is kept for the weight, so coordinate k goes to slot k + 1.
    for (int i = 0; i < len; ++i)
        for (int k = 0; k < Dim; ++k)
            c->Points[k + 1][i] = Pts[i][k];
    *Tail = c;
    Tail = &c->Pnext;
}

bool PlaceCurvePairs(const CagdCrvStruct *const *Crvs, std::vector<Vec3> &Out)
{
    std::vector<MVPtr> owned;
    std::vector<const MvarMVStruct *> mvs;
    for (int i = 0; i < 4; ++i) {
        if (Crvs[i] == nullptr) {
            VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
            return false;
        }
        owned.emplace_back(MvarCnvrtCrvToMV(Crvs[i]));
        if (owned.back() == nullptr)
            return false;
        // These pointers are borrowed from owned, which must outlive the PlaceAt call. Growing
        // owned moves the owners, not the multivariates they point to.
        mvs.push_back(owned.back().get());
    }
    // Curves sharing a direction also get a common domain, so equal parameters within a pair refer
    // to the same position along that direction.
    return PlaceAt(mvs, {0, 0, 1, 1}, 2, Out);
}

CagdCrvStruct *TraceToCurves(const zeros::System &S, double Step,
                             const std::function<bool(const zeros::Point &, zeros::Point &, zeros::Point &,
                                                      zeros::Point &)> &Map,
                             CagdCrvStruct **PCrvs1, CagdCrvStruct **PCrvs2)
{
    CagdCrvStruct *head = nullptr, **tail = &head, *head1 = nullptr, **tail1 = &head1, *head2 = nullptr,
                  **tail2 = &head2;
    for (const zeros::Polyline &line : zeros::SolveCurves(S, Step)) {
        std::vector<zeros::Point> space, on1, on2;
        for (const zeros::Point &x : line) {
            zeros::Point p, a, b;
            // A rejected point is left out without cutting the line, unlike in AppendRuns: with
            // the third of four points rejected, one curve joins points 1, 2 and 4.
            if (!Map(x, p, a, b))
                continue;
            space.push_back(std::move(p));
            on1.push_back(std::move(a));
            on2.push_back(std::move(b));
        }
        // Tested once, before any of the three appends, so a short line is left out of all the
        // lists together.
        if (space.size() < 2)
            continue;
        AppendLinearCurve(tail, space, 3);
        AppendLinearCurve(tail1, on1, 2);
        AppendLinearCurve(tail2, on2, 2);
    }
    if (PCrvs1 != nullptr)
        *PCrvs1 = head1;
    else
        CagdCrvFreeList(head1);
    if (PCrvs2 != nullptr)
        *PCrvs2 = head2;
    else
        CagdCrvFreeList(head2);
    return head;
}

double ValueAt(const Grid &G, const double *X)
{
    // Eval works on systems, so the grid is wrapped as a single equation and v receives its one
    // value. The grid is copied on every call, which counts in loops over many points.
    zeros::System one;
    one.Dim = G.Dim;
    one.Eqs.push_back(G);
    one.Kinds.push_back(zeros::Kind::Equal);
    double v;
    zeros::Eval(one, X, &v, nullptr);
    return v;
}

Vec3 Derive(const Vec3 &A, int Dir)
{
    Vec3 out;
    for (int c = 0; c < 3; ++c)
        out.C[c] = DeriveScalar(A.C[c], Dir);
    return out;
}

Grid Dot(const Vec3 &A, const Vec3 &B)
{
    Grid sum = MultScalars(A.C[0], B.C[0]);
    for (int c = 1; c < 3; ++c)
        sum = AddScalars(sum, MultScalars(A.C[c], B.C[c]), 1.0);
    return sum;
}

Vec3 Cross(const Vec3 &A, const Vec3 &B)
{
    Vec3 out;
    for (int c = 0; c < 3; ++c) {
        // Cyclic indices give the signs: c = 0 yields A1 B2 - A2 B1, c = 1 yields A2 B0 - A0 B2.
        const int i = (c + 1) % 3, j = (c + 2) % 3;
        out.C[c] = AddScalars(MultScalars(A.C[i], B.C[j]), MultScalars(A.C[j], B.C[i]), -1.0);
    }
    return out;
}

Vec3 Scale(const Vec3 &A, const Grid &S)
{
    Vec3 out;
    for (int c = 0; c < 3; ++c)
        out.C[c] = MultScalars(A.C[c], S);
    return out;
}

// The factor applies to B alone, so -1 gives A - B. Inside the body, Scale is this number and
// hides the function of that name.
Vec3 Add(const Vec3 &A, const Vec3 &B, double Scale)
{
    Vec3 out;
    for (int c = 0; c < 3; ++c)
        out.C[c] = AddScalars(A.C[c], B.C[c], Scale);
    return out;
}

Solved SolveRows(const std::vector<Row> &Rows, int N)
{
    Solved s;
    s.N = N;
    // For x + y = 3 and x - y = 1, Det is -2 and Num is -4, -2, giving the point (2, 1). Num[2]
    // stays unset, so readers must stop at N.
    if (N == 2) {
        const Vec3 &a = Rows[0].R, &b = Rows[1].R;
        s.Det = AddScalars(MultScalars(a.C[0], b.C[1]), MultScalars(a.C[1], b.C[0]), -1.0);
        s.Num[0] = AddScalars(MultScalars(Rows[0].H, b.C[1]), MultScalars(Rows[1].H, a.C[1]), -1.0);
        s.Num[1] = AddScalars(MultScalars(Rows[1].H, a.C[0]), MultScalars(Rows[0].H, b.C[0]), -1.0);
        return s;
    }
    // Each product is orthogonal to the two rows it is made from, so Rows[0].R . Num leaves just
    // H0 Det, and likewise for the others. The cyclic order keeps the signs equal. Nothing is
    // divided here, so whoever forms Num / Det must handle a zero Det.
    const Vec3 c12 = Cross(Rows[1].R, Rows[2].R), c20 = Cross(Rows[2].R, Rows[0].R), c01 = Cross(Rows[0].R, Rows[1].R);
    s.Det = Dot(Rows[0].R, c12);
    const Vec3 num = Add(Add(Scale(c12, Rows[0].H), Scale(c20, Rows[1].H)), Scale(c01, Rows[2].H));
    for (int c = 0; c < 3; ++c)
        s.Num[c] = num.C[c];
    return s;
}

Grid PolyInExtra(const std::vector<Grid> &Coef, double S0, double S1)
{
    // Coef must not be empty, and its grids must share their breaks, since only the first one's
    // are used.
    const Grid &first = Coef[0];
    const int dim = first.Dim;
    int orders[kMaxDim];
    for (int d = 0; d < dim; ++d) {
        orders[d] = 1;
        for (const Grid &c : Coef)
            orders[d] = std::max(orders[d], c.Orders[d]);
    }
    std::vector<Grid> raised;
    // Brought to common orders so that coefficient i means the same basis function in every grid
    // and the sums below can go index by index.
    for (const Grid &c : Coef)
        raised.push_back(RaiseScalar(c, orders));
    const int deg = static_cast<int>(Coef.size()) - 1;
    Grid out;
    out.Dim = dim + 1;
    out.PType = CAGD_PT_E1_TYPE;
    out.Bezier = first.Bezier;
    for (int d = 0; d < dim; ++d) {
        out.Orders[d] = orders[d];
        out.Breaks[d] = first.Breaks[d];
        // A break is flagged in the result as soon as one of the coefficient grids flags it.
        out.Discont[d] = first.Discont[d];
        for (const Grid &c : raised)
            for (size_t b = 0; b < out.Discont[d].size(); ++b)
                out.Discont[d][b] = out.Discont[d][b] || c.Discont[d][b];
    }
    out.Orders[dim] = deg + 1;
    out.Breaks[dim] = {S0, S1};
    out.Discont[dim].assign(2, 0);
    std::vector<std::vector<double>> bern;
    for (int j = 0; j <= deg; ++j)
        bern.push_back(PowerInBernstein(j, deg, S0, S1));
    const int inner = raised[0].PatchPoints(), cells = raised[0].NumCells();
    out.Data.assign(static_cast<size_t>(cells) * inner * (deg + 1), 0.0);
    for (int cell = 0; cell < cells; ++cell)
        for (int k = 0; k <= deg; ++k) {
            // The extra direction varies slowest: each cell holds deg + 1 blocks of inner values.
            // With inner = 4 and deg = 2 the blocks start at 0, 4 and 8.
            double *dst = out.Coef(cell, 0) + static_cast<size_t>(k) * inner;
            for (int j = 0; j <= deg; ++j) {
                const double *src = raised[j].Coef(cell, 0);
                // Block k sums the coefficient grids, each weighted by the k-th Bernstein
                // coefficient of its power of s.
                const double w = bern[j][k];
                if (w != 0.0)
                    for (int i = 0; i < inner; ++i)
                        dst[i] += w * src[i];
            }
        }
    return out;
}

Grid ConstantInExtra(const Grid &G, double S0, double S1)
{
    // A single coefficient means degree 0 with weight 1, so the data are copied unchanged and S0
    // and S1 serve only as the new direction's breaks.
    return PolyInExtra({G}, S0, S1);
}

} // namespace vorn::mvar::app
