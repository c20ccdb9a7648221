// Tiles from planar curve networks: each curve thickened into a band
// between its two offsets, given as outlines, ruled surfaces or extruded
// trivariates.
#include <vector>

#include "attr.h"
#include "symb.h"
#include "user_tile.h"
#include "common/exception_guard.h"

namespace
{

// Gathers the curves of a possibly nested object, offsets each to both sides, and builds one
// outline, surface or trivariate per curve from the pair of offsets. The results are chained into
// a single object, in the order the curves were found. Bands own their offset curves until the end
// of the call, while the input curves are only borrowed. If one step fails, what was built so far
// is freed and null is returned.
const char *const kName = "UserCrvNetwork2Tile";

// Left lies at the positive width and Right at the negative one; both run in the direction of the
// source curve, which Outline relies on.
struct Band {
    CagdCrvStruct *Left = nullptr, *Right = nullptr;
};

void CollectCurves(const VPObjectStruct *Obj, double Offset, std::vector<const CagdCrvStruct *> &Crvs,
                   std::vector<double> &Widths, int Depth)
{
    // Lists nested deeper than 1000 levels are skipped, which bounds the recursion.
    if (Obj == nullptr || Depth > 1000)
        return;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            CollectCurves(m, Offset, Crvs, Widths, Depth + 1);
        return;
    }
    if (Obj->ObjType != VP_OBJ_CURVE)
        return;
    // Read once per object, so curves chained in one object share the width. An attribute set on
    // an enclosing list is not passed down.
    const double own = AttrGetRealAttrib(Obj->Attr, "offset");
    for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
        Crvs.push_back(c);
        // Keeps Widths parallel to Crvs. With Offset 0.2, an "offset" of 0.5 gives 0.5 and a band
        // about 1.0 wide; a missing, zero or negative one falls back to 0.2.
        Widths.push_back(own < VORN_ATTR_MISSING_REAL_TEST && own > 0.0 ? own : Offset);
    }
}

// A Euclidean point of Crv at its start or end.
void EndPoint(const CagdCrvStruct *Crv, bool AtEnd, VornPointType Pt)
{
    double a = 0.0, b = 0.0;
    CagdCrvDomain(Crv, &a, &b);
    const double *p = CagdCrvEval(Crv, AtEnd ? b : a);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    for (int k = 0; k < 3; k++)
        Pt[k] = k < CAGD_NUM_OF_PT_COORD(Crv->PType) ? (rational ? p[k + 1] / p[0] : p[k]) : 0.0;
}

// The straight segment from From's end (or start) to To's.
CagdCrvStruct *Cap(const CagdCrvStruct *From, bool FromEnd, const CagdCrvStruct *To, bool ToEnd)
{
    VornPointType p0, p1;
    EndPoint(From, FromEnd, p0);
    EndPoint(To, ToEnd, p1);
    return CagdMergePtPt2(p0, p1);
}

CagdCrvStruct *Outline(const Band &B)
{
    // The loop goes along Left, across to the end of Right, back along Right reversed, and across
    // to the start of Left, so each piece starts where the previous one stops.
    CagdCrvStruct *back = CagdCrvReverse(B.Right);
    CagdCrvStruct *capEnd = Cap(B.Left, true, B.Right, true);
    CagdCrvStruct *capStart = Cap(B.Right, false, B.Left, false);
    CagdCrvStruct *outline = nullptr;
    if (back != nullptr && capEnd != nullptr && capStart != nullptr) {
        B.Left->Pnext = capEnd;
        capEnd->Pnext = back;
        back->Pnext = capStart;
        outline = CagdMergeCrvList(B.Left, false);
        // Left belongs to the band and is freed there; without this reset it would keep pointing
        // at the cap freed below.
        B.Left->Pnext = nullptr;
    }
    CagdCrvFree(back);
    CagdCrvFree(capEnd);
    CagdCrvFree(capStart);
    return outline;
}

} // namespace

extern "C" {

VPObjectStruct *UserCrvNetwork2Tile(const VPObjectStruct *CrvNet, double Offset, double Tolerance,
                                    double ExtrudeAmount, int OutputType)
try {
    std::vector<const CagdCrvStruct *> crvs;
    std::vector<double> widths;
    CollectCurves(CrvNet, Offset, crvs, widths, 0);
    // Written as !(x > 0.0) so that NaN is refused as well. Offset must be positive even if each
    // curve carries its own width, and ExtrudeAmount matters for type 2 alone.
    if (crvs.size() < 2 || !(Offset > 0.0) || !(Tolerance > 0.0) || OutputType < 0 ||
        OutputType > 2 || (OutputType == 2 && !(ExtrudeAmount > 0.0))) {
        VornWarningMsgPrintf("%s: needs two curves or more, a positive offset and tolerance, "
                             "and an output type of 0, 1 or 2.", kName);
        return nullptr;
    }
    std::vector<Band> bands;
    bool failed = false;
    for (size_t i = 0; i < crvs.size() && !failed; i++) {
        Band b;
        b.Left = SymbCrvSubdivOffset(crvs[i], widths[i], Tolerance, false);
        b.Right = SymbCrvSubdivOffset(crvs[i], -widths[i], Tolerance, false);
        // Stored before the failure check, so that a band with just one side made is still freed
        // in the loop at the end.
        bands.push_back(b);
        failed = b.Left == nullptr || b.Right == nullptr;
    }
    VPObjectStruct *tile = nullptr;
    if (!failed) {
        CagdCrvStruct *outlines = nullptr;
        CagdSrfStruct *srfs = nullptr;
        TrivTVStruct *tvs = nullptr;
        const VornVecType up = {0.0, 0.0, ExtrudeAmount};
        // Walks backwards because each result is prepended: bands 0, 1, 2 are built as 2, 1, 0 and
        // end up chained as 0, 1, 2.
        for (auto it = bands.rbegin(); it != bands.rend() && !failed; ++it) {
            if (OutputType == 0) {
                CagdCrvStruct *c = Outline(*it);
                failed = c == nullptr;
                if (c != nullptr) {
                    c->Pnext = outlines;
                    outlines = c;
                }
                continue;
            }
            // Order 2 both ways: straight lines join the two offsets across the band.
            CagdSrfStruct *s = CagdRuledSrf(it->Left, it->Right, 2, 2);
            failed = s == nullptr;
            if (s == nullptr)
                continue;
            if (OutputType == 1) {
                s->Pnext = srfs;
                srfs = s;
            } else {
                // The sweep runs along z by ExtrudeAmount, so the surface is only an intermediate
                // and is freed at once.
                TrivTVStruct *tv = TrivExtrudeTV(s, up, 2);
                CagdSrfFree(s);
                failed = tv == nullptr;
                if (tv != nullptr) {
                    tv->Pnext = tvs;
                    tvs = tv;
                }
            }
        }
        // At most one of the three chains is non-empty, as OutputType is fixed for the call.
        if (failed) {
            CagdCrvFreeList(outlines);
            CagdSrfFreeList(srfs);
            TrivTVFreeList(tvs);
        } else if (OutputType == 0) {
            tile = VPGenCRVObject(outlines);
        } else if (OutputType == 1) {
            tile = VPGenSRFObject(srfs);
        } else {
            tile = VPGenTRIVARObject(tvs);
        }
    }
    // Reached on success and failure alike, since the tile does not take over the offset curves.
    for (Band &b : bands) {
        CagdCrvFree(b.Left);
        CagdCrvFree(b.Right);
    }
    if (tile == nullptr)
        VornWarningMsgPrintf("%s: could not offset the curves.", kName);
    return tile;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
