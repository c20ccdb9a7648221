// Frames, circle tables and the face builder shared by the primitives. Every
// corner is computed by one expression from table values, so a corner shared
// by several faces has bit-identical coordinates in each of them.
#include <cmath>
#include <utility>

#include "common/poly_walk.h"
#include "prim/prim_mesh.h"

namespace vorn::prim
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

void Normalize(double V[3])
{
    const double length = GMVecLength(V);
    if (length > 0.0)
        for (int k = 0; k < 3; k++)
            V[k] /= length;
}

} // namespace

void Frame::Point(double A, double B, double C, double Out[3]) const
{
    for (int k = 0; k < 3; k++)
        Out[k] = Origin[k] + A * U[k] + B * V[k] + C * W[k];
}

void Frame::Vector(double A, double B, double C, double Out[3]) const
{
    for (int k = 0; k < 3; k++)
        Out[k] = A * U[k] + B * V[k] + C * W[k];
}

// W is Axis scaled to unit length, so the frame does not keep Axis's own length; a caller that
// needs it as a height must measure it separately. When the result is false, F has not been
// written.
bool MakeFrame(const double Origin[3], const double Axis[3], Frame &F)
{
    const double length = GMVecLength(Axis);
    // The negated comparison also catches NaN.
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    for (int k = 0; k < 3; k++) {
        F.Origin[k] = Origin[k];
        F.W[k] = Axis[k] / length;
    }
    // U from the coordinate axis furthest from W, made orthogonal to it.
    int least = 0;
    // The smallest component of a unit W is at most 1/sqrt(3), so what remains of e after the
    // projection is at least about 0.8 long and cannot vanish. Ties keep the lower index: Axis (0,
    // 0, 5) gives W = (0, 0, 1), U = (1, 0, 0), V = (0, 1, 0).
    for (int k = 1; k < 3; k++)
        if (std::fabs(F.W[k]) < std::fabs(F.W[least]))
            least = k;
    double e[3] = {0.0, 0.0, 0.0};
    e[least] = 1.0;
    const double along = GMVecDotProd(e, F.W);
    for (int k = 0; k < 3; k++)
        F.U[k] = e[k] - along * F.W[k];
    Normalize(F.U);
    // The order W x U makes U x V equal W; the face windings below count on this handedness.
    GMVecCrossProd(F.V, F.W, F.U);
    return true;
}

// The table holds no closing entry for the full turn, so users wrap the index with a modulo. The
// last side then ends on exactly the values the first one started from.
CircleTable::CircleTable(int N) : N(N), Cos(N), Sin(N)
{
    for (int i = 0; i < N; i++) {
        const double angle = 2.0 * kPi * i / N;
        Cos[i] = std::cos(angle);
        Sin[i] = std::sin(angle);
    }
}

FaceBuilder::~FaceBuilder()
{
    // Take clears Head, so only faces nobody took are freed here.
    VPFreePolygonList(Head);
}

// Failure latches: once a face fails, later calls return at once and Take yields null, so callers
// may ignore the result. The convex tag is set without a test, so the corners have to be convex.
bool FaceBuilder::AddFace(int N, const double *Corners, const double *Normals)
{
    if (Failed)
        return false;
    VPVertexStruct *first = nullptr, **link = &first;
    for (int i = 0; i < N; i++) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        if (v == nullptr) {
            // Only this face's vertices are freed; earlier faces stay in the list for the
            // destructor.
            VPFreeVertexList(first);
            Failed = true;
            return false;
        }
        for (int k = 0; k < 3; k++)
            v->Coord[k] = Corners[3 * i + k];
        if (Normals != nullptr) {
            for (int k = 0; k < 3; k++)
                v->Normal[k] = Normals[3 * i + k];
            v->Tags |= VP_VRTX_NORMAL_TAG;
        }
        *link = v;
        link = &v->Pnext;
    }
    vorn::ShapeVertexList(first);
    VPPolygonStruct *poly = VPAllocPolygon(VP_POLY_CONVEX_TAG, first, nullptr);
    if (poly == nullptr) {
        VPFreeVertexList(first);
        Failed = true;
        return false;
    }
    // Linked before the plane is checked, so a face that fails the check already belongs to the
    // list and is freed with it.
    if (Tail == nullptr)
        Head = poly;
    else
        Tail->Pnext = poly;
    Tail = poly;
    if (!GMUpdatePolygonPlane(poly)) {
        Failed = true; // a face without area: the solid's sizes are degenerate
        return false;
    }
    return true;
}

