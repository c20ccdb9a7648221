// How the readers meet the file system: folders where a file is expected,
// compressed files, the extension table shared by the type names and the
// data-file readers, and material libraries named awkwardly.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "attr.h"
#include "misc_test_support.h"
#include "prim.h"
#include "vp.h"
#include "vp_test_support.h"

namespace fs = std::filesystem;

namespace {

class ForeignInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::path(vorn_test::ScratchPath("vorn_input_" + test));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string &Name) const { return (dir_ / Name).string(); }

    static void Write(const std::string &Path, const std::string &Bytes)
    {
        std::ofstream(Path, std::ios::binary) << Bytes;
    }

    static void WriteGzip(const std::string &Path, const std::string &Bytes)
    {
        gzFile file = gzopen(Path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(gzwrite(file, Bytes.data(), static_cast<unsigned>(Bytes.size())),
                  static_cast<int>(Bytes.size()));
        ASSERT_EQ(gzclose(file), Z_OK);
    }

    static std::string Read(const std::string &Path)
    {
        std::ifstream in(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static VPObjectStruct *ReadData(const std::string &Path)
    {
        const char *names[] = {Path.c_str()};
        return VPGetDataFiles(names, 1, FALSE, FALSE);
    }

    static int CountPolygons(const VPObjectStruct *Obj)
    {
        if (Obj == nullptr)
            return 0;
        if (Obj->ObjType == VP_OBJ_POLY)
            return VPPolyListLen(Obj->U.Pl);
        int count = 0;
        if (Obj->ObjType == VP_OBJ_LIST_OBJ)
            for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); ++i)
                count += CountPolygons(m);
        return count;
    }

    // The box [0,1] x [0,2] x [0,3] as a binary STL file (12 triangles).
    std::string BinaryBoxStl(const std::string &Name)
    {
        const VornVecType origin = {0, 0, 0};
        VPObjectStruct *box = PrimGenBOXObject(origin, 1, 2, 3);
        const std::string path = Path(Name);
        VPSTLSaveParamsStruct params = {1, 0, 0, 0, 0, 0, nullptr, 0, 0};
        EXPECT_TRUE(VPSTLSaveFile(box, nullptr, path.c_str(), &params));
        VPFreeObject(box);
        return path;
    }

    fs::path dir_;
    vp_test::ReportRecorder reports;
};

// A folder named like a file of every readable kind: refused by name, never a
// crash, an exception, an empty success or an allocation of the folder's
// "size". Through the data-file readers and through each reader itself.
TEST_F(ForeignInput, AFolderIsNotARegularFileForAnyReader)
{
    for (const char *name : {"d.stl", "d.bstl", "d.igs", "d.iges", "d.obj", "d.nc", "d.gcode",
                             "d.vtd", "d.vbd", "d.vtd.gz", "d.stl.gz"}) {
        SCOPED_TRACE(name);
        const std::string folder = Path(name);
        fs::create_directory(folder);
        VPObjectStruct *objects = ReadData(folder);
        EXPECT_EQ(objects, nullptr);
        VPFreeObject(objects);
        ASSERT_NE(VPHasError(), nullptr);
        EXPECT_NE(std::string(VPHasError()).find(folder + " is not a regular file"),
                  std::string::npos)
            << VPHasError();
    }
    const std::string folder = Path("d.stl");
    const VPSTLLoadParamsStruct stl = {0, 0, 0, 1};
    const VPIgesLoadParamsStruct iges = {0, 0, 1, 0, 1, 1};
    const VPOBJLoadParamsStruct obj = {1, 0, 1, 0};
    const VPGcodeLoadParamsStruct gcode = {0, 1};
    reports.Clear();
    EXPECT_EQ(VPSTLLoadFile(folder.c_str(), &stl), nullptr);
    EXPECT_EQ(VPIgesLoadFile(folder.c_str(), &iges), nullptr);
    EXPECT_EQ(VPOBJLoadFile(folder.c_str(), &obj), nullptr);
    EXPECT_EQ(VPNCGCodeLoadFile(folder.c_str(), &gcode), nullptr);
    EXPECT_EQ(VPOpenDataFile(folder.c_str(), TRUE, TRUE), -1);
    ASSERT_EQ(reports.Fatals.size(), 5u);
    for (const std::string &report : reports.Fatals)
        EXPECT_NE(report.find(folder + " is not a regular file"), std::string::npos) << report;
}

