// The planar curve tiler's rules (no host).
#include "KelmoDllCurveTilerRules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace KelmoCrvTiler
{

namespace
{

// Keeps a planar tile's half boundary connected, closes it into a full outline and writes the
// texts that reopen its curves in an editor. A TileEnds record, taken once from the chained
// curves, is the shared state: each edit is detected by comparing freshly evaluated end points
// with it, and the edit handler updates curves and record together. Closing then relies on that
// record for the curves' end points, so it must be current by then. The order of the closing half
// comes from a digit string that is checked first. Text codings and file name helpers are
// independent of that state.
constexpr double kSamePt = 1e-5;

// The integer right after the first Letter at or after *At; *At moves past it.
bool NumberAfter(const char *&At, char Letter, int *Value)
{
    const char *found = std::strchr(At, Letter);
    if (found == nullptr)
        return false;
    char *end = nullptr;
    const long v = std::strtol(found + 1, &end, 10);
    if (end == found + 1 || v < -1000000 || v > 1000000)
        return false;
    *Value = static_cast<int>(v);
    At = end;
    return true;
}

Pt3 EvalE3(const CagdCrvStruct *Crv, bool AtEnd)
{
    double t0 = 0.0, t1 = 1.0;
    CagdCrvDomain(Crv, &t0, &t1);
    Pt3 p{0.0, 0.0, 0.0};
    CagdCrvEvalToE3(Crv, AtEnd ? t1 : t0, p.data());
    return p;
}

// Compares coordinate by coordinate, so two points may be slightly further apart than kSamePt and
// still count as the same.
bool Same(const Pt3 &A, const Pt3 &B)
{
    for (int k = 0; k < 3; k++)
        if (std::fabs(A[k] - B[k]) > kSamePt)
            return false;
    return true;
}

void Shift(Pt3 &P, const Pt3 &D)
{
    for (int k = 0; k < 3; k++)
        P[k] += D[k];
}

std::vector<CagdCrvStruct *> Members(CagdCrvStruct *Chain)
{
    std::vector<CagdCrvStruct *> out;
    for (CagdCrvStruct *c = Chain; c != nullptr; c = c->Pnext)
        out.push_back(c);
    return out;
}

std::string Num(double V)
{
    char buf[40];
    std::snprintf(buf, sizeof(buf), "%.16g", V);
    return buf;
}

// A curve that is not a B-spline counts as open ended; testing that first keeps its knot vector
// from being read.
bool HasOpenEC(const CagdCrvStruct *Crv)
{
    return !CAGD_IS_BSPLINE_CRV(Crv) ||
           BspKnotHasOpenEC(Crv->KnotVector, Crv->Length, Crv->Order) != 0;
}

// The control points, each "E<n> x y z" (or "P<n> w x y z"), "," between
// them and ";" after the last.
std::string CtlPts(const CagdCrvStruct *Crv)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType) != 0;
    const int coords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    std::string out;
    for (int i = 0; i < Crv->Length; i++) {
        out += (rational ? "P" : "E") + std::to_string(coords) + " ";
        // Points[0] holds the weights, so a rational curve starts at index 0 and a polynomial one
        // at 1. A plane polynomial point comes out as "E2 1 0.5".
        for (int k = rational ? 0 : 1; k <= coords; k++)
            out += Num(Crv->Points[k][i]) + (k < coords ? " " : "");
        out += i + 1 < Crv->Length ? "," : ";";
    }
    return out;
}

// With no items the ";" ends the list at once, as in "LP0;", because the item writers then add
// nothing; four items give "LP4,".
std::string CountPrefix(const char *Tag, int Count)
{
    return Tag + std::to_string(Count) + (Count > 0 ? "," : ";");
}

} // namespace

bool VrnMdlrCrvTilerParseVecAttr(const char *Text, int *CrvA, int *CrvB, int *PtA, int *PtB)
{
    *CrvA = *CrvB = *PtA = *PtB = -1;
    if (Text == nullptr)
        return false;
    const char *at = Text;
    // For "C0P2_C3P1" the results are a = 0, pa = 2, b = 3, pb = 1. They go to the outputs only
    // after all four are read, so a failure leaves every output at -1.
    int a = -1, pa = -1, b = -1, pb = -1;
    if (!NumberAfter(at, 'C', &a) || !NumberAfter(at, 'P', &pa))
        return false;
    const char *second = std::strchr(at, '_');
    if (second == nullptr)
        return false;
    at = second;
    if (!NumberAfter(at, 'C', &b) || !NumberAfter(at, 'P', &pb))
        return false;
    *CrvA = a, *PtA = pa, *CrvB = b, *PtB = pb;
    return true;
}

