// Shared services of the foreign-format readers and writers.
#include "prsr/formats/format_support.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>

#include "attr.h"
#include "common/poly_walk.h"
#include "geom.h"
#include "misc.h"
#include "prsr/byte_io.h"
#include "prsr/read_errors.h"
#include "vg.h"
#include "prsr/vp_settings.h"

namespace vorn::prsr::formats {

namespace {

// Gives the format readers and writers polygon objects, triangles, number text and whole-file
// output with error reports. Collect walks an object tree and passes each polygon result through
// TakeTransformed, which takes ownership of its argument: it either stores the object itself or
// stores the transformed one and frees the input. TriangulatePolygon builds on PolygonVertices for
// its indices and on PolygonNormal for its projection plane. A format string has to pass
// CheckRealFormat before FormatReal may print with it.
void TakeTransformed(VPObjectStruct *Obj, VornHmgnMatType Mat, std::vector<OwnedObject> &Out)
{
    if (Mat == nullptr) {
        Out.emplace_back(Obj);
        return;
    }
    Out.emplace_back(GMTransformObject(Obj, Mat));
    VPFreeObject(Obj);
}

// Depth-first, so Out keeps the order of the list members. Null objects and kinds that are neither
// list, polygon nor freeform add nothing.
void Collect(const VPObjectStruct *Obj, VornHmgnMatType Mat, std::vector<OwnedObject> &Out)
{
    if (Obj == nullptr)
        return;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        // The list's end is found by the first null member, not by a stored length.
        for (int i = 0;; ++i) {
            const VPObjectStruct *member = VPListObjectGet(const_cast<VPObjectStruct *>(Obj), i);
            if (member == nullptr)
                break;
            Collect(member, Mat, Out);
        }
        return;
    }
    if (Obj->ObjType == VP_OBJ_POLY) {
        // The input stays with the caller, so a copy is handed on; TakeTransformed may free what
        // it is given.
        TakeTransformed(VPCopyObject(nullptr, Obj, FALSE), Mat, Out);
        return;
    }
    if (!VP_IS_FFGEOM_OBJ(Obj))
        return;
    // Files get no triangles of zero area where a pole or a collapsed edge
    // turns a cell into a triangle; the caller's setting is put back.
    const int clipping = Cagd2PolyClipPolysAtPoles(1);
    VPObjectStruct *chain = VPConvertFreeForm(Obj, VPFreeForm2PolysSetCState(nullptr));
    Cagd2PolyClipPolysAtPoles(clipping);
    while (chain != nullptr) {
        // The successor is read and the link cut before the hand-over, because TakeTransformed may
        // free this object and each stored object must own itself alone.
        VPObjectStruct *next = chain->Pnext;
        chain->Pnext = nullptr;
        // The source's name and attributes only fill gaps; a piece that already has its own keeps
        // them. Attributes are copied per piece, so that no two pieces own the same chain.
        if (VPGetObjectName(chain)[0] == '\0' && VPGetObjectName(Obj)[0] != '\0')
            VPSetObjectName(chain, VPGetObjectName(Obj));
        if (chain->Attr == nullptr && Obj->Attr != nullptr)
            chain->Attr = AttrCopyAttributes(Obj->Attr);
        TakeTransformed(chain, Mat, Out);
        chain = next;
    }
}

using Vec2 = std::array<double, 2>;

// Twice the signed area of triangle O, A, B: positive when the turn is counter-clockwise, zero
// when the points are collinear.
double Cross2(const Vec2 &O, const Vec2 &A, const Vec2 &B)
{
    return (A[0] - O[0]) * (B[1] - O[1]) - (A[1] - O[1]) * (B[0] - O[0]);
}

// Expects A, B, C counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear's border blocks that ear.
bool InsideTriangle(const Vec2 &P, const Vec2 &A, const Vec2 &B, const Vec2 &C)
{
    return Cross2(A, B, P) >= 0 && Cross2(B, C, P) >= 0 && Cross2(C, A, P) >= 0;
}

} // namespace

std::vector<OwnedObject> CollectPolyObjects(const VPObjectStruct *Obj, VornHmgnMatType Mat)
{
    std::vector<OwnedObject> out;
    Collect(Obj, Mat, out);
    return out;
}

std::vector<const VPVertexStruct *> PolygonVertices(const VPPolygonStruct *Pl)
{
    std::vector<const VPVertexStruct *> out;
    if (Pl != nullptr)
        ForEachVertex(static_cast<const VPVertexStruct *>(Pl->PVertex),
                      [&out](const VPVertexStruct *V) { out.push_back(V); });
    return out;
}

std::array<double, 3> PolygonNormal(const VPPolygonStruct *Pl)
{
    std::array<double, 3> n{0, 0, 0};
    if (Pl == nullptr)
        return n;
    PolygonNewellNormal(Pl, n.data());
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Guards the division below. The result is exactly zero here, which is what TriangulatePolygon
    // compares against.
    if (len <= 1e-300)
        return {0, 0, 0};
    return {n[0] / len, n[1] / len, n[2] / len};
}