// A material library that is a folder (here "." and a subfolder) is skipped
// like a missing one; the geometry loads.
TEST_F(ForeignInput, AMaterialLibraryThatIsAFolderIsSkipped)
{
    fs::create_directory(Path("sub"));
    const std::string path = Path("m.obj");
    Write(path, "mtllib .\nmtllib sub\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const VPOBJLoadParamsStruct params = {1, 0, 1, 0};
    reports.Clear();
    VPObjectStruct *loaded = VPOBJLoadFile(path.c_str(), &params);
    ASSERT_NE(loaded, nullptr) << (reports.Fatals.empty() ? "" : reports.Fatals[0]);
    EXPECT_EQ(CountPolygons(loaded), 1);
    VPFreeObject(loaded);
    EXPECT_TRUE(reports.Fatals.empty());
    int skipped = 0;
    for (const std::string &warning : reports.Warnings)
        skipped += warning.find("is not a regular file") != std::string::npos;
    EXPECT_EQ(skipped, 2);
}

// "my\ file.mtl" is one library whose name holds a blank, beside a plain one.
TEST_F(ForeignInput, EscapedBlanksInAMaterialLibraryNameAreOneName)
{
    Write(Path("my file.mtl"), "newmtl red\nKd 1 0 0\n");
    Write(Path("plain.mtl"), "newmtl blue\nKd 0 0 1\n");
    const std::string path = Path("escaped.obj");
    Write(path, "mtllib my\\ file.mtl plain.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                "usemtl red\nf 1 2 3\nusemtl blue\nf 2 4 3\n");
    const VPOBJLoadParamsStruct params = {1, 0, 1, 0};
    reports.Clear();
    VPObjectStruct *loaded = VPOBJLoadFile(path.c_str(), &params);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(reports.Warnings.empty()) << reports.Warnings[0];
    int r = -1, g = -1, b = -1;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(loaded, &r, &g, &b));
    EXPECT_EQ(r, 255);
    EXPECT_EQ(b, 0);
    const VPPolygonStruct *second = loaded->U.Pl->Pnext;
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(AttrIDGetRGBColor(second->Attr, &r, &g, &b));
    EXPECT_EQ(b, 255);
    VPFreeObject(loaded);
}

// Compressed foreign files are decompressed as they are read, by the same
// readers; a damaged stream fails with a message rather than a short result.
TEST_F(ForeignInput, GzipCompressedFilesAreReadAsTheyDecompress)
{
    const std::string stl = BinaryBoxStl("box.stl");
    WriteGzip(stl + ".gz", Read(stl));
    const std::string obj = Path("tri.OBJ.gz");
    WriteGzip(obj, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string nc = Path("path.nc.gz");
    WriteGzip(nc, "G0 X0 Y0\nG1 X10 Y0 F100\nG1 X10 Y5\nM2\n");
    struct Row {
        std::string Path;
        int Polygons;
    };
    for (const Row &row : {Row{stl + ".gz", 12}, Row{obj, 1}}) {
        SCOPED_TRACE(row.Path);
        VPObjectStruct *loaded = ReadData(row.Path);
        ASSERT_NE(loaded, nullptr) << (VPHasError() ? VPHasError() : "");
        EXPECT_EQ(CountPolygons(loaded), row.Polygons);
        VPFreeObject(loaded);
    }
    VPObjectStruct *toolPath = ReadData(nc);
    ASSERT_NE(toolPath, nullptr) << (VPHasError() ? VPHasError() : "");
    const VPObjectStruct *feed = VPListObjectGet(toolPath, 0);
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(VPVrtxListLen(feed->U.Pl->PVertex), 3);
    VPFreeObject(toolPath);

    // Cut the compressed box short: the reader says so.
    const std::string whole = Read(stl + ".gz");
    const std::string cut = Path("cut.stl.gz");
    Write(cut, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(ReadData(cut), nullptr);
    ASSERT_NE(VPHasError(), nullptr);
    EXPECT_NE(std::string(VPHasError()).find("cut.stl.gz"), std::string::npos) << VPHasError();
}

// The binary STL most tools write loads through the data-file readers, as
// ".stl" and as ".bstl"; the type name knows every extension they read.
TEST_F(ForeignInput, OneExtensionTableForTypeNamesAndReaders)
{
    const std::string stl = BinaryBoxStl("box.stl");
    const std::string bstl = Path("box.bstl");
    fs::copy_file(stl, bstl);
    for (const std::string &path : {stl, bstl}) {
        VPObjectStruct *loaded = ReadData(path);
        ASSERT_NE(loaded, nullptr) << path << ": " << (VPHasError() ? VPHasError() : "");
        EXPECT_EQ(CountPolygons(loaded), 12);
        VPFreeObject(loaded);
    }
    struct Row {
        const char *Name;
        const char *Type;
        VornBType Compressed;
    };
    const Row rows[] = {{"x.bstl", "bstl", FALSE}, {"x.STL.gz", "stl", TRUE},
                        {"d/x.GCode", "gcode", FALSE}, {"x.iges.Z", "iges", TRUE},
                        {"x.vtd", "vtd", FALSE},   {"x.3mf", "3mf", FALSE},
                        {"x.stlx", "???", FALSE},  {"dir.stl/x", "???", FALSE}};
    for (const Row &row : rows) {
        VornBType compressed = 2;
        EXPECT_STREQ(VPGetDataFileType(row.Name, &compressed), row.Type) << row.Name;
        EXPECT_EQ(compressed, row.Compressed) << row.Name;
    }
}

} // namespace

// A small compressed file that decompresses far past the kernel's limit is
// refused whole by every reader that takes compressed input, named in the
// message, with no object; one decompressing to exactly the limit still reads.
TEST_F(ForeignInput, AFileDecompressingPastTheLimitIsRefusedWhole)
{
    constexpr long long kLimit = 64 * 1024;
    struct LimitScope {
        long long Old = VPSetDecompressedLimit(kLimit);
        ~LimitScope() { VPSetDecompressedLimit(Old); }
    } scope;
    // Valid content repeated to about 2 MB: the old readers build it all.
    const auto repeat = [](const std::string &Head, const std::string &Line,
                           const std::string &Tail) {
        std::string text = Head;
        while (text.size() < (2u << 20))
            text += Line;
        return text + Tail;
    };
    const std::string facet = "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                              "vertex 0 1 0\nendloop\nendfacet\n";
    const std::string igesLine = std::string(72, ' ') + "S      1\n";
    const struct {
        const char *Name;
        std::string Text;
    } bombs[] = {
        {"bomb.obj.gz", repeat("v 0 0 0\nv 1 0 0\nv 0 1 0\n", "f 1 2 3\n", "")},
        {"bomb.stl.gz", repeat("solid s\n", facet, "endsolid s\n")},
        {"bomb.igs.gz", repeat("", igesLine, "")},
        {"bomb.nc.gz", repeat("G0 X0 Y0\n", "G1 X10 Y0 F100\nG1 X0 Y0\n", "M2\n")},
        {"bomb.vtd.gz", repeat("", "[OBJECT a [NUMBER 1]]\n", "")},
    };
    const std::string says =
        " decompresses to more than " + std::to_string(kLimit) + " bytes; nothing is read";
    for (const auto &bomb : bombs) {
        SCOPED_TRACE(bomb.Name);
        const std::string path = Path(bomb.Name);
        WriteGzip(path, bomb.Text);
        ASSERT_LT(fs::file_size(path), 64u * 1024); // a bomb: far smaller than the limit
        VPObjectStruct *objects = ReadData(path);
        EXPECT_EQ(objects, nullptr);
        VPFreeObject(objects);
        const std::string error = VPHasError() != nullptr ? VPHasError() : "";
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }

    // Read object by object, the stream ends at the limit with the message.
    const int stream = VPOpenDataFile(Path("bomb.vtd.gz").c_str(), TRUE, FALSE);
    ASSERT_GE(stream, 0);
    int objects = 0;
    while (VPObjectStruct *one = VPGetObjects(stream)) {
        VPFreeObject(one);
        ++objects;
    }
    const std::string streamError = VPHasError() != nullptr ? VPHasError() : "";
    VPCloseStream(stream, TRUE);
    EXPECT_LT(objects, kLimit / 20);
    EXPECT_NE(streamError.find(says), std::string::npos) << streamError;

    // Under the real settings a small file may give 32 MiB, not its ratio's
    // worth nor the ceiling.
    VPSetDecompressedLimit(0);
    const std::string comments = Path("comments.obj.gz");
    std::string text;
    while (text.size() < (40u << 20))
        text += "# a comment line repeated\n";
    WriteGzip(comments, text);
    text.clear();
    EXPECT_EQ(ReadData(comments), nullptr);
    EXPECT_NE(std::string(VPHasError() != nullptr ? VPHasError() : "")
                  .find(comments + "\" decompresses to more than 33554432 bytes"),
              std::string::npos);
    VPSetDecompressedLimit(kLimit);

    // Exactly at the limit: read as before.
    std::string atLimit = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    atLimit += "#" + std::string(static_cast<size_t>(kLimit) - atLimit.size() - 2, ' ') + "\n";
    ASSERT_EQ(atLimit.size(), static_cast<size_t>(kLimit));
    const std::string fits = Path("fits.obj.gz");
    WriteGzip(fits, atLimit);
    VPObjectStruct *loaded = ReadData(fits);
    ASSERT_NE(loaded, nullptr) << (VPHasError() ? VPHasError() : "");
    EXPECT_EQ(CountPolygons(loaded), 1);
    VPFreeObject(loaded);
}
