// Fixtures of the IGES tests: hand-written files laid out in their columns,
// loading and saving helpers, and sample freeforms.
#ifndef VORN_TESTS_FORMATS_IGES_SUPPORT_H
#define VORN_TESTS_FORMATS_IGES_SUPPORT_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom.h"
#include "misc_test_support.h"
#include "vp.h"
#include "vp_test_support.h"

namespace iges_test {

// Deleter that lets a unique_ptr own library objects, so a loaded or generated object is released
// through VPFreeObject even when an ASSERT ends a test early. unique_ptr does not call it on null,
// so a failed load can be held the same way.
struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjFree>;

inline std::string TempPath(const std::string &Name)
{
    // The same Name has to give the same path again: the group test saves through RoundTrip and
    // later reopens that file by asking for its path once more.
    return vorn_test::ScratchPath("vorn_iges_" + Name);
}

inline std::string WriteText(const std::string &Name, const std::string &Text)
{
    const std::string path = TempPath(Name);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned. Binary mode keeps the line ends as written.
    std::ofstream(path, std::ios::binary) << Text;
    return path;
}

inline VPIgesLoadParamsStruct Options(int Clip, int DumpAll, int IgnoreGrouping, int Messages = 0)
{
    // The struct is filled by position, so this order must follow its fields. The fourth and fifth
    // values stay at 0 and 1 for the tests that use this helper.
    return VPIgesLoadParamsStruct{Clip, DumpAll, IgnoreGrouping, 0, 1, Messages};
}

// ---- A hand-written file: records padded to their columns, parameters
// packed into 64 columns at delimiters, sequence numbers counted.
struct Entity {
    int Type;
    // The whole parameter text, with the type number in front and the closing semicolon; IgesFile
    // adds neither.
    std::string Params;
    // Directory pointer of the 124 that places this entity, or 0 for none. The entity at index i
    // has pointer 2 * i + 1.
    int Transform = 0;
    // Eight digits copied as they are into the directory. The fixtures use 00010000 for an entity
    // that belongs to another one.
    std::string Status = "00000000";
    int Form = 0;
    // Printed right-aligned in eight columns; a longer label would push the columns after it out
    // of place.
    std::string Label = "";
};

// Text values carry their length before the H, so changing one means changing its count too. The
// scaling test searches for the fragment 4HTEST,1.0, and replaces it, so that fragment must stay
// in one piece.
inline const char *const kGlobal = "1H,,1H;,4HTEST,8Htest.igs,4HNONE,3H1.0,32,38,6,308,15,4HTEST,1.0,"
                            "2,2HMM,1,0.0,15H20260101.000000,1.0E-6,0.0,0H,0H,11,0,"
                            "15H20260101.000000;";

// Builds one 80-column line: 72 columns of text, the section letter and a seven-digit number, so
// 'S' and 1 end the line with S0000001.
inline std::string Record(const std::string &Text, char Section, int Sequence)
{
    char tail[16];
    std::snprintf(tail, sizeof(tail), "%c%07d", Section, Sequence);
    std::string line = Text;
    // Pads short text with blanks and also cuts anything beyond 72 columns, so callers must split
    // longer text beforehand.
    line.resize(72, ' ');
    return line + tail + "\n";
}

// Breaks Params after delimiters, so a number is not divided between two records. An empty text
// still gives one empty line, and a single piece wider than Width is kept whole.
inline std::vector<std::string> Pack(const std::string &Params, size_t Width)
{
    std::vector<std::string> lines(1);
    size_t start = 0;
    while (start < Params.size()) {
        size_t end = Params.find_first_of(",;", start);
        // The delimiter stays with the value before it; a tail without one runs to the end of the
        // text.
        end = end == std::string::npos ? Params.size() : end + 1;
        const std::string piece = Params.substr(start, end - start);
        // With a width of 64, a line of 62 characters and the piece "0.," would make 65, so the
        // piece opens the next line.
        if (lines.back().size() + piece.size() > Width)
            lines.emplace_back();
        lines.back() += piece;
        start = end;
    }
    return lines;
}

// Directory and parameter records point at each other, so both are built in one pass over the
// entities and joined afterwards in the order S, G, D, P, T.
inline std::string IgesFile(const std::vector<Entity> &Entities, const std::string &Global = kGlobal)
{
    std::string out = Record("hand-written test file", 'S', 1);
    int g = 0;
    // The global text is cut at exactly 72 columns, even inside a value, unlike the parameters,
    // which Pack breaks at delimiters.
    for (size_t i = 0; i < Global.size(); i += 72)
        out += Record(Global.substr(i, 72), 'G', ++g);
    std::string directory, params;
    // Number of the next parameter record. It is written into the directory before the inner loop
    // advances it, so it names the first record of the current entity.
    int p = 1;
    for (size_t i = 0; i < Entities.size(); ++i) {
        const Entity &e = Entities[i];
        const int d = static_cast<int>(i) * 2 + 1;
        const std::vector<std::string> lines = Pack(e.Params, 64);
        char first[80], second[80];
        // Nine fields of eight columns fill the 72 that Record expects.
        std::snprintf(first, sizeof(first), "%8d%8d%8d%8d%8d%8d%8d%8d%8s", e.Type, p, 0, 0, 0, 0,
                      e.Transform, 0, e.Status.c_str());
        // The record count here tells a reader how many P lines belong to the entity, so it must
        // come from the packed lines.
        std::snprintf(second, sizeof(second), "%8d%8d%8d%8d%8d%16s%8s%8d", e.Type, 0, 0,
                      static_cast<int>(lines.size()), e.Form, "", e.Label.c_str(), 0);
        directory += Record(first, 'D', d) + Record(second, 'D', d + 1);
        for (const std::string &line : lines) {
            std::string text = line;
            // Padding to 64 puts the back pointer into columns 65 to 72.
            text.resize(64, ' ');
            char pointer[16];
            std::snprintf(pointer, sizeof(pointer), " %7d", d);
            params += Record(text + pointer, 'P', p++);
        }
    }
    char terminate[64];
    // The totals must match what was written: five entities with one parameter line apiece give
    // D0000010 and P0000005, p being one past the last record.
    std::snprintf(terminate, sizeof(terminate), "S%07dG%07dD%07dP%07d", 1, g,
                  static_cast<int>(Entities.size()) * 2, p - 1);
    return out + directory + params + Record(terminate, 'T', 1);
}

// The 1-based number of the first line of Text holding Marker.
inline int LineOf(const std::string &Text, const std::string &Marker)
{
    std::istringstream in(Text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (line.find(Marker) != std::string::npos)
            return n;
    // Counting starts at 1, so -1 cannot be mistaken for a line.
    return -1;
}

// Takes ownership of the loader's result; a null result becomes an empty pointer that Member
// accepts.
inline ObjPtr Load(const std::string &Path, const VPIgesLoadParamsStruct &Params)
{
    return ObjPtr(VPIgesLoadFile(Path.c_str(), &Params));
}

// Saves, loads the file again and hands the result to the caller. By default no matrix is applied
// and groups are ignored, so members come back side by side.
inline ObjPtr RoundTrip(const VPObjectStruct *Obj, const std::string &Name,
                 VornHmgnMatType Mat = nullptr,
                 const VPIgesLoadParamsStruct &Params = Options(0, 0, 1))
{
    const std::string path = TempPath(Name);
    // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value;
    // callers still have to check what they get.
    EXPECT_TRUE(VPIgesSaveFile(Obj, Mat, path.c_str(), FALSE));
    ObjPtr back = Load(path, Params);
    EXPECT_NE(back, nullptr);
    return back;
}

// The result still belongs to List and must not be used after it is freed. A null list gives null.
inline const VPObjectStruct *Member(const ObjPtr &List, int Index)
{
    return List == nullptr ? nullptr : VPListObjectGet(List.get(), Index);
}

// A non-rational 6 by 5 patch of order 4 in both directions. Its inner knots are unevenly spaced,
// so knots rebuilt as uniform would not match. The caller takes ownership.
inline CagdSrfStruct *BicubicSurface()
{
    CagdSrfStruct *srf = BspSrfNew(6, 5, 4, 4, CAGD_PT_E3_TYPE);
    // Points plus order gives the knot count: 6 + 4 = 10 here and 5 + 4 = 9 for v.
    const double u[] = {0, 0, 0, 0, 0.3, 0.55, 1, 1, 1, 1};
    const double v[] = {0, 0, 0, 0, 0.4, 1, 1, 1, 1};
    std::copy(std::begin(u), std::end(u), srf->UKnotVector);
    std::copy(std::begin(v), std::end(v), srf->VKnotVector);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 6; ++i) {
            // The u index runs fastest: i = 3, j = 2 is point 15.
            const int k = j * 6 + i;
            srf->Points[1][k] = i * 1.1;
            srf->Points[2][k] = j * 0.9 + 0.1 * i;
            srf->Points[3][k] = std::sin(i * 0.7) * std::cos(j * 0.5) / 3.0;
        }
    return srf;
}

inline double Distance(const double A[3], const double B[3])
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Returns void because the ASSERT macros require it; a failed one leaves this helper, not the
// calling test.
inline void CurveEnds(const CagdCrvStruct *Crv, double Start[3], double End[3])
{
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(Crv, &t0, &t1));
    ASSERT_TRUE(CagdCrvEvalToE3(Crv, t0, Start));
    ASSERT_TRUE(CagdCrvEvalToE3(Crv, t1, End));
}

