// The walk over an object's hierarchy and the elements' bookkeeping.
#include "prsr/formats/fem/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace vorn::prsr::formats::fem
{

namespace
{

using Point = std::array<double, 3>;

Point Minus(const Point &A, const Point &B)
{
    return {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
}

Point Plus(const Point &A, const Point &B)
{
    return {A[0] + B[0], A[1] + B[1], A[2] + B[2]};
}

// Expands A · (B × C) along A's components. The result is positive when A, B, C form a
// right-handed set (the x, y and z unit vectors give 1), and swapping two arguments flips the
// sign. The orientation tests below rest on that sign.
double Triple(const Point &A, const Point &B, const Point &C)
{
    return A[0] * (B[1] * C[2] - B[2] * C[1]) - A[1] * (B[0] * C[2] - B[2] * C[0]) +
           A[2] * (B[0] * C[1] - B[1] * C[0]);
}

} // namespace

// The merger writes straight into Out.Nodes, so an index returned by Node() is also an index into
// mesh_.Nodes.
MeshBuilder::MeshBuilder(const SamplingOptions &Options, Mesh &Out)
    : options_(Options), mesh_(Out), merger_(Options.Tolerance, Out.Nodes)
{
    // A grid line needs both of its ends, so counts of 1, 0 or less become 2.
    for (int &n : options_.Samples)
        n = std::max(2, n);
}

// Walks nested lists depth first and stops at the first leaf that fails. A null object counts as
// success and adds nothing.
bool MeshBuilder::AddObject(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return true;
    if (Obj->ObjType != VP_OBJ_LIST_OBJ)
        return AddLeaf(Obj);
    // Members are fetched by index until a null comes back, so an empty list simply succeeds.
    for (int i = 0;; ++i) {
        const VPObjectStruct *member = VPListObjectGet(Obj, i);
        if (member == nullptr)
            return true;
        if (!AddObject(member))
            return false;
    }
}

// Opens a group, lets the branch for the object's type add elements to it, and takes the group
// back if none came. The adders stamp group_ on each element, so it must be set before any of them
// runs.
bool MeshBuilder::AddLeaf(const VPObjectStruct *Obj)
{
    const size_t elementsBefore = mesh_.Elements.size();
    // Read before the push, so that it is the position the new group is about to take.
    group_ = static_cast<int>(mesh_.Groups.size());
    mesh_.Groups.push_back({VPGetObjectName(Obj)});
    bool ok = true;
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        AddPolyObject(Obj);
        break;
    case VP_OBJ_POINT:
        AddPoint(Node({Obj->U.Pt[0], Obj->U.Pt[1], Obj->U.Pt[2]}));
        break;
    case VP_OBJ_CTLPT: {
        if (!CAGD_IS_VALID_PT_TYPE(Obj->U.CtlPt.PtType))
            break;
        double e3[CAGD_MAX_PT_SIZE] = {};
        CagdCoercePointsTo(e3, CAGD_PT_E3_TYPE, Obj->U.CtlPt.Coords, Obj->U.CtlPt.PtType);
        // The coerced coordinates start at index 1; slot 0 is the weight's place and is not read.
        AddPoint(Node({e3[1], e3[2], e3[3]}));
        break;
    }
    case VP_OBJ_CURVE:
        // Testing ok first ends the chain at the first curve that fails; the loops below do the
        // same for their types.
        for (const CagdCrvStruct *crv = Obj->U.Crvs; ok && crv != nullptr; crv = crv->Pnext)
            ok = AddCurve(crv);
        break;
    case VP_OBJ_SURFACE:
        for (const CagdSrfStruct *srf = Obj->U.Srfs; ok && srf != nullptr; srf = srf->Pnext)
            ok = AddSurface(srf, nullptr);
        break;
    case VP_OBJ_TRIMSRF:
        for (const TrimSrfStruct *ts = Obj->U.TrimSrfs; ok && ts != nullptr; ts = ts->Pnext)
            ok = AddTrimmedSurface(ts);
        break;
    case VP_OBJ_TRIVAR:
        for (const TrivTVStruct *tv = Obj->U.Trivars; ok && tv != nullptr; tv = tv->Pnext)
            ok = AddTrivariate(tv);
        break;
    case VP_OBJ_MODEL:
        for (const MdlModelStruct *m = Obj->U.Mdls; ok && m != nullptr; m = m->Pnext)
            ok = AddModel(m);
        break;
    case VP_OBJ_VMODEL:
        for (const VMdlVModelStruct *vm = Obj->U.VMdls; ok && vm != nullptr; vm = vm->Pnext)
            ok = AddVModel(vm);
        break;
    case VP_OBJ_TRISRF:
    case VP_OBJ_MULTIVAR:
        ok = AddConverted(Obj);
        break;
    default:
        break; // numbers, strings, matrices ... have no elements
    }
    // The size is compared rather than ok, so a leaf that failed halfway keeps its group for the
    // elements already stored. After the pop the next leaf gets the same index, and no element
    // refers to the removed group.
    if (mesh_.Elements.size() == elementsBefore)
        mesh_.Groups.pop_back();
    return ok;
}

void MeshBuilder::AddPoint(int A)
{
    mesh_.Elements.push_back({ElementKind::Point, group_, {A}});
}

void MeshBuilder::AddLine(int A, int B)
{
    // Ends closer than the tolerance share one node and would give a line without length.
    if (A != B)
        mesh_.Elements.push_back({ElementKind::Line, group_, {A, B}});
}

void MeshBuilder::AddTriangle(int A, int B, int C)
{
    if (A != B && B != C && C != A)
        mesh_.Elements.push_back({ElementKind::Triangle, group_, {A, B, C}});
}

// Handles merged corners first, then stores a quad or splits it. With D merged into A, k = 3
// matches and the triangle A, B, C is left. With two opposite edges collapsed, AddTriangle finds
// the second repeat and drops the rest.
void MeshBuilder::AddQuad(int A, int B, int C, int D)
{
    const int corners[4] = {A, B, C, D};
    for (int k = 0; k < 4; ++k)
        if (corners[k] == corners[(k + 1) % 4]) {
            // One collapsed edge (a pole): the other three corners, in order.
            AddTriangle(corners[(k + 1) % 4], corners[(k + 2) % 4], corners[(k + 3) % 4]);
            return;
        }
    // Merged opposite corners fold the quad onto itself, leaving no area between its edges.
    if (A == C || B == D)
        return;
    if (options_.Quads) {
        mesh_.Elements.push_back({ElementKind::Quad, group_, {A, B, C, D}});
        return;
    }
    // Both halves share the diagonal A-C and keep the quad's turning direction.
    AddTriangle(A, B, C);
    AddTriangle(A, C, D);
}

// Six times the signed volume, positive when D lies on the side from which A, B, C turn
// counter-clockwise. The origin with the three unit axis points gives 1, for a volume of 1/6.
double MeshBuilder::Volume6(int A, int B, int C, int D) const
{
    const auto at = [&](int k) { return mesh_.Nodes[static_cast<size_t>(k)]; };
    return Triple(Minus(at(B), at(A)), Minus(at(C), at(A)), Minus(at(D), at(A)));
}

void MeshBuilder::AddTetrahedron(int A, int B, int C, int D)
{
    if (A == B || A == C || A == D || B == C || B == D || C == D)
        return;
    // Six times the volume against the size of the tetrahedron: flat ones go.
    const auto at = [&](int k) { return mesh_.Nodes[static_cast<size_t>(k)]; };
    // The longest edge leaving A. Its cube scales like a volume, so the flatness test does not
    // depend on the model's units: a size of 10 gives a limit of 1e-9.
    double size = 0;
    for (int k : {B, C, D}) {
        const Point e = Minus(at(k), at(A));
        size = std::max(size, std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]));
    }
    const double volume = Volume6(A, B, C, D);
    // Written as a negated "greater than" so that a NaN volume is dropped too.
    if (!(std::fabs(volume) > 1e-12 * size * size * size))
        return;
    // Swapping B and C flips the sign, so each stored tetrahedron has a positive volume.
    if (volume > 0)
        mesh_.Elements.push_back({ElementKind::Tetrahedron, group_, {A, B, C, D}});
    else
        mesh_.Elements.push_back({ElementKind::Tetrahedron, group_, {A, C, B, D}});
}

