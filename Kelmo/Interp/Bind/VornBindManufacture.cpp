// Machining simulation and patch accessibility. The accessibility analysis
// is one per process, kept from ACCESSANLZ(1, ...) to ACCESSANLZ(9, ...), and
// holds its own copies of the surfaces it was prepared on.
#include "VornBindManufacture.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "user_am_fiber.h"
#include "user_line_access.h"
#include "user_poly_crvs.h"
#include "user_machining.h"
#include "user_patch_access.h"
#include "user_rocket_fuel.h"
#include "triv_bndry_list.h"
#include "triv_compose_tile.h"

// Named: the room compiles its files in batches.
namespace bind_manufacture {

// Runs milling simulation, accessibility analysis, fibre ordering and rocket-grain design on
// interpreter objects. Two results outlive a call: TheAccess pairs a kernel handle with the
// surface copies it was prepared on, and TheLineAccess holds a line-access result. Operation 1 of
// each entry point fills its holder, the query operations read it and are refused while it is
// empty, and operation 9 or VornBindManufactureReset empties it. The other entry points keep
// nothing between calls. RocketFuelDesign gives the kernel two callbacks that read a record on its
// own stack.
class PatchAccessState {
  public:
    PatchAccessState() = default;
    // Copying is barred because two holders would free the same handle and surfaces.
    PatchAccessState(const PatchAccessState &) = delete;
    PatchAccessState &operator=(const PatchAccessState &) = delete;
    ~PatchAccessState() { Clear(); }

    // Leaves the holder as newly built, so it can be called repeatedly: by Prepare, after a failed
    // preparation, at reset and at exit.
    void Clear()
    {
        // The handle goes before the surfaces, since it was prepared from pointers to them.
        UserPatchAccessFree(Handle);
        Handle = nullptr;
        for (CagdSrfStruct *s : Srfs)
            CagdSrfFree(s);
        Srfs.clear();
    }

