// Convex hulls of polygons, and the smallest cone, circle and sphere holding
// directions or points, returned as geometry to show with their sizes
// attached.
#include "VornBindHulls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "geom_hulls.h"
#include "mvar_min_span.h"
#include "symb.h"

namespace
{

// The radius of a spanning circle or sphere, the half-angle of a spanning
// cone, the centre (or axis) as a point, and the mark asking for the
// averaged cone.
constexpr VornAttrIDType kRadiusAttr = 528;
// Computes enclosing shapes for script objects: coordinates are gathered into contiguous vectors,
// a kernel solver runs over them and the solution is wrapped as displayable geometry. The spanning
// handlers tag that geometry with its size and its centre or axis, so a script can draw the shape
// and also read the numbers. Cones in dimensions other than three come back as an axis and an
// angle without a surface. Unsuitable input and solver failures yield null, so a caller has to
// test each result.
constexpr VornAttrIDType kAngleAttr = 186;
constexpr VornAttrIDType kCentreAttr = 230;
constexpr VornAttrIDType kAveragedConeAttr = 651;

VPObjectStruct *PointObject(const double *P)
{
    return VPGenPTObject(&P[0], &P[1], &P[2]);
}

// The x and y of every vertex of Pl.
std::vector<std::array<double, 2>> PlanePoints(const VPPolygonStruct *Pl)
{
    std::vector<std::array<double, 2>> pts;
    // A missing polygon or an empty vertex list gives an empty result, which callers test for
    // before they run a solver.
    const VPVertexStruct *first = Pl != nullptr ? Pl->PVertex : nullptr;
    // The loop accepts both list styles: it ends at a null link or on coming back to the first
    // vertex. Without the second test a circular list would never end. A circular triangle gives
    // three points.
    for (const VPVertexStruct *v = first; v != nullptr;) {
        pts.push_back({v->Coord[0], v->Coord[1]});
        v = v->Pnext;
        if (v == first)
            break;
    }
    return pts;
}

// Only the first polygon's vertices go to the solver. The result starts as a copy of the object,
// and the first vertex list of that copy is then rebuilt from the corners.
VPObjectStruct *PolygonHull(const VPObjectStruct *Obj)
{
    VPPolygonStruct *pl = Obj->U.Pl;
    std::vector<std::array<double, 2>> pts = PlanePoints(pl);
    // n goes in as the number of points and comes out as the number of corners, which are then
    // read from the front of pts. A square plus its centre enters as 5 and leaves as 4.
    int n = static_cast<int>(pts.size());
    if (n == 0 || !GMConvexHull(reinterpret_cast<double(*)[2]>(pts.data()), &n))
        return nullptr;
    VornObjPtr hull(VPCopyObject(nullptr, Obj, FALSE));
    // An object named part gives partCH, and one without a name gives CH.
    const std::string name = std::string(Obj->ObjName != nullptr ? Obj->ObjName : "") + "CH";
    VPSetObjectName(hull.get(), name.c_str());
    VPPolygonStruct *first = hull->U.Pl;
    const bool closed = VP_IS_POLYGON_OBJ(Obj);
    // The first polygon's vertices become the hull's corners, in order; a
    // closed polygon's vertices take its plane's normal.
    VPFreeVertexList(first->PVertex);
    // Cleared at once, so the polygon holds no pointer to the freed list while the new one is
    // built.
    first->PVertex = nullptr;
    VPVertexStruct *tail = nullptr;
    for (int i = 0; i < n; i++) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        v->Coord[0] = pts[i][0];
        v->Coord[1] = pts[i][1];
        v->Coord[2] = 0.0;
        if (closed)
            for (int k = 0; k < 3; k++)
                v->Normal[k] = first->Plane[k];
        if (tail == nullptr)
            first->PVertex = v;
        else
            tail->Pnext = v;
        tail = v;
    }
    return hull.release();
}

