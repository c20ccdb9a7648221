// What every geometry built-in shares: how script numbers become integers and
// directions, ownership of the kernel records a handler builds on its way to a
// result, list results, the numeric script variables that steer handlers, and
// the knot-list reader.
//
// Handlers never free or keep their arguments: whatever goes into a result is
// copied first. Everything they build is held by the owners below until it is
// handed to the result, so that every path (an early return, or the error
// return of VornNonFatalError when no hook is installed) frees it.
#ifndef KELMO_INTERP_VORN_BIND_CONVENTIONS_H
#define KELMO_INTERP_VORN_BIND_CONVENTIONS_H

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vp.h"

// ---- Script constants the handlers compare rounded numbers with.
inline constexpr int kVornKvOpen = -10000;
inline constexpr int kVornKvFloat = -10001;
inline constexpr int kVornKvPeriodic = -10002;
inline constexpr int kVornKvDiscOpen = -10003;
// A one-member knot list below this names a uniform knot vector.
inline constexpr double kVornKvKindBelow = -9999.0;

// ---- Numbers to integers: half away from zero (2.5 -> 3, -2.5 -> -3,
// 0.49 -> 0), then truncated; NaN gives 0 and values beyond int's range clamp.
int VornBindRound(double X);
// Truncated toward zero, clamped the same way (where a handler truncates).
int VornBindTrunc(double X);

// ---- Owners of kernel records (null-safe; chains are freed whole).
struct VornKernelDeleter {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
    void operator()(TrimSrfStruct *TrimSrf) const { TrimSrfFreeList(TrimSrf); }
    void operator()(TrivTVStruct *TV) const { TrivTVFreeList(TV); }
    void operator()(TrngTriangSrfStruct *TriSrf) const { TrngTriSrfFreeList(TriSrf); }
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
    void operator()(VPPolygonStruct *Pl) const { VPFreePolygonList(Pl); }
    void operator()(MvarPtStruct *Pt) const { MvarPtFreeList(Pt); }
    void operator()(CagdPtStruct *Pt) const { CagdPtFreeList(Pt); }
    void operator()(CagdUVStruct *UV) const { CagdUVFreeList(UV); }
    void operator()(MvarPolylineStruct *Pl) const { MvarPolylineFreeList(Pl); }
    void operator()(MvarZeroSolutionStruct *S) const { MvarZeroSolverSolutionFree(S, TRUE); }
    void operator()(CagdCtlPtStruct *Pt) const { CagdCtlPtFreeList(Pt); }
};
template <class T> using VornOwned = std::unique_ptr<T, VornKernelDeleter>;
using VornObjPtr = VornOwned<VPObjectStruct>;
using VornCrvPtr = VornOwned<CagdCrvStruct>;
using VornSrfPtr = VornOwned<CagdSrfStruct>;
using VornTrimSrfPtr = VornOwned<TrimSrfStruct>;
using VornTVPtr = VornOwned<TrivTVStruct>;
using VornMVPtr = VornOwned<MvarMVStruct>;
using VornPolyPtr = VornOwned<VPPolygonStruct>;

// Appends Rec (its Pnext cleared) to the chain owned by Head whose last
// record is Tail (null for an empty chain).
template <class T> void VornBindAppend(VornOwned<T> &Head, T *&Tail, T *Rec)
{
    Rec->Pnext = nullptr;
    if (Tail == nullptr)
        Head.reset(Rec);
    else
        Tail->Pnext = Rec;
    Tail = Rec;
}

