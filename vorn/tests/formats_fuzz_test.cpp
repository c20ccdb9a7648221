// Every foreign reader under random damage to valid files, a fixed number of
// inputs each from a fixed seed: it never crashes or throws (the AddressSanitizer build
// also catches bad memory use and leaks), a refusal always says why and names
// the file, and whatever it accepts is a whole object that frees cleanly.
// The libFuzzer targets in fuzz/ run the same readers for as long as wanted.
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats_iges_support.h"
#include "misc_test_support.h"
#include "mutation_support.h"
#include "prim.h"
#include "vp.h"
#include "vp_test_support.h"

namespace {

// The same inputs on every run, however busy the machine.
constexpr int kInputsPerReader = 2000;

std::string ReadBytes(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A new file each time: rewriting one in place makes ext4 flush it at close,
// which would make each input many times slower.
void WriteBytes(const std::string &Path, const std::string &Bytes)
{
    std::filesystem::remove(Path);
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// Counts the members of an accepted result, walking every list, so that a
// malformed tree shows up here (or under the sanitizer).
int CountLeaves(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return 0;
    if (Obj->ObjType != VP_OBJ_LIST_OBJ)
        return 1;
    int count = 0;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
        count += CountLeaves(member);
    return count;
}

struct Reader {
    const char *Name;
    const char *Extension;
    std::vector<std::string> Seeds;
    fuzz_test::MutationStyle Style;
    std::function<VPObjectStruct *(const char *Path)> Load;
};

void Quiet(const char *) {}

class FormatsFuzz : public ::testing::Test {
protected:
    void SetUp() override { oldInfo_ = VornSetInfoMsgFunc(Quiet); }
    void TearDown() override { VornSetInfoMsgFunc(oldInfo_); }

    std::string Path(const std::string &Name) const
    {
        return vorn_test::ScratchPath("vorn_fuzz_" + Name);
    }

    void Run(const Reader &R)
    {
        const std::string path = Path(std::string(R.Name) + "." + R.Extension);
        std::mt19937 rng(20260501);
        int accepted = 0;
        for (int iteration = 0; iteration < kInputsPerReader; ++iteration) {
            const std::string input = fuzz_test::Mutate(R.Seeds[rng() % R.Seeds.size()], rng, R.Style);
            WriteBytes(path, input);
            VPObjectStruct *result = R.Load(path.c_str());
            if (result == nullptr) {
                ASSERT_NE(VPHasError(), nullptr) << "a refusal without a reason";
                ASSERT_NE(std::string(VPHasError()).find(path), std::string::npos)
                    << VPHasError();
                continue;
            }
            ++accepted;
            CountLeaves(result);
            VPFreeObject(result);
        }
        // The inputs reach both outcomes.
        EXPECT_GT(accepted, 0);
        EXPECT_LT(accepted, kInputsPerReader);
    }

    vp_test::ReportRecorder reports;

private:
    VornPrintFuncType oldInfo_ = nullptr;
};

TEST_F(FormatsFuzz, StlReader)
{
    const VornVecType corner = {1, 2, 3};
    iges_test::ObjPtr box(PrimGenBOXObject(corner, 2, 3, 4));
    std::vector<std::string> seeds;
    for (int binary : {0, 1}) {
        const std::string seed = Path(binary ? "seed_binary.stl" : "seed_text.stl");
        VPSTLSaveParamsStruct params = {binary, 0, 0, 0, 0, 0, "%.9g", 0, 0};
        ASSERT_TRUE(VPSTLSaveFile(box.get(), nullptr, seed.c_str(), &params));
        seeds.push_back(ReadBytes(seed));
    }
    seeds.push_back("solid a\nfacet normal nan 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                    "vertex 0 1 0\nendloop\nendfacet\nsolid b\nfacet normal 0 0 1\nouter loop\n"
                    "vertex 0 0 1\nvertex 1 0 1\nvertex 0 1 1\nendloop\nendfacet\n");
    static constexpr char kAlphabet[] = "solid facet normal outer loop vertex endloop endfacet "
                                        "endsolid\n\r\t 0123456789.-+eE";
    Run({"stl", "stl", seeds, {std::string_view(kAlphabet, sizeof(kAlphabet) - 1), 84, {}},
         [](const char *Path) {
             const VPSTLLoadParamsStruct params = {0, 0, 0, 0};
             return VPSTLLoadFile(Path, &params);
         }});
}

TEST_F(FormatsFuzz, ObjReader)
{
    WriteBytes(Path("materials.mtl"), "newmtl red\nKd 1 0 0\nd 0.5\nnewmtl grey\nKd 0.5\n");
    const std::vector<std::string> seeds = {
        "# cube corner\nmtllib materials.mtl\no part\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "v 0 0 1 1.0\nvt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\nusemtl red\nf 1/1/1 2/2/1 3/3/1 4\n"
        "g side\nusemtl grey\nf -5 -4 \\\n 1\nl 1 2 3\np 4 5\ns off\ncurv 0 1 1 2\n",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\nvn 0 0 1\n"};
    static constexpr char kAlphabet[] = "vtnflpgo/#\\ -0123456789.\n";
    Run({"obj", "obj", seeds, {std::string_view(kAlphabet, sizeof(kAlphabet) - 1), 0, {}},
         [](const char *Path) {
             const VPOBJLoadParamsStruct params = {0, 1, 1, 1};
             return VPOBJLoadFile(Path, &params);
         }});
}

TEST_F(FormatsFuzz, IgesReader)
{
    // What the kernel writes, and what other systems write: swept and spline
    // surfaces, a solid of faces and a face on a sphere.
    iges_test::ObjPtr list(VPGenLISTObject(nullptr));
    VPListObjectAppend(list.get(), VPGenTRIMSRFObject(iges_test::SurfaceWithHole()));
    const double centre[3] = {1, 0, 0};
    VPListObjectAppend(list.get(), VPGenCRVObject(BspCrvCreateCircle(centre, 2)));
    const std::string written = Path("seed_written.igs");
    ASSERT_TRUE(VPIgesSaveFile(list.get(), nullptr, written.c_str(), FALSE));
    const std::vector<iges_test::Entity> swept = {
        {118, "118,3,5,1,0;", 0, "00000000", 1},
        {110, "110,0.,0.,0.,2.,0.,0.;", 0, "00010000"},
        {100, "100,3.,1.,0.,2.,0.,0.,0.;", 0, "00010000"},
        {120, "120,9,11,0.,3.14;"},
        {110, "110,0.,0.,0.,0.,0.,1.;", 0, "00010000"},
        {110, "110,2.,0.,0.,2.,0.,5.;", 0, "00010000"},
        {122, "122,5,1.5,0.,4.;"},
        {112, "112,3,2,3,1,0.,1.,0.,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,1.,1.,0.,0.,1.,2.,1.,0.,"
              "1.,3.,3.,1.;"},
        {106, "106,1,3,0.,1.,2.,3.,4.,5.,6.;", 0, "00000000", 20},
        {102, "102,2,3,21;"},
        {999, "999,1.;", 0, "00010000"},
    };
    const std::vector<std::string> seeds = {ReadBytes(written), iges_test::IgesFile(swept),
                                            iges_test::BoxFile(), iges_test::SphereFaceFile()};
    static constexpr char kAlphabet[] = ",;H0123456789.-+ED \nSGDPT";
    Run({"iges", "igs", seeds, {std::string_view(kAlphabet, sizeof(kAlphabet) - 1), 0, {}},
         [](const char *Path) {
             const VPIgesLoadParamsStruct params = {1, 1, 0, 1, 0, 0};
             return VPIgesLoadFile(Path, &params);
         }});
}

TEST_F(FormatsFuzz, GcodeReader)
{
    const std::vector<std::string> seeds = {
        "%\nN10 G21 G90 G17 (metric)\nG0 X0 Y0 Z5\nG1 Z0 F200\nG1 X10 Y0 ; edge\n"
        "G2 X20 Y10 I10 J0\nG3 X10 Y20 R10\nG91 G1 X-5 Y-5\nG90.1 G2 X0 Y0 I0 J10\n"
        "G20 G1 X1 Y1\nG92 X0 Y0\nG28\nN20 G1 X3*33\nM30\n",
        "G18 G2 X5 Z5 I5 K0 F100\nG19 G3 Y5 Z0 J0 K-5\n/G1 X9\nG4 P1\nM2\n"};
    static constexpr char kAlphabet[] = "GMXYZIJKRFN0123456789.-;()*% \n";
    Run({"gcode", "nc", seeds, {std::string_view(kAlphabet, sizeof(kAlphabet) - 1), 0, {}},
         [](const char *Path) {
             const VPGcodeLoadParamsStruct params = {1, 0};
             return VPNCGCodeLoadFile(Path, &params);
         }});
}

} // namespace
