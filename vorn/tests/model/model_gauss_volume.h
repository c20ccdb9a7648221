// A model's enclosed volume measured on its exact faces, shared by the
// Boolean tests and the comparison benchmark so both judge a result alike.
#ifndef VORN_TESTS_MODEL_GAUSS_VOLUME_H
#define VORN_TESTS_MODEL_GAUSS_VOLUME_H

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include "cagd.h"
#include "mdl_cnvrt.h"
#include "trim.h"

// The volume a model's faces enclose, to quadrature accuracy: the divergence
// theorem, each face's integral of S . (dS/du x dS/dv) / 3 over its trimmed
// domain turned by Green's theorem into loop integrals of its integral in u.
// Independent of the kernel's tessellation, so curved faces are measured as
// well as flat ones.
inline double GaussVolume(const MdlModelStruct *Model)
{
    static const double kX[4] = {0.8611363115940526, 0.3399810435848563,
                                 -0.3399810435848563, -0.8611363115940526};
    static const double kW[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461,
                                 0.3478548451374538};
    TrimSrfStruct *faces = MdlCnvrtMdl2TrimmedSrfs(Model, FALSE);
    double total = 0.0;
    for (const TrimSrfStruct *f = faces; f != nullptr; f = f->Pnext) {
        const CagdSrfStruct *srf = f->Srf;
        double u0, u1, v0, v1;
        CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
        std::vector<double> knots = {u0, u1};
        if (CAGD_IS_BSPLINE_SRF(srf))
            for (int i = srf->UOrder; i < srf->ULength; ++i)
                knots.push_back(srf->UKnotVector[i]);
        std::sort(knots.begin(), knots.end());
        auto integrand = [srf](double U, double V) {
            double p[3], n[3];
            CagdSrfEvalToE3(srf, U, V, p);
            CagdSrfNormalToData(srf, U, V, FALSE, n);
            return (p[0] * n[0] + p[1] * n[1] + p[2] * n[2]) / 3.0;
        };
        // The integral in u from u0 to U, span by span, 4 x 4 points a span.
        auto inU = [&](double U, double V) {
            double sum = 0.0;
            for (size_t k = 0; k + 1 < knots.size() && knots[k] < U; ++k) {
                const double a = knots[k], b = std::min(knots[k + 1], U);
                for (int q = 0; q < 4; ++q) {
                    const double c = a + (b - a) * (q + 0.5) / 4, h = (b - a) / 8;
                    for (int g = 0; g < 4; ++g)
                        sum += kW[g] * h * integrand(c + h * kX[g], V);
                }
            }
            return sum;
        };
        std::vector<std::vector<std::array<double, 2>>> loops;
        for (const TrimCrvStruct *l = f->TrimCrvList; l != nullptr; l = l->Pnext) {
            std::vector<std::array<double, 2>> pts;
            for (const TrimCrvSegStruct *sg = l->TrimCrvSegList; sg != nullptr; sg = sg->Pnext) {
                const CagdCrvStruct *c = sg->UVCrv;
                if (c->Order == 2 && !CAGD_IS_RATIONAL_PT(c->PType)) {
                    for (int i = 0; i < c->Length; ++i)
                        pts.push_back({c->Points[1][i], c->Points[2][i]});
                    continue;
                }
                double t0, t1;
                CagdCrvDomain(c, &t0, &t1);
                for (int i = 0; i <= 20000; ++i) {
                    double p[3];
                    CagdCrvEvalToE3(c, t0 + (t1 - t0) * i / 20000, p);
                    pts.push_back({p[0], p[1]});
                }
            }
            loops.push_back(pts);
        }
        for (const auto &loop : loops) {
            double area = 0.0, integral = 0.0;
            for (size_t i = 0; i < loop.size(); ++i) {
                const auto &a = loop[i], &b = loop[(i + 1) % loop.size()];
                area += 0.5 * (a[0] * b[1] - b[0] * a[1]);
                // A long straight uv edge (a domain side) crosses spans of a
                // curved direction: Gauss points on short pieces of it.
                const double span = std::hypot(b[0] - a[0], b[1] - a[1]) /
                                     std::hypot(u1 - u0, v1 - v0);
                const int pieces = std::max(1, std::min(256, static_cast<int>(std::ceil(256 * span))));
                for (int k = 0; k < pieces; ++k)
                    for (int g = 0; g < 4; ++g) {
                        const double t = (k + 0.5 + 0.5 * kX[g]) / pieces;
                        integral += 0.5 * kW[g] * (b[1] - a[1]) / pieces *
                                    inU(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]));
                    }
            }
            // Even-odd: a loop inside an odd number of others bounds a hole.
            int depth = 0;
            for (const auto &other : loops) {
                if (&other == &loop)
                    continue;
                bool in = false;
                const auto &p = loop.front();
                for (size_t i = 0; i < other.size(); ++i) {
                    const auto &a = other[i], &b = other[(i + 1) % other.size()];
                    if ((a[1] > p[1]) != (b[1] > p[1]) &&
                        a[0] + (p[1] - a[1]) / (b[1] - a[1]) * (b[0] - a[0]) > p[0])
                        in = !in;
                }
                depth += in ? 1 : 0;
            }
            total += ((area > 0) == (depth % 2 == 0) ? 1.0 : -1.0) * integral;
        }
    }
    TrimSrfFreeList(faces);
    return total;
}

#endif
