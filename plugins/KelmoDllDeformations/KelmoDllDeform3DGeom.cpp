// The bend-and-twist controller: its state, the effect of a drag on each
// handle, and the deformation through the trivariate swept along the rod.
#include "KelmoDllDeform3DGeom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "attr.h"
#include "cagd_knot_kind.h"
#include "cagd_srf_extra.h"
#include "geom_deform.h"
#include "geom_map_pts.h"
#include "prim.h"
#include "prim_controller.h"
#include "triv.h"
#include "triv_ffd.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

void Copy3(double *To, const double *From)
{
    To[0] = From[0], To[1] = From[1], To[2] = From[2];
}

void Normalise(double V[3])
{
    GMVecNormalize(V); // warns and leaves a zero vector
}

// The product goes through a temporary, since V is both source and destination.
void TurnVec(double V[3], VornHmgnMatType M)
{
    double r[3];
    MatMultVecby4by4(r, V, M);
    Copy3(V, r);
}

// From . R(Axis, Angle degrees) into To.
void Rotated(double To[3], const double From[3], const double Axis[3], double Angle)
{
    VornHmgnMatType r;
    GMGenMatrixRotVec(Axis, Angle, r);
    MatMultVecby4by4(To, From, r);
}

// T x N, in this order; swapping the two would reverse the bend of handle kind 4.
void Binormal(const Deform3DEndStruct &E, double B[3])
{
    GMVecCrossProd(B, E.T, E.N);
}

// The end's turn by id: twist (3, 5), bend about the binormal (4), bend
// about the normal (6), each from its saved state.
void TurnEnd(Deform3DEndStruct &E, const Deform3DEndStruct &Saved, int Kind, double A)
{
    // Working from the saved state makes the result depend on the total offset, not on the number
    // of motion events.
    switch (Kind) {
    case 3:
    case 5:
        // N turns about the tangent and the angle is added up without wrapping: a saved 30 with A
        // = 90 gives 120. Full turns therefore survive, which N alone could not tell.
        Rotated(E.N, Saved.N, Saved.T, A);
        E.Twist = Saved.Twist + A;
        break;
    case 4: {
        // The saved binormal: the turn depends on the cursor's offset only.
        double b[3];
        Binormal(Saved, b);
        Rotated(E.T, Saved.T, b, A);
        Rotated(E.N, Saved.N, b, A);
        break;
    }
    // N is the axis here, so only the tangent moves.
    case 6: Rotated(E.T, Saved.T, Saved.N, A); break;
    default: break;
    }
}

// The other end mirrors the dragged one in the plane orthogonal to the rod.
void MirrorEnd(Deform3DEndStruct &To, const Deform3DEndStruct &From, const double Axis[3])
{
    // Both tangents point from left to right along the rod, so the reflected one is negated. With
    // the axis along x, (0.8, 0.6, 0) reflects to (-0.8, 0.6, 0) and ends as (0.8, -0.6, 0). Bend
    // amount and handle size are not mirrored.
    GMVecReflectPlane(To.N, From.N, Axis);
    GMVecReflectPlane(To.T, From.T, Axis);
    for (double &c : To.T)
        c = -c;
    To.Twist = -From.Twist;
}

// HandleScale affects the drawn size only; the bend amount is passed unscaled.
VPObjectStruct *FrameList(const Deform3DControllerStruct *C, const Deform3DEndStruct &E,
                          const char *Prefix)
{
    return PrimGenFrameController(C->Length, E.HandleSize * C->HandleScale, E.BendAmount, Prefix);
}

// Point and unit tangent of the rod one section step beyond the end at t
// (the other parameter t2 is the neighbouring section's).
void Beyond(const CagdCrvStruct *Crv, double t, double t2, double P[3], double T[3])
{
    // Linear extrapolation: with the end at x = 0 and its neighbour at x = 1, the point beyond is
    // at x = -1. The tangents are continued in the same way.
    double p1[3], p2[3], u1[3], u2[3];
    CagdCrvEvalToE3(Crv, t, p1);
    CagdCrvEvalToE3(Crv, t2, p2);
    CagdCrvTangentToData(Crv, t, true, u1);
    CagdCrvTangentToData(Crv, t2, true, u2);
    for (int k = 0; k < 3; k++) {
        P[k] = 2 * p1[k] - p2[k];
        T[k] = 2 * u1[k] - u2[k];
    }
}

} // namespace

