// Bezier, power and B-spline curves, surfaces and trivariates from control
// point lists and knot lists.
#include "VornBindConstructors.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"

namespace {

// Turns nested lists of control points into Bezier, power and B-spline curves, surfaces and
// trivariates. The readers flatten the lists into one PointMesh, checking the shape and merging
// point types as they go; only when all points are read is a freeform of the final type allocated
// and filled. The B-spline constructors also read knot lists, test their lengths against the mesh,
// and copy them over the new freeform's own knots as the last step. Reader failures travel up as a
// bool with an Error text, which the script-level constructors print before they return null.
const char *const kNonPoint = "Non point object found in list";
const char *const kNonList = "Non list object found in list";
const char *const kRowSizes = "Different size of point lists";
const char *const kLayerSizes = "Different size of list lists";
const char *const kTooFew = "Less than 2 points in a row/col/depth";

// Decides what a row may hold. The three kinds may be mixed in one row, since Slots later converts
// each member to the mesh's common type.
bool IsPointLike(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_POINT || Obj->ObjType == VP_OBJ_VECTOR ||
           Obj->ObjType == VP_OBJ_CTLPT;
}

// Control points in mesh order (u fastest, then v, then w) and their common
// point type. Lengths that a shape does not use stay 1.
struct PointMesh {
    // Only a starting value: ReadRow widens it with each row, so it is final only after the last
    // row has been read.
    CagdPointType PType = CAGD_PT_E1_TYPE;
    int Len[3] = {1, 1, 1};
    // Borrowed pointers to the members of the script's list. The mesh neither copies nor frees
    // them, so it must not outlive that list.
    std::vector<const VPObjectStruct *> Points;

    // Follows from Len alone, so the readers must have set Len before Fill runs.
    int Count() const { return Len[0] * Len[1] * Len[2]; }

    // Stored coordinates of point i in PType: Out[0] the weight (rational).
    void Slots(int i, double Out[CAGD_MAX_PT_SIZE]) const
    {
        VornBindPointSlots(Points[static_cast<size_t>(i)], PType, Out);
    }

