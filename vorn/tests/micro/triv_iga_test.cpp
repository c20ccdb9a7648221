// Analysis arrangements: the error table (each failure one code, the
// arrangement freed by the caller), an export of two trivariates read back
// through the template reader's safe parser, and templates that try to
// reach outside the file.
#include <cstdio>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "triv_iga.h"
#include "vp.h"

namespace
{

// The process id in the name keeps test processes that run side by side apart. Within one process
// the same Name gives the same path, so a later write replaces the earlier file.
std::string Scratch(const std::string &Name)
{
    return ::testing::TempDir() + "triv_iga_" + std::to_string(::getpid()) + "_" + Name;
}

void WriteFile(const std::string &Path, const std::string &Text)
{
    std::ofstream(Path) << Text;
}

std::string ReadAll(const std::string &Path)
{
    std::ifstream in(Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A B-spline box [x0, x0 + 1] x [0, 1] x [0, 1] of orders 2, with a name.
VPObjectStruct *BoxTV(double X0, const char *Name, bool Bezier = false)
{
    TrivTVStruct *tv = Bezier ? TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE)
                              : TrivBspTVNew(2, 2, 2, 2, 2, 2, CAGD_PT_E3_TYPE);
    if (!Bezier) {
        // Two control points of order 2 need four knots, and the doubled ends make the box start
        // and end at its outer control points over the domain [0, 1].
        const double kv[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; i++)
            tv->UKnotVector[i] = tv->VKnotVector[i] = tv->WKnotVector[i] = kv[i];
    }
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                const int idx = TRIV_MESH_UVW(tv, i, j, k);
                // Points[0] is left alone because it is the place for weights, which this point
                // type lacks. Coordinates linear in the index make the map (X0 + u, v, w).
                tv->Points[1][idx] = X0 + i, tv->Points[2][idx] = j, tv->Points[3][idx] = k;
            }
    VPObjectStruct *obj = VPGenTRIVARObject(tv);
    VPSetObjectName(obj, Name);
    return obj;
}

// The first name holds an escaped ampersand, so a reader has to decode it and a writer has to
// encode it again. The Control section is there to show what an export keeps.
const char *const kTemplate =
    "<?xml version=\"1.0\"?>\n<febio_spec version=\"2.5\">\n"
    "  <Control><time_steps>10</time_steps></Control>\n"
    "  <Material>\n"
    "    <material id=\"1\" name=\"Soft &amp; light\" type=\"neo-Hookean\"><E>1000</E><v>0.3</v></material>\n"
    "    <material id=\"2\" name=\"Steel\" type=\"rigid body\"><density>7.8</density></material>\n"
    "  </Material>\n</febio_spec>\n";

TEST(TrivIGA, TemplateMaterialsLoadAndBadTemplatesReadNothing)
{
    const std::string path = Scratch("template.feb");
    WriteFile(path, kTemplate);
    TrivIGAMaterialStruct *mats = nullptr;
    int count = 0;
    ASSERT_TRUE(TrivIGALoadMaterialXML(path.c_str(), &mats, &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(mats[0].Id, 1);
    EXPECT_STREQ(mats[0].Name, "Soft & light");
    EXPECT_STREQ(mats[0].Type, "neo-Hookean");
    ASSERT_EQ(mats[0].NumProps, 2);
    EXPECT_STREQ(mats[0].Props[0].Name, "E");
    EXPECT_STREQ(mats[0].Props[0].Value, "1000");
    EXPECT_STREQ(mats[1].Props[0].Name, "density");
    VornFree(mats);

    // An external entity must not pull in another file; an entity bomb and a
    // broken document do not read either.
    const std::string secret = Scratch("secret.txt");
    WriteFile(secret, "<material id=\"9\" name=\"leak\" type=\"x\"/>");
    // The first case points at a file that exists, so a reader that followed the entity would find
    // a material 9 to return. The second expands to just 4 x 8 = 32 letters, so its size alone
    // would not stop a reader. The third ends inside a tag.
    const std::string cases[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret +
            "\">]>\n<r><Material>&x;</Material></r>\n",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
        "<r><material id=\"1\" name=\"&b;\" type=\"t\"/></r>\n",
        "<r><material id=\"1\"",
    };
    for (const std::string &text : cases) {
        const std::string bad = Scratch("bad.feb");
        WriteFile(bad, text);
        // Both outputs are reset before each try: mats would otherwise still hold the pointer
        // freed above, and a count of -1 can become 0 only if the loader writes it on failure.
        mats = nullptr;
        count = -1;
        EXPECT_FALSE(TrivIGALoadMaterialXML(bad.c_str(), &mats, &count)) << text;
        EXPECT_EQ(mats, nullptr);
        EXPECT_EQ(count, 0);
    }
    std::remove(path.c_str());
    std::remove(secret.c_str());
}

TEST(TrivIGA, MaterialRowsParseWithTheirProperties)
{
    // Mixed-case keys, quotes around keys and values, and extra blanks are accepted. Id, name and
    // type go to their own fields, which leaves one property.
    TrivIGAMaterialStruct *m = TrivIGAParseMaterial(" ID = 3, \"name\" = \"Rubber\", type = neo-Hookean, E = 10");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Id, 3);
    EXPECT_STREQ(m->Name, "Rubber");
    ASSERT_EQ(m->NumProps, 1);
    // The row's key E comes back in lower case, while the XML loader keeps E as written.
    EXPECT_STREQ(m->Props[0].Name, "e");
    VornFree(m);
    // In order: an empty row, a trailing comma, an id with a letter after the number, a missing id
    // and a missing type.
    for (const char *bad : {"", "id = 3, name = a, type = b,", "id = 3x, name = a, type = b",
                            "name = a, type = b", "id = 1, name = a"})
        EXPECT_EQ(TrivIGAParseMaterial(bad), nullptr) << bad;
}

TEST(TrivIGA, EachRefusalGivesItsErrorCode)
{
    // The objects m, bezier and tv stay the test's own: m is still used after the arrangement is
    // freed, and the three are released at the end.
    TrivIGAMaterialStruct *m = TrivIGAParseMaterial("id = 1, name = a, type = b");
    ASSERT_NE(m, nullptr);
    VPObjectStruct *bezier = BoxTV(0, "Bz", true), *tv = BoxTV(0, "T");
    int id = 0;

    ASSERT_TRUE(TrivIGANewArrangement(&id));
    EXPECT_TRUE(TrivIGAAddMaterial(id, m));
    EXPECT_FALSE(TrivIGAAddMaterial(id, m));
    EXPECT_EQ(TrivIGAGetLastError(id, 1), TRIV_IGA_ERR_DUP_MATERIAL);
    EXPECT_FALSE(TrivIGANewTV(id, tv)); // no field yet
    EXPECT_EQ(TrivIGAGetLastError(id, 1), TRIV_IGA_ERR_NO_FIELD);
    EXPECT_FALSE(TrivIGANewField(id, "id = 1, material = 7"));
    EXPECT_EQ(TrivIGAGetLastError(id, 1), TRIV_IGA_ERR_UNDEF_MATERIAL);
    EXPECT_FALSE(TrivIGANewField(id, "id = 1"));
    EXPECT_EQ(TrivIGAGetLastError(id, 1), TRIV_IGA_ERR_BAD_FIELD);
    // Id 1 can be used although two calls above named it, so a refused field must leave nothing
    // behind.
    EXPECT_TRUE(TrivIGANewField(id, "id = 1, material = 1"));
    EXPECT_FALSE(TrivIGAArrangementComplete(id)); // a field without trivariates
    EXPECT_EQ(TrivIGAGetLastError(id, 1), TRIV_IGA_ERR_INCOMPLETE);
    // This comes after a field exists, since without one the call could be refused for NO_FIELD
    // before the Bezier check.
    EXPECT_FALSE(TrivIGANewTV(id, bezier));
    EXPECT_EQ(TrivIGAGetLastError(id, 1), TRIV_IGA_ERR_BEZIER_TV);
    const std::string out = Scratch("incomplete.xml");
    EXPECT_FALSE(TrivIGAExportToXML(id, out.c_str(), ""));
    EXPECT_EQ(TrivIGAGetLastError(id, 1), TRIV_IGA_ERR_NOT_COMPLETE);
    EXPECT_EQ(std::fopen(out.c_str(), "r"), nullptr); // no partial file
    TrivIGAFreeArrangement(id);
    EXPECT_EQ(TrivIGAGetLastError(id, 0), TRIV_IGA_ERR_NO_ARRANGEMENT);
    EXPECT_FALSE(TrivIGAAddMaterial(id, m)); // a freed arrangement is gone

    VornFree(m);
    VPFreeObject(bezier);
    VPFreeObject(tv);
}

TEST(TrivIGA, ExportOfTwoTrivariatesReadsBack)
{
    const std::string templ = Scratch("t.feb"), out = Scratch("out.xml");
    WriteFile(templ, kTemplate);
    TrivIGAMaterialStruct *mats = nullptr;
    int count = 0;
    ASSERT_TRUE(TrivIGALoadMaterialXML(templ.c_str(), &mats, &count));
    VPObjectStruct *a = BoxTV(0, "Left"), *b = BoxTV(1, "Right <&>"), *stray = BoxTV(5, "Stray");
    int id = 0;
    ASSERT_TRUE(TrivIGANewArrangement(&id));
    for (int i = 0; i < count; i++)
        ASSERT_TRUE(TrivIGAAddMaterial(id, &mats[i]));
    // Fields given out of order come out by ascending id.
    ASSERT_TRUE(TrivIGANewField(id, "id = 5, material = 2, name = \"Rigid\""));
    ASSERT_TRUE(TrivIGANewTV(id, b));
    ASSERT_TRUE(TrivIGANewField(id, "id = 2, material = 1"));
    // Two fields exist by now. The completeness check refuses a field without trivariates, so its
    // success below shows that a went to field 2 and not to field 5.
    ASSERT_TRUE(TrivIGANewTV(id, a));
    ASSERT_TRUE(TrivIGAArrangementComplete(id));
    // A fourth argument of 0 is written as a fix line with the axes alone, and 1 as a prescribe
    // line that carries the last argument as its value.
    EXPECT_TRUE(TrivIGAAddBoundaryFace(id, a, TRIV_U_MIN_BNDRY, 0, "xyz", 0));
    EXPECT_TRUE(TrivIGAAddBoundaryFace(id, b, TRIV_U_MAX_BNDRY, 1, "x", 0.25));
    EXPECT_FALSE(TrivIGAAddBoundaryFace(id, stray, TRIV_W_MAX_BNDRY, 0, "z", 0));
    EXPECT_EQ(TrivIGAGetLastError(id, 1), TRIV_IGA_ERR_BNDRY_NO_FIELD);
    ASSERT_TRUE(TrivIGAExportToXML(id, out.c_str(), templ.c_str()));
    TrivIGAFreeArrangement(id);

    const std::string xml = ReadAll(out);
    // The template's other section stays; materials come back through the reader.
    EXPECT_NE(xml.find("<time_steps>10</time_steps>"), std::string::npos);
    // The same loader reads the export, so the ampersand in the first name has to survive
    // decoding, writing and decoding again.
    TrivIGAMaterialStruct *back = nullptr;
    ASSERT_TRUE(TrivIGALoadMaterialXML(out.c_str(), &back, &count));
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(back[0].Name, "Soft & light");
    EXPECT_STREQ(back[1].Props[0].Value, "7.8");
    VornFree(back);
    const size_t f2 = xml.find("<field id=\"2\""), f5 = xml.find("<field id=\"5\"");
    // Both positions are checked first because npos is the largest size_t: with field 5 missing,
    // f2 < f5 would still hold.
    ASSERT_NE(f2, std::string::npos);
    ASSERT_NE(f5, std::string::npos);
    EXPECT_LT(f2, f5);
    EXPECT_NE(xml.find("name=\"Right &lt;&amp;&gt;\""), std::string::npos);
    EXPECT_NE(xml.find("<knots dir=\"u\">0 0 1 1</knots>"), std::string::npos);
    EXPECT_NE(xml.find("<cp>2 1 1</cp>"), std::string::npos); // Right's last control point
    EXPECT_NE(xml.find("<fix trivariate=\"Left\" face=\"u_min\" bc=\"xyz\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<prescribe trivariate=\"Right &lt;&amp;&gt;\" face=\"u_max\" bc=\"x\" "
                       "value=\"0.25\"/>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("Stray"), std::string::npos);
    VornFree(mats);
    VPFreeObject(a), VPFreeObject(b), VPFreeObject(stray);
    std::remove(templ.c_str());
    std::remove(out.c_str());
}

} // namespace