// The controller owns its two frame objects.
Deform3DControllerStruct::~Deform3DControllerStruct()
{
    VPFreeObject(LeftObj);
    VPFreeObject(RightObj);
}

// Puts the controller at rest around the bounding box: the rod lies along x through the centre, as
// long as the box diagonal. A 2 x 3 x 6 box gives length 7, bend amount 7/3 and handle size 2.31.
// The frames are not remade here; that takes a call of Deform3DCtrlRebuild.
bool Deform3DCtrlInit(Deform3DControllerStruct *C, const VPObjectStruct *Obj)
{
    GMBBBboxStruct box = {};
    if (C == nullptr || Obj == nullptr || GMBBComputeBboxObject(Obj, &box, false) == nullptr)
        return false;
    double length = 0;
    for (int k = 0; k < 3; k++)
        length += (box.Max[k] - box.Min[k]) * (box.Max[k] - box.Min[k]);
    length = std::sqrt(length);
    // Written as a negation so that a NaN length is refused too. No field has been written up to
    // this point, so a refusal leaves the controller unchanged.
    if (!(length >= kDeform3DMinLength))
        return false;
    C->BBox = box;
    for (int k = 0; k < 3; k++)
        C->Center[k] = (box.Min[k] + box.Max[k]) / 2;
    C->Length = length;
    const double x[3] = {1, 0, 0};
    Copy3(C->Axis, x);
    for (Deform3DEndStruct *e : {&C->Left, &C->Right}) {
        *e = Deform3DEndStruct{};
        // A third of the length makes the rest rod's parametrisation uniform,
        // so the untouched controller leaves the object where it is.
        e->BendAmount = length / 3;
        e->HandleSize = 0.33 * length;
    }
    // The first drag starts from the saved values, so they must match the rest state.
    Deform3DCtrlSaveState(C);
    return true;
}

// Fixes the state that Deform3DCtrlDrag measures from. Calling it in the middle of a drag would
// make the offset so far count twice.
void Deform3DCtrlSaveState(Deform3DControllerStruct *C)
{
    Copy3(C->SavedCenter, C->Center);
    Copy3(C->SavedAxis, C->Axis);
    C->SavedLength = C->Length;
    C->SavedLeft = C->Left;
    C->SavedRight = C->Right;
}

// A cubic from end to end along the two tangents. The factor 3 makes BendAmount the distance from
// an end to the next Bezier control point. At rest with length 7 it is 7/3, so the Hermite tangent
// is 7 long, equal to the chord, and the speed is constant. The caller frees the curve.
CagdCrvStruct *Deform3DCtrlRodCurve(const Deform3DControllerStruct *C, bool Refine)
{
    double p0[3], p1[3], t0[3], t1[3];
    for (int k = 0; k < 3; k++) {
        p0[k] = C->Center[k] - C->Length / 2 * C->Axis[k];
        p1[k] = C->Center[k] + C->Length / 2 * C->Axis[k];
        t0[k] = 3 * C->Left.BendAmount * C->Left.T[k];
        t1[k] = 3 * C->Right.BendAmount * C->Right.T[k];
    }
    CagdCrvStruct *crv = CagdCubicHermiteCrv(p0, p1, t0, t1);
    if (crv != nullptr && Refine) {
        // Knot insertion keeps the curve's shape and only adds control points for the sweep to
        // follow. If it fails, the plain curve is used.
        const double knots[4] = {0.2, 0.4, 0.6, 0.8};
        CagdCrvStruct *refined = CagdCrvRefineAtParams(crv, false, knots, 4);
        if (refined != nullptr) {
            CagdCrvFree(crv);
            crv = refined;
        }
    }
    return crv;
}

