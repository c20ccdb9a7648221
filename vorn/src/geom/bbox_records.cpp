// Bounding boxes of the freeform records by their control points. The box of
// a Bezier or B-spline control mesh holds its geometry (convex hull property);
// a power-basis mesh holds coefficients, so it is turned into Bezier points
// first.
#include <cstddef>
#include <vector>

#include "geom/bbox_internal.h"

namespace vorn::geom
{

namespace
{

// Euclidean coordinates of control point Index, or false when the point is to
// be left out (non-positive weight with CagdIgnoreNonPosWeightBBox).
bool EuclideanPoint(double *const Points[CAGD_MAX_PT_SIZE], int Index, CagdPointType PType,
                    bool SkipNonPositive, double Out[CAGD_MAX_PT_COORD])
{
    const int n = CAGD_NUM_OF_PT_COORD(PType);
    if (!CAGD_IS_RATIONAL_PT(PType)) {
        for (int k = 0; k < n; k++)
            Out[k] = Points[k + 1][Index];
        return true;
    }
    const double w = Points[0][Index];
    if (SkipNonPositive && w <= 0.0)
        return false;
    // A zero weight is a point at infinity: its coordinates stay as stored, the
    // kernel's rule for every Euclidean conversion.
    const double scale = w == 0.0 ? 1.0 : 1.0 / w;
    for (int k = 0; k < n; k++)
        Out[k] = Points[k + 1][Index] * scale;
    return true;
}

void AddPointsToBox(GMBBBboxStruct &Box, double *const Points[CAGD_MAX_PT_SIZE], int NumPts,
                    CagdPointType PType)
{
    if (!CAGD_IS_VALID_PT_TYPE(PType) || NumPts <= 0)
        return;
    const bool skip = IgnoreNonPosWeights();
    const int n = CAGD_NUM_OF_PT_COORD(PType);
    double pt[CAGD_MAX_PT_COORD];
    for (int i = 0; i < NumPts; i++) {
        if (EuclideanPoint(Points, i, PType, skip, pt))
            AddPointToBox(Box, pt, n);
    }
}

void AddPowerMeshToBox(GMBBBboxStruct &Box, const TensorMesh &Mesh)
{
    const CagdPointType ptype = Mesh.PType;
    const int slots = CAGD_PT_SIZE(ptype);
    const int first = CAGD_IS_RATIONAL_PT(ptype) ? 0 : 1;
    size_t numPts = 1;
    for (int d = 0; d < Mesh.Dim; d++)
        numPts *= static_cast<size_t>(Mesh.Lengths[d]);

    // Points interleaved (slot fastest) so that a fibre is a strided run.
    std::vector<double> data(numPts * slots);
    for (size_t i = 0; i < numPts; i++)
        for (int s = 0; s < slots; s++)
            data[i * slots + s] = Mesh.Points[first + s][i];

    std::vector<double> scratch;
    size_t stride = 1; // in points
    for (int d = 0; d < Mesh.Dim; d++) {
        const int len = Mesh.Lengths[d];
        for (size_t base = 0; base < numPts; base++) {
            // base is the start of a fibre along d when its index along d is 0.
            if ((base / stride) % static_cast<size_t>(len) != 0)
                continue;
            PowerFibreToBezier(data.data() + base * slots, len, stride * slots, slots, scratch);
        }
        stride *= static_cast<size_t>(len);
    }

    double *points[CAGD_MAX_PT_SIZE] = {};
    std::vector<std::vector<double>> columns(static_cast<size_t>(slots));
    for (int s = 0; s < slots; s++) {
        columns[s].resize(numPts);
        for (size_t i = 0; i < numPts; i++)
            columns[s][i] = data[i * slots + s];
        points[first + s] = columns[s].data();
    }
    AddPointsToBox(Box, points, static_cast<int>(numPts), ptype);
}

bool ValidMesh(const TensorMesh &Mesh)
{
    if (!CAGD_IS_VALID_PT_TYPE(Mesh.PType) || Mesh.Points == nullptr)
        return false;
    for (int k = CAGD_IS_RATIONAL_PT(Mesh.PType) ? 0 : 1; k <= CAGD_NUM_OF_PT_COORD(Mesh.PType);
         k++)
        if (Mesh.Points[k] == nullptr)
            return false;
    for (int d = 0; d < Mesh.Dim; d++)
        if (Mesh.Lengths[d] <= 0)
            return false;
    return true;
}

} // namespace

// The Bezier points of sum a_i t^i of degree n = Len - 1 are
// b_j = sum_{i <= j} C(j, i) / C(n, i) a_i.
void PowerFibreToBezier(double *Data, int Len, size_t Stride, int Slots,
                        std::vector<double> &Scratch)
{
    const int degree = Len - 1;
    Scratch.assign(static_cast<size_t>(Len) * Slots, 0.0);
    // choose(j, i) / choose(degree, i), built row by row.
    for (int j = 0; j < Len; j++) {
        double ratio = 1.0; // i = 0
        for (int i = 0; i <= j; i++) {
            if (i > 0)
                ratio *= static_cast<double>(j - i + 1) / static_cast<double>(degree - i + 1);
            const double *a = Data + static_cast<size_t>(i) * Stride;
            double *b = Scratch.data() + static_cast<size_t>(j) * Slots;
            for (int s = 0; s < Slots; s++)
                b[s] += ratio * a[s];
        }
    }
    for (int j = 0; j < Len; j++)
        for (int s = 0; s < Slots; s++)
            Data[static_cast<size_t>(j) * Stride + s] = Scratch[static_cast<size_t>(j) * Slots + s];
}

void AddTensorMeshToBox(GMBBBboxStruct &Box, const TensorMesh &Mesh)
{
    if (!ValidMesh(Mesh))
        return;
    if (PreciseBoxes() && AddPreciseTensorMeshToBox(Box, Mesh))
        return;
    if (Mesh.IsPower) {
        AddPowerMeshToBox(Box, Mesh);
        return;
    }
    size_t numPts = 1;
    for (int d = 0; d < Mesh.Dim; d++)
        numPts *= static_cast<size_t>(Mesh.Lengths[d]);
    AddPointsToBox(Box, Mesh.Points, static_cast<int>(numPts), Mesh.PType);
}

void AddCurveToBox(GMBBBboxStruct &Box, const CagdCrvStruct *Crv)
{
    double *const knots[1] = {CAGD_IS_BSPLINE_CRV(Crv) ? Crv->KnotVector : nullptr};
    const TensorMesh mesh = {
        Crv->Points,           Crv->PType, 1, &Crv->Length, &Crv->Order, knots, &Crv->Periodic,
        CAGD_IS_POWER_CRV(Crv)};
    AddTensorMeshToBox(Box, mesh);
}

void AddSurfaceToBox(GMBBBboxStruct &Box, const CagdSrfStruct *Srf)
{
    const int lengths[2] = {Srf->ULength, Srf->VLength};
    const int orders[2] = {Srf->UOrder, Srf->VOrder};
    const VornBType periodic[2] = {Srf->UPeriodic, Srf->VPeriodic};
    const bool bspline = CAGD_IS_BSPLINE_SRF(Srf);
    double *const knots[2] = {bspline ? Srf->UKnotVector : nullptr,
                              bspline ? Srf->VKnotVector : nullptr};
    const TensorMesh mesh = {Srf->Points, Srf->PType, 2,        lengths,
                             orders,      knots,      periodic, CAGD_IS_POWER_SRF(Srf)};
    AddTensorMeshToBox(Box, mesh);
}

void AddTrivarToBox(GMBBBboxStruct &Box, const TrivTVStruct *TV)
{
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const VornBType periodic[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    const bool bspline = TV->GType == TRIV_TVBSPLINE_TYPE;
    double *const knots[3] = {bspline ? TV->UKnotVector : nullptr,
                              bspline ? TV->VKnotVector : nullptr,
                              bspline ? TV->WKnotVector : nullptr};
    const TensorMesh mesh = {TV->Points, TV->PType, 3,        lengths,
                             orders,     knots,     periodic, TV->GType == TRIV_TVPOWER_TYPE};
    AddTensorMeshToBox(Box, mesh);
}

void AddMultiVarToBox(GMBBBboxStruct &Box, const MvarMVStruct *MV)
{
    if (MV->Dim <= 0 || MV->Lengths == nullptr || MV->Orders == nullptr)
        return;
    const bool bspline = MV->GType == MVAR_BSPLINE_TYPE && MV->KnotVectors != nullptr;
    std::vector<double *> knots(static_cast<size_t>(MV->Dim), nullptr);
    for (int d = 0; bspline && d < MV->Dim; d++)
        knots[d] = MV->KnotVectors[d];
    const TensorMesh mesh = {MV->Points, MV->PType,    MV->Dim,      MV->Lengths,
                             MV->Orders, knots.data(), MV->Periodic, MV->GType == MVAR_POWER_TYPE};
    AddTensorMeshToBox(Box, mesh);
}

// Triangular patches are no tensor products: their control points bound them.
void AddTriSrfToBox(GMBBBboxStruct &Box, const TrngTriangSrfStruct *TriSrf)
{
    AddPointsToBox(Box, TriSrf->Points, TrngTriSrfMeshSize(TriSrf), TriSrf->PType);
}

} // namespace vorn::geom
