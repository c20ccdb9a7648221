// Geometry trivariates displaced by a vector property, and the check that a
// geometry and a property go together.
#include <algorithm>
#include <vector>

#include "vol_vis_common.h"
#include "common/exception_guard.h"

namespace vorn_vol_vis
{

namespace
{

// Decides whether the property can be added control point by control point. Matching lengths,
// orders, type, periodic flags and knots put both trivariates on the same basis functions, so
// Displaced can pair their points by index instead of sampling.
bool SameMesh(const TrivTVStruct *A, const TrivTVStruct *B)
{
    if (A->ULength != B->ULength || A->VLength != B->VLength || A->WLength != B->WLength ||
        A->UOrder != B->UOrder || A->VOrder != B->VOrder || A->WOrder != B->WOrder ||
        A->GType != B->GType || A->UPeriodic != B->UPeriodic || A->VPeriodic != B->VPeriodic ||
        A->WPeriodic != B->WPeriodic)
        return false;
    // Only B-splines go on to compare knots; for the other types the checks above decide alone.
    if (A->GType != TRIV_TVBSPLINE_TYPE)
        return true;
    const auto sameKnots = [](const double *K1, const double *K2, int Count) {
        // A missing knot vector on either side counts as a mismatch, which sends Displaced to its
        // sampling branch.
        return K1 != nullptr && K2 != nullptr && std::equal(K1, K1 + Count, K2);
    };
    return sameKnots(A->UKnotVector, B->UKnotVector, A->ULength + A->UOrder) &&
           sameKnots(A->VKnotVector, B->VKnotVector, A->VLength + A->VOrder) &&
           sameKnots(A->WKnotVector, B->WKnotVector, A->WLength + A->WOrder);
}

// The node parameters of one direction of TV (the control points' places).
std::vector<double> DirNodes(const TrivTVStruct *TV, int Dir)
{
    const int len[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int ord[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const VornBType per[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    const double *kv[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    const int n = len[Dir], k = ord[Dir];
    // Filled with zeros first, so the caller can index n entries even when no nodes could be
    // computed.
    std::vector<double> out(static_cast<size_t>(n), 0.0);
    double *nodes = nullptr;
    if (TV->GType == TRIV_TVBSPLINE_TYPE && kv[Dir] != nullptr) {
        // A periodic direction carries k - 1 extra knots: with n = 5 and k = 3 an open vector has
        // 8 knots and a periodic one 10.
        nodes = BspKnotNodes(kv[Dir], n + k + (per[Dir] ? k - 1 : 0), k);
    } else {
        // A direction without B-spline knots borrows an open uniform vector, just long enough to
        // derive its nodes.
        double *uniform = BspKnotUniformOpen(n, k, nullptr);
        if (uniform != nullptr)
            nodes = BspKnotNodes(uniform, n + k, k);
        VornFree(uniform);
    }
    // One node is kept per stored control point, even where a periodic vector yields more.
    if (nodes != nullptr)
        std::copy(nodes, nodes + n, out.begin());
    VornFree(nodes);
    return out;
}

// Works on a copy, so the caller's geometry stays as it was. The property must have at least three
// coordinates, because the exact branch reads Points[1] to Points[3] without a check;
// UserVolVisDisplaceGeometry tests this first.
TrivTVStruct *Displaced(const Pair &P, double Scale)
{
    TrivTVStruct *tv = TrivTVCopy(P.Geom);
    if (tv == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(tv->PType);
    // A geometry with two coordinates is moved in those two only.
    const int coords = std::min(3, CAGD_NUM_OF_PT_COORD(tv->PType));
    const bool exact = SameMesh(P.Geom, P.Prop);
    const std::vector<double> nodes[3] = {DirNodes(tv, 0), DirNodes(tv, 1), DirNodes(tv, 2)};
    const bool propRational = CAGD_IS_RATIONAL_PT(P.Prop->PType);
    for (int k = 0; k < tv->WLength; k++)
        for (int j = 0; j < tv->VLength; j++)
            for (int i = 0; i < tv->ULength; i++) {
                const int index = TRIV_MESH_UVW(tv, i, j, k);
                double move[3] = {0, 0, 0};
                if (exact) {
                    // Rational points are stored multiplied by their weight, so the division gives
                    // the real vector; a zero weight gives no move.
                    const double w = propRational ? P.Prop->Points[0][index] : 1;
                    for (int c = 0; c < 3; c++)
                        move[c] = w != 0 ? P.Prop->Points[c + 1][index] / w : 0;
                } else {
                    // Without a shared mesh, the property is sampled at the node parameters
                    // belonging to this control point.
                    const double uvw[3] = {nodes[0][static_cast<size_t>(i)],
                                           nodes[1][static_cast<size_t>(j)],
                                           nodes[2][static_cast<size_t>(k)]};
                    Vertex v{};
                    SampleProperty(P, uvw, v);
                    for (int c = 0; c < 3; c++)
                        move[c] = v.Prop[c + 1];
                }
                const double w = rational ? tv->Points[0][index] : 1;
                // The move is multiplied by the weight to match the stored form. A point at x = 3
                // with weight 2 is stored as 6; a move of 0.5 makes it 7, which reads back as 3.5.
                for (int c = 0; c < coords; c++)
                    tv->Points[c + 1][index] += Scale * move[c] * w;
            }
    return tv;
}

} // namespace

} // namespace vorn_vol_vis

namespace vvd = vorn_vol_vis;

// Runs the same PairUp as the displacement and drops the pairs, so only the verdict and the error
// text reach the caller. The number of property coordinates is not part of this check.
extern "C" VornBType UserVolVisVerifyCorrespondence(const VPObjectStruct *Geom,
                                                    const VPObjectStruct *Prop, char *ErrStr)
try {
    if (ErrStr != nullptr)
        ErrStr[0] = '\0';
    std::vector<vvd::Pair> pairs;
    return vvd::PairUp(Geom, Prop, pairs, ErrStr) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

extern "C" VPObjectStruct *UserVolVisDisplaceGeometry(const VPObjectStruct *Geom,
                                                      const VPObjectStruct *Prop, double Scale,
                                                      char *ErrStr)
try {
    if (ErrStr != nullptr)
        ErrStr[0] = '\0';
    std::vector<vvd::Pair> pairs;
    if (!vvd::PairUp(Geom, Prop, pairs, ErrStr))
        return nullptr;
    if (vvd::PropertyDim(pairs) < 3) {
        vvd::SetError(ErrStr, "displacements need a property of three coordinates, not %d",
                      vvd::PropertyDim(pairs));
        return nullptr;
    }
    std::vector<VPObjectStruct *> results;
    for (const vvd::Pair &p : pairs)
        if (TrivTVStruct *tv = vvd::Displaced(p, Scale))
            results.push_back(VPGenTRIVARObject(tv));
    // It is all or nothing: one failed copy releases the objects already built.
    if (results.size() != pairs.size()) {
        for (VPObjectStruct *r : results)
            VPFreeObject(r);
        vvd::SetError(ErrStr, "a trivariate could not be copied");
        return nullptr;
    }
    if (results.size() == 1)
        return results[0];
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (size_t i = 0; i < results.size(); i++)
        VPListObjectInsert(list, static_cast<int>(i), results[i]);
    // The null after the last element closes the list.
    VPListObjectInsert(list, static_cast<int>(results.size()), nullptr);
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