    // Null means that nothing is prepared; SrfAccessAnalysis5Axis tests this before its queries.
    UserPatchAccessStruct *Handle = nullptr;
    // Kept in the order of the input chain, because the kernel names a patch's surface by its
    // index in this array.
    std::vector<CagdSrfStruct *> Srfs;
};

// Static: its destructor frees the analysis at exit.
PatchAccessState TheAccess;

// Holds the line-access result alone. LinePreprocess frees its surface copies straight after the
// analysis, so there are none to keep here.
class LineAccessState {
  public:
    LineAccessState() = default;
    LineAccessState(const LineAccessState &) = delete;
    LineAccessState &operator=(const LineAccessState &) = delete;
    ~LineAccessState() { Clear(); }
    void Clear()
    {
        UserLineAccessSrfLineAccessResFree(Res);
        // Nulled so that a second Clear frees nothing twice and operation 2 sees that no analysis
        // exists.
        Res = nullptr;
    }
    UserLineAccessResStruct *Res = nullptr;
};

LineAccessState TheLineAccess;

// The surfaces of a surface object or of a list's surface members, copied
// into one chain.
CagdSrfStruct *SurfaceChain(const VPObjectStruct *Obj)
{
    // A surface object may hold several linked surfaces, and the whole chain is copied. The caller
    // owns the result and frees it with CagdSrfFreeList.
    if (VP_IS_SRF_OBJ(Obj))
        return CagdSrfCopyList(Obj->U.Srfs);
    CagdSrfStruct *head = nullptr;
    for (const VPObjectStruct *m : VornBindListMembers(Obj))
        if (VP_IS_SRF_OBJ(m))
            head = static_cast<CagdSrfStruct *>(CagdListAppend(head, CagdSrfCopyList(m->U.Srfs)));
    // Null when no member was a surface; other members are passed over.
    return head;
}

// Returns a pointer into the object, not a copy, so it must not be freed and lasts as long as the
// object does.
const CagdSrfStruct *FirstSurface(const VPObjectStruct *Obj)
{
    if (VP_IS_SRF_OBJ(Obj))
        return Obj->U.Srfs;
    for (const VPObjectStruct *m : VornBindListMembers(Obj))
        if (VP_IS_SRF_OBJ(m))
            return m->U.Srfs;
    return nullptr;
}

// The curves of an object's hierarchy, or else its polylines as linear
// curves.
CagdCrvStruct *CurvesOf(const VPObjectStruct *Obj)
{
    // Curves take precedence: if at least one is found, polylines in the same object are ignored.
    // The caller frees the returned chain.
    auto *crvs = static_cast<CagdCrvStruct *>(VPHierarchyObjToLinkedList(Obj, VP_OBJ_CURVE));
    if (crvs != nullptr)
        return crvs;
    auto *pls = static_cast<VPPolygonStruct *>(VPHierarchyObjToLinkedList(Obj, VP_OBJ_POLY));
    crvs = UserPolylines2LinBsplineCrvs(pls, TRUE);
    // The polylines were needed for the conversion alone.
    VPFreePolygonList(pls);
    return crvs;
}

// Stores the analysis for operation 2 and returns the kernel's display object. That object can be
// null while the analysis is kept.
VPObjectStruct *LinePreprocess(const VPObjectStruct *Srfs, const VPObjectStruct *Params)
{
    // Clearance, reach, largest tilt (pi / 12) and two tolerances; a
    // missing or non-numeric member keeps its default.
    double values[5] = {0.02, 0.2, 0.2617993877991494, 1e-5, 1e-5};
    const std::vector<VPObjectStruct *> m = VornBindListMembers(Params);
    // Members are matched by position: 0.05, a string, then 0.3 gives clearance 0.05, reach 0.2
    // and tilt 0.3 in radians. Members after the fifth are ignored.
    for (std::size_t i = 0; i < m.size() && i < 5; ++i)
        if (m[i]->ObjType == VP_OBJ_NUMERIC)
            values[i] = m[i]->U.R;
    const UserLineAccessParamStruct prm = {96, values[0], values[1], values[2]};
    CagdSrfStruct *chain = SurfaceChain(Srfs);
    // Tested before the old result is dropped, so a call without surfaces leaves the previous
    // analysis usable.
    if (chain == nullptr) {
        VornNonFatalError("Accss2Anlz: no surface to analyse.\n");
        return nullptr;
    }
    // The old result must be freed before its pointer is overwritten below.
    TheLineAccess.Clear();
    VPObjectStruct *display = nullptr;
    TheLineAccess.Res = UserLineAccessSrfLineAccessibility(chain, &prm, &display);
    CagdSrfFreeList(chain);
    return display;
}

using Members = std::unique_ptr<VPObjectStruct *[]>;

// The returned array frees itself, but its entries still belong to the parameter list, so what
// must outlive the call has to be copied.
Members Fetch(const VPObjectStruct *List, std::initializer_list<int> Types)
{
    const std::vector<int> types(Types);
    return Members(
        FetchTypedListParams(List, types.data(), static_cast<int>(types.size()), "AccessAnlz"));
}

// Takes the surfaces, three settings and a shrink amount, and returns the number of patches. After
// the parameters are accepted, a failure leaves no analysis at all, neither old nor new.
VPObjectStruct *Prepare(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {VP_OBJ_SURFACE, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC,
                               VP_OBJ_NUMERIC});
    if (!m)
        return nullptr;
    TheAccess.Clear();
    const double shrink = m[4]->U.R;
    for (const CagdSrfStruct *s = m[0]->U.Srfs; s != nullptr; s = s->Pnext) {
        CagdSrfStruct *copy = nullptr;
        if (shrink > 0) {
            double u0, u1, v0, v1;
            CagdSrfDomain(s, &u0, &u1, &v0, &v1);
            // The shrink is in parameter units and is taken off each side: a domain of 0 to 1 with
            // a shrink of 0.1 leaves 0.1 to 0.9. Zero or a negative value keeps the whole surface.
            copy = CagdSrfRegionFromSrf2(s, u0 + shrink, u1 - shrink, v0 + shrink, v1 - shrink);
        } else {
            copy = CagdSrfCopy(s);
        }
        if (copy == nullptr) {
            // One failed copy ends the preparation; leaving it out would shift the later surfaces
            // away from their index in the input.
            TheAccess.Clear();
            return nullptr;
        }
        // The copies are handed over and freed one by one, so none may link to another.
        copy->Pnext = nullptr;
        TheAccess.Srfs.push_back(copy);
    }
    const UserPatchAccessSrfParamStruct settings = {m[1]->U.R, m[2]->U.R, m[3]->U.R};
    // The kernel wants one settings record per surface; they share the same values.
    const std::vector<UserPatchAccessSrfParamStruct> all(TheAccess.Srfs.size(), settings);
    TheAccess.Handle = UserPatchAccessPrep(TheAccess.Srfs.data(), all.data(),
                                           static_cast<int>(TheAccess.Srfs.size()));
    if (TheAccess.Handle == nullptr) {
        TheAccess.Clear();
        return nullptr;
    }
    return VPGenNUMValObject(UserPatchAccessGetNumOfPatches(TheAccess.Handle));
}

