// Orientation marks of a surface (srf_orientation.h).
#include "vg/srf_orientation.h"

#include <algorithm>
#include <cmath>

#include "attr.h"
#include "vg/poly_build.h"

namespace vorn::vg {

namespace {

// Relative to the model, so the marks look alike at any scale: a control mesh 50 across gets marks
// 5 long.
constexpr double kMarkShare = 0.1; // of the control mesh's extent
// Row m colours dirs[m] of AppendOrientationMarks, so both must keep the order u, v, normal.
constexpr int kMarkColours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Scales V to length 1 in place. A zero, NaN or infinite length gives false and leaves V as it
// was; writing the test as !(len > 0.0) is what catches NaN.
bool Unit(double V[3])
{
    const double len = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    if (!(len > 0.0) || !std::isfinite(len))
        return false;
    for (int c = 0; c < 3; ++c)
        V[c] /= len;
    return true;
}

// The direction in which S moves as parameter Dir grows at (U, V).
bool ParamDirection(const SrfEvaluator &E, double U, double V, int Dir, const double P[3],
                    double Out[3])
{
    const double span = E.DomainMax(Dir) - E.DomainMin(Dir);
    const double step = span * 1e-4;
    // A one-sided difference quotient without its divisor, since Unit discards the length anyway.
    // On the domain [0, 1] the step is 1e-4: from 0.5 it samples 0.5001, from 1 it samples 0.9999
    // and the sign turns the difference round, so Out still points towards growing parameters.
    double at[2] = {U, V};
    // Step away from the domain end so the sample stays inside it.
    const double sign = at[Dir] + step <= E.DomainMax(Dir) ? 1.0 : -1.0;
    at[Dir] += sign * step;
    SrfSample s;
    E.EvalPoint(at[0], at[1], false, s);
    for (int c = 0; c < 3; ++c)
        Out[c] = sign * (s.P[c] - P[c]);
    return Unit(Out);
}

// Diagonal of the bounding box of the control points; 0 without points, which makes
// AppendOrientationMarks draw nothing.
double MeshExtent(const SrfEvaluator &E)
{
    std::vector<double> xyz;
    int nu = 0, nv = 0;
    E.ControlMeshE3(xyz, nu, nv);
    if (xyz.empty())
        return 0.0;
    double lo[3] = {xyz[0], xyz[1], xyz[2]}, hi[3] = {xyz[0], xyz[1], xyz[2]};
    for (size_t k = 0; k + 2 < xyz.size(); k += 3)
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], xyz[k + c]);
            hi[c] = std::max(hi[c], xyz[k + c]);
        }
    return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                     (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

} // namespace

void AppendOrientationMarks(const SrfEvaluator &E, VPObjectStruct *List)
{
    const double u = 0.5 * (E.UMin() + E.UMax()), v = 0.5 * (E.VMin() + E.VMax());
    SrfSample s;
    E.EvalPoint(u, v, true, s);
    double dirs[3][3];
    // All directions and the length are checked before the first mark is built, so an undefined
    // one leaves List untouched.
    if (!ParamDirection(E, u, v, 0, s.P, dirs[0]) || !ParamDirection(E, u, v, 1, s.P, dirs[1]))
        return;
    for (int c = 0; c < 3; ++c)
        dirs[2][c] = s.N[c];
    const double len = kMarkShare * MeshExtent(E);
    if (!Unit(dirs[2]) || !(len > 0.0) || !std::isfinite(len))
        return;
    for (int m = 0; m < 3; ++m) {
        double tip[3];
        for (int c = 0; c < 3; ++c)
            tip[c] = s.P[c] + len * dirs[m][c];
        VPVertexStruct *first = NewVertex(s.P, nullptr, nullptr);
        VPVertexStruct *second = NewVertex(tip, nullptr, nullptr);
        // Either vertex may be the one that failed, so both are given back; marks appended in
        // earlier rounds stay in List.
        if (first == nullptr || second == nullptr) {
            VPFreeVertexList(first);
            VPFreeVertexList(second);
            return;
        }
        for (VPVertexStruct *vx : {first, second})
            AttrIDSetRGBColor(&vx->Attr, kMarkColours[m][0], kMarkColours[m][1],
                              kMarkColours[m][2]);
        first->Pnext = second;
        VPObjectStruct *mark = PolylineObjectOf(NewPolygon(first, nullptr));
        if (mark != nullptr)
            VPListObjectAppend(List, mark);
    }
}

} // namespace vorn::vg