// Needed after a change of length, bend amount or handle scale, which shape the frames. Turning an
// end needs no rebuild, because Deform3DCtrlShow places the frames by T and N.
void Deform3DCtrlRebuild(Deform3DControllerStruct *C)
{
    // The resolution is a global setting of the primitives, so the old value is put back at the
    // end.
    const int oldRes = PrimSetResolution(8);
    VPFreeObject(C->LeftObj);
    VPFreeObject(C->RightObj);
    C->LeftObj = C->RightObj = nullptr;
    if (VPObjectStruct *left = FrameList(C, C->Left, "Left")) {
        // The left frame faces away from the rod, as the right one does.
        VornHmgnMatType half;
        // Half a turn about z reverses x, the direction that is later placed along the tangent.
        MatGenMatRotZ1(kPi, half);
        C->LeftObj = GMTransformObject(left, half);
        VPFreeObject(left);
        if (C->LeftObj != nullptr)
            VPSetObjectName(C->LeftObj, "LeftList");
    }
    C->RightObj = FrameList(C, C->Right, "Right");
    if (C->RightObj != nullptr)
        VPSetObjectName(C->RightObj, "RightList");
    PrimSetResolution(oldRes);
}

VPObjectStruct *Deform3DCtrlTube(const Deform3DControllerStruct *C)
{
    // The refined rod is swept with a circle of 2 percent of the length: radius 0.14 for length 7.
    CagdCrvStruct *rod = Deform3DCtrlRodCurve(C, true);
    const double origin[3] = {0, 0, 0};
    CagdCrvStruct *circle = BspCrvCreatePCircle(origin, 0.02 * C->Length);
    CagdSrfStruct *tube = rod != nullptr && circle != nullptr
                              ? CagdSweepSrf(circle, rod, nullptr, 1.0, nullptr, 0, nullptr)
                              : nullptr;
    CagdCrvFree(rod);
    CagdCrvFree(circle);
    if (tube == nullptr)
        return nullptr;
    // The name "Center" is what Deform3DCtrlHandleId turns into the id that moves the whole
    // controller.
    return VPGenLISTObject(VPGenSrfObject("Center", tube, nullptr));
}

// Compares prefixes, so a name may go on after the handle part. No entry is a prefix of another,
// hence their order does not matter. The right end's ids are the left end's plus 6, which
// Deform3DCtrlDrag uses to treat both alike. Null or an unknown name gives 0.
int Deform3DCtrlHandleId(const char *Name)
{
    static const struct {
        const char *Prefix;
        int Id;
    } kTable[] = {{"LeftTH", 1},  {"LeftTC", 2},   {"LeftNH", 3},   {"LeftNC", 4},
                  {"LeftBH", 5},  {"LeftBC", 6},   {"LeftO", 13},   {"RightTH", 7},
                  {"RightTC", 8}, {"RightNH", 9},  {"RightNC", 10}, {"RightBH", 11},
                  {"RightBC", 12}, {"RightO", 14}, {"Center", 15}};
    if (Name == nullptr)
        return 0;
    for (const auto &row : kTable)
        if (std::strncmp(Name, row.Prefix, std::strlen(row.Prefix)) == 0)
            return row.Id;
    return 0;
}