// Cuts the patches out of the kept surface copies and returns them as one chained surface object.
// Operation 2 takes every patch the kernel can describe and does not read Params; operation 3
// keeps the visible ones.
VPObjectStruct *Patches(bool VisibleOnly, const VPObjectStruct *Params)
{
    if (VisibleOnly) {
        Members m = Fetch(Params, {VP_OBJ_VECTOR, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC});
        if (!m)
            return nullptr;
        const double *d = m[0]->U.Vec;
        // The direction must be set before visibility is asked, since the loop below passes just a
        // patch index.
        if (!UserPatchAccessSetDir(TheAccess.Handle, d[0], d[1], d[2], m[1]->U.R, m[2]->U.R))
            return nullptr;
    }
    CagdSrfStruct *chain = nullptr;
    const int n = UserPatchAccessGetNumOfPatches(TheAccess.Handle);
    for (int i = 0; i < n; ++i) {
        if (VisibleOnly && !UserPatchAccessGetPatchVisible(TheAccess.Handle, i))
            continue;
        double box[4];
        int srf = 0;
        if (!UserPatchAccessGetPatchData(TheAccess.Handle, i, box, &srf))
            continue;
        // srf picks the kept copy, and box holds the patch's limits as u from, u to, v from, v to.
        // The domain is that of the copy, so a shrink from Prepare is already included.
        CagdSrfStruct *patch = CagdSrfRegionFromSrf2(
            TheAccess.Srfs[static_cast<std::size_t>(srf)], box[0], box[1], box[2], box[3]);
        if (patch == nullptr)
            continue;
        // At the head: the chain lists the patches last first.
        patch->Pnext = chain;
        chain = patch;
    }
    // No patch gives an empty list rather than a surface object without a surface.
    if (chain == nullptr)
        return VornBindList({});
    return VPGenSRFObject(chain);
}

} // namespace bind_manufacture

// Passes the sweep to the kernel and wraps the resulting polygons. Path must be a curve object, as
// its type is not tested here.
VPObjectStruct *VornToolSweep(VPObjectStruct *Path, const double *Axis, VPObjectStruct *Tool,
                              const double *Closed, const double *StockMin,
                              const double *StockMax, const double *GridX, const double *GridY,
                              VPObjectStruct *StockTop, const double *Radius,
                              const double *Tolerance, const char *Name)
{
    // A number passes no stock surface, whatever its value.
    const CagdSrfStruct *top = VP_IS_SRF_OBJ(StockTop) ? StockTop->U.Srfs : nullptr;
    VPPolygonStruct *pls = UserSwpSecMachiningSimulation(
        Path->U.Crvs, Axis, Tool, VornBindRound(*Closed), StockMin, StockMax,
        VornBindRound(*GridX), VornBindRound(*GridY), top, *Radius, *Tolerance);
    if (pls == nullptr)
        return nullptr;
    VPObjectStruct *obj = VPGenPOLYObject(pls);
    // A null or empty name leaves the object without one.
    if (Name != nullptr && Name[0] != '\0')
        VPSetObjectName(obj, Name);
    return obj;
}