// ---- Results.
// A list object of Members, inserted at 0, 1, 2 ... and closed with a null
// entry; the list takes them over. Null members are skipped.
VPObjectStruct *VornBindList(const std::vector<VPObjectStruct *> &Members);
// A list object of numbers.
VPObjectStruct *VornBindNumberList(const double *Values, int Count);
// The members of a list object, in order (none for another kind).
std::vector<VPObjectStruct *> VornBindListMembers(const VPObjectStruct *List);
// A list of One(member) for every member of List, or null as soon as one of
// them is null (the results made so far are freed).
template <typename Func> VPObjectStruct *VornBindEachMember(const VPObjectStruct *List, Func &&One)
{
    std::vector<VornObjPtr> results;
    for (VPObjectStruct *member : VornBindListMembers(List)) {
        VornObjPtr result(One(member));
        if (!result)
            return nullptr;
        results.push_back(std::move(result));
    }
    std::vector<VPObjectStruct *> members;
    for (VornObjPtr &r : results)
        members.push_back(r.release());
    return VornBindList(members);
}
// Obj's attributes become a copy of From's (any it had are released first).
void VornBindCopyAttributes(VPObjectStruct *Obj, const VPObjectStruct *From);
// A chain of freeforms of one kind (linked through Pnext) as a list with one
// object per freeform, each carrying a copy of From's attributes; the chain is
// consumed.
VPObjectStruct *VornBindPiecesList(CagdCrvStruct *Crvs, const VPObjectStruct *From);
VPObjectStruct *VornBindPiecesList(CagdSrfStruct *Srfs, const VPObjectStruct *From);
VPObjectStruct *VornBindPiecesList(TrimSrfStruct *TrimSrfs, const VPObjectStruct *From);
VPObjectStruct *VornBindPiecesList(TrivTVStruct *TVs, const VPObjectStruct *From);
VPObjectStruct *VornBindPiecesList(VMdlVModelStruct *VModels, const VPObjectStruct *From);
VPObjectStruct *VornBindPiecesList(MvarMVStruct *MVs, const VPObjectStruct *From);

// ---- Points. The stored coordinates of a point, vector or control point in
// PType (Out[0] the weight of a rational type; CAGD_MAX_PT_SIZE slots, the
// unused ones 0).
void VornBindPointSlots(const VPObjectStruct *Pt, CagdPointType PType, double *Out);
// The three Euclidean coordinates of a point, vector or control point (a
// control point coerced to E3).
void VornBindPointE3(const VPObjectStruct *Pt, double *E3);

// ---- Parameter lists. The numbers of List, which must hold exactly Count
// numeric members; otherwise false after the typed-list messages under Name
// (no message when Name is null).
bool VornBindNumericParams(const VPObjectStruct *List, const char *Name, int Count,
                           std::vector<double> &Values);

// ---- Script variables. The numeric variable Name (innermost scope first);
// when no scope holds a number of that name, "No numeric object name <Name> is
// defined" is reported (VornNonFatalError) and Default is taken.
double VornBindNumericVariable(const char *Name, double Default);
// POLY_APPROX_TRI rounded (default 0): whether freeforms become triangles only.
int GetPolyApproxTri();

// ---- Knot lists. Reads a list of numbers, or a list of one number below
// -9999 naming a uniform knot vector of Length points and Order (KV_OPEN,
// KV_FLOAT, KV_PERIODIC, KV_DISC_OPEN). Length is the number of points on
// entry and the number of knots on return. Verify checks the knots
// (BspKnotVerifyKVValidity, tolerance 1e-4) and warns through the kernel about
// an invalid or a corrected sequence, the knots then returned all the same.
// False with Error set ("Non numeric object found in list", "Invalid knot
// value") when the list cannot be read; Order 0 (the refinement built-ins)
// accepts no uniform kind.
bool GetKnotVector(const VPObjectStruct *KnotList, int Order, int &Length,
                   std::vector<double> &Knots, std::string &Error, bool Verify);
// The check of Verify above on knots already read (the kernel may correct
// them in place).
void VornBindVerifyKnots(std::vector<double> &Knots, int Order);
// Whether Count knots fit Length points of Order: open or floating (Length +
// Order) or periodic (Length + 2 Order - 1, Periodic set).
bool VornBindKnotCountFits(int Count, int Length, int Order, bool &Periodic);

#endif