// Applies the offset since the last Deform3DCtrlSaveState. With either key the dragged end itself
// changes; Shift alone carries the change over to the other end or scales the length, while Ctrl
// alone turns or moves the whole controller. Without a key nothing happens.
void Deform3DCtrlDrag(Deform3DControllerStruct *C, int Id, bool Ctrl, bool Shift, double Dx,
                      double Dy, double Scale, VornHmgnMatType V)
{
    if (C == nullptr || (!Ctrl && !Shift))
        return;
    // One offset drives both uses: Dx = 0.25 with Dy = 0 gives a turn of 90 degrees and a factor
    // of about 0.56. The power keeps the factor positive for either sign; Dx = -1 gives 10.
    const double e = Dx + 0.1 * Dy, a = 360 * e, k = std::pow(10.0, -e);
    const bool left = Id >= 1 && Id <= 6, right = Id >= 7 && Id <= 12;
    const int kind = left ? Id : right ? Id - 6 : 0; // 1..6 within an end
    // For the ids 13 to 15 these refer to the right end, but kind is 0 then and no end is touched
    // through them.
    Deform3DEndStruct &mine = left ? C->Left : C->Right, &other = left ? C->Right : C->Left;
    Deform3DEndStruct &savedMine = left ? C->SavedLeft : C->SavedRight;
    Deform3DEndStruct &savedOther = left ? C->SavedRight : C->SavedLeft;
    bool rebuild = false;

    if (kind == 2) {
        mine.BendAmount = savedMine.BendAmount * k;
        rebuild = true;
    } else if (kind >= 3)
        TurnEnd(mine, savedMine, kind, a);

    if (Shift && !Ctrl) {
        switch (kind) {
        case 2:
            // The saved value is made equal as well, so the other end starts from the same amount
            // as the dragged one.
            savedOther.BendAmount = savedMine.BendAmount;
            other.BendAmount = mine.BendAmount;
            break;
        case 3:
        case 5:
            // The opposite turn doubles the twist between the ends: 90 degrees on one side makes a
            // difference of 180.
            Rotated(other.N, savedOther.N, savedOther.T, -a);
            other.Twist = savedOther.Twist - a;
            break;
        case 4:
        case 6:
            // Saved and current state are both mirrored, so a later step does not start from the
            // other end's former position.
            MirrorEnd(savedOther, savedMine, C->SavedAxis);
            MirrorEnd(other, mine, C->Axis);
            break;
        default: break;
        }
        if (Id == kDeform3DLeftO || Id == kDeform3DRightO) {
            // Scaled from the saved length: an offset of 1 leaves a tenth of it.
            C->Length = C->SavedLength * k;
            rebuild = true;
        }
    } else if (Ctrl && !Shift && V != nullptr) {
        VornHmgnMatType inv;
        if (!MatInverseMatrix(V, inv))
            return;
        if (Id == kDeform3DLeftO || Id == kDeform3DRightO) {
            double v[3];
            VornHmgnMatType rv, tmp, f;
            Deform3DArcballVec(Dx, Dy, v);
            Deform3DArcballRot(v, rv);
            // Into the view, the arcball turn there, and back by the inverse, so the rotation
            // follows the screen.
            MatMultTwo4by4(tmp, V, rv);
            MatMultTwo4by4(f, tmp, inv);
            // All five directions turn together, so the rod keeps its shape and pivots about its
            // centre.
            const struct {
                double *To;
                const double *From;
            } turns[] = {{C->Axis, C->SavedAxis},         {C->Left.T, C->SavedLeft.T},
                         {C->Left.N, C->SavedLeft.N},     {C->Right.T, C->SavedRight.T},
                         {C->Right.N, C->SavedRight.N}};
            for (const auto &t : turns)
                MatMultVecby4by4(t.To, t.From, f);
        } else if (Id == kDeform3DCenter) {
            const double d[3] = {-Dx * Scale, -Dy * Scale, 0};
            double moved[3];
            MatMultPtby4by4(moved, d, inv);
            // Added to the saved centre, so successive motion events do not accumulate.
            for (int c = 0; c < 3; c++)
                C->Center[c] = C->SavedCenter[c] + moved[c];
        }
    }
    if (rebuild)
        Deform3DCtrlRebuild(C);
}

// Inside the unit circle the point is lifted onto the sphere's lower half: (0.6, 0) gives (0.6, 0,
// -0.8). Outside it, z becomes positive, and normalising brings the vector back to unit length.
void Deform3DArcballVec(double X, double Y, double Vec[3])
{
    const double w = 1 - X * X - Y * Y;
    Vec[0] = X, Vec[1] = Y;
    Vec[2] = w < 0 ? std::sqrt(std::fabs(w)) : -std::sqrt(std::fabs(w));
    Normalise(Vec);
}