VPObjectStruct *SrfAccessAnalysis5Axis(const double *Operation, VPObjectStruct *Params)
{
    using namespace bind_manufacture;
    const int op = VornBindRound(*Operation);
    // Every operation but 1 needs the kept analysis. That includes 9, so clearing twice in a row
    // reports an error the second time.
    if (op != 1 && TheAccess.Handle == nullptr) {
        VornNonFatalError("AccessAnlz: needs to initialize first.\n");
        return nullptr;
    }
    switch (op) {
    case 1: return Prepare(Params);
    case 2: return Patches(false, Params);
    case 3: return Patches(true, Params);
    case 9: TheAccess.Clear(); return VPGenNUMValObject(0);
    default: VornNonFatalError("AccessAnlz: invalid operation requested.\n"); return nullptr;
    }
}

// Operation 1 analyses the surfaces, 2 turns a cut path into a ruled surface and 9 drops the
// analysis. Operation 2 must be given a surface that fits the last operation 1, as the kept result
// is used together with it.
VPObjectStruct *SrfAccessAnalysis5Axis2(const double *Operation, VPObjectStruct *Srfs,
                                        VPObjectStruct *Path, const double *Tilt,
                                        const double *Samples, const double *Width,
                                        VPObjectStruct *Params)
{
    using namespace bind_manufacture;
    switch (VornBindRound(*Operation)) {
    case 1: return LinePreprocess(Srfs, Params);
    case 2: {
        if (TheLineAccess.Res == nullptr) {
            VornNonFatalError("Accss2Anlz: surface geometry must be preprocessed first.\n");
            return nullptr;
        }
        const CagdSrfStruct *srf = FirstSurface(Srfs);
        // Tilt comes in degrees and the kernel takes radians: 15 becomes about 0.2618. Without a
        // surface dirs is null too and ends in the same message as a path that cannot be followed.
        VPVertexStruct *dirs =
            srf == nullptr ? nullptr
                           : UserLineCutPathToCutDirs(srf, TheLineAccess.Res, Path->U.Crvs,
                                                      *Tilt * 0.017453292519943295,
                                                      VornBindRound(*Samples));
        if (dirs == nullptr) {
            VornNonFatalError("Accss2Anlz: cut path not continuously accessible.\n");
            return nullptr;
        }
        CagdSrfStruct *band = UserLineCutRobotPathToRuledSrf(dirs, *Width);
        // The directions are freed before the band is tested, so neither outcome leaks them.
        VPFreeVertexList(dirs);
        return band == nullptr ? nullptr : VPGenSRFObject(band);
    }
    // Unlike operation 9 of the patch analysis, this succeeds when nothing is kept, and it returns
    // 1, not 0.
    case 9: TheLineAccess.Clear(); return VPGenNUMValObject(1);
    default: VornNonFatalError("Accss2Anlz: invalid operation requested.\n"); return nullptr;
    }
}

// Clears both holders, and may be called when neither was filled.
void VornBindManufactureReset()
{
    bind_manufacture::TheAccess.Clear();
    bind_manufacture::TheLineAccess.Clear();
}