std::vector<int> ClosingPermutation(const char *Text, int N, std::string *Message)
{
    std::vector<int> perm(static_cast<size_t>(N > 0 ? N : 0));
    for (int i = 0; i < N; i++)
        perm[static_cast<size_t>(i)] = i;
    if (Text == nullptr)
        return perm;
    std::vector<int> given;
    std::vector<bool> seen(perm.size(), false);
    // Equal length plus no repeated digit is enough to prove a permutation. "201" with N = 3 gives
    // {2, 0, 1}, while "011" fails at the second 1. As a digit cannot exceed 9, any text given for
    // more than ten curves is refused.
    bool ok = static_cast<int>(std::strlen(Text)) == N;
    for (const char *c = Text; ok && *c != '\0'; c++) {
        const int d = *c - '0';
        ok = d >= 0 && d < N && d <= 9 && !seen[static_cast<size_t>(d)];
        if (ok) {
            seen[static_cast<size_t>(d)] = true;
            given.push_back(d);
        }
    }
    if (ok)
        return given;
    if (Message != nullptr)
        *Message = "Permutation attribute (" + std::string(Text) + ") is not a permutation of " +
                   std::to_string(N) + " curves - the curves close the tile in their own order.";
    return perm;
}

TileEnds VrnMdlrCrvTilerStoreEndPts(const CagdCrvStruct *Chain)
{
    TileEnds ends;
    for (const CagdCrvStruct *c = Chain; c != nullptr; c = c->Pnext) {
        ends.Start.push_back(EvalE3(c, false));
        ends.End.push_back(EvalE3(c, true));
    }
    return ends;
}

// Works out one displacement and applies it to the whole run of curves on the side of the moved
// end. If curve 1 of three ends at (1, 0.5, 0) instead of (1, 0, 0), curve 2 moves by (0, 0.5, 0).
// When both ends moved, the start is handled and the stored end stays old, so another call for the
// same curve finds the end still to be followed.
bool VrnMdlrCrvTilerFollowEdit(CagdCrvStruct *Chain, int Index, TileEnds *Ends,
                               std::set<int> *Edited)
{
    std::vector<CagdCrvStruct *> crvs = Members(Chain);
    const int n = static_cast<int>(crvs.size());
    if (Index < 0 || Index >= n || static_cast<int>(Ends->Start.size()) != n)
        return false;
    Edited->insert(Index);
    const Pt3 s = EvalE3(crvs[static_cast<size_t>(Index)], false);
    const Pt3 e = EvalE3(crvs[static_cast<size_t>(Index)], true);
    const size_t at = static_cast<size_t>(Index);
    // Curve and stored ends shift by the same vector, so the record stays valid for the neighbours
    // without evaluating them again.
    auto move = [&](int From, int To, const Pt3 &D) {
        for (int j = From; j < To; j++) {
            CagdCrvTransform(crvs[static_cast<size_t>(j)], D.data(), 1.0);
            Shift(Ends->Start[static_cast<size_t>(j)], D);
            Shift(Ends->End[static_cast<size_t>(j)], D);
            Edited->insert(j);
        }
    };
    if (Same(s, Ends->Start[at])) {
        if (Same(e, Ends->End[at]))
            return false;
        const Pt3 d{e[0] - Ends->End[at][0], e[1] - Ends->End[at][1], e[2] - Ends->End[at][2]};
        move(Index + 1, n, d);
        Shift(Ends->End[at], d);
        return true;
    }
    const Pt3 d{s[0] - Ends->Start[at][0], s[1] - Ends->Start[at][1], s[2] - Ends->Start[at][2]};
    move(0, Index, d);
    Shift(Ends->Start[at], d);
    return true;
}