// Turns about Vec x down by the angle between the two: (0.6, 0, -0.8) gives a cosine of 0.8, about
// 36.9 degrees.
void Deform3DArcballRot(const double Vec[3], VornHmgnMatType Mat)
{
    const double down[3] = {0, 0, -1};
    double axis[3];
    GMVecCrossProd(axis, Vec, down);
    // A Vec parallel to the reference direction gives no axis. Offset (0, 0) ends here and leaves
    // everything unturned.
    if (GMVecLength(axis) == 0) {
        MatGenUnitMat(Mat);
        return;
    }
    // Rounding can push the product just past 1, where acos would return NaN.
    const double cosine = std::fmax(-1.0, std::fmin(1.0, GMVecDotProd(Vec, down)));
    GMGenMatrixRotVec(axis, std::acos(cosine) * 180 / kPi, Mat);
}

// Field by field, because LeftObj and RightObj must stay out: the destructor frees them, and a
// shared frame would be freed twice. The centre moves to the origin and the current directions are
// turned by Mat, while the saved ones are copied unturned.
void Deform3DCtrlCanonical(const Deform3DControllerStruct *C, Deform3DControllerStruct *Copy,
                           VornHmgnMatType Mat)
{
    Copy->Left = C->Left, Copy->Right = C->Right;
    Copy->SavedLeft = C->SavedLeft, Copy->SavedRight = C->SavedRight;
    Copy3(Copy->Axis, C->Axis);
    Copy3(Copy->SavedCenter, C->SavedCenter);
    Copy3(Copy->SavedAxis, C->SavedAxis);
    Copy->Length = C->Length, Copy->SavedLength = C->SavedLength;
    Copy->BBox = C->BBox, Copy->HandleScale = C->HandleScale;
    Copy->Center[0] = Copy->Center[1] = Copy->Center[2] = 0;
    for (double *v : {Copy->Axis, Copy->Left.T, Copy->Left.N, Copy->Right.T, Copy->Right.N})
        TurnVec(v, Mat);
}

// Ten sections for each turn begun, whatever its sign: 0 and 359 degrees give 10, 360 gives 20,
// and -800 gives 30.
int Deform3DSectionCount(double Twist)
{
    return 10 * (1 + static_cast<int>(std::floor(std::fabs(Twist) / 360)));
}