VPPolygonStruct *FaceBuilder::Take()
{
    if (Failed)
        return nullptr;
    VPPolygonStruct *list = Head;
    // Both are cleared, otherwise a later AddFace would append to the list just given away.
    Head = Tail = nullptr;
    return list;
}

VPObjectStruct *FaceBuilder::TakeObject(const char *FuncName)
{
    // Take returns null for a builder without faces as well, so that case is also reported as an
    // error.
    VPPolygonStruct *list = Take();
    VPObjectStruct *obj = list != nullptr ? VPGenPOLYObject(list) : nullptr;
    if (obj == nullptr) {
        VPFreePolygonList(list);
        VornFatalErrorPrintf("%s: cannot build the polygons (degenerate sizes or no memory)\n",
                             FuncName);
    }
    return obj;
}

void AddRevolvedBand(FaceBuilder &Faces, const Frame &F, const CircleTable &Circle, double R0,
                     double R1, double Height, int Caps)
{
    const int n = Circle.N;
    // The side's normal leans along W by the radius change over the height.
    auto sideNormal = [&](double c, double s, double Out[3]) {
        // Perpendicular to the slant (R1 - R0, Height), as Height (R1 - R0) + (R0 - R1) Height =
        // 0. R0 = 2, R1 = 0, Height = 2 leans 45 degrees towards W; equal radii give a purely
        // radial normal. Height must be positive for it to point outwards.
        F.Vector(Height * c, Height * s, R0 - R1, Out);
        Normalize(Out);
    };
    for (int i = 0; i < n && Faces.Ok(); i++) {
        const int j = (i + 1) % n;
        double corner[4][3], normal[4][3];
        double b0[3], b1[3], t0[3], t1[3], n0[3], n1[3];
        F.Point(R0 * Circle.Cos[i], R0 * Circle.Sin[i], 0.0, b0);
        F.Point(R0 * Circle.Cos[j], R0 * Circle.Sin[j], 0.0, b1);
        F.Point(R1 * Circle.Cos[i], R1 * Circle.Sin[i], Height, t0);
        F.Point(R1 * Circle.Cos[j], R1 * Circle.Sin[j], Height, t1);
        sideNormal(Circle.Cos[i], Circle.Sin[i], n0);
        sideNormal(Circle.Cos[j], Circle.Sin[j], n1);
        // An apex takes the normal half way between the face's two sides.
        const double mid = kPi * (2 * i + 1) / n;
        // The angle comes from i alone, because averaging the table angles of i and j would go
        // wrong at the last side, where j wraps to 0. For n = 4, i = 3 it is 7 pi / 4.
        double nMid[3];
        sideNormal(std::cos(mid), std::sin(mid), nMid);
        auto set = [&](int k, const double P[3], const double N[3]) {
            for (int c = 0; c < 3; c++) {
                corner[k][c] = P[c];
                normal[k][c] = N[c];
            }
        };
        // At an apex two of the four corners coincide, so a triangle is added instead of a quad
        // with a repeated corner.
        if (R0 > 0.0 && R1 > 0.0) {
            set(0, b0, n0);
            set(1, b1, n1);
            set(2, t1, n1);
            set(3, t0, n0);
            Faces.AddFace(4, &corner[0][0], &normal[0][0]);
        } else if (R0 > 0.0) {
            set(0, b0, n0);
            set(1, b1, n1);
            set(2, t0, nMid); // t0 is the apex
            Faces.AddFace(3, &corner[0][0], &normal[0][0]);
        } else {
            set(0, b0, nMid); // b0 is the apex
            set(1, t1, n1);
            set(2, t0, n0);
            Faces.AddFace(3, &corner[0][0], &normal[0][0]);
        }
    }

    for (int end = 0; end < 2 && Faces.Ok(); end++) {
        const bool top = end == 1;
        const double radius = top ? R1 : R0;
        if (radius <= 0.0 || (Caps & (top ? PRIM_CAP_TOP : PRIM_CAP_BOTTOM)) == 0)
            continue;
        std::vector<double> corners(3 * static_cast<size_t>(n)), normals(corners.size());
        double capNormal[3];
        F.Vector(0.0, 0.0, top ? 1.0 : -1.0, capNormal);
        for (int k = 0; k < n; k++) {
            // The bottom runs backwards so that it faces -W.
            const int i = top ? k : n - 1 - k;
            // Same expression as for the side's corners, so the cap's rim matches them bit for
            // bit.
            F.Point(radius * Circle.Cos[i], radius * Circle.Sin[i], top ? Height : 0.0,
                    &corners[3 * k]);
            for (int c = 0; c < 3; c++)
                normals[3 * k + c] = capNormal[c];
        }
        Faces.AddFace(n, corners.data(), normals.data());
    }
}