    // Copies every point into a freeform's coordinate arrays.
    void Fill(double *const *Coords) const
    {
        // A rational type keeps its weight in slot 0, so P3 copies slots 0 to 3. A non-rational
        // type has no weight array, so E3 copies slots 1 to 3 and Coords[0] is not touched.
        const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
        const int last = CAGD_NUM_OF_PT_COORD(PType);
        double slots[CAGD_MAX_PT_SIZE];
        for (int i = 0; i < Count(); ++i) {
            Slots(i, slots);
            for (int c = first; c <= last; ++c)
                Coords[c][i] = slots[c];
        }
    }
};

// One row: its members must all be point-like. Appends them and merges their
// type into the mesh's.
bool ReadRow(const VPObjectStruct *Row, PointMesh &Mesh, std::string &Error)
{
    // The whole row is checked before anything is appended, so a refused row adds no points to the
    // mesh.
    const std::vector<VPObjectStruct *> points = VornBindListMembers(Row);
    for (const VPObjectStruct *p : points)
        if (!IsPointLike(p)) {
            Error = kNonPoint;
            return false;
        }
    // Starts from the type merged so far, so the result covers the earlier rows as well. Points
    // already stored need no rewriting, because conversion waits until Fill.
    const CagdPointType common = VPCoerceCommonSpace(Row, Mesh.PType);
    if (common == CAGD_PT_NONE) {
        // This failure has no text of its own; the caller's message then appears with an empty
        // reason.
        Error = "";
        return false;
    }
    Mesh.PType = common;
    Mesh.Points.insert(Mesh.Points.end(), points.begin(), points.end());
    return true;
}

bool ReadCurvePoints(const VPObjectStruct *List, PointMesh &Mesh, std::string &Error)
{
    // A curve is a single row, so its length is simply the number of points gathered.
    if (!ReadRow(List, Mesh, Error))
        return false;
    Mesh.Len[0] = static_cast<int>(Mesh.Points.size());
    return true;
}

// Rows of a surface mesh (or of one trivariate layer): each a list of points
// of RowLength (the first row's when RowLength is 0).
bool ReadRows(const VPObjectStruct *Rows, PointMesh &Mesh, int &RowLength, int &NumRows,
              std::string &Error)
{
    const std::vector<VPObjectStruct *> rows = VornBindListMembers(Rows);
    for (const VPObjectStruct *row : rows) {
        if (row->ObjType != VP_OBJ_LIST_OBJ) {
            Error = kNonList;
            return false;
        }
        // The mesh already holds the rows before this one, so a row's length is measured as
        // growth: 8 points before and 12 after mean a row of 4.
        const size_t before = Mesh.Points.size();
        if (!ReadRow(row, Mesh, Error))
            return false;
        const int length = static_cast<int>(Mesh.Points.size() - before);
        // RowLength belongs to the caller and survives the call. That is how the trivariate reader
        // holds later layers to the row length found in earlier ones.
        if (RowLength == 0)
            RowLength = length;
        else if (length != RowLength) {
            Error = kRowSizes;
            return false;
        }
    }
    NumRows = static_cast<int>(rows.size());
    return true;
}

// Three rows of 4 points give Len {4, 3, 1}, and the point at u = 1, v = 2 has index 1 + 4 * 2 =
// 9.
bool ReadSurfaceMesh(const VPObjectStruct *LstLst, PointMesh &Mesh, std::string &Error)
{
    int rowLength = 0, numRows = 0;
    if (!ReadRows(LstLst, Mesh, rowLength, numRows, Error))
        return false;
    Mesh.Len[0] = rowLength;
    Mesh.Len[1] = numRows;
    return true;
}

bool ReadTrivarMesh(const VPObjectStruct *LstLstLst, PointMesh &Mesh, std::string &Error)
{
    const std::vector<VPObjectStruct *> layers = VornBindListMembers(LstLstLst);
    // The value -1 stands for no layer read yet, which keeps that state apart from a layer with
    // zero rows.
    int rowLength = 0, rowsPerLayer = -1;
    for (const VPObjectStruct *layer : layers) {
        if (layer->ObjType != VP_OBJ_LIST_OBJ) {
            Error = kNonList;
            return false;
        }
        int numRows = 0;
        if (!ReadRows(layer, Mesh, rowLength, numRows, Error))
            return false;
        if (rowsPerLayer < 0)
            rowsPerLayer = numRows;
        else if (numRows != rowsPerLayer) {
            Error = kLayerSizes;
            return false;
        }
    }
    // Two layers of 3 rows of 4 points give Len {4, 3, 2} and 24 points; the point at u = 1, v =
    // 2, w = 1 has index 1 + 4 * (2 + 3 * 1) = 21.
    Mesh.Len[0] = rowLength;
    Mesh.Len[1] = rowsPerLayer < 0 ? 0 : rowsPerLayer;
    Mesh.Len[2] = static_cast<int>(layers.size());
    // An empty outer list also ends here: its rowsPerLayer is still -1 and was stored as 0.
    if (Mesh.Len[0] < 2 || Mesh.Len[1] < 2 || Mesh.Len[2] < 2) {
        Error = kTooFew;
        return false;
    }
    return true;
}

// The orders and periodic flags reach only the B-spline call, so Bezier and power callers may pass
// 0 for the orders. The coordinate arrays still have to be filled by the caller.
CagdSrfStruct *NewSurface(const PointMesh &Mesh, int UOrder, int VOrder, VornBindBasis Basis,
                          bool UPeriodic = false, bool VPeriodic = false)
{
    switch (Basis) {
    case VornBindBasis::Bezier:
        return BzrSrfNew(Mesh.Len[0], Mesh.Len[1], Mesh.PType);
    case VornBindBasis::Power:
        return CagdSrfNew(CAGD_SPOWER_TYPE, Mesh.PType, Mesh.Len[0], Mesh.Len[1]);
    case VornBindBasis::BSpline:
        break;
    }
    return BspPeriodicSrfNew(Mesh.Len[0], Mesh.Len[1], UOrder, VOrder, UPeriodic, VPeriodic,
                             Mesh.PType);
}

// Orders and Periodic are not read for a Bezier trivariate; otherwise both must hold three
// entries.
TrivTVStruct *NewTrivar(const PointMesh &Mesh, const int *Orders, VornBindBasis Basis,
                        const bool *Periodic)
{
    if (Basis == VornBindBasis::Bezier)
        return TrivBzrTVNew(Mesh.Len[0], Mesh.Len[1], Mesh.Len[2], Mesh.PType);
    return TrivBspPeriodicTVNew(Mesh.Len[0], Mesh.Len[1], Mesh.Len[2], Orders[0], Orders[1],
                                Orders[2], Periodic[0], Periodic[1], Periodic[2], Mesh.PType);
}

// Knot lists of the tensor-product B-splines: exactly Dims lists, each
// direction at least as long as its order, then read and checked in u, v,
// w order. Name prefixes the messages; Kind names the mesh in them.
bool ReadTensorKnots(const char *Name, const char *Kind, const char *Count,
                     const VPObjectStruct *KnotLists, const PointMesh &Mesh, const int *Orders,
                     int Dims, std::vector<double> *Knots, bool *Periodic)
{
    // The checks run from cheap to costly: number of lists, mesh length against order, reading the
    // knots, their count, and last the knot values. The first failure prints its own message, so
    // callers return null without adding one.
    const std::vector<VPObjectStruct *> lists = VornBindListMembers(KnotLists);
    if (static_cast<int>(lists.size()) != Dims) {
        VornNonFatalError("%s: Exactly %s knot vectors expected", Name, Count);
        return false;
    }
    // An order may equal the number of points but not exceed it: order 4 needs at least 4 points
    // in that direction. Unlike for curves, a larger order is refused and not lowered.
    for (int d = 0; d < Dims; ++d)
        if (Mesh.Len[d] < Orders[d]) {
            VornNonFatalError("%s: %s mesh length smaller than order.", Name, Kind);
            return false;
        }
    int counts[3];
    for (int d = 0; d < Dims; ++d) {
        std::string error;
        // Goes in as the number of control points; the value left after the call is what the
        // length test below compares with the mesh.
        counts[d] = Mesh.Len[d];
        if (!GetKnotVector(lists[static_cast<size_t>(d)], Orders[d], counts[d], Knots[d], error,
                           false)) {
            VornNonFatalError("%s: Knot vectors, %s, empty object result.\n", Name,
                              error.c_str());
            return false;
        }
    }
    // A vector of the wrong length is refused before its knots are checked:
    // no warning about a sequence that is not used.
    for (int d = 0; d < Dims; ++d)
        if (!VornBindKnotCountFits(counts[d], Mesh.Len[d], Orders[d], Periodic[d])) {
            VornNonFatalError("Wrong knot vector length");
            return false;
        }
    // Reached only when all directions have passed the length test. That test also filled
    // Periodic, which the caller needs to allocate a matching freeform.
    for (int d = 0; d < Dims; ++d)
        VornBindVerifyKnots(Knots[d], Orders[d]);
    return true;
}

// Curves of one basis from a point list; Name and the message layout of
// CBEZIER / CPOWER.
VPObjectStruct *CurveFromPoints(const char *Name, const VPObjectStruct *PtList,
                                VornBindBasis Basis)
{
    PointMesh mesh;
    std::string error;
    if (!ReadCurvePoints(PtList, mesh, error)) {
        VornNonFatalError("%s: %s\n, empty object result.", Name, error.c_str());
        return nullptr;
    }
    // Anything but Bezier becomes a power curve here, which is enough for the two callers, as
    // neither passes the B-spline basis.
    CagdCrvStruct *crv = Basis == VornBindBasis::Bezier
                             ? BzrCrvNew(mesh.Len[0], mesh.PType)
                             : CagdCrvNew(CAGD_CPOWER_TYPE, mesh.PType, mesh.Len[0]);
    if (crv == nullptr)
        return nullptr;
    mesh.Fill(crv->Points);
    return VPGenCRVObject(crv);
}

VPObjectStruct *SurfaceFromRows(const char *Name, const VPObjectStruct *LstLst,
                                VornBindBasis Basis)
{
    std::string error;
    // The zero orders are ignored by the two bases that come through here. If the surface cannot
    // be allocated, the text below is printed with an empty reason.
    VPObjectStruct *obj = GenSrfFromPtLstLst(LstLst, 0, 0, Basis, error);
    if (obj == nullptr)
        VornNonFatalError("%s: %s, empty object result.\n", Name, error.c_str());
    return obj;
}

} // namespace