// Walks on from the end of the half boundary, adding each curve backwards. With curves (0,0)-(1,0)
// and (1,0)-(1,1) in order 0, 1, the first reversed copy runs (1,1)-(0,1) and the second
// (0,1)-(0,0), which closes a unit square. Any permutation returns to the start, as every curve's
// displacement is undone once. The caller owns the result.
CagdCrvStruct *CloseTile(const CagdCrvStruct *Chain, const std::vector<int> &Perm,
                         const TileEnds &Ends, bool Merge)
{
    CagdCrvStruct *copies = CagdCrvCopyList(Chain);
    std::vector<CagdCrvStruct *> crvs = Members(copies);
    const size_t n = crvs.size();
    if (n == 0 || Perm.size() != n || Ends.End.size() != n) {
        CagdCrvFreeList(copies);
        return nullptr;
    }
    std::vector<CagdCrvStruct *> boundary = crvs;
    Pt3 p = Ends.End[n - 1];
    for (size_t i = 0; i < n; i++) {
        const size_t k = static_cast<size_t>(Perm[i]);
        CagdCrvStruct *r = CagdCrvReverse(crvs[k]);
        // The reversed copy starts at the old end of curve k, so this difference carries it to the
        // point reached so far.
        const Pt3 d{p[0] - Ends.End[k][0], p[1] - Ends.End[k][1], p[2] - Ends.End[k][2]};
        CagdCrvTransform(r, d.data(), 1.0);
        p = EvalE3(r, true);
        boundary.push_back(r);
    }
    // The reversed copies are separate curves; linking them makes one chain, which can be returned
    // or freed as a whole.
    for (size_t i = 0; i + 1 < boundary.size(); i++)
        boundary[i]->Pnext = boundary[i + 1];
    boundary.back()->Pnext = nullptr;
    if (!Merge)
        return boundary.front();
    // Starting from a copy leaves the first curve in the chain, so the chain can be freed in full
    // afterwards. Each merge yields a new curve and the previous one is freed; a failed merge ends
    // the loop and null is returned.
    CagdCrvStruct *merged = CagdCrvCopy(boundary.front());
    for (size_t i = 1; i < boundary.size() && merged != nullptr; i++) {
        CagdCrvStruct *next = CagdMergeCrvCrv(merged, boundary[i], 1, 0);
        CagdCrvFree(merged);
        merged = next;
    }
    CagdCrvFreeList(boundary.front());
    return merged;
}

std::string VrnMdlrCrvTilerBspCrvCoding(const std::string &Name, const CagdCrvStruct *Crv)
{
    return "FVRN_MDLR_CRV_BSPLINE;G\"" + Name + "\";" + CountPrefix("LP", Crv->Length) +
           CtlPts(Crv) + "I" + std::to_string(Crv->Order) + ";E" +
           (HasOpenEC(Crv) ? "1" : "0") + ";X2,0,1,1,1, 1;";
}

std::string VrnMdlrCrvTilerEditCrvCoding(const std::string &Name, const CagdCrvStruct *Crv)
{
    // Only a B-spline curve has knots to list, Length + Order of them; for others the list is
    // written as "LN0;".
    const int knots = CAGD_IS_BSPLINE_CRV(Crv) ? Crv->Length + Crv->Order : 0;
    std::string kv;
    for (int i = 0; i < knots; i++)
        kv += Num(Crv->KnotVector[i]) + (i + 1 < knots ? "," : ";");
    return "FVRN_MDLR_CRV_EDIT_CRV;G\"" + Name + "\";O\"\";I" + std::to_string(Crv->Order) +
           ";E" + (HasOpenEC(Crv) ? "1" : "0") + ";B0;" + CountPrefix("LN", knots) + kv +
           CountPrefix("LP", Crv->Length) + CtlPts(Crv) + ";X2,1,1,1,1, 1;";
}

// Unlike the other two codings, this one carries no control points or knots, only whether the
// curve is rational, its order and its end condition.
std::string VrnMdlrCrvTilerMRCrvEditCoding(const std::string &Name, const CagdCrvStruct *Crv)
{
    return "FVRN_MDLR_MR_CRV_EDIT;G\"" + Name + "\";O\"\";B0;B" +
           (CAGD_IS_RATIONAL_PT(Crv->PType) ? "1" : "0") + ";I" + std::to_string(Crv->Order) +
           ";E" + (HasOpenEC(Crv) ? "1" : "0") + ";I50;X2,1,0,0,1, 1;";
}

std::string TileNameOfPath(const std::string &Path, const std::string &Folder)
{
    // The extra 1 steps over the separator, so Folder is expected without a trailing one.
    // "/a/tiles/star.x.itd" below "/a/tiles" gives "star", whereas SavedTileName keeps "star.x".
    const size_t at = Path.find(Folder);
    if (at == std::string::npos || Path.size() <= at + Folder.size() + 1)
        return "";
    const std::string rest = Path.substr(at + Folder.size() + 1);
    return rest.substr(0, rest.find('.'));
}

std::string SavedTileName(const std::string &FileName)
{
    size_t slash = FileName.rfind('/');
    if (slash == std::string::npos)
        slash = FileName.rfind('\\');
    std::string base = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
    const size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

} // namespace KelmoCrvTiler
