// Fixtures of the IGES tests: hand-written files laid out in their columns,
// loading and saving helpers, and sample freeforms.
#ifndef VORN_TESTS_FORMATS_IGES_SUPPORT_H
#define VORN_TESTS_FORMATS_IGES_SUPPORT_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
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

struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjFree>;

inline std::string TempPath(const std::string &Name)
{
    return vorn_test::ScratchPath("vorn_iges_" + Name);
}

inline std::string WriteText(const std::string &Name, const std::string &Text)
{
    const std::string path = TempPath(Name);
    std::ofstream(path, std::ios::binary) << Text;
    return path;
}

inline VPIgesLoadParamsStruct Options(int Clip, int DumpAll, int IgnoreGrouping, int Messages = 0)
{
    return VPIgesLoadParamsStruct{Clip, DumpAll, IgnoreGrouping, 0, 1, Messages};
}

// ---- A hand-written file: records padded to their columns, parameters
// packed into 64 columns at delimiters, sequence numbers counted.
struct Entity {
    int Type;
    std::string Params;
    int Transform = 0;
    std::string Status = "00000000";
    int Form = 0;
    std::string Label = "";
};

inline const char *const kGlobal = "1H,,1H;,4HTEST,8Htest.igs,4HNONE,3H1.0,32,38,6,308,15,4HTEST,1.0,"
                            "2,2HMM,1,0.0,15H20260101.000000,1.0E-6,0.0,0H,0H,11,0,"
                            "15H20260101.000000;";

inline std::string Record(const std::string &Text, char Section, int Sequence)
{
    char tail[16];
    std::snprintf(tail, sizeof(tail), "%c%07d", Section, Sequence);
    std::string line = Text;
    line.resize(72, ' ');
    return line + tail + "\n";
}

inline std::vector<std::string> Pack(const std::string &Params, size_t Width)
{
    std::vector<std::string> lines(1);
    size_t start = 0;
    while (start < Params.size()) {
        size_t end = Params.find_first_of(",;", start);
        end = end == std::string::npos ? Params.size() : end + 1;
        const std::string piece = Params.substr(start, end - start);
        if (lines.back().size() + piece.size() > Width)
            lines.emplace_back();
        lines.back() += piece;
        start = end;
    }
    return lines;
}

inline std::string IgesFile(const std::vector<Entity> &Entities, const std::string &Global = kGlobal)
{
    std::string out = Record("hand-written test file", 'S', 1);
    int g = 0;
    for (size_t i = 0; i < Global.size(); i += 72)
        out += Record(Global.substr(i, 72), 'G', ++g);
    std::string directory, params;
    int p = 1;
    for (size_t i = 0; i < Entities.size(); ++i) {
        const Entity &e = Entities[i];
        const int d = static_cast<int>(i) * 2 + 1;
        const std::vector<std::string> lines = Pack(e.Params, 64);
        char first[80], second[80];
        std::snprintf(first, sizeof(first), "%8d%8d%8d%8d%8d%8d%8d%8d%8s", e.Type, p, 0, 0, 0, 0,
                      e.Transform, 0, e.Status.c_str());
        std::snprintf(second, sizeof(second), "%8d%8d%8d%8d%8d%16s%8s%8d", e.Type, 0, 0,
                      static_cast<int>(lines.size()), e.Form, "", e.Label.c_str(), 0);
        directory += Record(first, 'D', d) + Record(second, 'D', d + 1);
        for (const std::string &line : lines) {
            std::string text = line;
            text.resize(64, ' ');
            char pointer[16];
            std::snprintf(pointer, sizeof(pointer), " %7d", d);
            params += Record(text + pointer, 'P', p++);
        }
    }
    char terminate[64];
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
    return -1;
}

inline ObjPtr Load(const std::string &Path, const VPIgesLoadParamsStruct &Params)
{
    return ObjPtr(VPIgesLoadFile(Path.c_str(), &Params));
}

inline ObjPtr RoundTrip(const VPObjectStruct *Obj, const std::string &Name,
                 VornHmgnMatType Mat = nullptr,
                 const VPIgesLoadParamsStruct &Params = Options(0, 0, 1))
{
    const std::string path = TempPath(Name);
    EXPECT_TRUE(VPIgesSaveFile(Obj, Mat, path.c_str(), FALSE));
    ObjPtr back = Load(path, Params);
    EXPECT_NE(back, nullptr);
    return back;
}

inline const VPObjectStruct *Member(const ObjPtr &List, int Index)
{
    return List == nullptr ? nullptr : VPListObjectGet(List.get(), Index);
}

inline CagdSrfStruct *BicubicSurface()
{
    CagdSrfStruct *srf = BspSrfNew(6, 5, 4, 4, CAGD_PT_E3_TYPE);
    const double u[] = {0, 0, 0, 0, 0.3, 0.55, 1, 1, 1, 1};
    const double v[] = {0, 0, 0, 0, 0.4, 1, 1, 1, 1};
    std::copy(std::begin(u), std::end(u), srf->UKnotVector);
    std::copy(std::begin(v), std::end(v), srf->VKnotVector);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 6; ++i) {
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

inline void CurveEnds(const CagdCrvStruct *Crv, double Start[3], double End[3])
{
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(Crv, &t0, &t1));
    ASSERT_TRUE(CagdCrvEvalToE3(Crv, t0, Start));
    ASSERT_TRUE(CagdCrvEvalToE3(Crv, t1, End));
}

inline TrimSrfStruct *SurfaceWithHole()
{
    TrimSrfStruct *trimSrf = TrimSrfNew(BicubicSurface(), nullptr, TRUE);
    const double center[3] = {0.5, 0.45, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(center, 0.2);
    CagdCrvStruct *hole = CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(circle);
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

} // namespace iges_test

#endif