// Prints nothing itself, so the caller decides how to report Error. A B-spline made here is never
// periodic and keeps the knots it was created with, since no knot list is read.
VPObjectStruct *GenSrfFromPtLstLst(const VPObjectStruct *LstLst, int UOrder, int VOrder,
                                   VornBindBasis Basis, std::string &Error)
{
    PointMesh mesh;
    if (!ReadSurfaceMesh(LstLst, mesh, Error))
        return nullptr;
    CagdSrfStruct *srf = NewSurface(mesh, UOrder, VOrder, Basis);
    if (srf == nullptr) {
        Error = "";
        return nullptr;
    }
    mesh.Fill(srf->Points);
    return VPGenSRFObject(srf);
}

VPObjectStruct *GenTVFromPtLstLstLst(const VPObjectStruct *LstLstLst, int UOrder, int VOrder,
                                     int WOrder, VornBindBasis Basis, std::string &Error)
{
    PointMesh mesh;
    if (!ReadTrivarMesh(LstLstLst, mesh, Error))
        return nullptr;
    const int orders[3] = {UOrder, VOrder, WOrder};
    // Without a knot list there is nothing to ask for a periodic direction, so all three are open.
    const bool periodic[3] = {false, false, false};
    TrivTVStruct *tv = NewTrivar(mesh, orders, Basis, periodic);
    if (tv == nullptr) {
        Error = "";
        return nullptr;
    }
    mesh.Fill(tv->Points);
    return VPGenTRIVARObject(tv);
}