// Directions of a list of vectors as 3-vectors, or of control points as
// vectors of their non-weight coordinates (into Ctls); an empty list or
// another kind of member is reported.
bool ConeDirections(const VPObjectStruct *List, std::vector<std::array<double, 3>> &Dirs,
                    std::vector<std::vector<double>> &Ctls)
{
    // On success exactly one output is filled: vectors go to Dirs and control points to Ctls, and
    // the caller picks its solver by whether Ctls is empty. On failure they may hold the members
    // read so far.
    const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
    if (members.empty()) {
        VornNonFatalError("Empty input MSCone list");
        return false;
    }
    if (!VP_IS_VEC_OBJ(members[0]) && !VP_IS_CTLPT_OBJ(members[0])) {
        VornNonFatalError("Only vectors/ctlpts expected in MSCone list");
        return false;
    }
    for (const VPObjectStruct *m : members) {
        if (m->ObjType != members[0]->ObjType) {
            VornNonFatalError("Different object types in MSCone list");
            return false;
        }
        if (VP_IS_VEC_OBJ(m)) {
            Dirs.push_back({m->U.Vec[0], m->U.Vec[1], m->U.Vec[2]});
        } else {
            const CagdPointType type = m->U.CtlPt.PtType;
            // Equal point types give the rows of Ctls one common length, which CtlPtCone relies on
            // when it sizes its vectors from the first row.
            if (type != members[0]->U.CtlPt.PtType) {
                VornNonFatalError("Different object types in MSCone list");
                return false;
            }
            const int d = CAGD_NUM_OF_PT_COORD(type);
            // Slot 0 is the weight's place, so copying starts at slot 1; a three-dimensional point
            // copies slots 1 to 3.
            Ctls.emplace_back(m->U.CtlPt.Coords + 1, m->U.CtlPt.Coords + 1 + d);
        }
    }
    return true;
}

// The narrowest (or averaged) cone of control points' coordinate vectors.
bool CtlPtCone(const std::vector<std::vector<double>> &Ctls, bool Averaged,
               std::vector<double> &Axis, double &Angle)
{
    const int n = static_cast<int>(Ctls.size()), d = static_cast<int>(Ctls[0].size());
    MvarVecStruct *vecs = MvarVecArrayNew(n, d);
    MvarNormalConeStruct *cone = MvarNormalConeNew(d);
    // Failures are gathered in ok rather than returned at once, so both kernel allocations reach
    // the frees at the end.
    bool ok = vecs != nullptr && cone != nullptr;
    if (ok) {
        for (int i = 0; i < n; i++)
            std::copy(Ctls[i].begin(), Ctls[i].end(), vecs[i].Vec);
        ok = (Averaged ? MvarMinSpanConeAvg(vecs, FALSE, n, cone)
                       : MvarMinSpanCone(vecs, FALSE, n, cone)) != FALSE;
    }
    if (ok) {
        Axis.assign(cone->ConeAxis->Vec, cone->ConeAxis->Vec + d);
        // The cone stores a cosine; 0.5 becomes an angle of about 1.047 radians.
        Angle = std::acos(cone->ConeAngleCosine);
    }
    MvarVecArrayFree(vecs, n);
    MvarNormalConeFree(cone);
    return ok;
}

} // namespace

VPObjectStruct *ComputeConvexHull(VPObjectStruct *Obj, const double *Tol)
{
    // Tol plays no part for polygons; it is passed on for curves only.
    if (VP_IS_POLY_OBJ(Obj))
        return PolygonHull(Obj);
    if (VP_IS_CRV_OBJ(Obj)) {
        CagdCrvStruct *hull = SymbCrvCnvxHull(Obj->U.Crvs, *Tol);
        return hull != nullptr ? VPGenCRVObject(hull) : nullptr;
    }
    VornNonFatalError("Convex hull of surfaces is not supported");
    return nullptr;
}