void AddParallelepiped(FaceBuilder &Faces, const double Pt[3], const double A[3], const double B[3],
                       const double C[3])
{
    double bc[3];
    GMVecCrossProd(bc, B, C);
    // Swapping A and B leaves the solid as it was but makes a, b, C right-handed, which kFaces
    // assumes. A = (0, 1, 0), B = (1, 0, 0), C = (0, 0, 1) gives -1 and is swapped.
    const bool leftHanded = GMVecDotProd(A, bc) < 0.0;
    const double *a = leftHanded ? B : A, *b = leftHanded ? A : B;
    double corner[8][3]; // index i + 2 j + 4 k: Pt + i a + j b + k C
    for (int m = 0; m < 8; m++)
        for (int c = 0; c < 3; c++)
            corner[m][c] =
                Pt[c] + ((m & 1) ? a[c] : 0.0) + ((m & 2) ? b[c] : 0.0) + ((m & 4) ? C[c] : 0.0);
    // Each face counter-clockwise seen from outside (a, b, C right-handed).
    static const int kFaces[6][4] = {
        {0, 2, 3, 1}, // k = 0, facing -C
        {4, 5, 7, 6}, // k = 1, facing +C
        {0, 1, 5, 4}, // j = 0, facing -b
        {2, 6, 7, 3}, // j = 1, facing +b
        {0, 4, 6, 2}, // i = 0, facing -a
        {1, 3, 7, 5}, // i = 1, facing +a
    };
    for (const auto &face : kFaces) {
        double quad[4][3];
        for (int v = 0; v < 4; v++)
            for (int c = 0; c < 3; c++)
                quad[v][c] = corner[face[v]][c];
        Faces.AddFace(4, &quad[0][0]);
    }
}

void AddTorus(FaceBuilder &Faces, const Frame &F, double RMajor, double RMinor,
              const CircleTable &Major, const CircleTable &Minor)
{
    const int nM = Major.N, nm = Minor.N;
    std::vector<double> points(3 * static_cast<size_t>(nM) * nm), normals(points.size());
    for (int i = 0; i < nM; i++)
        for (int j = 0; j < nm; j++) {
            const double ring = RMajor + RMinor * Minor.Cos[j];
            // Each i owns nm points of three doubles: with nm = 8, the point i = 2, j = 3 starts
            // at 3 * 19 = 57. The faces below must use the same formula.
            const size_t at = 3 * (static_cast<size_t>(i) * nm + j);
            F.Point(ring * Major.Cos[i], ring * Major.Sin[i], RMinor * Minor.Sin[j], &points[at]);
            // Already of unit length because the frame is orthonormal, so no Normalize is needed.
            F.Vector(Minor.Cos[j] * Major.Cos[i], Minor.Cos[j] * Major.Sin[i], Minor.Sin[j],
                     &normals[at]);
        }
    for (int i = 0; i < nM && Faces.Ok(); i++)
        for (int j = 0; j < nm && Faces.Ok(); j++) {
            // Both indices wrap, which closes the surface in each direction. Stepping along the
            // ring first and around the tube second puts the corners counter-clockwise seen from
            // outside.
            const int i1 = (i + 1) % nM, j1 = (j + 1) % nm;
            const size_t at[4] = {
                3 * (static_cast<size_t>(i) * nm + j), 3 * (static_cast<size_t>(i1) * nm + j),
                3 * (static_cast<size_t>(i1) * nm + j1), 3 * (static_cast<size_t>(i) * nm + j1)};
            double quad[4][3], quadNormals[4][3];
            for (int v = 0; v < 4; v++)
                for (int c = 0; c < 3; c++) {
                    quad[v][c] = points[at[v] + c];
                    quadNormals[v][c] = normals[at[v] + c];
                }
            Faces.AddFace(4, &quad[0][0], &quadNormals[0][0]);
        }
}

} // namespace vorn::prim
