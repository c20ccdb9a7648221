// One build of a profile: the boundary pieces cut from the curves between
// their corners, pinned corners stretching their two pieces, fillets and
// chamfers at the corners, and the pieces merged into one counter-clockwise
// curve.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "KelmoDllProfile.h"
#include "mvar_circles.h"

namespace
{

// These limits use two measures. kCoincide is a distance between vertices, while kTooLarge is a
// parameter span on a piece, whose whole domain is [0, 1].
constexpr double kInterTol = 1e-6, kCoincide = 1e-6, kTooLarge = 1e-5;
constexpr double kFilletTol = 0.01;

// Lets the cut pieces free themselves on every early return of the build.
struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

// The defaults mean an untouched corner: the incoming piece runs to its end at 1 and the outgoing
// one starts at 0. The two parameters belong to different pieces, so they are never compared
// within one corner. Centre is filled for fillets only.
struct Corner {
    double Centre[2] = {0, 0};
    double TPrev = 1.0; // on the segment ending at the vertex
    double TCur = 0.0;  // on the segment starting there
    int Kind = 0;
};

std::string Printf(const char *Format, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 511 characters is cut off, so a very long curve name shortens the message instead of
// overrunning the buffer.
std::string Printf(const char *Format, ...)
{
    char text[512];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(text, sizeof(text), Format, args);
    va_end(args);
    return text;
}

void PointAt(const CagdCrvStruct *Crv, double T, double Out[3])
{
    Out[0] = Out[1] = Out[2] = 0;
    CagdCrvEvalToE3(Crv, T, Out);
}

// The curve whose segment starts at vertex K.
int CurveOfSegment(const VrnMdlrProfileState &State, int K)
{
    // The vertex index is stored as a double, but it is a small whole number, so the exact
    // comparison holds.
    for (size_t c = 0; c < State.Segments.size(); c++)
        if (State.Segments[c][2] == K)
            return static_cast<int>(c);
    return -1;
}

// Moves the piece's ends onto V0 and V1: a similarity in XY that stretches
// only along the chord.
void Stretch(CagdCrvStruct *Crv, const double V0[3], const double V1[3])
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int last = Crv->Length - 1;
    // Rational curves store coordinates multiplied by the weight in Points[0], so they are divided
    // here and multiplied again on writing. The weights themselves stay unchanged.
    const auto at = [&](int I, int C) {
        return Crv->Points[C][I] / (rational ? Crv->Points[0][I] : 1.0);
    };
    // The first and last control points stand for the ends of the piece. They are copied before
    // the loop because the loop overwrites them.
    const double p0[2] = {at(0, 1), at(0, 2)}, p1[2] = {at(last, 1), at(last, 2)};
    const double len = std::hypot(p1[0] - p0[0], p1[1] - p0[1]);
    const double dist = std::hypot(V1[0] - V0[0], V1[1] - V0[1]);
    const double a0 = std::atan2(p1[1] - p0[1], p1[0] - p0[0]);
    const double a1 = std::atan2(V1[1] - V0[1], V1[0] - V0[0]);
    // A piece whose ends meet has no chord to scale by, so it keeps its size and the division by
    // zero is avoided.
    const double scale = len > 0 ? dist / len : 1.0;
    for (int i = 0; i <= last; i++) {
        const double w = rational ? Crv->Points[0][i] : 1.0;
        const double x = at(i, 1) - p0[0], y = at(i, 2) - p0[1];
        // u runs along the old chord and is scaled, v runs across it and is not. With the chord
        // (0,0)-(2,0) moved to (0,0)-(4,0), scale is 2 and control point (1,1) goes to (2,1): the
        // bulge keeps its height.
        const double u = scale * (std::cos(a0) * x + std::sin(a0) * y);
        const double v = -std::sin(a0) * x + std::cos(a0) * y;
        Crv->Points[1][i] = w * (V0[0] + std::cos(a1) * u - std::sin(a1) * v);
        Crv->Points[2][i] = w * (V0[1] + std::sin(a1) * u + std::cos(a1) * v);
    }
}

// The area the closed curve encloses, positive when it runs counter-clockwise
// (from dense samples: only its sign is used).
double SignedArea(const CagdCrvStruct *Crv)
{
    // Shoelace sum over the samples. A unit square run counter-clockwise sums to 2 and gives 1. No
    // closing term is added, because the last sample at t1 is the start point again on a closed
    // curve.
    constexpr int kSamples = 4096;
    double t0, t1, area = 0, prev[3];
    CagdCrvDomain(Crv, &t0, &t1);
    PointAt(Crv, t0, prev);
    for (int i = 1; i <= kSamples; i++) {
        double p[3];
        PointAt(Crv, t0 + (t1 - t0) * i / kSamples, p);
        area += prev[0] * p[1] - prev[1] * p[0];
        prev[0] = p[0], prev[1] = p[1];
    }
    return 0.5 * area;
}

} // namespace