VPObjectStruct *ComputeMinSpanCone(VPObjectStruct *List)
{
    std::vector<std::array<double, 3>> dirs;
    std::vector<std::vector<double>> ctls;
    if (!ConeDirections(List, dirs, ctls))
        return nullptr;
    // The presence of the attribute counts, not its value.
    const bool averaged = AttrIDFindAttribute(List->Attr, kAveragedConeAttr) != nullptr;
    VornVecType axis;
    double angle = 0.0;
    if (!ctls.empty()) {
        std::vector<double> ax;
        if (!CtlPtCone(ctls, averaged, ax, angle))
            return nullptr;
        if (ax.size() != 3) {
            // Other dimensions: the axis as a control point of the members'
            // type (weight 1) and the angle.
            const CagdPointType type = VornBindListMembers(List)[0]->U.CtlPt.PtType;
            // A rational type keeps the weight 1 in slot 0 with the axis after it; otherwise the
            // axis starts at slot 0 and replaces that 1. An axis (0.6, 0.8) gives {1, 0.6, 0.8} or
            // {0.6, 0.8}.
            const int first = CAGD_IS_RATIONAL_PT(type) ? 1 : 0;
            double coords[CAGD_MAX_PT_SIZE] = {1.0};
            std::copy(ax.begin(), ax.end(), coords + first);
            return VornBindList({VPGenCTLPTObject(type, coords), VPGenNUMObject(&angle)});
        }
        std::copy(ax.begin(), ax.end(), axis);
    } else {
        const auto *vecs = reinterpret_cast<const VornVecType *>(dirs.data());
        const int n = static_cast<int>(dirs.size());
        if (!(averaged ? GMMinSpanConeAvg(vecs, n, axis, &angle)
                       : GMMinSpanCone(vecs, n, axis, &angle)))
            return nullptr;
    }
    // A cone of height 1 below the origin, turned apex-down about x and
    // then to the axis.
    const bool wide = angle > M_PI / 2;
    // Past a right angle the tangent turns negative, so the complementary cone around the opposite
    // direction is drawn instead. An angle of 2.0 radians is drawn as about 1.14 around the
    // reversed axis, while the attribute keeps 2.0.
    const double a = wide ? M_PI - angle : angle;
    const double base[3] = {0.0, 0.0, -1.0};
    // A cone of angle 0 is its axis: drawn as a needle, as the kernel makes
    // no cone of radius 0; the angle attribute stays exact.
    constexpr double kNeedleRadius = 1e-9;
    // With height 1 the tangent of the half-angle is the base radius: pi/4 gives radius 1.
    VornSrfPtr cone(CagdPrimConeSrf(base, std::max(std::tan(a), kNeedleRadius), 1.0, TRUE, 0));
    if (!cone)
        return nullptr;
    VornVecType dir = {axis[0], axis[1], axis[2]};
    if (wide)
        for (double &d : dir)
            d = -d;
    VornHmgnMatType flip, toAxis, mat;
    // Cosine -1 and sine 0 make a half turn, sending the base from z = -1 to z = 1 and leaving the
    // apex at the origin.
    MatGenMatRotX(-1.0, 0.0, flip);
    GMGenMatrixZ2Dir(toAxis, dir);
    // The flip has to act first, because toAxis carries the z axis to dir and the cone opens along
    // positive z only once it is flipped.
    MatMultTwo4by4(mat, flip, toAxis);
    // coneObj owns the unturned cone and releases it on return; the turned object is the one that
    // goes into the list.
    VornObjPtr coneObj(VPGenSRFObject(cone.release()));
    VPObjectStruct *turned = GMTransformObject(coneObj.get(), mat);
    const VornPointType origin = {0.0, 0.0, 0.0};
    // The line follows axis, not dir, so for a wide cone it points away from the surface drawn.
    // For a unit axis it is 1.5 long and reaches past the cone's height of 1.
    const VornPointType tip = {1.5 * axis[0], 1.5 * axis[1], 1.5 * axis[2]};
    VPObjectStruct *line = VPGenCRVObject(CagdMergePtPt2(origin, tip));
    VPObjectStruct *result = VornBindList({turned, line});
    AttrIDSetObjectRealAttrib(result, kAngleAttr, angle);
    AttrIDSetObjectObjAttrib(result, kCentreAttr, PointObject(axis), FALSE);
    return result;
}