// Cuts the matrix's curves where asked, then has the kernel order both sets into one path. a holds
// the fibres and b the matrix; both are owned here and freed on each way out.
VPObjectStruct *AMFiber3Axis(VPObjectStruct *Fibres, VPObjectStruct *Matrix,
                             const double *MaxLength, const double *Tol, const double *Radius,
                             const double *Lift, const double *SampleTol, const double *ZGap,
                             const double *DropNear)
{
    using namespace bind_manufacture;
    CagdCrvStruct *a = CurvesOf(Fibres), *b = CurvesOf(Matrix);
    // Both sets are required. One of them may have been built, so both are released.
    if (a == nullptr || b == nullptr) {
        CagdCrvFreeList(a);
        CagdCrvFreeList(b);
        return nullptr;
    }
    // A MaxLength of 0 or below leaves the matrix's curves whole. Otherwise the pieces replace b,
    // and the old chain is freed first.
    if (*MaxLength > 0) {
        CagdCrvStruct *pieces = UserAMFiber3AxisSubCrvs(
            a, b, *MaxLength, *Tol, static_cast<unsigned char>(VornBindRound(*DropNear) != 0));
        CagdCrvFreeList(b);
        b = pieces;
        if (b == nullptr) {
            CagdCrvFreeList(a);
            return nullptr;
        }
    }
    // The matrix's curves first (weight 0), then the fibres (weight 1).
    std::vector<UserAMFiberCrvStruct> pairs;
    // The pairs hold pointers into the two chains, not copies, so the chains must stay until the
    // ordering has returned.
    for (CagdCrvStruct *c = b; c != nullptr; c = c->Pnext)
        pairs.push_back({c, 0.0});
    for (CagdCrvStruct *c = a; c != nullptr; c = c->Pnext)
        pairs.push_back({c, 1.0});
    CagdCrvStruct *path = UserAMFiber3AxisOrderCrvs(pairs.data(), static_cast<int>(pairs.size()),
                                                    *Radius, *Lift, *SampleTol, *ZGap, *Tol);
    CagdCrvFreeList(a);
    CagdCrvFreeList(b);
    return path == nullptr ? nullptr : VPGenCRVObject(path);
}

namespace bind_manufacture {

// The wished thrust: the thrust curve's last coordinate at t.
double RocketThrust(void *Data, double T)
{
    const auto *data = static_cast<const UserRocketFuelCBDataStruct *>(Data);
    const CagdCrvStruct *crv = data->ThrustCrv;
    const int dim = CAGD_NUM_OF_PT_COORD(crv->PType);
    // The evaluation below still works with more coordinates, but the last one would no longer be
    // the expected thrust, so a fixed 1 is returned after the message.
    if (dim > 3) {
        std::fprintf(stderr, "RocketFuel: Expected a thrust curve in 3D, not more...\n");
        return 1.0;
    }
    // A polynomial point has no weight slot; a rational one leads with it.
    double buf[CAGD_MAX_PT_SIZE] = {};
    // A failed evaluation counts as no thrust.
    if (!CagdCrvEvalToData(crv, T, buf))
        return 0.0;
    // The last coordinate sits at buf[dim] behind a weight and at buf[dim - 1] without one. A
    // rational 2D value of {2, 1, 6} gives 6 / 2 = 3; a polynomial {1, 6} gives 6.
    const double thrust =
        CAGD_IS_RATIONAL_PT(crv->PType) ? buf[dim] / buf[0] : buf[dim - 1];
    // A tiny or negative thrust is reported but still returned unchanged.
    if (thrust < 1e-5)
        std::fprintf(stderr, "RocketFuel: Warning:  Thrust at t = %f is %f\n", T, thrust);
    return thrust;
}

// Moves the grain by the morph from the unit box towards the morph
// trivariate, for the time amount left (at most 1).
int RocketMorph(void *Data, TrivTVStruct **TV, double *T)
{
    // Returns 0 when the grain was replaced and 1 when it was not. In the second case T keeps its
    // value.
    const auto *data = static_cast<const UserRocketFuelCBDataStruct *>(Data);
    // One call uses up at most 1 of the time: with T = 2.5 the blend is 1 and 1.5 remains, while T
    // = 0.4 is used whole.
    const double b = std::clamp(*T, 0.0, 1.0);
    TrivTVStruct *morph = TrivTwoTVsMorphing(data->UnitBoxTV, data->MorphTV, b);
    // The morph's values serve as the grain's parameters in the composition, so the grain's domain
    // is first set to the unit cube in which the morph lives.
    if (morph == nullptr || TrivTVSetDomain(*TV, 0, 1, 0, 1, 0, 1) == nullptr) {
        TrivTVFree(morph);
        return 1;
    }
    TrivTVStruct *composed = TrivComposeTVTV(*TV, morph);
    TrivTVFree(morph);
    if (composed == nullptr) {
        // The grain stays as it was; say so rather than design it silently.
        VornNonFatalError("RocketFuel: the grain cannot be morphed (along a direction in which "
                          "the grain has several pieces the morph's coordinate must follow that "
                          "direction alone); designed unmorphed.\n");
        return 1;
    }
    // The old grain is freed after the composition has succeeded, because the composition reads it
    // and a failure must leave it in place.
    TrivTVFree(*TV);
    *TV = composed;
    *T -= b;
    return 0;
}

// x becomes 1 - x at every control point (homogeneous: w - x).
void MirrorX(TrivTVStruct *TV)
{
    // UVPlane is the number of points in one layer, so this counts the whole mesh.
    const int n = TV->UVPlane * TV->WLength;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    for (int i = 0; i < n; ++i) {
        const double w = rational ? TV->Points[0][i] : 1.0;
        // Dividing by the weight gives the true x, and multiplying brings it back: w = 2 and a
        // stored 0.5 give (1 - 0.25) * 2 = 1.5, which is w - x.
        TV->Points[1][i] = (1.0 - TV->Points[1][i] / w) * w;
    }
}

} // namespace bind_manufacture

