// Curvature of a polygon mesh at its vertices: a height function over the
// tangent plane fitted by least squares to the vertices within a few rings,
// its fundamental forms at the vertex giving the principal curvatures.
#include <Eigen/Dense>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "geom.h"
#include "geom/poly_curvature.h"
#include "geom/poly_mesh_graph.h"
#include "common/exception_guard.h"

namespace
{

std::atomic<int> FitDegree{2};

// Terms of the height function: x^2, xy, y^2, x, y, then x^3, x^2y, xy^2, y^3.
int TermCount(int Degree) { return Degree >= 3 ? 9 : 5; }

void Terms(double X, double Y, int Count, double *Row)
{
    const double all[9] = {X * X, X * Y, Y * Y, X, Y, X * X * X, X * X * Y, X * Y * Y, Y * Y * Y};
    std::copy(all, all + Count, Row);
}

} // namespace

namespace vorn::geom
{

bool VertexCurvatures(const PolyMeshGraph &G, int I, int Rings, Curvatures &Out)
{
    const Vec3 &p = G.Point(I), &n = G.Normal(I);
    if (n == Vec3{0, 0, 0})
        return false;
    // Tangent axes: any unit vector across n, and n x that.
    Vec3 t1 = std::fabs(n[0]) < 0.9 ? Vec3{0, -n[2], n[1]} : Vec3{-n[2], 0, n[0]};
    const double l1 = std::sqrt(t1[0] * t1[0] + t1[1] * t1[1] + t1[2] * t1[2]);
    for (double &c : t1)
        c /= l1;
    const Vec3 t2 = {n[1] * t1[2] - n[2] * t1[1], n[2] * t1[0] - n[0] * t1[2],
                     n[0] * t1[1] - n[1] * t1[0]};
    const std::vector<int> around = G.Neighbourhood(I, Rings);
    int terms = TermCount(FitDegree.load());
    if (static_cast<int>(around.size()) < terms)
        terms = 5;
    if (static_cast<int>(around.size()) < terms)
        return false;
    Eigen::MatrixXd a(around.size(), terms);
    Eigen::VectorXd b(around.size());
    for (size_t r = 0; r < around.size(); ++r) {
        const Vec3 &q = G.Point(around[r]);
        const double d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        const double x = d[0] * t1[0] + d[1] * t1[1] + d[2] * t1[2];
        const double y = d[0] * t2[0] + d[1] * t2[1] + d[2] * t2[2];
        // Heights against the normal, so that a surface bending away from its
        // normals (a sphere seen from outside) has positive curvature.
        b(static_cast<long>(r)) = -(d[0] * n[0] + d[1] * n[1] + d[2] * n[2]);
        double row[9];
        Terms(x, y, terms, row);
        for (int c = 0; c < terms; ++c)
            a(static_cast<long>(r), c) = row[c];
    }
    const Eigen::VectorXd h = a.colPivHouseholderQr().solve(b);
    const double hxx = 2 * h(0), hxy = h(1), hyy = 2 * h(2), hx = h(3), hy = h(4);
    const double e = 1 + hx * hx, f = hx * hy, g = 1 + hy * hy;
    const double w = std::sqrt(1 + hx * hx + hy * hy);
    const double l = hxx / w, m = hxy / w, nn = hyy / w;
    const double det = e * g - f * f;
    Out.Gaussian = (l * nn - m * m) / det;
    Out.Mean = (e * nn - 2 * f * m + g * l) / (2 * det);
    const double root = std::sqrt(std::fmax(0.0, Out.Mean * Out.Mean - Out.Gaussian));
    Out.K1 = Out.Mean + root;
    Out.K2 = Out.Mean - root;
    return true;
}

} // namespace vorn::geom

extern "C" {

int GMPlCrvtrSetFitDegree(int Degree) { return FitDegree.exchange(Degree); }

void GMPlCrvtrSetCurvatureAttr(VPPolygonStruct *Pls, int NumOfRings, VornBType EstimateNormals)
try {
    const vorn::geom::PolyMeshGraph graph(Pls, EstimateNormals != FALSE);
    std::vector<vorn::geom::Curvatures> curvatures(graph.Size());
    std::vector<bool> known(graph.Size());
    for (int i = 0; i < graph.Size(); ++i)
        known[i] = vorn::geom::VertexCurvatures(graph, i, std::max(NumOfRings, 1), curvatures[i]);
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *v = pl->PVertex;
        do {
            if (v == nullptr)
                break;
            const int i = graph.IndexOf(v);
            if (i >= 0 && known[i]) {
                AttrSetRealAttrib(&v->Attr, "KCurv", curvatures[i].Gaussian);
                AttrSetRealAttrib(&v->Attr, "HCurv", curvatures[i].Mean);
                AttrSetRealAttrib(&v->Attr, "K1Curv", curvatures[i].K1);
                AttrSetRealAttrib(&v->Attr, "K2Curv", curvatures[i].K2);
            }
            v = v->Pnext;
        } while (v != pl->PVertex);
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