// Works in stages: find or reuse the segments, cut one piece per vertex, solve the corners, then
// chain and merge. The input curves are only read, and the caller owns the result. State is edited
// in place even when a later stage fails, so a caller should keep it only on success. Names needs
// one entry per curve, and Vertices and Radii must be as long as Flags.
CagdCrvStruct *VrnMdlrProfileBuild(const std::vector<const CagdCrvStruct *> &Curves,
                                   const std::vector<std::string> &Names, bool Analyse,
                                   VrnMdlrProfileState &State, std::string &Message)
{
    // A null result with an empty Message is possible, for too few curves or a failed merge, so
    // callers must test the pointer and not the text.
    Message.clear();
    const int n = static_cast<int>(Curves.size());
    if (n < 2)
        return nullptr;
    // A changed number of curves makes the old vertex indices meaningless, so pins, corner choices
    // and radii all start afresh.
    if (static_cast<int>(State.Flags.size()) != n) {
        State.Vertices.assign(n, {0, 0, 0});
        State.Flags.assign(n, 0);
        State.Radii.assign(n, 0.0);
    }
    if (Analyse || static_cast<int>(State.Segments.size()) != n) {
        std::vector<VrnMdlrProfileCrossing> crossings;
        Message = VrnMdlrProfileCrossings(Curves, Names, crossings);
        if (!Message.empty())
            return nullptr;
        // Crossing k becomes vertex k, which is why the ordered crossings can be indexed by vertex
        // below. Pinned vertices keep their dragged position.
        State.Segments = VrnMdlrProfileSegments(crossings, n);
        for (int k = 0; k < n; k++)
            if ((State.Flags[k] & kProfilePinned) == 0) {
                double p[3];
                PointAt(Curves[crossings[k].First], crossings[k].T1, p);
                State.Vertices[k] = {p[0], p[1], p[2]};
            }
    }
    // The boundary pieces in vertex order, each over [0, 1].
    std::vector<CrvPtr> pieces(n);
    // Pieces are numbered by start vertex and names by curve, so this map is needed for the
    // messages.
    std::vector<int> curveOf(n);
    for (int k = 0; k < n; k++) {
        const int c = curveOf[k] = CurveOfSegment(State, k);
        if (c < 0) {
            Message = "Not a cycle.";
            return nullptr;
        }
        // t0 is greater than t1 when the outline runs against the curve's own direction. Reversing
        // the cut makes piece k lead from vertex k to vertex k + 1 in either case.
        const double t0 = State.Segments[c][0], t1 = State.Segments[c][1];
        CrvPtr piece(CagdCrvRegionFromCrv(Curves[c], t0, t1));
        if (piece != nullptr && t0 > t1)
            piece.reset(CagdCrvReverse(piece.get()));
        if (piece == nullptr) {
            Message = Printf("Cannot extract region %g - %g from curve '%s'", t0, t1,
                             Names[c].c_str());
            return nullptr;
        }
        // The corner code relies on 0 and 1 being the ends of each piece. Bezier curves have that
        // domain already.
        if (CAGD_IS_BSPLINE_CRV(piece.get()))
            CagdCrvSetDomain(piece.get(), 0.0, 1.0);
        const int next = (k + 1) % n;
        // One pinned end is enough to move the piece. With both ends unpinned, it already ends on
        // the crossings. Coinciding vertices are refused first because they leave no chord
        // direction to stretch along.
        if ((State.Flags[k] | State.Flags[next]) & kProfilePinned) {
            const auto &v0 = State.Vertices[k], &v1 = State.Vertices[next];
            if (std::hypot(v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]) < kCoincide) {
                Message = Printf("Vertices %d and %d coincide.", k, next);
                return nullptr;
            }
            Stretch(piece.get(), v0.data(), v1.data());
        }
        pieces[k] = std::move(piece);
    }
    if (State.RewriteFlags)
        for (int &f : State.Flags) {
            // Both bits are cleared first, so choice 0 strips every corner, while the pin
            // survives. Flags 3 (pinned, fillet) under choice 2 become 1 and then 5 (pinned,
            // chamfer).
            f &= ~(kProfileFillet | kProfileChamfer);
            if (State.ApplyAll == 1)
                f |= kProfileFillet;
            else if (State.ApplyAll == 2)
                f |= kProfileChamfer;
        }
    // Corners: vertex i joins piece i - 1 (ending there) and piece i.
    std::vector<Corner> corners(n);
    for (int i = 0; i < n; i++) {
        const int prev = (i + n - 1) % n;
        const CagdCrvStruct *a = pieces[prev].get(), *b = pieces[i].get();
        const double r = State.Radii[i] != 0 ? State.Radii[i] : State.DefaultRadius;
        Corner &corner = corners[i];
        // A chamfer wins if both bits are set. The start of piece i serves as the corner point,
        // since it already includes any stretching.
        if (State.Flags[i] & kProfileChamfer) {
            const double centre[3] = {b->Points[1][0] / (CAGD_IS_RATIONAL_PT(b->PType) ? b->Points[0][0] : 1),
                                      b->Points[2][0] / (CAGD_IS_RATIONAL_PT(b->PType) ? b->Points[0][0] : 1),
                                      0.0};
            CrvPtr circle(BspCrvCreateCircle(centre, r));
            // The start values are the far ends, so the maximum and minimum below settle on the
            // circle crossings nearest the corner. On straight, evenly parametrised pieces of
            // length 1 with radius 0.05, they become 0.95 and 0.05.
            double tPrev = 0, tCur = 1.0;
            bool onPrev = false, onCur = false;
            for (int side = 0; side < 2 && circle != nullptr; side++) {
                CagdPtStruct *inter = CagdCrvCrvInter(side == 0 ? a : b, circle.get(), kInterTol);
                for (CagdPtStruct *p = inter; p != nullptr; p = p->Pnext) {
                    if (side == 0)
                        tPrev = std::fmax(tPrev, p->Pt[0]), onPrev = true;
                    else
                        tCur = std::fmin(tCur, p->Pt[0]), onCur = true;
                }
                CagdPtFreeList(inter);
            }
            // Names the piece that the circle missed, the incoming one if both were missed.
            if (!onPrev || !onCur) {
                Message = Printf("Chamfer cannot be applied to Curves '%s'.",
                                 Names[curveOf[onPrev ? i : prev]].c_str());
                return nullptr;
            }
            corner = Corner{{0, 0}, tPrev, tCur, kProfileChamfer};
        } else if (State.Flags[i] & kProfileFillet) {
            MvarPtStruct *sol = MvarCircTanTo2Crvs(a, b, r, kFilletTol);
            if (sol == nullptr) {
                Message = Printf("Fillet cannot be applied to Curves '%s' and '%s'.",
                                 Names[curveOf[prev]].c_str(), Names[curveOf[i]].c_str());
                return nullptr;
            }
            // Several circles can touch both pieces. The one touching the incoming piece latest,
            // and so nearest the corner along it, is taken. Its values are copied before the list
            // is freed.
            const MvarPtStruct *best = sol;
            for (const MvarPtStruct *s = sol; s != nullptr; s = s->Pnext)
                if (s->Pt[0] > best->Pt[0])
                    best = s;
            corner = Corner{{best->Pt[2], best->Pt[3]}, best->Pt[0], best->Pt[1], kProfileFillet};
            MvarPtFreeList(sol);
        }
    }
    // Piece i loses its start to corner i and its end to corner i + 1. Cuts at 0.05 and 0.95 leave
    // 0.9 and pass; cuts at 0.6 and 0.5 would leave -0.1 and are refused.
    for (int i = 0; i < n; i++)
        if (corners[(i + 1) % n].TPrev - corners[i].TCur < kTooLarge) {
            Message = Printf("Fillet/chamfer on both sides of curve '%s' are too large.",
                             Names[curveOf[i]].c_str());
            return nullptr;
        }
    // The new chain: each vertex's corner piece, then its cut segment.
    CagdCrvStruct *chain = nullptr, *tail = nullptr;
    // Links curves through Pnext in outline order. The chain is a plain list outside the smart
    // pointers, so it has to be freed by hand.
    const auto append = [&](CagdCrvStruct *Crv) {
        (tail != nullptr ? tail->Pnext : chain) = Crv;
        tail = Crv;
    };
    for (int i = 0; i < n; i++) {
        const Corner &here = corners[i], &next = corners[(i + 1) % n];
        // The exact comparison is sound, because untouched corners still hold the assigned
        // defaults. A copy is appended since the original stays owned by pieces.
        if (here.TCur == 0.0 && next.TPrev == 1.0) {
            append(CagdCrvCopy(pieces[i].get()));
            continue;
        }
        if (here.Kind != 0) {
            const int prev = (i + n - 1) % n;
            // a is where the incoming piece now stops and b where the outgoing one now starts. The
            // arc or line between them must enter the chain before the cut segment.
            double a[3], b[3];
            PointAt(pieces[prev].get(), here.TPrev, a);
            PointAt(pieces[i].get(), here.TCur, b);
            a[2] = b[2] = 0.0;
            if (here.Kind == kProfileFillet) {
                const double centre[3] = {here.Centre[0], here.Centre[1], 0.0};
                append(BzrCrvCreateArc(a, centre, b));
            } else {
                CagdCrvStruct *line = BzrCrvNew(2, CAGD_PT_E3_TYPE);
                for (int j = 0; j < 3; j++)
                    line->Points[j + 1][0] = a[j], line->Points[j + 1][1] = b[j];
                append(line);
            }
            if (tail == nullptr)
                break;
        }
        CagdCrvStruct *cut = CagdCrvRegionFromCrv(pieces[i].get(), here.TCur, next.TPrev);
        if (cut == nullptr) {
            CagdCrvFreeList(chain);
            Message = Printf("Cannot extract region %g - %g from curve '%s'", here.TCur, next.TPrev,
                             Names[curveOf[i]].c_str());
            return nullptr;
        }
        append(cut);
    }
    // The pieces meet end to start in this order.
    CagdCrvStruct *merged = CagdMergeCrvList(chain, TRUE);
    CagdCrvFreeList(chain);
    if (merged == nullptr)
        return nullptr;
    // The direction so far depends only on the order in which the curves were listed, so a
    // clockwise result is turned round here.
    if (SignedArea(merged) < 0) {
        CagdCrvStruct *reversed = CagdCrvReverse(merged);
        CagdCrvFree(merged);
        merged = reversed;
    }
    return merged;
}