std::vector<std::array<int, 3>> TriangulatePolygon(const VPPolygonStruct *Pl)
{
    std::vector<std::array<int, 3>> triangles;
    const auto vertices = PolygonVertices(Pl);
    const int count = static_cast<int>(vertices.size());
    if (count < 3)
        return triangles;
    const std::array<double, 3> n = PolygonNormal(Pl);
    if (n[0] == 0 && n[1] == 0 && n[2] == 0)
        return triangles;
    if (count == 3) {
        triangles.push_back({0, 1, 2});
        return triangles;
    }
    // Project onto the coordinate plane the normal is most aligned with, keeping
    // the polygon counter-clockwise there.
    int drop = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(n[k]) > std::fabs(n[drop]))
            drop = k;
    // Taking the two axes in cyclic order after the dropped one keeps the projection right-handed:
    // dropping Z gives (X, Y), dropping Y gives (Z, X). A negative normal component would make the
    // ring clockwise, so the second coordinate is then mirrored.
    const int ax = (drop + 1) % 3, ay = (drop + 2) % 3;
    const bool flip = n[drop] < 0;
    std::vector<Vec2> p(count);
    for (int i = 0; i < count; ++i) {
        p[i] = {vertices[i]->Coord[ax], vertices[i]->Coord[ay]};
        if (flip)
            p[i][1] = -p[i][1];
    }
    std::vector<int> ring(count);
    for (int i = 0; i < count; ++i)
        ring[i] = i;
    // Counts the corners refused since the last ear was cut. Twice the ring size without success
    // ends the loop, so input without ears cannot run forever.
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3 && guard < ring.size() * 2) {
        const size_t m = ring.size();
        const int a = ring[(i + m - 1) % m], b = ring[i % m], c = ring[(i + 1) % m];
        // The corner at b must be strictly convex and no other ring vertex may lie in its
        // triangle. For the square (0,0), (1,0), (1,1), (0,1) the first try is 3, 0, 1: the cross
        // product is 1 and vertex 2 lies outside, so {3, 0, 1} is cut and 1, 2, 3 remain.
        bool ear = Cross2(p[a], p[b], p[c]) > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            const int q = ring[k];
            if (q != a && q != b && q != c && InsideTriangle(p[q], p[a], p[b], p[c]))
                ear = false;
        }
        if (ear) {
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i % m));
            guard = 0;
            // Cutting the last ring entry leaves i past the end, so it wraps to the start.
            if (i >= ring.size())
                i = 0;
        } else {
            i = (i + 1) % m;
            ++guard;
        }
    }
    if (ring.size() == 3) {
        triangles.push_back({ring[0], ring[1], ring[2]});
    } else {
        // Self-intersecting or collinear rest: a fan keeps every vertex covered.
        for (size_t k = 1; k + 1 < ring.size(); ++k)
            triangles.push_back({ring[0], ring[k], ring[k + 1]});
    }
    return triangles;
}

// Checked is set only on success; after a refusal it keeps its former content.
bool CheckRealFormat(const char *Format, const char *Caller, std::string &Checked)
{
    if (Format == nullptr || Format[0] == '\0') {
        Checked = "%.6f";
        return true;
    }
    if (!IsValidFloatFormat(Format)) {
        ReportFileError(std::string(Caller) + ": invalid real number format \"" + Format + "\"\n");
        return false;
    }
    Checked = Format;
    return true;
}

// Format is used directly as the printf format with one double, hence the check beforehand.
// Printing goes to a small stack buffer first and is repeated in a buffer of the reported size if
// it did not fit: 1e300 with "%.6f" takes 308 characters.
std::string FormatReal(const std::string &Format, double Value)
{
    char small[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int needed = std::snprintf(small, sizeof(small), Format.c_str(), Value);
    if (needed < 0)
        return std::string();
    // Strictly less, because snprintf's count leaves out the terminating null.
    if (static_cast<size_t>(needed) < sizeof(small))
        return std::string(small, static_cast<size_t>(needed));
    std::string big(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(big.data(), big.size(), Format.c_str(), Value);
#pragma GCC diagnostic pop
    big.resize(static_cast<size_t>(needed));
    return big;
}

bool WriteWholeFile(const char *FileName, const char *Caller, const std::string &Bytes)
{
    std::unique_ptr<ByteOutput> out = FileName != nullptr ? OpenOutputFile(FileName, false) : nullptr;
    // errno is saved at once, since building the message could change it. A null name never
    // reaches the open call and is reported as EINVAL.
    const int openError = FileName != nullptr ? errno : EINVAL;
    if (out == nullptr) {
        ReportFileError(std::string(Caller) + ": " +
                        WriteFailureText(std::string("\"") + (FileName ? FileName : "") + "\"",
                                         openError, true));
        return false;
    }
    // Finish is tested as well as Write, so a failure that shows only on completing the file is
    // still reported.
    if (!out->Write(Bytes.data(), Bytes.size()) || !out->Finish()) {
        ReportFileError(std::string(Caller) + ": " +
                        WriteFailureText(std::string("\"") + FileName + "\"", out->Reason(), false));
        return false;
    }
    return true;
}

void ReportLineError(const char *Caller, const char *FileName, long Line, const std::string &What)
{
    ReportFileError(std::string(Caller) + ": " + (FileName ? FileName : "") + ", line " +
                    std::to_string(Line) + ": " + What + "\n");
}

void ReportFileFailure(const char *Caller, const char *FileName, const std::string &What)
{
    // Guarded calls this from its catch handlers while being noexcept, so an exception escaping
    // here would end the program.
    try {
        ReportFileError(std::string(Caller) + ": " + (FileName ? FileName : "") + ": " + What + "\n");
    } catch (...) {
        // Out of memory even for the message: nothing more can be said.
    }
}

} // namespace vorn::prsr::formats
