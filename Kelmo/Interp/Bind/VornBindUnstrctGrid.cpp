// UNSTRCTGRID: a dispatcher over the kernel's unstructured grids
// (user_unstrct_grid.h). The first argument picks the operation, the second
// is a list of its parameters; each call fills one parameter record, runs the
// kernel once and turns its result record into a list. A refused call gives
// list(0) after its message; the grids live in the kernel, scripts hold IDs.
#include "VornBindUnstrctGrid.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "misc.h"
#include "user_unstrct_grid.h"

namespace
{

using Rec = UserTopoUnstrctGeomParamStruct;
using Res = UserTopoUnstrctGeomReturnStruct;

// Serves one script built-in through a numbered operation and a parameter list. Control runs in a
// fixed order: the operation is range checked, the list length tested, the members checked by kind
// while the record is filled, the kernel run, and a second switch on the operation shapes the
// answer. The record holds bare pointers into local vectors and into the script's own objects, so
// these must stay put until the kernel returns. The result record is owned by a smart pointer, and
// answers are built before it goes. This tolerance serves operations 5 and 8.
constexpr double kUgTol = 1e-5;

// The result record and every array in it (strings of Values excepted: the
// operations that get strings free them).
struct UgResDeleter {
    // The record and its arrays come from malloc, hence free. The object in Obj is freed too, so
    // whoever passes it on must set Obj to null first, as operations 11 and 30 do.
    void operator()(Res *R) const
    {
        std::free(R->List1);
        std::free(R->List2);
        std::free(R->List3);
        std::free(R->Values);
        std::free(R->Cells);
        VPFreeObject(R->Obj);
        std::free(R);
    }
};
using UgResPtr = std::unique_ptr<Res, UgResDeleter>;

VPObjectStruct *UgNum(double V) { return VPGenNUMValObject(V); }

// A null array or a count of zero or less gives an empty list, so callers need not test optional
// arrays. The ints pass through double because the list builder takes doubles.
VPObjectStruct *UgInts(const int *A, int N)
{
    std::vector<double> v;
    for (int i = 0; A != nullptr && i < N; ++i)
        v.push_back(A[i]);
    return VornBindNumberList(v.data(), static_cast<int>(v.size()));
}

// The refusal for a wrong argument. The fixed format keeps a percent sign in Message from being
// read as a conversion.
VPObjectStruct *UgZero(const char *Message)
{
    VornNonFatalError("%s", Message);
    return VornBindList({UgNum(0)});
}

// Refuses with an empty list rather than list(0); used for wrong list lengths and for operations
// that are not implemented.
VPObjectStruct *UgEmpty(const char *Message)
{
    VornNonFatalError("%s", Message);
    return VornBindList({});
}

VPObjectStruct *UgFatalEmpty(const char *Message)
{
    VornFatalError(Message);
    return VornBindList({});
}

// These tests accept null and answer false, so checking a member by kind also checks that it is
// there.
bool UgIsNum(const VPObjectStruct *M) { return M != nullptr && VP_IS_NUM_OBJ(M); }
bool UgIsList(const VPObjectStruct *M) { return M != nullptr && VP_IS_OLST_OBJ(M); }
bool UgIsStr(const VPObjectStruct *M) { return M != nullptr && VP_IS_STR_OBJ(M); }
bool UgIsPoint(const VPObjectStruct *M) { return M != nullptr && VP_IS_POINT_OBJ(M); }
// Being of the right kind is not enough: an object whose geometry pointer is null is refused as
// well.
bool UgIsFreeform(const VPObjectStruct *M)
{
    return M != nullptr && ((VP_IS_CRV_OBJ(M) && M->U.Crvs != nullptr) ||
                            (VP_IS_SRF_OBJ(M) && M->U.Srfs != nullptr) ||
                            (VP_IS_TRIVAR_OBJ(M) && M->U.Trivars != nullptr));
}

// Wrapping the raw result at once means every later return frees it. A null from the kernel stays
// null and is tested by the callers.
UgResPtr UgRun(int Op, const Rec &R)
{
    return UgResPtr(UserTopoUnstrctGeomMain(Op, &R));
}

// status, then id and count when it is not zero.
VPObjectStruct *UgResultA(const Res &R)
{
    if (R.Status == 0)
        return VornBindList({UgNum(0)});
    return VornBindList({UgNum(R.Status), UgNum(R.ID), UgNum(R.Count)});
}

// Copies Name into the record; false (reported) when it does not fit.
bool UgFileName(const VPObjectStruct *Name, Rec &R)
{
    const size_t len = std::strlen(Name->U.Str);
    // The comparison is >= because the terminating zero needs a place too: the longest name
    // accepted has USER_UNSTRCT_FILE_NAME_LEN - 1 characters.
    if (len >= USER_UNSTRCT_FILE_NAME_LEN) {
        VornNonFatalError("UnstrctGrid: a file name of more than %d characters is refused.\n",
                          USER_UNSTRCT_FILE_NAME_LEN - 1);
        return false;
    }
    // The extra byte carries the terminating zero along.
    std::memcpy(R.FileName, Name->U.Str, len + 1);
    return true;
}

// Values of one type: ints, doubles or string pointers (into the script's
// strings, which outlive the call).
struct UgValues {
    // Only the vector matching the attribute type is filled. A pointer from Data holds until that
    // vector grows, so it is fetched after the last value has been read.
    std::vector<int> I;
    std::vector<double> D;
    std::vector<char *> S;
    void *Data(int Type)
    {
        // Any type other than 0 or 1 yields the string array, which is why callers check for the
        // range 0 to 2 first.
        return Type == 0 ? static_cast<void *>(I.data())
               : Type == 1 ? static_cast<void *>(D.data())
                           : static_cast<void *>(S.data());
    }
};

// Member values by type; null message when they fit, else the message.
const char *UgReadValues(const std::vector<VPObjectStruct *> &M, int Type, UgValues &V,
                         const char *IntMsg, const char *RealMsg, const char *StrMsg)
{
    // Stops at the first misfit and leaves V partly filled, which is harmless as callers then give
    // up. For a type outside 0 to 2 nothing is tested or stored and the result is null, as for
    // success.
    for (VPObjectStruct *m : M) {
        if (Type == 0) {
            if (!UgIsNum(m))
                return IntMsg;
            V.I.push_back(VornBindRound(m->U.R));
        } else if (Type == 1) {
            if (!UgIsNum(m))
                return RealMsg;
            V.D.push_back(m->U.R);
        } else if (Type == 2) {
            if (!UgIsStr(m))
                return StrMsg;
            V.S.push_back(m->U.Str);
        }
    }
    return nullptr;
}

VPObjectStruct *UgDispatch(int Op, const std::vector<VPObjectStruct *> &M)
{
    const size_t n = M.size();
    // Gives null past the end of the list, which the kind tests take as a mismatch. This covers
    // operations without a length check, such as 6 or 8.
    auto at = [&](size_t I) { return I < n ? M[I] : nullptr; };
    // Indexes without a bound or kind check, so it may be used only after UgIsNum(at(I)) has held
    // for the same index.
    auto ival = [&](size_t I) { return VornBindRound(M[I]->U.R); };
    Rec rec{};
    const char *gridMsg = "UnstrctGrid: expected an ID of the unstructured grid.\n";
    switch (Op) {
    case 1: case 9: case 10: gridMsg = "UnstrctGrid: expected an ID of the unstructured grid to free.\n"; break;
    case 32: case 40:
        gridMsg = "UnstrctGrid: expected an ID of the unstructured grid to compute Bezier patches for.\n";
        break;
    case 34: case 36: case 37: case 38:
        gridMsg = "UnstrctGrid: expected an ID of the unstructured grid to select cell from.\n";
        break;
    default: break;
    }

    // List lengths: the fatal reports, then the non-fatal ones.
    const char *fatal = nullptr;
    // Length errors of these operations go through the fatal report, those further down through
    // the non-fatal one; both give an empty list.
    if (Op == 1 && n != 1)
        fatal = "UnstrctGrid: expected 1 item in parameter list.\n";
    else if ((Op == 2 || Op == 3 || Op == 5 || Op == 7) && n != 3)
        fatal = "UnstrctGrid: expected 3 items in parameter list.\n";
    else if (Op == 4 && n != 4)
        fatal = "UnstrctGrid: expected 4 items in parameter list.\n";
    else if (Op == 23 && n != 2)
        fatal = "UnstrctGrid: expected 2 items in parameter list.\n";
    else if (Op == 24 && n != 1)
        fatal = "UnstrctGrid: expected 1 items in parameter list.\n";
    if (fatal != nullptr)
        return UgFatalEmpty(fatal);
    if ((Op == 9 || Op == 25 || Op == 37 || Op == 38) && n != 2)
        return UgEmpty("UnstrctGrid: expected a list of two parameters.\n");
    // Op 10 takes the grid alone.
    if ((Op == 10 || Op == 15 || Op == 29 || Op == 30 || Op == 32 || Op == 39 || Op == 40) &&
        n != 1)
        return UgEmpty("UnstrctGrid: expected a list of one parameters.\n");
    if (Op == 26 && (n != 1 || !UgIsNum(at(0))))
        return UgEmpty("UnstrctGrid: expected a UG ID.\n");
    if (Op == 34 && n != 3 && n != 4)
        return UgEmpty("UnstrctGrid: expected a list of three or four parameters.\n");
    if (Op == 36 && n != 6)
        return UgEmpty("UnstrctGrid: expected a list of six parameters.\n");

    if (Op == 13 || Op == 14)
        return UgEmpty("UnstrctGrid: Not Implemented.\n");
    // Needs neither parameters nor a grid ID, so it is handled before the ID check and returns
    // just the ID from the kernel.
    if (Op == 0) {
        UgResPtr r = UgRun(0, rec);
        return r ? VornBindList({UgNum(r->ID)}) : VornBindList({UgNum(0)});
    }
    // Its one parameter is a file name where the other operations expect a grid ID, so it too must
    // come before the ID check.
    if (Op == 39) {
        if (!UgIsStr(at(0)))
            return UgZero("UnstrctGrid: expected a filename.\n");
        if (!UgFileName(at(0), rec))
            return VornBindList({UgNum(0)});
        // A failed name check has already printed its message, which is why the return above it
        // adds none.
        UgResPtr r = UgRun(39, rec);
        return r ? UgResultA(*r) : VornBindList({UgNum(0)});
    }
    // From here on the first member is the grid ID for all remaining operations.
    if (!UgIsNum(at(0)))
        return UgZero(gridMsg);
    rec.ID = ival(0);

    // Keeps what the record points at alive until the kernel has run.
    std::vector<UserTopoUnstrctGeomPtStruct> pts;
    std::vector<int> ids;
    std::vector<char *> names;
    std::vector<UgValues> values;
    // For operation 4 only: one pointer per attribute name, each to the value array of that name.
    std::vector<void *> valuePtrs;
    std::vector<int> counts;
    VornObjPtr geomCopy;
    // Differs from Op for operation 30 alone, which runs kernel operation 15. The answer is still
    // chosen by Op, so 30 returns the object while 15 returns the counts.
    int kernelOp = Op;

    switch (Op) {
    case 2:
    case 3: {
        if (!UgIsList(at(1)) || !UgIsList(at(2)))
            return UgZero("UnstrctGrid: expected a list of points and List of IDs.\n");
        const std::vector<VPObjectStruct *> p = VornBindListMembers(at(1)),
                                            q = VornBindListMembers(at(2));
        // Points and IDs are paired by position, so the lists must be equally long before q is
        // indexed with p's index.
        if (p.size() != q.size())
            return UgZero("UnstrctGrid: number of points and IDs not equal.\n");
        pts.assign(p.size(), UserTopoUnstrctGeomPtStruct{});
        for (size_t i = 0; i < p.size(); ++i) {
            if (!UgIsPoint(p[i]))
                return UgZero("UnstrctGrid: expected a point.\n");
            if (!UgIsNum(q[i]))
                return UgZero("UnstrctGrid: expected an ID of point.\n");
            for (int c = 0; c < 3; ++c)
                pts[i].Pt[c] = p[i]->U.Pt[c];
            pts[i].ID = VornBindRound(q[i]->U.R);
        }
        rec.Pts = pts.data();
        rec.NumPts = static_cast<int>(pts.size());
        break;
    }
    case 4: {
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected type of attribute.\n");
        if (!UgIsList(at(2)))
            return UgZero("UnstrctGrid: expected a list of attribute-names.\n");
        if (!UgIsList(at(3)))
            return UgZero("UnstrctGrid: expected a list of attribute-values.\n");
        const std::vector<VPObjectStruct *> nm = VornBindListMembers(at(2)),
                                            vl = VornBindListMembers(at(3));
        if (nm.size() != vl.size())
            return UgZero("UnstrctGrid: number of attribute-names not equal to number of "
                          "attribute-value lists.\n");
        rec.AttrType = ival(1);
        // Names, value lists and counts share one index. Two names with 3 and 2 values give counts
        // of 3 and 2, and NumValues points to that array rather than being a single number.
        values.resize(nm.size());
        for (size_t i = 0; i < nm.size(); ++i) {
            if (!UgIsStr(nm[i]) || !UgIsList(vl[i]))
                return UgZero("UnstrctGrid: expected an attribute name and a list of attribute "
                              "values.\n");
            const std::vector<VPObjectStruct *> v = VornBindListMembers(vl[i]);
            if (const char *bad = UgReadValues(v, rec.AttrType, values[i],
                                               "Expecting an integer attribute value.\n",
                                               "Expecting a real attribute value.\n",
                                               "Expecting a string attribute value.\n"))
                return UgZero(bad);
            names.push_back(nm[i]->U.Str);
            counts.push_back(static_cast<int>(v.size()));
        }
        // An attribute type other than 0-2 gives no value arrays.
        if (rec.AttrType >= 0 && rec.AttrType <= 2)
            for (UgValues &v : values)
                valuePtrs.push_back(v.Data(rec.AttrType));
        rec.NumNames = static_cast<int>(names.size());
        rec.AttrNames = names.data();
        rec.AttrValues = valuePtrs.empty() ? nullptr : valuePtrs.data();
        rec.NumValues = counts.data();
        break;
    }
    case 5: {
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected a integer.\n");
        if (!UgIsList(at(2)))
            return UgZero("UnstrctGrid: expected a list of integers.\n");
        for (VPObjectStruct *m : VornBindListMembers(at(2))) {
            if (!UgIsNum(m))
                return UgZero("UnstrctGrid: expected an integer.\n");
            ids.push_back(VornBindRound(m->U.R));
        }
        // Turns the number into a flag with a tolerance: 0.000001 counts as 0, while 1 and -1 both
        // give 1.
        rec.Flag = std::fabs(at(1)->U.R) >= kUgTol ? 1 : 0;
        rec.IDs = ids.empty() ? nullptr : ids.data();
        rec.NumIDs = static_cast<int>(ids.size());
        rec.Tol = kUgTol;
        break;
    }
    case 6:
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected an ID of the point to modify.\n");
        if (!UgIsPoint(at(2)))
            return UgZero("UnstrctGrid: expected point.\n");
        pts.assign(1, UserTopoUnstrctGeomPtStruct{});
        for (int c = 0; c < 3; ++c)
            pts[0].Pt[c] = at(2)->U.Pt[c];
        // The new position travels in Pts and the ID of the point to change in IDs; the ID field
        // inside the point record stays zero.
        ids.push_back(ival(1));
        rec.Pts = pts.data();
        rec.NumPts = 1;
        rec.IDs = ids.data();
        rec.NumIDs = 1;
        break;
    case 7:
        if (!UgIsFreeform(at(1)))
            return UgZero("UnstrctGrid: expected a curve, surface or trivar.\n");
        if (!UgIsList(at(2)))
            return UgZero("UnstrctGrid: expected a list of point-IDs.\n");
        for (VPObjectStruct *m : VornBindListMembers(at(2))) {
            if (!UgIsNum(m))
                return UgZero("UnstrctGrid: expected ID.\n");
            ids.push_back(VornBindRound(m->U.R));
        }
        rec.IDs = ids.empty() ? nullptr : ids.data();
        rec.NumIDs = static_cast<int>(ids.size());
        // The kernel keeps the copy.
        rec.Geom = VPCopyObject(nullptr, at(1), FALSE);
        break;
    case 8:
        // The second member is another grid's ID, so the grid message applies to it as well.
        if (!UgIsNum(at(1)))
            return UgZero(gridMsg);
        rec.ID2 = ival(1);
        rec.Tol = kUgTol;
        break;
    case 9:
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected a tolerance of the unstructured grid to use.\n");
        // Here the tolerance is the script's own, where operations 5 and 8 use kUgTol.
        rec.Tol = at(1)->U.R;
        break;
    case 11:
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected an ID of cell.\n");
        ids.push_back(ival(1));
        rec.IDs = ids.data();
        rec.NumIDs = 1;
        break;
    case 12:
        if (!UgIsFreeform(at(1)))
            return UgZero("UnstrctGrid: expected a CRV, SRF or TRIVAR.\n");
        // Lent to the kernel as it is, unlike operation 7, which passes a copy.
        rec.Geom = at(1);
        break;
    case 19:
    case 20:
    case 21:
    case 22: {
        // Operations 19 and 21 set a value and need a fifth member with the values; 20 and 22 read
        // and stop after the IDs.
        const bool set = Op == 19 || Op == 21;
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected attribute-type.\n");
        if (!UgIsStr(at(2)))
            return UgZero("UnstrctGrid: expected attribute-name.\n");
        if (!UgIsList(at(3)) || (set && !UgIsList(at(4))))
            return UgZero("UnstrctGrid: expected a list of IDs and a list of attribute values.\n");
        for (VPObjectStruct *m : VornBindListMembers(at(3))) {
            if (!UgIsNum(m))
                return UgZero("UnstrctGrid: expected ID.\n");
            ids.push_back(VornBindRound(m->U.R));
        }
        rec.AttrType = ival(1);
        names.push_back(at(2)->U.Str);
        rec.NumNames = 1;
        rec.AttrNames = names.data();
        rec.IDs = ids.empty() ? nullptr : ids.data();
        rec.NumIDs = static_cast<int>(ids.size());
        if (!set)
            break;
        const std::vector<VPObjectStruct *> v = VornBindListMembers(at(4));
        // No ID only warns and the call goes on; otherwise there must be exactly one ID and one
        // value. The order matters, since the later tests assume at least one ID.
        if (ids.empty())
            VornWarningMsg("UnstrctGrid: no IDs found.\n");
        else if (ids.size() > 1)
            return UgZero("UnstrctGrid: too many IDs found.\n");
        else if (v.size() != 1)
            return UgZero("UnstrctGrid: number of IDs not equal to number of attribute values.\n");
        values.resize(1);
        if (const char *bad = UgReadValues(v, rec.AttrType, values[0],
                                           "UnstrctGrid: expected integer attribute value.\n",
                                           "UnstrctGrid: expected real attribute value.\n",
                                           "UnstrctGrid: expected string attribute value.\n"))
            return UgZero(bad);
        counts.push_back(static_cast<int>(v.size()));
        // Points straight at the value array, while operation 4 passes an array of such pointers.
        // A type outside 0 to 2 leaves it null.
        if (rec.AttrType >= 0 && rec.AttrType <= 2)
            rec.AttrValues = values[0].Data(rec.AttrType);
        rec.NumValues = counts.data();
        break;
    }
    case 23:
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected Cell-Id.\n");
        ids.push_back(ival(1));
        rec.IDs = ids.data();
        rec.NumIDs = 1;
        break;
    case 25:
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected an ID of cell to fetch points IDs from.\n");
        // The cell ID goes into ID3 here, not into the IDs array as in operations 11 and 23.
        rec.ID3 = ival(1);
        break;
    case 30: kernelOp = 15; break;
    case 31:
        if (!UgIsFreeform(at(1)))
            return UgZero("UnstrctGrid: expected a curve/surface/trivar.\n");
        if (!UgIsNum(at(2)))
            return UgZero("UnstrctGrid: expected an update geometry flag.\n");
        rec.Geom = at(1);
        rec.UpdateGeom = ival(2);
        break;
    case 33: {
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected an ID of the cell to refine.\n");
        if (!UgIsNum(at(2)))
            return UgZero("UnstrctGrid: expected direction to refine.\n");
        if (!UgIsList(at(3)))
            return UgZero("UnstrctGrid: expected a list of parameters to refine at.\n");
        values.resize(1);
        for (VPObjectStruct *m : VornBindListMembers(at(3))) {
            if (!UgIsNum(m))
                return UgZero("UnstrctGrid: expected a parameters value to refine at.\n");
            values[0].D.push_back(m->U.R);
        }
        // IDs carries the cell first and the direction second. Both are truncated, not rounded as
        // elsewhere, so 1.9 becomes 1.
        ids = {VornBindTrunc(at(1)->U.R), VornBindTrunc(at(2)->U.R)};
        rec.IDs = ids.data();
        rec.NumIDs = 2;
        // NumNames carries the number of refinement parameters here; no attribute names are
        // involved.
        rec.NumNames = static_cast<int>(values[0].D.size());
        rec.AttrValues = values[0].D.data();
        break;
    }
    case 34: {
        if (!UgIsPoint(at(1)))
            return UgZero("UnstrctGrid: expected a point.\n");
        if (!UgIsNum(at(2)))
            return UgZero("UnstrctGrid: expected a face vs. edge vs corner selection.\n");
        for (int c = 0; c < 3; ++c)
            rec.Pt[c] = at(1)->U.Pt[c];
        rec.SelectType = ival(2);
        // A selection type outside 0 to 3 only warns and falls back to 0, so a request for 5 still
        // runs.
        if (rec.SelectType < 0 || rec.SelectType > 3) {
            VornWarningMsg("UnstrctGrid: invalid selection type.\n");
            rec.SelectType = 0;
        }
        // The fourth member is optional. If it is not a list of two, a warning is given and the
        // selection runs without a filter.
        if (n == 4) {
            if (UgIsList(at(3)) && VornBindListMembers(at(3)).size() == 2)
                rec.AttrFilter = at(3);
            else
                VornWarningMsg("UnstrctGrid: expected a fourth list parameter as \"list( "
                               "attrName, AttrVal )\".\n");
        }
        break;
    }
    case 35:
        if (at(1) == nullptr || !VP_IS_POLY_OBJ(at(1)) || !VP_IS_POLYLINE_OBJ(at(1)))
            return UgZero("UnstrctGrid: expected a polyline.\n");
        if (at(2) == nullptr || !VP_IS_VEC_OBJ(at(2)))
            return UgZero("UnstrctGrid: expected direction.\n");
        // The polyline is borrowed from the script object, and Pt carries the direction vector
        // rather than a position.
        rec.Polyline = at(1)->U.Pl;
        for (int c = 0; c < 3; ++c)
            rec.Pt[c] = at(2)->U.Vec[c];
        break;
    case 36:
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected a refinement edge-ratio.\n");
        if (!UgIsPoint(at(2)))
            return UgZero("UnstrctGrid: expected a point.\n");
        if (!UgIsNum(at(3)))
            return UgZero("UnstrctGrid: expected a 1st refinement amount.\n");
        if (!UgIsNum(at(4)) || !UgIsNum(at(5)))
            return UgZero("UnstrctGrid: expected a 2nd refinement amount.\n");
        rec.EdgeRatio = at(1)->U.R;
        for (int c = 0; c < 3; ++c)
            rec.Pt[c] = at(2)->U.Pt[c];
        // ID3 to ID5 carry refinement amounts here, not IDs, and are rounded, so 2.6 becomes 3.
        rec.ID3 = ival(3);
        rec.ID4 = ival(4);
        rec.ID5 = ival(5);
        break;
    case 37:
        if (!UgIsNum(at(1)))
            return UgZero("UnstrctGrid: expected a max edge length for refinement.\n");
        rec.MaxEdgeLen = at(1)->U.R;
        break;
    case 38:
        if (!UgIsStr(at(1)))
            return UgZero("UnstrctGrid: expected a filename.\n");
        if (!UgFileName(at(1), rec))
            return VornBindList({UgNum(0)});
        break;
    default: break;
    }

    // The vectors above are still alive here, so the pointers in the record are valid. The record
    // rp owns must last until the answer is built, as the lists below are read out of its arrays.
    UgResPtr rp = UgRun(kernelOp, rec);
    if (!rp)
        return VornBindList({UgNum(0)});
    Res &r = *rp;
    const bool ok = r.Status != 0;
    switch (Op) {
    case 3:
        // Returns all four members even when the status is 0, so the script has to look at the
        // first one.
        return VornBindList(
            {UgNum(r.Status), UgNum(r.ID), UgNum(r.Count), UgInts(r.List2, r.Count)});
    case 4:
    case 23:
        return ok ? VornBindList({UgNum(r.Status), UgInts(r.List1, r.Count2)})
                  : VornBindList({UgNum(0)});
    case 5:
        return VornBindList({UgNum(r.Status), UgNum(r.ID), UgNum(r.Count),
                             ok ? UgInts(r.List1, r.Count2) : VornBindList({})});
    case 7:
    case 12: return VornBindList({UgNum(r.Status), UgNum(r.Value1)});
    case 8:
        return ok ? VornBindList({UgNum(r.Status), UgNum(r.ID), UgNum(r.Count),
                                  UgInts(r.List2, r.Count2)})
                  : VornBindList({UgNum(0)});
    case 10:
    case 32:
    case 33:
    case 36:
    case 37:
    case 40: return UgResultA(r);
    case 11:
    case 30: {
        // Taken out of the record before it is freed; otherwise the deleter would free an object
        // the script now holds.
        VPObjectStruct *obj = r.Obj;
        r.Obj = nullptr;
        return VornBindList({UgNum(r.Status), obj});
    }
    case 15:
        return ok ? VornBindList({UgNum(r.Status), UgNum(r.Count), UgNum(r.Info1),
                                  UgNum(r.Info2), UgNum(r.Info3), UgNum(r.Info4),
                                  UgNum(r.Info6), UgNum(r.Info5)})
                  : VornBindList({UgNum(0)});
    case 16:
    case 17:
    case 18:
        if (Op == 16)
            return VornBindList({UgNum(r.Status), UgNum(r.ID), UgNum(r.Count)});
        return VornBindList(
            {UgNum(r.Status), UgNum(r.ID), UgNum(r.ID2), UgNum(r.ID3), UgNum(r.Count)});
    case 20:
    case 22: {
        if (!ok)
            return VornBindList({UgNum(0)});
        std::vector<VPObjectStruct *> out;
        // The type of the elements follows the requested AttrType, so the casts depend on the
        // kernel filling Values accordingly. A null array gives an empty list.
        for (int i = 0; i < r.Count && r.Values != nullptr; ++i) {
            if (rec.AttrType == 0) {
                out.push_back(UgNum(static_cast<int *>(r.Values)[i]));
            } else if (rec.AttrType == 1) {
                out.push_back(UgNum(static_cast<double *>(r.Values)[i]));
            } else {
                char *s = static_cast<char **>(r.Values)[i];
                out.push_back(VPGenSTRObject(s != nullptr ? s : ""));
                // Each string is freed here because the deleter releases only the array that holds
                // the pointers.
                std::free(s);
            }
        }
        return VornBindList({UgNum(r.Status), VornBindList(out)});
    }
    case 24:
        // Failure gives an empty list, not list(0) as for most neighbours, and success reports a
        // fixed 1 instead of the status.
        return ok ? VornBindList({UgNum(1), UgInts(r.List2, r.Count), UgInts(r.List3, r.Count2)})
                  : VornBindList({});
    case 25:
        // Without an object (an unknown cell) the status alone.
        if (r.Obj == nullptr)
            return VornBindList({UgNum(r.Status)});
        // Success is judged by the object, not by Status. Only its type number is reported; the
        // object itself is freed with the record.
        return VornBindList(
            {UgNum(1), UgNum(static_cast<int>(r.Obj->ObjType)), UgInts(r.List2, r.Count)});
    case 26: {
        if (!ok)
            return VornBindList({UgNum(0)});
        std::vector<VPObjectStruct *> cellIds, centres;
        // IDs and points are gathered in step, so the same position in both lists belongs to the
        // same cell.
        for (int i = 0; i < r.NumCells && r.Cells != nullptr; ++i) {
            cellIds.push_back(UgNum(r.Cells[i].ID));
            centres.push_back(
                VPGenPTObject(&r.Cells[i].Pt[0], &r.Cells[i].Pt[1], &r.Cells[i].Pt[2]));
        }
        return VornBindList(
            {UgNum(1), UgNum(r.NumCells), VornBindList(cellIds), VornBindList(centres)});
    }
    case 27:
    case 28:
        return ok ? VornBindList({UgNum(r.Status), UgNum(r.ID)}) : VornBindList({UgNum(0)});
    case 31:
        return ok ? VornBindList({UgNum(r.Status), UgNum(r.Count), UgNum(r.Value1)})
                  : VornBindList({UgNum(0)});
    case 34:
        return ok ? VornBindList(
                        {UgNum(r.Status), UgNum(r.Value1), UgNum(r.Value2), UgNum(r.Value3)})
                  : VornBindList({UgNum(0)});
    case 35:
        return ok ? VornBindList({UgNum(r.Status), UgInts(r.List3, r.Count2)})
                  : VornBindList({UgNum(0)});
    // The remaining operations, such as 1, 2, 6 and 9, answer with their status alone.
    default: return VornBindList({UgNum(r.Status)});
    }
}

} // namespace

VPObjectStruct *UnstructuredGridTopo(const double *Operation, VPObjectStruct *Params)
{
    // The operation number is rounded, so 2.6 selects 3. One outside 0 to 40 gives the plain
    // number 0, not a list as the refusals in UgDispatch do.
    const int op = VornBindRound(*Operation);
    if (op < 0 || op > 40) {
        VornNonFatalError("UnstrctGrid: unexpected operation requested.\n");
        return VPGenNUMValObject(0);
    }
    return UgDispatch(op, VornBindListMembers(Params));
}