void MeshBuilder::AddWedge(std::array<int, 6> Corners)
{
    // Positive when the first triangle turns counter-clockwise seen from the
    // second: the prism's volume by three tetrahedra.
    const double volume = Volume6(Corners[0], Corners[1], Corners[2], Corners[3]) +
                          Volume6(Corners[1], Corners[2], Corners[3], Corners[4]) +
                          Volume6(Corners[2], Corners[3], Corners[4], Corners[5]);
    // Both triangles are swapped alike, which keeps the edges 0-3, 1-4 and 2-5 paired. A right
    // prism with unit legs and unit height sums to 3, six times its volume of 1/2, and stays as it
    // is.
    if (volume < 0) {
        std::swap(Corners[1], Corners[2]);
        std::swap(Corners[4], Corners[5]);
    }
    mesh_.Elements.push_back(
        {ElementKind::Wedge, group_,
         {Corners[0], Corners[1], Corners[2], Corners[3], Corners[4], Corners[5]}});
}

void MeshBuilder::AddHexahedron(std::array<int, 8> Corners)
{
    // The count is taken on a sorted copy because the order of Corners carries the brick's shape.
    std::array<int, 8> distinct = Corners;
    std::sort(distinct.begin(), distinct.end());
    const long count = std::unique(distinct.begin(), distinct.end()) - distinct.begin();
    if (count < 4)
        return; // no volume left
    // Eight distinct nodes go on to the hexahedron below. Six may form a wedge, and whatever else
    // has four or more is cut into tetrahedra.
    if (count < 8) {
        // The corner at (x, y, z) of the unit brick, in the formats' order.
        static constexpr int kAt[2][2][2] = {{{0, 4}, {3, 7}}, {{1, 5}, {2, 6}}}; // [x][y][z]
        auto corner = [&](const int Position[3]) {
            return Corners[static_cast<size_t>(kAt[Position[0]][Position[1]][Position[2]])];
        };
        // A face (Axis at Side) whose two edges along D collapsed: a wedge
        // extruded along E, the face's other direction.
        for (int axis = 0; axis < 3 && count == 6; ++axis)
            for (int side = 0; side < 2; ++side)
                for (int d : {(axis + 1) % 3, (axis + 2) % 3}) {
                    // The axes 0, 1 and 2 sum to 3, so this is the remaining one: axis 0 and d 2
                    // give e 1.
                    const int e = 3 - axis - d;
                    std::array<int, 6> wedge{};
                    bool collapsed = true;
                    // Each end yields one triangle: the merged corner, then the two corners facing
                    // it on the opposite side. For the top face collapsed along x (axis 2, side 1,
                    // d 0), corners 4 and 5 are one node, as are 7 and 6; the triangles are 4, 0,
                    // 1 and 7, 3, 2, in the pairing AddWedge expects.
                    for (int end = 0; end < 2 && collapsed; ++end) {
                        int p[3];
                        p[axis] = side;
                        p[e] = end;
                        p[d] = 0;
                        const int a = corner(p);
                        p[d] = 1;
                        const int b = corner(p);
                        p[axis] = 1 - side;
                        const int q1 = corner(p);
                        p[d] = 0;
                        const int q0 = corner(p);
                        collapsed = a == b;
                        wedge[static_cast<size_t>(3 * end)] = a;
                        wedge[static_cast<size_t>(3 * end + 1)] = q0;
                        wedge[static_cast<size_t>(3 * end + 2)] = q1;
                    }
                    // AddWedge does not look for repeated nodes, so the six are checked here, on a
                    // copy that may be sorted.
                    std::array<int, 6> check = wedge;
                    std::sort(check.begin(), check.end());
                    if (collapsed && std::unique(check.begin(), check.end()) == check.end()) {
                        AddWedge(wedge);
                        return;
                    }
                }
        // Any other collapse: the brick's six tetrahedra about its diagonal
        // 0-6 that keep a volume.
        static constexpr int kTetrahedra[6][4] = {{0, 1, 2, 6}, {0, 2, 3, 6}, {0, 3, 7, 6},
                                                  {0, 7, 4, 6}, {0, 4, 5, 6}, {0, 5, 1, 6}};
        // AddTetrahedron drops those with a repeated node or no volume and orients the rest. If
        // just 4 and 5 merged, {0, 4, 5, 6} goes and the other five are tried.
        for (const auto &t : kTetrahedra)
            AddTetrahedron(Corners[static_cast<size_t>(t[0])], Corners[static_cast<size_t>(t[1])],
                           Corners[static_cast<size_t>(t[2])], Corners[static_cast<size_t>(t[3])]);
        return;
    }
    // Takes a corner position from 0 to 7, not a node index as in the methods above.
    const auto at = [&](int k) { return mesh_.Nodes[static_cast<size_t>(Corners[k])]; };
    // The trilinear map's Jacobian at the centre: its sign is the brick's.
    const Point du = Plus(Plus(Minus(at(1), at(0)), Minus(at(2), at(3))),
                          Plus(Minus(at(5), at(4)), Minus(at(6), at(7))));
    const Point dv = Plus(Plus(Minus(at(3), at(0)), Minus(at(2), at(1))),
                          Plus(Minus(at(7), at(4)), Minus(at(6), at(5))));
    const Point dw = Plus(Plus(Minus(at(4), at(0)), Minus(at(5), at(1))),
                          Plus(Minus(at(6), at(2)), Minus(at(7), at(3))));
    // Each of the three vectors sums four parallel edges, so a unit cube gives lengths of 4 and a
    // value of 64. The test below compares it with the cube of the longest one, which makes it
    // independent of scale.
    const double jacobian = Triple(du, dv, dw);
    double size = 0;
    for (const Point &edge : {du, dv, dw})
        size = std::max(size, std::sqrt(edge[0] * edge[0] + edge[1] * edge[1] + edge[2] * edge[2]));
    if (!(std::fabs(jacobian) > 1e-12 * size * size * size))
        return; // flat
    // Exchanging bottom and top face reverses dw alone and so flips the sign, while each face
    // keeps its own corner order.
    if (jacobian < 0.0)
        std::rotate(Corners.begin(), Corners.begin() + 4, Corners.end());
    mesh_.Elements.push_back({ElementKind::Hexahedron, group_, Corners});
}

} // namespace vorn::prsr::formats::fem