// Places copies of a square along the rod, each turned by its share of the twist, and joins them
// into a volume. Its domain is a cube of side Length about the origin, so a point's coordinates in
// the controller's frame serve directly as its parameters. The caller frees the volume; null means
// that some step failed.
TrivTVStruct *Deform3DSweptTV(const Deform3DControllerStruct *C)
{
    const double len = C != nullptr ? C->Length : 0;
    if (!(len >= kDeform3DMinLength))
        return nullptr;
    CagdCrvStruct *rod = Deform3DCtrlRodCurve(C, false);
    if (rod == nullptr)
        return nullptr;
    // The square cross section of side len in the x-y plane, u along y.
    CagdPtStruct q[4] = {};
    // At rest a section's x ends up along N and its y along T x N. With u along y, the later
    // exchange of U and W makes the volume's u, v and w run along x, y and z.
    const double corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 4; i++)
        q[i].Pt[0] = corners[i][0] * len / 2, q[i].Pt[1] = corners[i][1] * len / 2;
    CagdSrfStruct *square = CagdBilinearSrf(&q[0], &q[1], &q[2], &q[3], CAGD_PT_E3_TYPE);

    const double twist = C->Right.Twist - C->Left.Twist;
    const int n = Deform3DSectionCount(twist);
    double t0 = 0, t1 = 1;
    CagdCrvDomain(rod, &t0, &t1);
    double nPrev[3];
    Copy3(nPrev, C->Left.N);
    CagdSrfStruct *sections = nullptr, *last = nullptr;
    // From -1 to n makes n + 2 sections, one beyond either end of the rod: 12 for n = 10. Numbers
    // 0 to n - 1 lie on the rod itself.
    for (int i = -1; i <= n && square != nullptr; i++) {
        double p[3], t[3];
        const double step = (t1 - t0) / (n - 1);
        if (i == -1)
            Beyond(rod, t0, t0 + step, p, t);
        else if (i == n)
            Beyond(rod, t1, t0 + step * (n - 2), p, t);
        else {
            const double at = t0 + i * step;
            CagdCrvEvalToE3(rod, at, p);
            CagdCrvTangentToData(rod, at, true, t);
        }
        double tn[3], nrm[3];
        // The two products leave the part of the previous normal that is orthogonal to t. For t =
        // (1, 0, 0) and (0.6, 0.8, 0) that is (0, 0.8, 0), normalised to (0, 1, 0). Carrying the
        // normal from section to section keeps the frame from spinning on its own.
        GMVecCrossProd(tn, t, nPrev);
        GMVecCrossProd(nrm, tn, t);
        Normalise(nrm);
        Copy3(nPrev, nrm);
        VornHmgnMatType turn, frame, move, tmp, all;
        // The twist is shared evenly: with 90 degrees and n = 10, section 0 gets none, section 9
        // all 90, and the outer two -10 and 100.
        MatGenMatRotZ1(static_cast<double>(i) / (n - 1) * twist * kPi / 180, turn);
        GMGenMatrixZ2Dir2(frame, t, nrm);
        MatGenMatTrans(p[0], p[1], p[2], move);
        // Vectors are multiplied from the left, so a section is first twisted about its own z,
        // then set into the rod's frame, then moved to its point.
        MatMultTwo4by4(tmp, turn, frame);
        MatMultTwo4by4(all, tmp, move);
        CagdSrfStruct *section = CagdSrfCopy(square);
        CagdSrfMatTransform(section, all);
        (last == nullptr ? sections : last->Pnext) = section;
        last = section;
    }
    CagdSrfFree(square);
    CagdCrvFree(rod);
    TrivTVStruct *swept = sections != nullptr ? TrivTVFromSrfs(sections, 4, 2, nullptr) : nullptr;
    CagdSrfFreeList(sections);
    TrivTVStruct *tv = swept != nullptr ? TrivTVReverse2Dirs(swept, CAGD_CONST_U_DIR,
                                                             CAGD_CONST_W_DIR)
                                        : nullptr;
    TrivTVFree(swept);
    // Only a B-spline volume has the knots its domain is set through.
    if (tv == nullptr || tv->GType != TRIV_TVBSPLINE_TYPE || tv->UKnotVector == nullptr ||
        tv->VKnotVector == nullptr || tv->WKnotVector == nullptr) {
        TrivTVFree(tv);
        return nullptr;
    }
    // At rest a parameter must equal the coordinate it stands for, so all three directions run
    // from -len / 2 to len / 2, or -3.5 to 3.5 for length 7.
    BspKnotAffineTransOrder2(tv->UKnotVector, tv->UOrder, tv->ULength + tv->UOrder, -len / 2,
                             len / 2);
    BspKnotAffineTrans2(tv->VKnotVector, tv->VLength + tv->VOrder, -len / 2, len / 2);
    BspKnotAffineTrans2(tv->WKnotVector, tv->WLength + tv->WOrder, -len / 2, len / 2);
    return tv;
}

// Moves nothing into or out of the controller's frame: Obj and C must both be given in it, about
// the origin. Deform3DCtrlApply handles objects in world coordinates.
VPObjectStruct *Deform3DGeomFFD(const VPObjectStruct *Obj, const Deform3DControllerStruct *C)
{
    if (Obj == nullptr)
        return nullptr;
    TrivTVStruct *tv = Deform3DSweptTV(C);
    VPObjectStruct *result = tv != nullptr ? TrivFFDObjectTV(Obj, tv) : nullptr;
    TrivTVFree(tv);
    return result;
}