// The hole spans u 0.3 to 0.7 and v 0.25 to 0.65, inside the unit domain, so it does not touch the
// outer boundary.
inline TrimSrfStruct *SurfaceWithHole()
{
    TrimSrfStruct *trimSrf = TrimSrfNew(BicubicSurface(), nullptr, TRUE);
    const double center[3] = {0.5, 0.45, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(center, 0.2);
    // Trimming curves live in uv, so the circle is reduced to two rational coordinates; the result
    // is a separate curve.
    CagdCrvStruct *hole = CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(circle);
    // The hole is linked behind the first loop, which must already exist.
    trimSrf->TrimCrvList->Pnext = TrimCrvNew(TrimCrvSegNew(hole, nullptr));
    return trimSrf;
}

// A quarter arc of radius 1 about (1, 2) and a line, both placed by a 124 that
// turns 90 degrees about Z and moves by (10, 0, 0); the line's own 124 lifts it
// by 5 first and chains to the first; a point placed by the first.
inline const std::vector<Entity> kPlacedArcAndLine = {
    {124, "124,0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,0.;"},
    {124, "124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,5.;", 1},
    {100, "100,0.,1.,2.,2.,2.,1.,3.;", 1, "00000000", 0, "ARC"},
    {110, "110,0.,0.,0.,1.,0.,0.;", 3},
    {116, "116,1.,0.,0.,0;", 1},
};

// ---- Boundary representations built entity by entity.

// Entities added bottom-up, each returning the directory pointer the
// entities added after it use.
class FileBuilder {
public:
    // Entities are dependent unless told otherwise, so that a load returns the finished solid or
    // face and not its parts.
    int Add(int Type, const std::string &Params, int Form = 0, bool Independent = false,
            int Transform = 0)
    {
        // Entity holds Transform before Form, the reverse of this parameter list.
        entities_.push_back({Type, Params, Transform, Independent ? "00000000" : "00010000", Form});
        // The first entity gets 1 and the second 3, the same numbers IgesFile assigns.
        return static_cast<int>(entities_.size()) * 2 - 1;
    }
    std::string Text() const { return IgesFile(entities_); }

private:
    std::vector<Entity> entities_;
};

inline std::string Join(const std::vector<double> &Values)
{
    std::string text;
    for (double value : Values) {
        char number[40];
        // Seventeen significant digits let a double be read back exactly.
        std::snprintf(number, sizeof(number), "%.17g,", value);
        text += number;
    }
    return text;
}

inline std::string Fields(std::initializer_list<long long> Values)
{
    std::string text;
    for (long long value : Values)
        text += std::to_string(value) + ",";
    return text;
}

// Body must end in a comma, which turns into the closing semicolon: 190 with "5,7," becomes
// "190,5,7;".
inline std::string Entry(int Type, const std::string &Body)
{
    std::string text = std::to_string(Type) + "," + Body;
    text.back() = ';';
    return text;
}

struct Frame {
    int Centre, Axis, Reference;
};

inline Frame AddFrame(FileBuilder &F, const std::vector<double> &Centre)
{
    // Braced values are evaluated left to right, so an empty builder hands out 1, 3 and 5.
    return {F.Add(116, Entry(116, Join(Centre))), F.Add(123, Entry(123, "0.,0.,1.,")),
            F.Add(123, Entry(123, "1.,0.,0.,"))};
}

// The 124 that stands the XY plane up as the XZ plane about Centre:
// (x, y, z) -> (x, -z, y) + Centre.
inline int AddStandUp(FileBuilder &F, const std::vector<double> &Centre)
{
    // Row by row, with the shift fourth. About (1, 2, 3), the point (0, -2, 0) lands on (1, 2, 1).
    return F.Add(124, Entry(124, Join({1, 0, 0, Centre[0], 0, 0, -1, Centre[1], 0, 1, 0,
                                      Centre[2]})));
}

// The box [0, 1] x [0, 2] x [0, 3] as a solid of six plane faces (190). The
// bottom face's plane is written with its normal inward and the shell turns
// it over.
inline std::string BoxFile()
{
    const double size[3] = {1, 2, 3};
    FileBuilder f;
    std::vector<double> corners;
    // Bit k of a vertex number chooses the low or high end of axis k: vertex 5 is (1, 0, 3).
    for (int v = 0; v < 8; ++v)
        for (int k = 0; k < 3; ++k)
            corners.push_back((v >> k & 1) * size[k]);
    const int vertices = f.Add(502, Entry(502, "8," + Join(corners)), 1);
    std::vector<std::pair<int, int>> edges; // vertex numbers 0..7
    std::string edgeList = "12,";
    for (int bit : {1, 2, 4})
        for (int v = 0; v < 8; ++v)
            if (!(v & bit)) {
                // An edge runs from the clear bit to the set bit. Its index here plus one is its
                // number in the edge list, so both must grow together.
                edges.emplace_back(v, v | bit);
                std::vector<double> ends;
                for (int end : {v, v | bit})
                    for (int k = 0; k < 3; ++k)
                        ends.push_back((end >> k & 1) * size[k]);
                const int line = f.Add(110, Entry(110, Join(ends)));
                edgeList += Fields({line, vertices, v + 1, vertices, (v | bit) + 1});
            }
    const int edgeListPointer = f.Add(504, Entry(504, edgeList), 1);
    std::string shell = "6,";
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // Corners counter-clockwise about the outward normal.
            const int i = side ? (axis + 1) % 3 : (axis + 2) % 3;
            // Swapping the two axes on the low side makes i cross j point outward on both sides.
            const int j = side ? (axis + 2) % 3 : (axis + 1) % 3;
            static const int kSquare[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            std::vector<int> ring;
            for (const auto &ij : kSquare)
                ring.push_back((side << axis) | (ij[0] << i) | (ij[1] << j));
            std::string loop = "4,";
            for (int k = 0; k < 4; ++k) {
                // On the top face the ring is 4, 5, 7, 6 and closes back to 4.
                const int a = ring[static_cast<size_t>(k)], b = ring[static_cast<size_t>((k + 1) % 4)];
                // The edge between a and b is looked up in either direction. On the top face 4 to
                // 5 is edge 3, used forward, while 7 to 6 is stored as 6 to 7 and gets flag 0.
                for (size_t e = 0; e < edges.size(); ++e)
                    if ((edges[e].first == a && edges[e].second == b) ||
                        (edges[e].first == b && edges[e].second == a))
                        loop += Fields({0, edgeListPointer, static_cast<long long>(e) + 1,
                                        edges[e].first == a ? 1 : 0, 0});
            }
            const bool inward = axis == 2 && side == 0;
            std::vector<double> point, normal(3, 0.0);
            for (int k = 0; k < 3; ++k)
                point.push_back((ring[0] >> k & 1) * size[k]);
            // For the bottom face the two signs cancel, giving +z, which points into the box; flag
            // 0 in the shell reverses it.
            normal[static_cast<size_t>(axis)] = (side ? 1.0 : -1.0) * (inward ? -1.0 : 1.0);
            const int location = f.Add(116, Entry(116, Join(point)));
            const int direction = f.Add(123, Entry(123, Join(normal)));
            const int plane = f.Add(190, Entry(190, Fields({location, direction})));
            const int loopPointer = f.Add(508, Entry(508, loop), 1);
            const int face = f.Add(510, Entry(510, Fields({plane, 1, 1, loopPointer})), 1);
            shell += Fields({face, inward ? 0 : 1});
        }
    const int shellPointer = f.Add(514, Entry(514, shell), 1);
    // The solid is the one independent entity here.
    f.Add(186, Entry(186, Fields({shellPointer, 1, 0})), 0, true);
    return f.Text();
}

// A whole sphere of radius 2 about (1, 2, 3) as one face (510) of a 196
// surface: the south pole, the meridian seam up, the north pole, the seam
// down.
inline std::string SphereFaceFile()
{
    FileBuilder f;
    const std::vector<double> centre = {1, 2, 3};
    const Frame frame = AddFrame(f, centre);
    const int sphere = f.Add(196, Entry(196, Fields({frame.Centre}) + "2.," +
                                                 Fields({frame.Axis, frame.Reference})),
                             1);
    const int up = AddStandUp(f, centre);
    // A half circle from (0, -2) through (2, 0) to (0, 2), stood up to run from (1, 2, 1) through
    // (3, 2, 3) to (1, 2, 5).
    const int meridian = f.Add(100, Entry(100, "0.,0.,0.,0.,-2.,0.,2.,"), 0, false, up);
    const int vertices = f.Add(502, Entry(502, "2,1.,2.,1.,1.,2.,5.,"), 1);
    const int edges = f.Add(504, Entry(504, Fields({1, meridian, vertices, 1, vertices, 2})), 1);
    // Four uses: pole, seam, pole, seam. A use starting with 1 names a vertex and one starting
    // with 0 an edge; the single edge appears twice, forward and then reversed.
    const int loop = f.Add(508, Entry(508, Fields({4, 1, vertices, 1, 1, 0, 0, edges, 1, 1, 0, 1,
                                                   vertices, 2, 1, 0, 0, edges, 1, 0, 0})),
                           1);
    f.Add(510, Entry(510, Fields({sphere, 1, 1, loop})), 1, true);
    return f.Text();
}

} // namespace iges_test

#endif
