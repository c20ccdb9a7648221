// FFIGA: a dispatcher over the kernel's isogeometric-analysis arrangements
// (triv_iga.h). The first argument picks the operation, the second is a
// list with that operation's parameters; everything lives in the kernel,
// the script holds only ids.
//
// Operations that the kernel names differently: 5 (add a trivariate) is
// TrivIGANewTV, 35 (new material) is TrivIGAParseMaterial then
// TrivIGAAddMaterial, 37 (materials from XML) is TrivIGALoadMaterialXML then
// TrivIGAAddMaterial for each.
#include "VornBindIga.h"

#include <cstdio>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "triv_iga.h"

namespace
{

// The link of a trivariate copy (op 26) to the arrangement's own one.
constexpr VornAttrIDType kAttrIgaTrivariate = 100;
// The material of a trivariate or surface object.
constexpr VornAttrIDType kAttrMaterial = 341;

// Whether FFIGA traces its calls on standard error (op 1 sets, 24 clears).
int TraceFlag = 0;

// Runs numbered operations on arrangements held by the kernel, with kOps as the gate in front of
// them. TrivIGAInterface looks up the operation, checks the parameter list against its string of
// type letters and only then enters Dispatch, whose cases index and unwrap the parameters without
// checking their kinds again. The table and the switch must therefore change together. Results go
// back as numbers, id lists, control points or geometry, and many failures as -1. The trace flag
// is the state kept here between calls.
struct OpInfo {
    // The length of the string is also the required number of members: nSV takes exactly a number,
    // a surface and a vector, in that order.
    const char *Types; // one letter per member: n s S(urface) C(urve) T(rivariate) P(oint) V(ector) L(ist)
    // Null, as for operation 10, selects the shorter message without an operation name.
    const char *Name;  // for "TRIVIGA (<Name>): Invalid parameters."
};

// Operations 1..43.
const OpInfo kOps[44] = {
    {nullptr, nullptr},
    {"n", "New Arrangement"},
    {"ns", "New Field"},
    {"nnnn", "Set Default Seeding"},
    {"nnnn", "Set Default Seeding"},
    {"nT", "New Trivar"},
    {"nSV", "Extruded TV"},
    {"nSC", "Extruded TV"},
    {"nSPVnnn", "TV of Rev."},
    {"nLnn", "TV from Srfs"},
    {"nSLnn", nullptr},
    {"nnnn", "Refine"},
    {"nnn", "Deg. Raise"},
    {"n", "Arrangement Complete"},
    {"nn", "Print TV Content"},
    {"n", "Get Max ID"},
    {"nn", "Get Max ID"},
    {"nn", "Get Number Bezier elements"},
    {"nnnnn", "Get Bezier Ctlpts"},
    {"nnnn", "Get Knot Interval"},
    {"nL", "Move/set Ctlpts"},
    {"nL", "Move/set Ctlpts"},
    {"nnnnnnnnn", "TV Eval"},
    {"nnnnnn", "TV Eval Basis"},
    {"n", "Free Arrangement"},
    {"nn", "Get TV ID"},
    {"nn", "Get TV ID"},
    {"nnn", "Get Neighbors"},
    {"n", "Get All TVs Indices"},
    {"nn", "Get TV"},
    {"nnn", "Get TV Face CtlPts indices"},
    {"nnn", "Get TV Face Srf"},
    {"nn", "Get TV Ctlpts Indices"},
    {"nn", "Get CtlPt"},
    {"nn", "Get TV Material ID"},
    {"ns", "New TV Material"},
    {"nss", "Export to XML"},
    {"ns", "Load Material From XML"},
    {"nnnnsn", "Add Boundary Face"},
    {"nnnnsn", "Add Boundary Face 2"},
    {"nnPnsn", "Add Boundary Face"},
    {"nP", "Get Boundary Face ID by Pt"},
    {"nn", "Get Last Error"},
    {"nn", "Describe Error"},
};

bool MemberFits(const VPObjectStruct *M, char Type)
{
    if (M == nullptr)
        return false;
    switch (Type) {
    case 'n': return VP_IS_NUM_OBJ(M);
    case 's': return VP_IS_STR_OBJ(M);
    // The geometry letters ask for the payload as well as the object kind, so Dispatch can pass
    // U.Srfs, U.Crvs and U.Trivars of a direct parameter on without a null test. Members inside an
    // L list are not covered and are checked by the operation that reads them.
    case 'S': return VP_IS_SRF_OBJ(M) && M->U.Srfs != nullptr;
    case 'C': return VP_IS_CRV_OBJ(M) && M->U.Crvs != nullptr;
    case 'T': return VP_IS_TRIVAR_OBJ(M) && M->U.Trivars != nullptr;
    case 'P': return VP_IS_POINT_OBJ(M);
    case 'V': return VP_IS_VEC_OBJ(M);
    case 'L': return VP_IS_OLST_OBJ(M);
    // A letter without a case rejects the call, so a new letter in the table needs a case here
    // too.
    default: return false;
    }
}

VPObjectStruct *Number(double V)
{
    return VPGenNUMValObject(V);
}

// Reports Message and gives the result word.
VPObjectStruct *Report(const char *Message, int Word = -1)
{
    // The text goes through a %s format, so a percent sign in it is printed as it stands.
    VornNonFatalError("%s", Message);
    return Number(Word);
}

VPObjectStruct *InvalidParams(int Op)
{
    // Op indexes the table directly, so it must already be known to lie in range.
    const std::string text = kOps[Op].Name != nullptr
                                  ? std::string("TRIVIGA (") + kOps[Op].Name + "): Invalid parameters."
                                  : std::string("TRIVIGA: Invalid parameters.");
    return Report(text.c_str());
}

CagdSrfDirType DirCode(double X)
{
    const int d = VornBindRound(X);
    // Codes other than 1 and 2 fall back to the u direction, so 5 is treated like 0.
    return d == 2 ? CAGD_CONST_W_DIR : d == 1 ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
}

int MaterialOf(const VPObjectStruct *Obj)
{
    const int m = AttrIDGetObjectIntAttrib(Obj, kAttrMaterial);
    // The attribute library's own mark for a missing value is turned into -1, the form in which
    // the kernel calls below receive no material.
    return m == VORN_ATTR_MISSING_INT ? -1 : m;
}

// Ids of a kernel array up to its end mark (0 or a negative id), freed.
VPObjectStruct *IdList(int *Ids, bool NegativeEnds)
{
    // Ids must not be null, so callers test it first. The array {4, 9, 0} gives 4 and 9. {4, 9,
    // -1} does so only with NegativeEnds; without it the scan would run on past the -1 in search
    // of a 0.
    std::vector<double> values;
    for (int i = 0; Ids[i] != 0 && !(NegativeEnds && Ids[i] < 0); i++)
        values.push_back(Ids[i]);
    VornFree(Ids);
    return VornBindNumberList(values.data(), static_cast<int>(values.size()));
}

// Records keep slot 0 for the weight as control points do; the constructor
// takes the coordinates from the weight of a rational type or from x.
VPObjectStruct *CtlPt(const TrivIGACtrlPtStruct &R)
{
    return VPGenCTLPTObject(R.PType, R.Coords + (CAGD_IS_RATIONAL_PT(R.PType) ? 0 : 1));
}

VPObjectStruct *Ints(std::initializer_list<int> Values)
{
    std::vector<double> v(Values.begin(), Values.end());
    return VornBindNumberList(v.data(), static_cast<int>(v.size()));
}

// Control-point pairs (id, control point) of ops 20 and 21; false (reported)
// when a pair breaks the pattern.
bool ReadPairs(const VPObjectStruct *List, std::vector<TrivIGACtrlPtStruct> &Out)
{
    const std::vector<VPObjectStruct *> m = VornBindListMembers(List);
    // Members are taken two at a time and a single one left at the end is ignored, so five members
    // make two pairs.
    for (size_t i = 0; i + 1 < m.size(); i += 2) {
        if (!VP_IS_NUM_OBJ(m[i]) || !VP_IS_CTLPT_OBJ(m[i + 1])) {
            VornNonFatalError("TRIVIGA (Move/set Ctlpts): Non control point in list.");
            return false;
        }
        TrivIGACtrlPtStruct r{};
        r.PType = m[i + 1]->U.CtlPt.PtType;
        // The slots are copied in full whatever the point type, and PType travels along to say
        // which of them are in use.
        for (int c = 0; c < CAGD_MAX_PT_SIZE; c++)
            r.Coords[c] = m[i + 1]->U.CtlPt.Coords[c];
        r.ID = VornBindTrunc(m[i]->U.R);
        Out.push_back(r);
    }
    return true;
}

// Counterpart of the VornMalloc in operation 26, which registers this function together with the
// block it has to release.
void FreeKeptId(void *State)
{
    VornFree(State);
}

VPObjectStruct *Dispatch(int Op, const std::vector<VPObjectStruct *> &P)
{
    // These accessors read the union directly, so they are valid only at positions that the type
    // string marks with n.
    auto num = [&](int I) { return P[I]->U.R; };
    auto ival = [&](int I) { return VornBindRound(P[I]->U.R); };
    // Each type string begins with n, so this read is valid for every operation, even for 1, where
    // the number is a trace setting, and 43, which does not use it.
    const int arr = ival(0);
    // An unknown id can give null here. Some cases test for that themselves, while others hand the
    // result straight to the kernel.
    auto tv = [&](int I) { return TrivIGADataManagerGetTrivariate(ival(I)); };
    int word = -1;
    switch (Op) {
    case 1:
        // The trace line is printed before dispatch, so a changed setting shows from the next call
        // on.
        TraceFlag = ival(0);
        // The new arrangement's id: the script names it in every later call.
        return Number(TrivIGANewArrangement(&word) ? word : -1);
    case 2:
        return Number(TrivIGANewField(arr, P[1]->U.Str));
    case 3:
        return Number(TrivIGASetDefaultSeeding(arr, DirCode(num(1)), num(2), ival(3)));
    case 4:
        return Number(TrivIGASetDefaultDomain(arr, DirCode(num(1)), num(2), num(3)));
    case 5:
        return Number(TrivIGANewTV(arr, P[1]));
    // The material for the new trivariate comes from an attribute on the surface, as it does in
    // operations 7, 8 and 10; operation 9 reads it from the list object instead.
    case 6:
        return Number(TrivIGAExtrudeTV(arr, P[1]->U.Srfs, P[2]->U.Vec[0], P[2]->U.Vec[1],
                                       P[2]->U.Vec[2], MaterialOf(P[1])));
    case 7:
        return Number(TrivIGAExtrudeTV2(arr, P[1]->U.Srfs, P[2]->U.Crvs, MaterialOf(P[1])));
    case 8:
        return Number(TrivIGATVofRevol(arr, P[1]->U.Srfs, P[2]->U.Pt, P[3]->U.Vec, num(4), num(5),
                                       num(6) != 0, MaterialOf(P[1])));
    case 9: {
        // The surfaces become the w layers in list order.
        VornSrfPtr head;
        // head owns the copied chain and frees it when the case ends, on success and on the early
        // return alike, so the kernel call only borrows the surfaces.
        CagdSrfStruct *tail = nullptr;
        for (VPObjectStruct *m : VornBindListMembers(P[1])) {
            if (!VP_IS_SRF_OBJ(m) || m->U.Srfs == nullptr) {
                head.reset();
                VornNonFatalError("TRIVIGA (TV from Srfs.): Expected srfs in srf list.");
                return nullptr;
            }
            VornBindAppend(head, tail, CagdSrfCopy(m->U.Srfs));
        }
        return Number(TrivIGATVFromSurfaces(arr, head.get(), ival(2), num(3) != 0, MaterialOf(P[1])));
    }
    case 10: {
        // Each transform adds 16 numbers row by row, so the flat vector can be read as consecutive
        // 4 by 4 matrices. Three transforms make 48 numbers and a count of 3.
        std::vector<double> mats;
        for (VPObjectStruct *m : VornBindListMembers(P[2])) {
            if (!VP_IS_MAT_OBJ(m)) {
                VornNonFatalError("TRIVIGA (TV from Srfs 2.): Expected transforms in list.");
                return nullptr;
            }
            for (int r = 0; r < 4; r++)
                for (int c = 0; c < 4; c++)
                    mats.push_back((*m->U.Mat)[r][c]);
        }
        const int count = static_cast<int>(mats.size() / 16);
        return Number(TrivIGATVFromSurfaces2(arr, P[1]->U.Srfs,
                                             reinterpret_cast<const double(*)[4][4]>(mats.data()),
                                             count, ival(3), ival(4), MaterialOf(P[1])));
    }
    case 11:
        return Number(TrivIGATVRefine(arr, ival(1), DirCode(num(2)), num(3)) == nullptr ? 1 : 0);
    case 12:
        return Number(TrivIGATDegreeRaise(arr, ival(1), DirCode(num(2))) == nullptr ? 1 : 0);
    case 13:
        return Number(TrivIGAArrangementComplete(arr));
    case 14:
        return Number(TrivIGAPrintTVContent(arr, tv(1)));
    case 15: {
        int a = 0, b = 0, c = 0;
        TrivIGAGetGlblMaxIDs(arr, &a, &b, &c);
        return Ints({a, b, c});
    }
    case 16: {
        int a = 0, b = 0;
        TrivIGAGetCtlPtIDRange(arr, tv(1), &a, &b);
        return Ints({a, b});
    }
    case 17: {
        int a = 0, b = 0, c = 0;
        TrivIGAGetNumBzrElements(arr, tv(1), &a, &b, &c);
        return Ints({a, b, c});
    }
    case 18: {
        const VPObjectStruct *t = tv(1);
        TrivIGACtrlPtStruct *pts = TrivIGAGetBzrElementCtrlPts(arr, t, ival(2), ival(3), ival(4));
        if (pts == nullptr)
            return Report("TRIVIGA (Get Bezier Ctlpts): Failed to fetch ctlpts (wrong indices?).");
        const TrivTVStruct *g = t->U.Trivars;
        std::vector<VPObjectStruct *> members;
        // An element has as many control points as the product of the three orders; orders 3, 3
        // and 2 give 18. The array is freed once the list objects have been made from it.
        for (int i = 0, n = g->UOrder * g->VOrder * g->WOrder; i < n; i++)
            members.push_back(CtlPt(pts[i]));
        VornFree(pts);
        return VornBindList(members);
    }
    case 19: {
        // The element's span: its start and end.
        const double *span = TrivIGAGetKnotInterval(arr, tv(1), DirCode(num(2)), ival(3));
        // A count of 0 goes with a null span, so nothing is read through it.
        return VornBindNumberList(span, span != nullptr ? 2 : 0);
    }
    case 20:
    case 21: {
        std::vector<TrivIGACtrlPtStruct> recs;
        // The pairs are all read before the kernel is called, so one bad pair means that no
        // control point is moved.
        if (!ReadPairs(P[1], recs))
            return Number(-1);
        const int n = static_cast<int>(recs.size());
        return Number(Op == 20 ? TrivIGAUpdateCtrlPtsPositions(arr, n, recs.data())
                               : TrivIGASetCtrlPtsPositions(arr, n, recs.data()));
    }
    case 22: {
        TrivIGACtrlPtStruct r{};
        if (!TrivIGATVEvalToData(arr, tv(1), ival(2), ival(3), ival(4), ival(5), num(6), num(7),
                                 num(8), &r))
            return Report("TRIVIGA (TV Eval): Failed to evaluate.");
        return CtlPt(r);
    }
    case 23: {
        const VPObjectStruct *t = tv(1);
        const CagdSrfDirType dir = DirCode(num(3));
        // The buffer is sized for the largest order, while the list returned is cut to the order
        // in the chosen direction: order 4 in u gives 4 values.
        std::vector<double> basis(CAGD_MAX_ORDER + 1, 0.0);
        if (t == nullptr ||
            !TrivIGATVEvalBasis(arr, t, ival(2), dir, ival(4), num(5), basis.data()))
            return Report("TRIVIGA (TV Eval Basis): Failed to evaluate.");
        const TrivTVStruct *g = t->U.Trivars;
        const int count = dir == CAGD_CONST_U_DIR   ? g->UOrder
                          : dir == CAGD_CONST_V_DIR ? g->VOrder
                                                    : g->WOrder;
        return VornBindNumberList(basis.data(), count);
    }
    case 24:
        TrivIGAFreeArrangement(arr);
        TraceFlag = 0;
        return Number(word);
    case 25: {
        // The number is a trivariate id, never an address.
        const int id = TrivIGADataManagerGetTrivID(tv(1));
        if (id == 0)
            return Report("TRIVIGA (Get TV ID): TV not found.");
        return Number(id);
    }
    case 26: {
        const VPObjectStruct *t = tv(1);
        if (t == nullptr)
            return Report("TRIVIGA (Get TV ID): TV not found.");
        VPObjectStruct *copy = VPGenTRIVARObject(TrivTVCopy(t->U.Trivars));
        // The link is the id (resolved again when used), kept so that copies
        // made by assignment share it.
        auto *link = static_cast<int *>(VornMalloc(sizeof(int)));
        // If there is no memory for the link, the copy is still returned, only without the
        // attribute.
        if (link != nullptr) {
            *link = ival(1);
            AttrIDSetObjectKeptState(copy, kAttrIgaTrivariate, link, FreeKeptId);
        }
        return copy;
    }
    case 27: {
        const VPObjectStruct *t = tv(1);
        const int kind = ival(2);
        if (kind == 0) {
            // One slot for each of the six faces of a trivariate. A face without a neighbour is
            // still listed, with id -1, so the position in the result tells the face.
            TrivIGANeighborStruct n[6];
            if (!TrivIGAGetFaceNeighboringTVs(arr, t, n))
                return Report("TRIVIGA (Get Facial Neighbors): failed to get neighbors.");
            std::vector<VPObjectStruct *> faces;
            for (const TrivIGANeighborStruct &f : n) {
                const int id = f.TV != nullptr ? TrivIGADataManagerGetTrivID(f.TV) : -1;
                // The orientation flags are packed into one number. A neighbour that is reversed
                // in the first direction and also swapped gives 1 + 4 = 5.
                const int bits = (f.FirstReversed ? 1 : 0) | (f.SecondReversed ? 2 : 0) |
                                 (f.Swapped ? 4 : 0);
                faces.push_back(Ints({id, bits, static_cast<int>(f.Face)}));
            }
            return VornBindList(faces);
        }
        if (kind == 1 || kind == 2) {
            int *ids = kind == 1 ? TrivIGAGetEdgeNeighboringTVs(arr, t)
                                 : TrivIGAGetVrtxNeighboringTVs(arr, t);
            if (ids == nullptr)
                return Report("TRIVIGA (Get edge/vrtx Neighbors): failed to get neighbors.");
            return IdList(ids, false);
        }
        return Report("TRIVIGA (Get Neighbors): Invalid parameters:\n\texpected 0 (face), 1(edge) "
                      "or 2(crnr) neighborhood, for third parameter\n");
    }
    case 28: {
        int *ids = TrivIGAGetAllTVs(arr);
        return ids != nullptr ? IdList(ids, false) : Number(-1);
    }
    case 29: {
        const TrivTVStruct *t = TrivIGAGetTV(arr, ival(1));
        // The arrangement keeps its own trivariate, so the script receives a copy. Operation 31
        // differs in that the surface it gets is wrapped without copying.
        return t != nullptr ? VPGenTRIVARObject(TrivTVCopy(t)) : Number(-1);
    }
    case 30: {
        int *ids = TrivIGAGetTVFaceCtlPtsIDs(arr, ival(1), ival(2));
        return ids != nullptr ? IdList(ids, true) : Number(-1);
    }
    case 31: {
        CagdSrfStruct *s = TrivIGAGetTVFaceAsSrf(arr, ival(1), ival(2));
        return s != nullptr ? VPGenSRFObject(s) : Number(-1);
    }
    case 32: {
        int *ids = TrivIGAGetTVCtlPtsIndices(arr, ival(1));
        return ids != nullptr ? IdList(ids, true) : Number(-1);
    }
    case 33: {
        TrivIGACtrlPtStruct r{};
        return TrivIGAGetCtlPt(arr, ival(1), &r) ? CtlPt(r) : Number(-1);
    }
    case 34:
        return Number(TrivIGAGetMaterial(arr, ival(1)));
    case 35: {
        TrivIGAMaterialStruct *m = TrivIGAParseMaterial(P[1]->U.Str);
        // The result is 1 when both parsing and adding succeed and 0 otherwise; a text that does
        // not parse never reaches the arrangement.
        word = m != nullptr && TrivIGAAddMaterial(arr, m);
        VornFree(m);
        return Number(word);
    }
    case 36:
        return Number(TrivIGAExportToXML(arr, P[1]->U.Str, P[2]->U.Str));
    case 37: {
        TrivIGAMaterialStruct *mats = nullptr;
        int count = 0;
        word = TrivIGALoadMaterialXML(P[1]->U.Str, &mats, &count);
        // Adding stops at the first material the kernel refuses. Those added before it are not
        // taken back, so a result of 0 can still leave the arrangement with new materials.
        for (int i = 0; i < count && word; i++)
            word = TrivIGAAddMaterial(arr, &mats[i]);
        VornFree(mats);
        return Number(word);
    }
    case 38:
    case 39:
    case 40: {
        // Members 3 to 5 mean the same in all three operations. Member 2 is a point for operation
        // 40 and a face number for the others, so it is read as a number only after 40 has
        // returned.
        const int type = ival(3);
        const char *axes = P[4]->U.Str;
        const double value = num(5);
        if (Op == 40)
            return Number(TrivIGAAddBoundaryFaceByPt(arr, tv(1), P[2]->U.Pt, type, axes, value));
        const int f = ival(2);
        TrivTVBndryType face = TRIV_NO_BNDRY;
        // Face numbers are offsets from TRIV_U_MIN_BNDRY, so this relies on the six boundary
        // constants being consecutive.
        if (f >= 0 && f <= 5)
            face = static_cast<TrivTVBndryType>(TRIV_U_MIN_BNDRY + f);
        else
            VornNonFatalError("TRIVIGA (GAdd BNDRY): Invalid face.");
        return Number(Op == 38 ? TrivIGAAddBoundaryFace(arr, tv(1), face, type, axes, value)
                               : TrivIGAAddBoundaryFace2(arr, tv(1), face, type, axes, value));
    }
    case 41: {
        // These starting values are what the script sees when the kernel leaves them unchanged,
        // which is how a point on no boundary face can be told apart.
        int id = -1, face = TRIV_NO_BNDRY;
        TrivIGAGetBoundaryFaceByPtToData(arr, nullptr, P[1]->U.Pt, &id, &face);
        return Ints({id, face});
    }
    case 42:
        return Number(TrivIGAGetLastError(arr, ival(1)));
    case 43:
        return VPGenSTRObject(VornTrivIGADescribeError(ival(1)));
    default:
        return Number(-1);
    }
}

} // namespace

VPObjectStruct *TrivIGAInterface(const double *Operation, VPObjectStruct *Params)
{
    const int op = VornBindRound(*Operation);
    // Tracing comes before the range test, so a rejected operation number is traced too.
    if (TraceFlag != 0)
        std::fprintf(stderr, "TRIV IGA (%d) invoked\n", op);
    // This test has to precede the table lookup below, and it also keeps out entry 0, whose type
    // string is null.
    if (op < 1 || op > 43)
        return Report("TRIVIGA: Invalid function call.");
    const std::vector<VPObjectStruct *> members = VornBindListMembers(Params);
    const std::string types = kOps[op].Types;
    // The lengths must agree before the loop, which reads both sequences with the same index.
    // Operation 6 with two members is refused here, before either is looked at.
    if (members.size() != types.size())
        return InvalidParams(op);
    for (size_t i = 0; i < types.size(); i++)
        if (!MemberFits(members[i], types[i]))
            return InvalidParams(op);
    return Dispatch(op, members);
}