VPObjectStruct *GenBezierCurveObject(VPObjectStruct *PtList)
{
    return CurveFromPoints("CBEZIER", PtList, VornBindBasis::Bezier);
}

VPObjectStruct *GenPowerCurveObject(VPObjectStruct *PtList)
{
    return CurveFromPoints("CPOWER", PtList, VornBindBasis::Power);
}

VPObjectStruct *GenBsplineCurveObject(const double *Order, VPObjectStruct *PtList,
                                      VPObjectStruct *KnotList)
{
    PointMesh mesh;
    std::string error;
    if (!ReadCurvePoints(PtList, mesh, error)) {
        VornNonFatalError("CBSPLINE: Ctl polygon, %s, empty object result.\n", error.c_str());
        return nullptr;
    }
    const int length = mesh.Len[0];
    // An order above the number of points is lowered to it.
    const int order = std::min(VornBindRound(*Order), length);
    std::vector<double> knots;
    // The knots are read against the lowered order: with 3 points and a requested order of 4,
    // order is 3 by now.
    int count = length;
    if (order >= 1 && !GetKnotVector(KnotList, order, count, knots, error, false)) {
        VornNonFatalError("CBSPLINE: Knot vector, %s, empty object result.\n", error.c_str());
        return nullptr;
    }
    bool periodic = false;
    // periodic is set by this test, from the number of knots given, and then decides how the curve
    // is allocated.
    if (order >= 1 && !VornBindKnotCountFits(count, length, order, periodic)) {
        VornNonFatalError("CBSPLINE: Wrong knot vector length");
        return nullptr;
    }
    VornBindVerifyKnots(knots, order);
    CagdCrvStruct *crv = BspPeriodicCrvNew(length, order, periodic, mesh.PType);
    if (crv == nullptr)
        return nullptr;
    mesh.Fill(crv->Points);
    // Replaces the knots the curve was created with. The copy writes as many values as were read,
    // while the array was sized from length, order and periodic, so the count test has to come
    // before it.
    std::copy(knots.begin(), knots.end(), crv->KnotVector);
    return VPGenCRVObject(crv);
}

