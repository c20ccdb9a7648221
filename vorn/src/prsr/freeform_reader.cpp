// Freeform record forms: curves, surfaces, trivariates, triangular surfaces
// and multivariates. Sizes are validated against the rest of the input before
// a record is allocated, and the knots and points are read straight into it.
#include <climits>
#include <cmath>

#include "prsr/format_keywords.h"
#include "prsr/object_reader.h"

namespace vorn::prsr {

namespace {

// Reads five kinds of freeform record from the token source src_ into newly made structures. Each
// reader takes the attributes, the kind, the sizes and the point type in the record's order,
// checks them, makes the structure, then has ReadKnots and ReadPoints fill its arrays. Until the
// closing token has been read, the structure and its attributes stay in owning holders, so a
// failure part way does not leak them. Only then are the attributes moved in and the bare pointer
// released to the caller, who owns it from there.
enum class Geom { Bezier, BSpline, Power, Gregory };

// Also the size of the local arrays in ReadMultiVar, so a dimension has to be checked against it
// before any row is read.
constexpr int kMaxMultiVarDim = 64;

// Bezier and power records have order = length and no periodic end; a
// B-spline's order may exceed its length only when periodic (and allowed).
void CheckDirection(Geom Kind, int Order, int Length, bool Periodic, bool OrderAboveLengthOk,
                    const char *Dir)
{
    // Leaves no double blank when there is no direction name: a message reads "the order 4" for a
    // curve and "the u order 4" for a surface.
    const std::string dir = Dir[0] != '\0' ? std::string(Dir) + " " : std::string();
    if (Kind != Geom::BSpline) {
        if (Periodic)
            Fail("a periodic " + dir + "direction in a record that is not a B-spline");
        if (Order != Length)
            Fail("the " + dir + "order " + std::to_string(Order) + " differs from the " + dir +
                 "length " + std::to_string(Length) + " of a Bezier or power record");
    } else if (Order > Length && !(Periodic && OrderAboveLengthOk)) {
        Fail("the " + dir + "order " + std::to_string(Order) + " exceeds the " + dir + "length " +
             std::to_string(Length));
    }
}

// A periodic direction wraps its first Order - 1 points around the end and needs that many more
// knots: length 5 and order 4 take 9 knots, or 12 when periodic. The sum is made in 64 bits
// because two large int values could overflow an int.
int64_t KnotCount(int Length, int Order, bool Periodic)
{
    return static_cast<int64_t>(Length) + Order + (Periodic ? Order - 1 : 0);
}

// Product of the lengths; a format error when it does not fit the int indices
// of the records.
int MeshSize(std::initializer_list<int> Lengths)
{
    int64_t size = 1;
    for (int length : Lengths) {
        size *= length;
        // Tested after each factor, so the running product is at most INT_MAX before the next
        // multiplication and cannot overflow 64 bits.
        if (size > INT_MAX)
            Fail("a control mesh of more than " + std::to_string(INT_MAX) + " points");
    }
    return static_cast<int>(size);
}

} // namespace

CagdPointType ObjectReader::ReadPointType()
{
    std::string name = ReadWordText("a point type (E1..E18, P1..P18)");
    CagdPointType pType = ParsePointType(name);
    if (pType == CAGD_PT_NONE)
        Fail("unknown point type \"" + Printable(name) + "\"");
    return pType;
}

namespace {

// TriangularKinds decides which third kind is accepted: Gregory for triangular surfaces, power for
// the other records. Fail does not return, so no value follows it.
Geom ParseGeom(const std::string &Word, bool TriangularKinds)
{
    if (SameKeyword(Word, kw::Bezier))
        return Geom::Bezier;
    if (SameKeyword(Word, kw::BSpline))
        return Geom::BSpline;
    if (!TriangularKinds && SameKeyword(Word, kw::Power))
        return Geom::Power;
    if (TriangularKinds && SameKeyword(Word, kw::Gregory))
        return Geom::Gregory;
    Fail("unknown record kind \"" + Printable(Word) + "\"");
}

} // namespace

// KV must have room for Count values. Looking for the closing token before each knot and again
// after the last lets a short or a long vector be reported with the expected count instead of as a
// bad number.
void ObjectReader::ReadKnots(double *KV, int Count)
{
    ExpectOpen(kw::Knots, "a knot vector");
    for (int i = 0; i < Count; ++i) {
        if (src_.Peek().Kind == TokenKind::Close)
            Fail("the knot vector has " + std::to_string(i) + " knots, " + std::to_string(Count) +
                 " expected");
        KV[i] = ReadReal("knot");
        if (!std::isfinite(KV[i]))
            Fail("knot " + std::to_string(i + 1) + " is not finite");
        // Equal neighbours pass, since B-splines repeat knots: 0 0 0 1 1 1 is accepted, while 0 1
        // 0.5 fails at knot 3.
        if (i > 0 && KV[i] < KV[i - 1])
            Fail("the knot vector decreases at knot " + std::to_string(i + 1));
    }
    if (src_.Peek().Kind != TokenKind::Close)
        Fail("the knot vector has more than " + std::to_string(Count) + " knots");
    src_.Next();
}

void ObjectReader::ReadPoints(double * const *Points, int Count, CagdPointType PType)
{
    // Row 0 holds the weights, which only rational types have. E3 fills rows 1 to 3, three values
    // per point; P3 fills rows 0 to 3, four values per point.
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(PType);
    const int size = last - first + 1;
    for (int i = 0; i < Count; ++i) {
        const Token &open = src_.Peek();
        // A control point opens with a bare token; an opening token that carries text starts some
        // other form.
        if (open.Kind != TokenKind::Open || !open.Text.empty())
            Fail("expected control point " + std::to_string(i + 1) + " of " +
                 std::to_string(Count) + ", found " + DescribeToken(open));
        src_.Next();
        for (int c = first; c <= last; ++c) {
            if (src_.Peek().Kind == TokenKind::Close)
                Fail("control point " + std::to_string(i + 1) + " has " +
                     std::to_string(c - first) + " coordinates, " + std::to_string(size) +
                     " expected");
            // The input runs point by point, but storage is by coordinate: Points[c][i] is
            // coordinate c of point i.
            Points[c][i] = ReadReal("control point coordinate");
        }
        if (src_.Peek().Kind != TokenKind::Close)
            Fail("control point " + std::to_string(i + 1) + " has more than " +
                 std::to_string(size) + " coordinates");
        src_.Next();
    }
    const Token &after = src_.Peek();
    // Only a bare opening token is reported as a surplus point. Anything else is left to the
    // caller's ExpectClose.
    if (after.Kind == TokenKind::Open && after.Text.empty())
        Fail("more than " + std::to_string(Count) + " control points");
}

CagdCrvStruct *ObjectReader::ReadCurve(int Depth)
{
    ExpectOpen(kw::Curve, "a curve");
    // An empty record stands for a null curve and is not an error. The other readers in this file
    // treat an empty record the same way.
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    const Geom kind = ParseGeom(ReadWordText("a curve kind"), false);
    const int order = ReadCount("order", 1);
    const int length = ReadCount("length", 1);
    const CagdPointType pType = ReadPointType();
    // The length comes straight from the input, so a short file claiming a huge curve is stopped
    // here, before memory is requested for it.
    CheckFits(static_cast<uint64_t>(length), PointBytes(CAGD_PT_SIZE(pType)), "curve length");
    const bool periodic = TakeWord(kw::Periodic);
    // The true lets a periodic B-spline have an order above its length: order 4 with length 3
    // passes with the periodic word and fails without it.
    CheckDirection(kind, order, length, periodic, true, "");
    const bool bspline = kind == Geom::BSpline;
    const int64_t knots = KnotCount(length, order, periodic);
    if (bspline)
        CheckFits(static_cast<uint64_t>(knots), src_.NumberBytes(), "knot count");

    // The Bezier and power constructors take no order, because CheckDirection has already required
    // it to equal the length.
    Owned<CagdCrvStruct, CagdCrvFree> crv(Made(
        bspline ? BspPeriodicCrvNew(length, order, periodic, pType)
        : kind == Geom::Bezier ? BzrCrvNew(length, pType)
                               : PwrCrvNew(length, pType)));
    if (bspline)
        ReadKnots(crv->KnotVector, static_cast<int>(knots));
    ReadPoints(crv->Points, length, pType);
    ExpectClose("the curve");
    attrs.MoveTo(crv->Attr);
    return crv.release();
}

CagdSrfStruct *ObjectReader::ReadSurface(int Depth)
{
    ExpectOpen(kw::Surface, "a surface");
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    const Geom kind = ParseGeom(ReadWordText("a surface kind"), false);
    const int uOrder = ReadCount("u order", 1);
    const int vOrder = ReadCount("v order", 1);
    const int uLength = ReadCount("u length", 1);
    const int vLength = ReadCount("v length", 1);
    const CagdPointType pType = ReadPointType();
    // Both directions share one array of points, so the limit applies to the product: lengths 3
    // and 4 make 12 points.
    const int points = MeshSize({uLength, vLength});
    CheckFits(static_cast<uint64_t>(points), PointBytes(CAGD_PT_SIZE(pType)), "surface mesh size");
    const bool uPeriodic = TakeWord(kw::UPeriodic);
    const bool vPeriodic = TakeWord(kw::VPeriodic);
    CheckDirection(kind, uOrder, uLength, uPeriodic, true, "u");
    CheckDirection(kind, vOrder, vLength, vPeriodic, true, "v");
    const bool bspline = kind == Geom::BSpline;
    const int64_t uKnots = KnotCount(uLength, uOrder, uPeriodic);
    const int64_t vKnots = KnotCount(vLength, vOrder, vPeriodic);
    // The two vectors are checked by their sum because both come out of the same remaining input;
    // each could fit alone and the pair still not.
    if (bspline)
        CheckFits(static_cast<uint64_t>(uKnots + vKnots), src_.NumberBytes(), "knot count");

    Owned<CagdSrfStruct, CagdSrfFree> srf(Made(
        bspline ? BspPeriodicSrfNew(uLength, vLength, uOrder, vOrder, uPeriodic, vPeriodic, pType)
        : kind == Geom::Bezier ? BzrSrfNew(uLength, vLength, pType)
                               : PwrSrfNew(uLength, vLength, pType)));
    if (bspline) {
        // The u vector comes first in the record. Swapping these calls would read each vector into
        // the other's array, with the wrong count whenever the two differ.
        ReadKnots(srf->UKnotVector, static_cast<int>(uKnots));
        ReadKnots(srf->VKnotVector, static_cast<int>(vKnots));
    }
    ReadPoints(srf->Points, points, pType);
    ExpectClose("the surface");
    attrs.MoveTo(srf->Attr);
    return srf.release();
}

TrivTVStruct *ObjectReader::ReadTrivar(int Depth)
{
    ExpectOpen(kw::Trivar, "a trivariate");
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    const Geom kind = ParseGeom(ReadWordText("a trivariate kind"), false);
    static const char *const kDirs[3] = {"u", "v", "w"};
    int orders[3], lengths[3];
    // The record lists all three orders before the first length, hence two loops instead of one.
    for (int d = 0; d < 3; ++d)
        orders[d] = ReadCount((std::string(kDirs[d]) + " order").c_str(), 1);
    for (int d = 0; d < 3; ++d)
        lengths[d] = ReadCount((std::string(kDirs[d]) + " length").c_str(), 1);
    const CagdPointType pType = ReadPointType();
    const int points = MeshSize({lengths[0], lengths[1], lengths[2]});
    CheckFits(static_cast<uint64_t>(points), PointBytes(CAGD_PT_SIZE(pType)),
              "trivariate mesh size");
    bool periodic[3];
    periodic[0] = TakeWord(kw::UPeriodic);
    periodic[1] = TakeWord(kw::VPeriodic);
    periodic[2] = TakeWord(kw::WPeriodic);
    int64_t knots[3], allKnots = 0;
    // Runs after all three periodic words are taken, because both the order check and the knot
    // count depend on the flag. The counts are summed for every kind but used only for a B-spline.
    for (int d = 0; d < 3; ++d) {
        CheckDirection(kind, orders[d], lengths[d], periodic[d], true, kDirs[d]);
        knots[d] = KnotCount(lengths[d], orders[d], periodic[d]);
        allKnots += knots[d];
    }
    const bool bspline = kind == Geom::BSpline;
    if (bspline)
        CheckFits(static_cast<uint64_t>(allKnots), src_.NumberBytes(), "knot count");

    Owned<TrivTVStruct, TrivTVFree> tv(Made(
        bspline ? TrivBspPeriodicTVNew(lengths[0], lengths[1], lengths[2], orders[0], orders[1],
                                       orders[2], periodic[0], periodic[1], periodic[2], pType)
        : kind == Geom::Bezier ? TrivBzrTVNew(lengths[0], lengths[1], lengths[2], pType)
                               : TrivPwrTVNew(lengths[0], lengths[1], lengths[2], pType)));
    if (bspline) {
        // Lists the vectors in the same u, v, w order as knots, so that index d means one
        // direction in both.
        double *kvs[3] = {tv->UKnotVector, tv->VKnotVector, tv->WKnotVector};
        for (int d = 0; d < 3; ++d)
            ReadKnots(kvs[d], static_cast<int>(knots[d]));
    }
    ReadPoints(tv->Points, points, pType);
    ExpectClose("the trivariate");
    attrs.MoveTo(tv->Attr);
    return tv.release();
}

TrngTriangSrfStruct *ObjectReader::ReadTriSrf(int Depth)
{
    constexpr int kGregoryLength = 4; // cubic patches only
    ExpectOpen(kw::TriSrf, "a triangular surface");
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    const Geom kind = ParseGeom(ReadWordText("a triangular surface kind"), true);
    const int order = ReadCount("order", 1);
    const int length = ReadCount("length", 1);
    const CagdPointType pType = ReadPointType();
    // Gregory patches follow the Bezier rule that the order equals the length. This form has no
    // periodic variant, so a B-spline's order may not exceed its length.
    CheckDirection(kind == Geom::BSpline ? Geom::BSpline : Geom::Bezier, order, length, false,
                   false, "");
    // CheckDirection has made the order equal to the length, so this test fixes both at 4.
    if (kind == Geom::Gregory && length != kGregoryLength)
        Fail("a Gregory patch has " + std::to_string(kGregoryLength) +
             " points along an edge, not " + std::to_string(length));
    // The rows of a triangular mesh shrink by one point each: length 4 gives 4 + 3 + 2 + 1 = 10.
    // The product is taken in 64 bits and fits for any int length.
    const int64_t points = static_cast<int64_t>(length) * (length + 1) / 2;
    CheckFits(static_cast<uint64_t>(points), PointBytes(CAGD_PT_SIZE(pType)),
              "triangular mesh size");
    const bool bspline = kind == Geom::BSpline;
    if (bspline)
        CheckFits(static_cast<uint64_t>(length) + order, src_.NumberBytes(), "knot count");

    const TrngGeomType gType = bspline                ? TRNG_TRISRF_BSPLINE_TYPE
                               : kind == Geom::Gregory ? TRNG_TRISRF_GREGORY_TYPE
                                                       : TRNG_TRISRF_BEZIER_TYPE;
    Owned<TrngTriangSrfStruct, TrngTriSrfFree> triSrf(
        Made(bspline ? TrngBspTriSrfNew(length, order, pType) : TrngTriSrfNew(gType, pType, length)));
    if (bspline)
        ReadKnots(triSrf->KnotVector, length + order);
    // The count is asked of the finished structure, so the number of points read follows what it
    // holds; the figure computed above serves only the size check.
    ReadPoints(triSrf->Points, TrngTriSrfMeshSize(triSrf.get()), pType);
    ExpectClose("the triangular surface");
    attrs.MoveTo(triSrf->Attr);
    return triSrf.release();
}

MvarMVStruct *ObjectReader::ReadMultiVar(int Depth)
{
    ExpectOpen(kw::MultiVar, "a multivariate");
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    const Geom kind = ParseGeom(ReadWordText("a multivariate kind"), false);
    const int dim = ReadCount("dimension", 1);
    if (dim > kMaxMultiVarDim)
        Fail("multivariate of dimension " + std::to_string(dim) + " (at most " +
             std::to_string(kMaxMultiVarDim) + ")");
    // Unlike in the other records, the point type stands before the sizes here.
    const CagdPointType pType = ReadPointType();
    int orders[kMaxMultiVarDim], lengths[kMaxMultiVarDim], periodic[kMaxMultiVarDim];
    // Reads one row of exactly dim entries into Row, with ExpectClose turning away further ones.
    // It captures dim by reference, so the dimension must be read and checked before the first
    // call.
    auto readRow = [&](const char *Keyword, int *Row, int Min, int Max) {
        ExpectOpen(Keyword, "a row of the multivariate's sizes");
        for (int d = 0; d < dim; ++d) {
            Row[d] = ReadCount(Keyword, Min);
            if (Row[d] > Max)
                Fail(std::string("invalid ") + Keyword + " entry " + std::to_string(Row[d]));
        }
        ExpectClose((std::string("the ") + Keyword + " row").c_str());
    };
    readRow(kw::Orders, orders, 1, INT_MAX);
    readRow(kw::Lengths, lengths, 1, INT_MAX);
    // Periodicity is a row of 0 or 1 per direction here, where the other records use optional
    // words.
    readRow(kw::Periodic, periodic, 0, 1);
    int64_t points = 1, allKnots = 0;
    for (int d = 0; d < dim; ++d) {
        // The constructors take no periodic flag, so the order stays within the length.
        CheckDirection(kind, orders[d], lengths[d], periodic[d] != 0, false, "");
        allKnots += KnotCount(lengths[d], orders[d], periodic[d] != 0);
        // The same bound as in MeshSize, which takes a fixed list of lengths and so cannot serve a
        // dimension known only at run time.
        points *= lengths[d];
        if (points > INT_MAX)
            Fail("a control mesh of more than " + std::to_string(INT_MAX) + " points");
    }
    CheckFits(static_cast<uint64_t>(points), PointBytes(CAGD_PT_SIZE(pType)),
              "multivariate mesh size");
    const bool bspline = kind == Geom::BSpline;
    if (bspline)
        CheckFits(static_cast<uint64_t>(allKnots), src_.NumberBytes(), "knot count");

    Owned<MvarMVStruct, MvarMVFree> mv(Made(
        bspline ? MvarBspMVNew(dim, lengths, orders, pType)
        : kind == Geom::Bezier ? MvarBzrMVNew(dim, lengths, pType)
                               : MvarPwrMVNew(dim, lengths, pType)));
    // Having bspline in the condition skips the loop for Bezier and power records, which carry no
    // knots.
    for (int d = 0; bspline && d < dim; ++d) {
        if (periodic[d]) {
            // A periodic direction carries Order - 1 more knots than the
            // constructor allocated.
            const int64_t count = KnotCount(lengths[d], orders[d], true);
            // The new vector is obtained before the old one is freed, so if memory runs out mv
            // still holds a valid vector when its owner frees it.
            auto *kv = static_cast<double *>(VornMalloc(sizeof(double) * static_cast<size_t>(count)));
            if (kv == nullptr)
                Fail("not enough memory for a knot vector");
            VornFree(mv->KnotVectors[d]);
            mv->KnotVectors[d] = kv;
            // Must be set before ReadKnots below: MVAR_MVAR_KV_LEN takes the length from mv and
            // adds the extra Order - 1 only for a periodic direction, so length 5 and order 4 give
            // 12 knots, not 9.
            mv->Periodic[d] = TRUE;
        }
        ReadKnots(mv->KnotVectors[d], MVAR_MVAR_KV_LEN(mv, d));
    }
    ReadPoints(mv->Points, MVAR_CTL_MESH_LENGTH(mv), pType);
    ExpectClose("the multivariate");
    attrs.MoveTo(mv->Attr);
    return mv.release();
}

} // namespace vorn::prsr
