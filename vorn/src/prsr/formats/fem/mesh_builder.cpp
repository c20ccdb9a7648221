// The walk over an object's hierarchy and the elements' bookkeeping.
#include "prsr/formats/fem/mesh_builder.h"

#include <algorithm>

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

double Triple(const Point &A, const Point &B, const Point &C)
{
    return A[0] * (B[1] * C[2] - B[2] * C[1]) - A[1] * (B[0] * C[2] - B[2] * C[0]) +
           A[2] * (B[0] * C[1] - B[1] * C[0]);
}

} // namespace

MeshBuilder::MeshBuilder(const SamplingOptions &Options, Mesh &Out)
    : options_(Options), mesh_(Out), merger_(Options.Tolerance, Out.Nodes)
{
    for (int &n : options_.Samples)
        n = std::max(2, n);
}

bool MeshBuilder::AddObject(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return true;
    if (Obj->ObjType != VP_OBJ_LIST_OBJ)
        return AddLeaf(Obj);
    for (int i = 0;; ++i) {
        const VPObjectStruct *member = VPListObjectGet(Obj, i);
        if (member == nullptr)
            return true;
        if (!AddObject(member))
            return false;
    }
}

bool MeshBuilder::AddLeaf(const VPObjectStruct *Obj)
{
    const size_t elementsBefore = mesh_.Elements.size();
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
        AddPoint(Node({e3[1], e3[2], e3[3]}));
        break;
    }
    case VP_OBJ_CURVE:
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
    if (A != B)
        mesh_.Elements.push_back({ElementKind::Line, group_, {A, B}});
}

void MeshBuilder::AddTriangle(int A, int B, int C)
{
    if (A != B && B != C && C != A)
        mesh_.Elements.push_back({ElementKind::Triangle, group_, {A, B, C}});
}

void MeshBuilder::AddQuad(int A, int B, int C, int D)
{
    const int corners[4] = {A, B, C, D};
    for (int k = 0; k < 4; ++k)
        if (corners[k] == corners[(k + 1) % 4]) {
            // One collapsed edge (a pole): the other three corners, in order.
            AddTriangle(corners[(k + 1) % 4], corners[(k + 2) % 4], corners[(k + 3) % 4]);
            return;
        }
    if (A == C || B == D)
        return;
    if (options_.Quads) {
        mesh_.Elements.push_back({ElementKind::Quad, group_, {A, B, C, D}});
        return;
    }
    AddTriangle(A, B, C);
    AddTriangle(A, C, D);
}

void MeshBuilder::AddHexahedron(std::array<int, 8> Corners)
{
    std::array<int, 8> distinct = Corners;
    std::sort(distinct.begin(), distinct.end());
    if (std::unique(distinct.begin(), distinct.end()) - distinct.begin() < 4)
        return; // no volume left
    const auto at = [&](int k) { return mesh_.Nodes[static_cast<size_t>(Corners[k])]; };
    // The trilinear map's Jacobian at the centre: its sign is the brick's.
    const Point du = Plus(Plus(Minus(at(1), at(0)), Minus(at(2), at(3))),
                          Plus(Minus(at(5), at(4)), Minus(at(6), at(7))));
    const Point dv = Plus(Plus(Minus(at(3), at(0)), Minus(at(2), at(1))),
                          Plus(Minus(at(7), at(4)), Minus(at(6), at(5))));
    const Point dw = Plus(Plus(Minus(at(4), at(0)), Minus(at(5), at(1))),
                          Plus(Minus(at(6), at(2)), Minus(at(7), at(3))));
    if (Triple(du, dv, dw) < 0.0)
        std::rotate(Corners.begin(), Corners.begin() + 4, Corners.end());
    mesh_.Elements.push_back({ElementKind::Hexahedron, group_, Corners});
}

} // namespace vorn::prsr::formats::fem