// Builds an owned grain volume, prepares the optional morph and runs the kernel's design with the
// callbacks. Grain must be a surface or a trivariate: whatever is not a surface is read as a
// trivariate.
VPObjectStruct *RocketFuelDesign(VPObjectStruct *Grain, const double *Dirs, VPObjectStruct *Thrust,
                                 VPObjectStruct *Morph, const double *Steps, const double *Output,
                                 const double *Tol)
{
    using namespace bind_manufacture;
    using TVPtr = std::unique_ptr<TrivTVStruct, void (*)(TrivTVStruct *)>;
    TVPtr grain(nullptr, TrivTVFree);
    // A surface is revolved into a volume. A rational one can carry an exact circle; a polynomial
    // one is revolved by approximation, so the grain stays polynomial.
    if (VP_IS_SRF_OBJ(Grain))
        grain.reset(CAGD_IS_RATIONAL_PT(Grain->U.Srfs->PType)
                        ? TrivTVOfRev(Grain->U.Srfs)
                        : TrivTVOfRevPolynomialApprox(Grain->U.Srfs));
    else
        grain.reset(TrivTVCopy(Grain->U.Trivars));
    if (!grain)
        return nullptr;
    // The morph fields stay null unless a trivariate is given, and that decides below whether
    // RocketMorph is passed.
    UserRocketFuelCBDataStruct data = {Thrust->U.Crvs, nullptr, nullptr};
    TVPtr box(nullptr, TrivTVFree), morph(nullptr, TrivTVFree);
    if (VP_IS_TRIVAR_OBJ(Morph)) {
        // The morph blends two volumes point by point, so the box and the copy must first share
        // orders, knots and point type.
        TrivTVStruct *b = TrivNSPrimBox(0, 0, 0, 1, 1, 1), *m = TrivTVCopy(Morph->U.Trivars);
        const bool compatible = b != nullptr && m != nullptr &&
                                TrivMakeTVsCompatible(&b, &m, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE);
        // Handed to their owners after the call above, which may replace both pointers, and before
        // the test, so that a failure frees them too.
        box.reset(b);
        morph.reset(m);
        if (!compatible) {
            VornNonFatalError("RocketFuel: the morph trivariate cannot be made compatible with "
                              "the unit box.\n");
            return nullptr;
        }
        // Both are mirrored, so they still correspond point for point. The owners hold these same
        // pointers.
        MirrorX(b);
        MirrorX(m);
        data.MorphTV = m;
        data.UnitBoxTV = b;
    }
    // The first two entries of Dirs are sample counts; the third is passed on its own.
    const int samples[2] = {VornBindRound(Dirs[0]), VornBindRound(Dirs[1])};
    // The kernel takes the tolerance by a pointer that is not const, so it gets a local copy and
    // the argument stays unchanged.
    double tol = *Tol;
    // data points to the box and the morph, and all three live until this call returns, which the
    // callbacks rely on.
    return UserRocketFuelDesign3D(grain.get(), VornBindRound(Dirs[2]), samples,
                                  VornBindRound(*Steps), VornBindRound(*Output), &tol,
                                  RocketThrust, nullptr, nullptr,
                                  data.MorphTV != nullptr ? RocketMorph : nullptr, nullptr, &data);
}