// The frame has its origin at the centre, x along the axis and z along Axis x N of the left end.
// False when the matrix has no inverse.
bool Deform3DCtrlFrame(const Deform3DControllerStruct *C, VornHmgnMatType ToWorld,
                       VornHmgnMatType ToLocal)
{
    double w[3], center[3];
    GMVecCrossProd(w, C->Axis, C->Left.N);
    Copy3(center, C->Center);
    GMGenTransMatrixZ2Dir2(ToWorld, center, w, C->Axis, 1);
    return MatInverseMatrix(ToWorld, ToLocal);
}

namespace
{

// A world point into the controller's frame, through the swept volume
// (clamped to its domain, as TrivFFDObjectTV does) and back to the world.
struct SweepMap {
    VornHmgnMatType ToWorld, ToLocal;
    // Borrowed; Deform3DCtrlApply frees it after the mapping.
    const TrivTVStruct *TV;
    double Min[3], Max[3];
    bool Rational;

    static void Apply(double Pt[3], void *Data)
    {
        SweepMap &m = *static_cast<SweepMap *>(Data);
        double local[3], value[CAGD_MAX_PT_SIZE];
        MatMultPtby4by4(local, Pt, m.ToLocal);
        // A point outside the volume takes the nearest parameter in it: 5 becomes 3.5 for length
        // 7.
        for (int k = 0; k < 3; k++)
            local[k] = std::clamp(local[k], m.Min[k], m.Max[k]);
        // A failed evaluation leaves the point where it was.
        if (!TrivTVEvalToData(m.TV, local[0], local[1], local[2], value))
            return;
        // A rational value has its weight in slot 0 and the coordinates after it: (2, 4, 6, 8)
        // means (2, 3, 4). Without a weight, or with a zero one, the divisor is 1.
        const double w = m.Rational && value[0] != 0 ? value[0] : 1;
        const double *coords = m.Rational ? value + 1 : value;
        for (int k = 0; k < 3; k++)
            local[k] = coords[k] / w;
        MatMultPtby4by4(Pt, local, m.ToWorld);
    }
};

} // namespace

// Builds the volume in the controller's frame and maps a copy of Obj through it; neither C nor Obj
// changes. The caller owns the result, and null means that frame, volume or copy could not be
// made.
VPObjectStruct *Deform3DCtrlApply(const Deform3DControllerStruct *C, const VPObjectStruct *Obj,
                                  double Smooth)
{
    SweepMap map;
    if (C == nullptr || Obj == nullptr || !Deform3DCtrlFrame(C, map.ToWorld, map.ToLocal))
        return nullptr;
    // Its frame objects are never built, so its destructor has none to free.
    Deform3DControllerStruct canonical;
    Deform3DCtrlCanonical(C, &canonical, map.ToLocal);
    TrivTVStruct *tv = Deform3DSweptTV(&canonical);
    if (tv == nullptr || CAGD_NUM_OF_PT_COORD(tv->PType) < 3 ||
        !TrivTVDomain(tv, &map.Min[0], &map.Max[0], &map.Min[1], &map.Max[1], &map.Min[2],
                      &map.Max[2])) {
        TrivTVFree(tv);
        return nullptr;
    }
    map.TV = tv;
    map.Rational = CAGD_IS_RATIONAL_PT(tv->PType);
    // One copy mapped through frame, volume and frame at once: the same
    // points as moving the object into the frame, deforming it and moving
    // it back, without the two intermediate copies.
    VPObjectStruct *result = VPCopyObject(nullptr, Obj, true);
    if (result != nullptr)
        GMMapObjectPoints(result, SweepMap::Apply, &map);
    TrivTVFree(tv);
    if (result != nullptr && Smooth > 0 && VP_IS_POLY_OBJ(result) && VP_IS_POLYGON_OBJ(result)) {
        // The planes still describe the old positions, so they are recomputed before the normals
        // are blended.
        for (VPPolygonStruct *pl = result->U.Pl; pl != nullptr; pl = pl->Pnext)
            VPUpdatePolyPlane(pl);
        GMBlendNormalsToVertices(result->U.Pl, Smooth);
    }
    return result;
}