VPObjectStruct *ComputeMinSpanCirc(VPObjectStruct *Obj, VPObjectStruct *Tols)
{
    double centre2[2], radius = 0.0;
    if (VP_IS_POLY_OBJ(Obj)) {
        std::vector<std::array<double, 2>> pts = PlanePoints(Obj->U.Pl);
        if (pts.empty()) {
            VornNonFatalError("Empty input MSCirc list");
            return nullptr;
        }
        if (!GMMinSpanCirc(reinterpret_cast<const double(*)[2]>(pts.data()),
                           static_cast<int>(pts.size()), centre2, &radius))
            return nullptr;
    } else {
        const std::vector<VPObjectStruct *> members = VornBindListMembers(Obj);
        if (members.empty()) {
            VornNonFatalError("Empty input MSCirc list");
            return nullptr;
        }
        // crvs owns the chain of copies, so returning on a member that is not a curve also
        // releases the copies made so far.
        VornCrvPtr crvs;
        CagdCrvStruct *tail = nullptr;
        for (const VPObjectStruct *m : members) {
            if (!VP_IS_CRV_OBJ(m)) {
                VornNonFatalError("Non curve object in MSCirc list");
                return nullptr;
            }
            VornBindAppend(crvs, tail, CagdCrvCopy(m->U.Crvs));
        }
        // A list gives the subdivision and numeric tolerances, a number the
        // numeric one.
        double subdivTol = 0.05, numericTol = 1e-6;
        // A number 1e-4 keeps the subdivision tolerance at 0.05 and sets the numeric one to 1e-4.
        // In a list, absent or non-numeric entries keep their defaults, and an object of another
        // kind leaves both as they are.
        if (VP_IS_NUM_OBJ(Tols)) {
            numericTol = Tols->U.R;
        } else if (VP_IS_OLST_OBJ(Tols)) {
            const std::vector<VPObjectStruct *> tols = VornBindListMembers(Tols);
            if (tols.size() > 0 && VP_IS_NUM_OBJ(tols[0]))
                subdivTol = tols[0]->U.R;
            if (tols.size() > 1 && VP_IS_NUM_OBJ(tols[1]))
                numericTol = tols[1]->U.R;
        }
        if (!MvarMinSpanCirc(crvs.get(), centre2, &radius, subdivTol, numericTol))
            return nullptr;
    }
    // Both solvers work in the plane, so the circle is placed at z = 0 whatever z the input had.
    const double centre[3] = {centre2[0], centre2[1], 0.0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, radius);
    if (circle == nullptr)
        return nullptr;
    VPObjectStruct *result = VPGenCRVObject(circle);
    AttrIDSetObjectRealAttrib(result, kRadiusAttr, radius);
    AttrIDSetObjectObjAttrib(result, kCentreAttr, PointObject(centre), FALSE);
    return result;
}

VPObjectStruct *ComputeMinSpanSphere(VPObjectStruct *List)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
    if (members.empty()) {
        VornNonFatalError("Empty input MSSphere list");
        return nullptr;
    }
    std::vector<std::array<double, 3>> pts;
    for (const VPObjectStruct *m : members) {
        if (!VP_IS_POINT_OBJ(m)) {
            VornNonFatalError("Non point object in MSShpere list");
            return nullptr;
        }
        pts.push_back({m->U.Pt[0], m->U.Pt[1], m->U.Pt[2]});
    }
    VornPointType centre;
    double radius = 0.0;
    // The triples lie back to back in the vector, which lets the solver read them as an array of
    // points.
    if (!GMMinSpanSphere(reinterpret_cast<const VornPointType *>(pts.data()),
                         static_cast<int>(pts.size()), centre, &radius))
        return nullptr;
    CagdSrfStruct *sphere = CagdPrimSphereSrf(centre, radius, FALSE);
    if (sphere == nullptr)
        return nullptr;
    VPObjectStruct *result = VPGenSRFObject(sphere);
    AttrIDSetObjectRealAttrib(result, kRadiusAttr, radius);
    AttrIDSetObjectObjAttrib(result, kCentreAttr, PointObject(centre), FALSE);
    return result;
}