VPObjectStruct *GenBezierSurfaceObject(VPObjectStruct *LstLst)
{
    return SurfaceFromRows("SBEZIER", LstLst, VornBindBasis::Bezier);
}

VPObjectStruct *GenPowerSurfaceObject(VPObjectStruct *LstLst)
{
    return SurfaceFromRows("SPOWER", LstLst, VornBindBasis::Power);
}

VPObjectStruct *GenBsplineSurfaceObject(const double *UOrder, const double *VOrder,
                                        VPObjectStruct *LstLst, VPObjectStruct *KnotLists)
{
    PointMesh mesh;
    std::string error;
    if (!ReadSurfaceMesh(LstLst, mesh, error)) {
        VornNonFatalError("SBSPLINE: Ctl mesh, %s, empty object result.\n", error.c_str());
        return nullptr;
    }
    // The orders are only rounded; ReadTensorKnots refuses one that exceeds the mesh length.
    const int orders[2] = {VornBindRound(*UOrder), VornBindRound(*VOrder)};
    std::vector<double> knots[2];
    bool periodic[2];
    // Must run before the surface is made, because periodic has no value until the knot counts
    // have been tested.
    if (!ReadTensorKnots("SBSPLINE", "Surface", "two", KnotLists, mesh, orders, 2, knots,
                         periodic))
        return nullptr;
    CagdSrfStruct *srf = NewSurface(mesh, orders[0], orders[1], VornBindBasis::BSpline,
                                    periodic[0], periodic[1]);
    if (srf == nullptr)
        return nullptr;
    mesh.Fill(srf->Points);
    // Each copy is as long as the list that was read. It matches the surface's array because the
    // same orders and periodic flags went into both the count test and the allocation.
    std::copy(knots[0].begin(), knots[0].end(), srf->UKnotVector);
    std::copy(knots[1].begin(), knots[1].end(), srf->VKnotVector);
    return VPGenSRFObject(srf);
}

VPObjectStruct *GenBezierTrivarObject(VPObjectStruct *LstLstLst)
{
    std::string error;
    // A Bezier trivariate takes its orders from the mesh lengths, so the zeros are not used.
    VPObjectStruct *obj = GenTVFromPtLstLstLst(LstLstLst, 0, 0, 0, VornBindBasis::Bezier, error);
    if (obj == nullptr)
        VornNonFatalError("TBEZIER: %s, empty object result.\n", error.c_str());
    return obj;
}

VPObjectStruct *GenBsplineTrivarObject(const double *UOrder, const double *VOrder,
                                       const double *WOrder, VPObjectStruct *LstLstLst,
                                       VPObjectStruct *KnotLists)
{
    PointMesh mesh;
    std::string error;
    if (!ReadTrivarMesh(LstLstLst, mesh, error)) {
        VornNonFatalError("TBSPLINE: Ctl mesh, %s, empty object result.\n", error.c_str());
        return nullptr;
    }
    const int orders[3] = {VornBindRound(*UOrder), VornBindRound(*VOrder),
                           VornBindRound(*WOrder)};
    // Index 0, 1 and 2 are u, v and w in orders, knots, periodic and Mesh.Len alike; the knot
    // lists must come in that same order.
    std::vector<double> knots[3];
    bool periodic[3];
    if (!ReadTensorKnots("TBSPLINE", "Trivar", "three", KnotLists, mesh, orders, 3, knots,
                         periodic))
        return nullptr;
    // The flags found from the knot counts choose open or periodic for each direction separately.
    TrivTVStruct *tv = NewTrivar(mesh, orders, VornBindBasis::BSpline, periodic);
    if (tv == nullptr)
        return nullptr;
    mesh.Fill(tv->Points);
    std::copy(knots[0].begin(), knots[0].end(), tv->UKnotVector);
    std::copy(knots[1].begin(), knots[1].end(), tv->VKnotVector);
    std::copy(knots[2].begin(), knots[2].end(), tv->WKnotVector);
    return VPGenTRIVARObject(tv);
}
