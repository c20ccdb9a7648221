// Data files that are valid: every object kind through both forms, nested
// lists, the scene-file text the program writes, hand-written text, files,
// gzip and compress, several files at once, streams and printing.
#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "misc_test_support.h"
#include "vp_read_refusals.h"
#include "vp_test_support.h"

using namespace files_test;

namespace {

// Reads the file unchanged, without newline conversion. A file that cannot be opened gives an
// empty string, so two missing files would compare equal; callers first assert that the writing
// succeeded.
std::string ReadBytes(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Parses text that must hold exactly one top-level object. It uses EXPECT because gtest's ASSERT
// cannot be used in a function that returns a value, so the result may be null and callers check
// it before use.
Obj ParseOne(const std::string &Text)
{
    Obj obj(VPStringToObjects(Text.c_str(), "test.vtd"));
    EXPECT_NE(obj, nullptr) << (VPHasError() != nullptr ? VPHasError() : "");
    if (obj != nullptr) {
        EXPECT_EQ(obj->Pnext, nullptr);
    }
    return obj;
}

// The size goes along with the pointer because the binary form contains zero bytes. Nothing is
// checked here; a failed read comes back as null.
Obj FromBinary(const std::string &Bytes)
{
    return Obj(VPBinaryToObjects(reinterpret_cast<const unsigned char *>(Bytes.data()), Bytes.size(),
                                 "test.vbd"));
}

// Each test gets its own settings, message recorder and scratch directory. A test that needs other
// settings declares a second ReaderSettings in its body, which is destroyed before this one.
class FilesRoundTrip : public ::testing::Test {
protected:
    ReaderSettings settings;
    vp_test::ReportRecorder reports;
    vorn_test::ScratchDir dir;
};

} // namespace

// Each sample goes through both forms and the reread object is written in both again, giving four
// comparisons. Equal text alone would not be enough: a writer that dropped digits would produce
// the same short text twice, while the binary image shows the lost bits.
TEST_F(FilesRoundTrip, EveryKindRereadsToIdenticalTextAndBits)
{
    std::vector<Obj> samples = AllKindSamples();
    std::set<int> kinds;
    for (const Obj &sample : samples) {
        SCOPED_TRACE(VPGetObjectTypeAsString(sample.get()));
        // A set, because several samples may share a kind and count once.
        kinds.insert(sample->ObjType);
        const std::string text = ToText(sample.get());
        const std::string bytes = ToBinary(sample.get());
        ASSERT_FALSE(text.empty());
        ASSERT_FALSE(bytes.empty());

        // Text: the same text again, and the binary image (every double's
        // eight bytes) of the reread object equals the original's.
        Obj fromText = ParseOne(text);
        ASSERT_NE(fromText, nullptr);
        EXPECT_EQ(fromText->ObjType, sample->ObjType);
        EXPECT_STREQ(VPGetObjectName(fromText.get()), VPGetObjectName(sample.get()));
        EXPECT_EQ(ToText(fromText.get()), text);
        EXPECT_EQ(ToBinary(fromText.get()), bytes);

        Obj fromBinary = FromBinary(bytes);
        ASSERT_NE(fromBinary, nullptr) << (VPHasError() != nullptr ? VPHasError() : "");
        EXPECT_EQ(ToBinary(fromBinary.get()), bytes);
        EXPECT_EQ(ToText(fromBinary.get()), text);
    }
    // Ties the samples to the list of kinds: a kind added without a sample in AllKindSamples makes
    // this fail.
    EXPECT_EQ(kinds.size(), static_cast<size_t>(VP_OBJ_TYPE_COUNT));
    EXPECT_TRUE(reports.Fatals.empty());
}

// An object may have a record kind and no records at all. Its kind then cannot be taken from a
// first record, so both forms have to carry it by themselves.
TEST_F(FilesRoundTrip, RecordKindsWithoutRecordsKeepTheirKind)
{
    for (VPObjStructType kind : {VP_OBJ_CURVE, VP_OBJ_SURFACE, VP_OBJ_TRIMSRF, VP_OBJ_TRIVAR,
                                 VP_OBJ_TRISRF, VP_OBJ_MODEL, VP_OBJ_MULTIVAR, VP_OBJ_VMODEL,
                                 VP_OBJ_VXL_VMODEL}) {
        Obj empty(VPAllocObject("Empty", kind, nullptr));
        SCOPED_TRACE(VPGetObjectTypeAsString(empty.get()));
        const std::string text = ToText(empty.get());
        Obj fromText = ParseOne(text);
        ASSERT_NE(fromText, nullptr) << text;
        EXPECT_EQ(fromText->ObjType, kind);
        // U.Crvs is read for every kind in the list, which relies on their record pointers sharing
        // the same storage in U.
        EXPECT_EQ(fromText->U.Crvs, nullptr);
        EXPECT_EQ(ToText(fromText.get()), text);
        Obj fromBinary = FromBinary(ToBinary(empty.get()));
        ASSERT_NE(fromBinary, nullptr);
        EXPECT_EQ(fromBinary->ObjType, kind);
        EXPECT_EQ(fromBinary->U.Crvs, nullptr);
    }
    EXPECT_TRUE(reports.Fatals.empty());
}

// Writes, reads and writes again, then compares the two files byte for byte. The extension alone
// selects the form, as the call is the same for both.
TEST_F(FilesRoundTrip, FilesOfBothFormsRewriteByteIdentical)
{
    std::vector<Obj> samples = AllKindSamples();
    for (const char *ext : {".vtd", ".vbd"}) {
        for (size_t i = 0; i < samples.size(); ++i) {
            SCOPED_TRACE(std::string(ext) + " sample " + std::to_string(i));
            // The index keeps the names distinct, so that the files of sample 9 still exist for
            // the checks after the loop.
            const std::string first = dir.Path("first" + std::to_string(i) + ext);
            const std::string second = dir.Path("second" + std::to_string(i) + ext);
            ASSERT_TRUE(VPPutObjectToFile3(first.c_str(), samples[i].get(), 0));
            Obj back(VPGetDataFile(first.c_str()));
            ASSERT_NE(back, nullptr);
            ASSERT_TRUE(VPPutObjectToFile3(second.c_str(), back.get(), 0));
            EXPECT_EQ(ReadBytes(second), ReadBytes(first));
        }
    }
    // The loop compares files with files. This links them to the in-memory writers, which must
    // produce the same bytes.
    EXPECT_EQ(ReadBytes(dir.Path("first9.vtd")), ToText(samples[9].get()));
    EXPECT_EQ(ReadBytes(dir.Path("first9.vbd")), ToBinary(samples[9].get()));
    EXPECT_TRUE(reports.Fatals.empty());
}

TEST_F(FilesRoundTrip, DoublesComeBackBitForBit)
{
    // Compared field by field on the records, independently of the writer.
    Obj curve(VPGenCrvObject("c", SampleCurve(2), nullptr));
    Obj back = ParseOne(ToText(curve.get()));
    ASSERT_NE(back, nullptr);
    // Walks both record lists in step. The ASSERT on b comes first in the body because a reread
    // list that is too short would otherwise be dereferenced.
    for (const CagdCrvStruct *a = curve->U.Crvs, *b = back->U.Crvs; a != nullptr;
         a = a->Pnext, b = b->Pnext) {
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->PType, b->PType);
        ASSERT_EQ(a->Length, b->Length);
        ASSERT_EQ(a->Periodic, b->Periodic);
        // A curve without a knot vector has a null pointer here, and there is nothing to compare.
        if (a->KnotVector != nullptr) {
            // memcmp and not ==, since == takes -0.0 and 0.0 as equal.
            EXPECT_EQ(std::memcmp(a->KnotVector, b->KnotVector,
                                  sizeof(double) * CAGD_CRV_KV_LEN(a)), 0);
        }
        // Index 0 is compared for rational point types only; the coordinates start at 1. A type
        // with three coordinates and no weight compares Points[1] to Points[3].
        for (int c = CAGD_IS_RATIONAL_PT(a->PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(a->PType); ++c)
            EXPECT_EQ(std::memcmp(a->Points[c], b->Points[c], sizeof(double) * a->Length), 0);
    }

    // The awkward values one by one, through the text form.
    for (double value : {0.1, 1.0 / 3, 1e-300, -0.0, 4503599627370497.0, 5e-324, 1.0, -1e22,
                         HUGE_VAL, -HUGE_VAL}) {
        // 0.1 and 1/3 have no exact binary form and need up to 17 digits; 4503599627370497 is 2^52
        // + 1, where neighbouring doubles are 1 apart; 5e-324 is the smallest positive double;
        // HUGE_VAL is infinity, which needs a spelling of its own in text.
        Obj number(VPGenNumObject(nullptr, &value, nullptr));
        const std::string text = ToText(number.get());
        Obj reread = ParseOne(text);
        ASSERT_NE(reread, nullptr);
        // Compares the bits as integers, so that losing the sign of -0.0 is noticed.
        EXPECT_EQ(std::bit_cast<uint64_t>(reread->U.R), std::bit_cast<uint64_t>(value)) << text;
    }

    // A NaN keeps its payload in the binary form; the text form keeps NaN.
    const double quietNan = std::bit_cast<double>(uint64_t{0x7ff8000000012345});
    Obj number(VPGenNumObject(nullptr, &quietNan, nullptr));
    Obj fromBinary = FromBinary(ToBinary(number.get()));
    ASSERT_NE(fromBinary, nullptr);
    // A NaN is unequal even to itself, so the comparison has to be made on the bits.
    EXPECT_EQ(std::bit_cast<uint64_t>(fromBinary->U.R), std::bit_cast<uint64_t>(quietNan));
    Obj fromText = ParseOne(ToText(number.get()));
    ASSERT_NE(fromText, nullptr);
    EXPECT_TRUE(std::isnan(fromText->U.R));
}

// Builds one list that brings together the difficult cases of names, attributes and nesting, looks
// at the text for how they are spelled, then makes the same checks on the objects read from the
// text and from the binary form.
TEST_F(FilesRoundTrip, NestedListKeepsNamesAttributesAndOrder)
{
    Obj list(VPGenListObject("scene @ 1", nullptr, nullptr));
    AddAttributes(&list->Attr, 0);
    AttrIDSetStrAttrib(&list->Attr, 484, "props text");        // a table id: written by name
    AttrIDSetIntAttrib(&list->Attr, 9999, 5);                 // no table name: "_id9999"
    AttrSetStrAttrib(&list->Attr, "_scratch", "transient");   // not written
    // The pointer leads back to the list itself, so a writer that followed it would not come to an
    // end.
    AttrSetRefPtrAttrib(&list->Attr, "link", list.get());     // not written
    AttrSetIntAttrib(&list->Attr, "point", 3);                // a keyword as a name
    double one = 1.0;
    VPListObjectAppend(list.get(), VPGenNumObject("first", &one, nullptr));
    // Null as a name here and "" for the last element below: the two must stay different after
    // reading.
    VPObjectStruct *inner = VPGenListObject(nullptr, nullptr, nullptr);
    // The point carries a value without an exact binary form and a negative zero, whose sign is
    // checked after reading.
    double pt[3] = {1.0 / 3, -0.0, 2.0};
    VPObjectStruct *deep = VPGenPtObject("deep point", pt, nullptr);
    AttrSetRealAttrib(&deep->Attr, "transp", 0.25);
    // Appended elements are passed as raw pointers and belong to the list from then on, which is
    // why nothing here releases them.
    VPListObjectAppend(inner, deep);
    VPListObjectAppend(inner, VPGenListObject("empty", nullptr, nullptr));
    VPListObjectAppend(list.get(), inner);
    VPListObjectAppend(list.get(), VPGenStrObject("", "last", nullptr));

    const std::string text = ToText(list.get());
    EXPECT_NE(text.find("[OGL_OBJ_PROPS \"props text\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[_id9999 5]"), std::string::npos);
    // Without the quotes the reader would meet the keyword where it expects an attribute's name.
    EXPECT_NE(text.find("[\"point\" 3]"), std::string::npos);
    EXPECT_EQ(text.find("_scratch"), std::string::npos);
    // These searches run over the whole text, so no other name or string in this list may contain
    // "link" or "_scratch".
    EXPECT_EQ(text.find("link"), std::string::npos);

    Obj fromText = ParseOne(text);
    Obj fromBinary = FromBinary(ToBinary(list.get()));
    // Goes through pointers so that both results are checked in place by the same code.
    for (const Obj *read : {&fromText, &fromBinary}) {
        const VPObjectStruct *obj = read->get();
        ASSERT_NE(obj, nullptr);
        EXPECT_STREQ(VPGetObjectName(obj), "scene @ 1");
        // The count, weight, uvvals, label and shadow attributes come from AddAttributes, so these
        // expectations must change along with that helper.
        EXPECT_EQ(AttrGetIntAttrib(obj->Attr, "count"), 7);
        EXPECT_EQ(AttrGetRealAttrib(obj->Attr, "weight"), Awkward(1));
        const float *uv = AttrGetUVAttrib(obj->Attr, "uvvals");
        ASSERT_NE(uv, nullptr);
        EXPECT_EQ(uv[0], 0.1f);
        EXPECT_EQ(uv[1], 1.0f / 3);
        // The label holds quotes, a backslash, a newline, a tab, brackets and a '#', each of which
        // would end or split the string if it were not escaped.
        EXPECT_STREQ(AttrGetStrAttrib(obj->Attr, "label"),
                     "say \"hi\" \\ twice\n\tthen [stop] # not a comment");
        const VPObjectStruct *shadow = AttrGetObjAttrib(obj->Attr, "shadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_STREQ(VPGetObjectName(shadow), "shadow value");
        // The text holds the name OGL_OBJ_PROPS, yet the value is found by number, so the reader
        // must turn known names back into their ids. In the same way "_id9999" has to become id
        // 9999 again.
        EXPECT_STREQ(AttrIDGetStrAttrib(obj->Attr, 484), "props text");
        EXPECT_EQ(AttrIDGetIntAttrib(obj->Attr, 9999), 5);
        EXPECT_EQ(AttrGetIntAttrib(obj->Attr, "point"), 3);
        EXPECT_EQ(AttrGetStrAttrib(obj->Attr, "_scratch"), nullptr);

        ASSERT_EQ(VPListObjectLength(obj), 3);
        EXPECT_STREQ(VPGetObjectName(VPListObjectGet(obj, 0)), "first");
        const VPObjectStruct *innerBack = VPListObjectGet(obj, 1);
        EXPECT_EQ(innerBack->ObjName, nullptr);
        ASSERT_EQ(VPListObjectLength(innerBack), 2);
        const VPObjectStruct *deepBack = VPListObjectGet(innerBack, 0);
        EXPECT_STREQ(VPGetObjectName(deepBack), "deep point");
        EXPECT_EQ(AttrGetRealAttrib(deepBack->Attr, "transp"), 0.25);
        // signbit is needed because -0.0 == 0.0 is true.
        EXPECT_TRUE(std::signbit(deepBack->U.Pt[1]));
        EXPECT_EQ(VPListObjectLength(VPListObjectGet(innerBack, 1)), 0);
        const VPObjectStruct *last = VPListObjectGet(obj, 2);
        ASSERT_NE(last->ObjName, nullptr); // named "", not unnamed
        EXPECT_STREQ(last->ObjName, "");
        EXPECT_STREQ(last->U.Str, "last");
    }
}

// With propagation on, a list's attributes pass down to its elements. The element "shown" keeps
// its own invisible 0, "hidden" has none and takes 1, and "leaf" receives both attributes through
// "group", two levels down.
TEST_F(FilesRoundTrip, PropagationFillsOnlyMissingAttributesOfListElements)
{
    // The first argument turns propagation on. It has to be in place before the parsing, where the
    // attributes are handed down.
    ReaderSettings propagate(true);
    Obj lights = ParseOne("[OBJECT [invisible 1] [HierItemExpanded 0] LIGHTS\n"
                          "    [OBJECT [invisible 0] shown [POINT 0 0 0]]\n"
                          "    [OBJECT hidden [POINT 1 0 0]]\n"
                          "    [OBJECT group [OBJECT leaf [NUMBER 1]]]\n"
                          "]\n");
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(AttrGetIntAttrib(VPListObjectGet(lights.get(), 0)->Attr, "invisible"), 0);
    EXPECT_EQ(AttrGetIntAttrib(VPListObjectGet(lights.get(), 1)->Attr, "invisible"), 1);
    const VPObjectStruct *leaf = VPListObjectGet(VPListObjectGet(lights.get(), 2), 0);
    EXPECT_EQ(AttrGetIntAttrib(leaf->Attr, "invisible"), 1);
    EXPECT_EQ(AttrGetIntAttrib(leaf->Attr, "HierItemExpanded"), 0);
}

TEST_F(FilesRoundTrip, PolygonVerticesBecomeRingsOnlyWhenAsked)
{
    const char *text = "[OBJECT tri [POLYGON 3 [0 0 0] [1 0 0] [0 1 0]]]";
    for (bool circular : {false, true}) {
        // The third argument asks for closed vertex rings. It is made inside the loop so that each
        // pass has its own setting.
        ReaderSettings ring(false, false, circular);
        Obj tri = ParseOne(text);
        ASSERT_NE(tri, nullptr);
        const VPVertexStruct *first = tri->U.Pl->PVertex;
        // The polygon has three vertices, so two steps from the first reach the last, the one at
        // (0, 1, 0).
        const VPVertexStruct *last = first->Pnext->Pnext;
        EXPECT_EQ(last->Coord[1], 1.0);
        // As a ring, the last vertex points back to the first; otherwise the chain ends in null.
        // Code that walks a ring until null would not stop.
        EXPECT_EQ(last->Pnext, circular ? first : nullptr);
        // Both shapes must give the same text: the writer has to stop after three vertices in a
        // ring and not repeat the first one.
        EXPECT_EQ(ToText(tri.get()), "[OBJECT tri\n    [POLYGON 3\n        [0.0 0.0 0.0]\n"
                                      "        [1.0 0.0 0.0]\n        [0.0 1.0 0.0]\n    ]\n]\n");
    }
}

// The indentation given to the writer applies to every line, not just to the first. The scene file
// text relies on this when it places objects inside other objects.
TEST_F(FilesRoundTrip, EveryLineStartsAtTheIndentation)
{
    std::vector<Obj> samples = AllKindSamples();
    const std::string text = ToText(samples[1].get(), 8);
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(line.compare(0, 8, "        "), 0) << line;
    // Makes sure that the loop looked at a fair number of lines, as it would pass on an empty
    // text.
    EXPECT_GT(count, 10);
    // Eight spaces and the eight characters of "[OBJECT\n" make 16. The tail checked below is
    // eight spaces, a bracket and a newline, which makes 10.
    EXPECT_EQ(text.compare(0, 16, "        [OBJECT\n"), 0);
    EXPECT_EQ(text.substr(text.size() - 10), "        ]\n");
    Obj back = ParseOne(text);
    ASSERT_NE(back, nullptr);
    // Indentation is layout and not content, so writing the reread object without it gives the
    // plain text.
    EXPECT_EQ(ToText(back.get()), ToText(samples[1].get()));
}

// The expected values mirror handwritten.vtd element by element, in order. A change to that file
// needs the matching change here.
TEST_F(FilesRoundTrip, ReadsHandWrittenText)
{
    Obj axes(VPGetDataFile(VORN_TEST_DATA_DIR "/handwritten.vtd"));
    ASSERT_NE(axes, nullptr) << (VPHasError() != nullptr ? VPHasError() : "");
    EXPECT_EQ(axes->Pnext, nullptr);
    EXPECT_STREQ(VPGetObjectName(axes.get()), "axes");
    EXPECT_EQ(AttrGetIntAttrib(axes->Attr, "color"), 4);
    EXPECT_EQ(AttrGetIntAttrib(axes->Attr, "curve"), 2);
    // After C++ unescaping the value has single backslashes, one of them directly before a '|',
    // and plain quotes around the q.
    EXPECT_STREQ(AttrGetStrAttrib(axes->Attr, "path"), "C:\\dir\\|x \"q\"");
    const float *uv = AttrGetUVAttrib(axes->Attr, "uv");
    ASSERT_NE(uv, nullptr);
    // Exact comparison is fine here, as 0.5 and 0.25 are represented exactly in a float.
    EXPECT_EQ(uv[0], 0.5f);
    EXPECT_EQ(uv[1], 0.25f);
    ASSERT_EQ(VPListObjectLength(axes.get()), 7);

    const VPObjectStruct *x = VPListObjectGet(axes.get(), 0);
    EXPECT_TRUE(VP_IS_VEC_OBJ(x));
    EXPECT_EQ(x->U.Vec[0], 1.0);
    const VPObjectStruct *y = VPListObjectGet(axes.get(), 1);
    EXPECT_EQ(AttrGetRealAttrib(y->Attr, "Weight"), HUGE_VAL);
    EXPECT_EQ(y->U.Vec[2], -HUGE_VAL);
    const VPObjectStruct *z = VPListObjectGet(axes.get(), 2);
    EXPECT_EQ(z->U.Pt[2], 1000.0);
    // An attribute's value can itself be an object with its own name and body.
    const VPObjectStruct *anim = AttrGetObjAttrib(z->Attr, "anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_STREQ(VPGetObjectName(anim), "AnimProp");
    EXPECT_EQ(anim->U.R, 2.0);
    const VPObjectStruct *empty = VPListObjectGet(axes.get(), 3);
    EXPECT_TRUE(VP_IS_OLST_OBJ(empty));
    EXPECT_EQ(VPListObjectLength(empty), 0);

    const VPObjectStruct *lines = VPListObjectGet(axes.get(), 4);
    EXPECT_STREQ(VPGetObjectName(lines), "two words");
    ASSERT_TRUE(VP_IS_POLY_OBJ(lines));
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(lines));
    ASSERT_EQ(VPPolyListLen(lines->U.Pl), 2);
    EXPECT_EQ(VPVrtxListLen(lines->U.Pl->PVertex), 2);
    const VPVertexStruct *lone = lines->U.Pl->Pnext->PVertex;
    // The mask picks out the two flags of interest, and both must be set; other tags on the vertex
    // do not matter.
    EXPECT_EQ(lone->Tags & (VP_VRTX_NORMAL_TAG | VP_VRTX_INTERNAL_TAG),
              VP_VRTX_NORMAL_TAG | VP_VRTX_INTERNAL_TAG);
    EXPECT_EQ(lone->Normal[2], 1.0);

    const VPObjectStruct *nothing = VPListObjectGet(axes.get(), 5);
    EXPECT_TRUE(VP_IS_CRV_OBJ(nothing));
    // The object is known to be a curve although it holds none, the hand-written counterpart of
    // the empty record kinds tested above.
    EXPECT_EQ(nothing->U.Crvs, nullptr);
    const VPObjectStruct *cells = VPListObjectGet(axes.get(), 6);
    ASSERT_TRUE(VP_IS_VXL_VMODEL_OBJ(cells));
    EXPECT_EQ(cells->U.VxlVMdls->Data[0], 0x0a);
    EXPECT_EQ(cells->U.VxlVMdls->Data[1], 0xff);
    EXPECT_TRUE(reports.Fatals.empty());
}

// The scene file as the program writes it around objects the kernel writes at
// indentation 8.
TEST_F(FilesRoundTrip, ReadsTheSceneFileTextShape)
{
    // Gives an object's text indented by 8, ending in a newline. The pieces below are joined with
    // that newline in mind, so a closing bracket after it starts a new line.
    auto at8 = [](const VPObjectStruct *Obj) { return ToText(Obj, 8); };
    Obj anim(vp_test::Num(0.5, "AnimProp"));
    Obj winAnim(vp_test::Num(0.25, "AnimProp"));
    double origin[3] = {0, 0, 5};
    Obj cube(VPGenPtObject("cube", origin, nullptr));
    AttrSetStrAttrib(&cube->Attr, "OGL_OBJ_PROPS", "cube props");
    Obj camera(VPGenPtObject("Camera 1", origin, nullptr));
    AttrIDSetStrAttrib(&camera->Attr, 226, "");
    // A long string value of 576 characters, compared whole after reading so that a value cut
    // short would show.
    const std::string grid(576, 'A');

    std::string text;
    text += "[OBJECT [OGL_OBJ_PROPS \"axes props\"] ";
    // An object as an attribute's value in the middle of a line: its indentation and line breaks
    // fall inside the attribute's brackets, where they count as plain white space.
    text += "[OGL_OBJ_ANIM_PROPS " + at8(anim.get()) + "] ";
    text += "KELMO_SCENES_LIST\n";
    text += "[OBJECT\n";
    text += "    [IsActiveScene 1]\n";
    text += "    [OGL_SETUP 2]\n";
    text += "    [OGL_WIN_PROPS_WIN_0 \"win 0 props\"]\n";
    // This attribute carries a string and then an object. The check below asks for the object, so
    // the string before it must not hide it or stop the reader.
    text += "    [OGL_WIN_ANIM_PROPS_WIN_0 \"win 0 props\"\n" + at8(winAnim.get()) + "    ]\n";
    text += "    [GRID_SHADOW_PROPS \"" + grid + "\"]\n";
    text += "    [OGL_CAMERA_PROPS_WIN_0 \"camera 0\"]\n";
    // In the text this is a single backslash before the '|'. That pair is no escape sequence, so
    // the backslash is kept and the value reads back with it.
    text += "    [WINDOWS_MANAGER_SETUP \"layout2|name=a\\|b;caption=x|\"]\n";
    text += "    [OGL_MANAGER_SETUP \"\"]\n";
    text += "    [SCENE_NAME \"Scene 1\"]\n";
    text += "    [HierItemExpanded 1]\n";
    text += "    [VORN_IMG_ICON \"FFD8FFE0\"]\n";
    text += "    KELMO_SCENE\n\n";
    text += "    [OBJECT [HierItemExpanded 1] GEOMETRY\n" + at8(cube.get()) + "    ]\n\n";
    text += "    [OBJECT [HierItemExpanded 1] [invisible 0] CAMERAS\n" + at8(camera.get()) + "    ]\n\n";
    text += "    [OBJECT [HierItemExpanded 0] [invisible 1] LIGHT_SOURCES\n    ]\n";
    // This bracket closes the scene and the next, indented one closes the outer list. The
    // indentation does not follow the nesting here, so the reader must go by the brackets alone.
    text += "]\n";
    text += "    ]\n\n";

    // Propagation is on, yet CAMERAS keeps its invisible 0 and LIGHT_SOURCES its 1, because both
    // set the attribute themselves.
    ReaderSettings asTheProgramReads(true);
    Obj scenes = ParseOne(text);
    ASSERT_NE(scenes, nullptr);
    EXPECT_STREQ(VPGetObjectName(scenes.get()), "KELMO_SCENES_LIST");
    // Attributes written by name are looked up by id here: 484 for OGL_OBJ_PROPS and 483 for
    // OGL_OBJ_ANIM_PROPS.
    EXPECT_STREQ(AttrIDGetStrAttrib(scenes->Attr, 484), "axes props");
    const VPObjectStruct *axesAnim = AttrIDGetObjAttrib(scenes->Attr, 483);
    ASSERT_NE(axesAnim, nullptr);
    EXPECT_STREQ(VPGetObjectName(axesAnim), "AnimProp");
    ASSERT_EQ(VPListObjectLength(scenes.get()), 1);

    const VPObjectStruct *scene = VPListObjectGet(scenes.get(), 0);
    EXPECT_STREQ(VPGetObjectName(scene), "KELMO_SCENE");
    EXPECT_EQ(AttrGetIntAttrib(scene->Attr, "IsActiveScene"), 1);
    EXPECT_EQ(AttrGetIntAttrib(scene->Attr, "OGL_SETUP"), 2);
    EXPECT_STREQ(AttrGetStrAttrib(scene->Attr, "OGL_WIN_PROPS_WIN_0"), "win 0 props");
    const VPObjectStruct *winAnimBack = AttrGetObjAttrib(scene->Attr, "OGL_WIN_ANIM_PROPS_WIN_0");
    ASSERT_NE(winAnimBack, nullptr);
    EXPECT_STREQ(VPGetObjectName(winAnimBack), "AnimProp");
    EXPECT_EQ(AttrGetStrAttrib(scene->Attr, "GRID_SHADOW_PROPS"), grid);
    EXPECT_STREQ(AttrGetStrAttrib(scene->Attr, "OGL_CAMERA_PROPS_WIN_0"), "camera 0");
    EXPECT_STREQ(AttrGetStrAttrib(scene->Attr, "WINDOWS_MANAGER_SETUP"),
                 "layout2|name=a\\|b;caption=x|");
    EXPECT_STREQ(AttrGetStrAttrib(scene->Attr, "OGL_MANAGER_SETUP"), "");
    EXPECT_STREQ(AttrGetStrAttrib(scene->Attr, "SCENE_NAME"), "Scene 1");
    EXPECT_STREQ(AttrGetStrAttrib(scene->Attr, "VORN_IMG_ICON"), "FFD8FFE0");

    // The sections are reached by index from here on, so their number is asserted and their order
    // is part of what is checked.
    ASSERT_EQ(VPListObjectLength(scene), 3);
    const char *sections[] = {"GEOMETRY", "CAMERAS", "LIGHT_SOURCES"};
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(VPGetObjectName(VPListObjectGet(scene, i)), sections[i]);
    const VPObjectStruct *geometry = VPListObjectGet(scene, 0);
    ASSERT_EQ(VPListObjectLength(geometry), 1);
    const VPObjectStruct *cubeBack = VPListObjectGet(geometry, 0);
    EXPECT_STREQ(VPGetObjectName(cubeBack), "cube");
    EXPECT_STREQ(AttrGetStrAttrib(cubeBack->Attr, "OGL_OBJ_PROPS"), "cube props");
    EXPECT_EQ(cubeBack->U.Pt[2], 5.0);
    const VPObjectStruct *cameras = VPListObjectGet(scene, 1);
    EXPECT_EQ(AttrGetIntAttrib(cameras->Attr, "invisible"), 0);
    ASSERT_EQ(VPListObjectLength(cameras), 1);
    EXPECT_STREQ(AttrIDGetStrAttrib(VPListObjectGet(cameras, 0)->Attr, 226), "");
    const VPObjectStruct *lights = VPListObjectGet(scene, 2);
    EXPECT_EQ(AttrGetIntAttrib(lights->Attr, "invisible"), 1);
    EXPECT_EQ(VPListObjectLength(lights), 0);
    EXPECT_TRUE(reports.Fatals.empty());
}

// None of these files exist, so the type must come from the name alone. Case is ignored, a .gz or
// .Z ending is taken off first, and an extension that is unknown or absent counts as .vtd. In
// "dir.vbd/file" the dot belongs to the directory and must not be used.
TEST_F(FilesRoundTrip, FileTypeFollowsTheExtension)
{
    const struct {
        const char *Name;
        VPFileType Type;
    } rows[] = {
        {"a.vtd", VP_FILE_TYPE_VTD},     {"A.VBD", VP_FILE_TYPE_VBD},
        {"x.vbd.gz", VP_FILE_TYPE_VBD},  {"x.VTD.GZ", VP_FILE_TYPE_VTD},
        {"x.vbd.Z", VP_FILE_TYPE_VBD},   {"scene.ktd", VP_FILE_TYPE_VTD},
        {"noext", VP_FILE_TYPE_VTD},     {"m.VMD", VP_FILE_TYPE_VMD},
        {"c.vcd.gz", VP_FILE_TYPE_VCD},  {"dir.vbd/file", VP_FILE_TYPE_VTD},
    };
    for (const auto &row : rows)
        EXPECT_EQ(VPSenseFileType(row.Name), row.Type) << row.Name;
}

TEST_F(FilesRoundTrip, GzipFilesRoundTripInBothForms)
{
    std::vector<Obj> samples = AllKindSamples();
    for (const char *name : {"c.vtd.gz", "c.vbd.gz"}) {
        const std::string path = dir.Path(name);
        ASSERT_TRUE(VPPutObjectToFile3(path.c_str(), samples[18].get(), 0));
        const std::string bytes = ReadBytes(path);
        ASSERT_GE(bytes.size(), 2u);
        // 0x1f 0x8b is how a gzip file begins. Without this check the test would also pass if the
        // file were written uncompressed, since reading it back would still work.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1f);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8b);
        Obj back(VPGetDataFile(path.c_str()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(ToText(back.get()), ToText(samples[18].get()));
    }
}

TEST_F(FilesRoundTrip, FilesLargerThanOneReadBlockComeBackWhole)
{
    // 30 000 control points: several hundred kilobytes in every form, so the
    // reader goes through many blocks and a short last one.
    const int count = 30000;
    CagdCrvStruct *crv = BspCrvNew(count, 4, CAGD_PT_E3_TYPE);
    // A curve of length 30000 and order 4 has 30004 knots. The values 0, 1, 2 and so on keep the
    // vector from decreasing, which the reader would refuse.
    for (int i = 0; i < count + 4; ++i)
        crv->KnotVector[i] = i;
    FillPoints(crv->Points, count, crv->PType, 7);
    // The object takes over the curve, so crv is not released separately.
    Obj big(VPGenCrvObject("big", crv, nullptr));
    const std::string text = ToText(big.get());
    for (const char *name : {"big.vtd", "big.vbd", "big.vtd.gz"}) {
        const std::string path = dir.Path(name);
        ASSERT_TRUE(VPPutObjectToFile3(path.c_str(), big.get(), 0)) << name;
        // Shows that the file really is large, also after gzip. In the binary form the coordinates
        // alone take 30000 * 3 * 8 = 720000 bytes.
        EXPECT_GT(ReadBytes(path).size(), 200000u) << name;
        Obj back(VPGetDataFile(path.c_str()));
        ASSERT_NE(back, nullptr) << name;
        EXPECT_EQ(ToText(back.get()), text) << name;
    }
}

// Three files of different forms, holding two objects, one list and one object, are read in a
// single call under different settings. The order of the names array decides the order of the
// result.
TEST_F(FilesRoundTrip, SeveralFilesBecomeOneListInOrder)
{
    const std::string a = dir.Write("a.vtd", "[OBJECT one [NUMBER 1]] [OBJECT two [NUMBER 2]]");
    Obj three(VPGenListObject("three", nullptr, nullptr));
    VPListObjectAppend(three.get(), vp_test::Num(3, "three.a"));
    VPListObjectAppend(three.get(), vp_test::Num(4, "three.b"));
    const std::string b = dir.Path("b.vbd");
    ASSERT_TRUE(VPPutObjectToFile3(b.c_str(), three.get(), 0));
    Obj five(vp_test::Num(5, "five"));
    const std::string c = dir.Path("c.vtd.gz");
    ASSERT_TRUE(VPPutObjectToFile3(c.c_str(), five.get(), 0));
    const char *names[] = {a.c_str(), b.c_str(), c.c_str()};

    // Joins the names of the direct elements, as in "one;two;", so that one comparison covers
    // their number, names and order. Elements inside a nested list are not visited.
    auto namesOf = [](const VPObjectStruct *List) {
        std::string all;
        for (int i = 0; i < VPListObjectLength(List); ++i)
            all += std::string(VPGetObjectName(VPListObjectGet(List, i))) + ";";
        return all;
    };
    {
        Obj all(VPGetDataFiles(names, 3, TRUE, FALSE));
        ASSERT_NE(all, nullptr);
        // The list made to hold the objects of several files has no name, which sets it apart from
        // a list that was read from a file.
        EXPECT_EQ(all->ObjName, nullptr);
        EXPECT_EQ(namesOf(all.get()), "one;two;three;five;");
    }
    {
        // The second argument flattens lists: "three" disappears and its two elements take its
        // place in the order.
        ReaderSettings flatten(false, true);
        Obj all(VPGetDataFiles(names, 3, TRUE, FALSE));
        EXPECT_EQ(namesOf(all.get()), "one;two;three.a;three.b;five;");
    }
    {
        // The fourth argument keeps just the first object of each file, so "two" from the first
        // file is left out.
        ReaderSettings firstOnly(false, false, false, true);
        Obj all(VPGetDataFiles(names, 3, TRUE, FALSE));
        EXPECT_EQ(namesOf(all.get()), "one;three;five;");
    }
    Obj single(VPGetDataFiles(names + 2, 1, TRUE, FALSE)); // one object: itself
    ASSERT_NE(single, nullptr);
    EXPECT_STREQ(VPGetObjectName(single.get()), "five");

    // The wide copy is allocated with malloc and so needs MallocFree, not delete.
    std::unique_ptr<wchar_t, MallocFree> wide(VornAscii2WChar(a.c_str()));
    const wchar_t *wideNames[] = {wide.get()};
    Obj fromWide(VPGetDataWFiles(wideNames, 1, TRUE, FALSE));
    EXPECT_EQ(namesOf(fromWide.get()), "one;two;");
    EXPECT_TRUE(reports.Fatals.empty());
}

TEST_F(FilesRoundTrip, ALargeTextFileReadsAsItsTextParsedInMemory)
{
    // Over 8 MB, so the reader hands back pages it passed (more than once),
    // with every kind of object; then a malformed object further on, whose
    // line the message must still give: left out when the reader can go on
    // past it, the whole read's failure when it cannot.
    Obj list(VPGenListObject("big", nullptr, nullptr));
    std::vector<Obj> samples = AllKindSamples();
    size_t roundBytes = 0;
    for (const Obj &sample : samples)
        roundBytes += ToText(sample.get()).size();
    // The loop below divides by this size, so it must not be zero.
    ASSERT_GT(roundBytes, 0u);
    // Appends whole rounds of samples until the text passes 20 MiB. With 30000 bytes a round,
    // 20971520 / 30000 is 699 and the <= makes it 700 rounds, or 21000000 bytes. Copies are
    // appended because the samples keep their own owner.
    for (size_t round = 0; round <= (20u << 20) / roundBytes; ++round)
        for (const Obj &sample : samples)
            VPListObjectAppend(list.get(), VPCopyObject(nullptr, sample.get(), FALSE));
    const std::string text = ToText(list.get());
    ASSERT_GT(text.size(), 16u << 20);
    const std::string good = dir.Write("big.vtd", text);
    const char *names[] = {good.c_str()};
    Obj fromFile(VPGetDataFiles(names, 1, TRUE, FALSE));
    ASSERT_NE(fromFile, nullptr) << (VPHasError() != nullptr ? VPHasError() : "");
    EXPECT_EQ(VPListObjectLength(fromFile.get()), VPListObjectLength(list.get()));
    EXPECT_EQ(ToText(fromFile.get()), text);

    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    // The brackets of b are balanced, so the reader can find where it ends, leave it out and go
    // on.
    const std::string leftOut = dir.Write("left-out.vtd", text + "[OBJECT b\n  [NUMBER x]]\n");
    names[0] = leftOut.c_str();
    Obj withoutB(VPGetDataFiles(names, 1, TRUE, FALSE));
    ASSERT_NE(withoutB, nullptr);
    // With b left out one object remains, and the result is that list itself and not a list around
    // it.
    EXPECT_EQ(VPListObjectLength(withoutB.get()), VPListObjectLength(list.get()));
    // An object left out is not an error of the read as a whole. It is counted separately, with a
    // message that gives the line of the object and, in parentheses, the line of its fault.
    ASSERT_EQ(VPReadRefusedCount(), 1);
    const std::string refused = VPReadRefusedMessage(0);
    EXPECT_NE(refused.find(", line " + std::to_string(lines + 1) + ": the object \"b\""),
              std::string::npos)
        << refused;
    EXPECT_NE(refused.find("(line " + std::to_string(lines + 2) + ": expected a number"),
              std::string::npos)
        << refused;

    // The same object without its last bracket. Its end cannot be found, so there is nothing to go
    // on from and the whole read returns null.
    const std::string bad = dir.Write("bad.vtd", text + "[OBJECT b\n  [NUMBER x]\n");
    names[0] = bad.c_str();
    EXPECT_EQ(VPGetDataFiles(names, 1, TRUE, FALSE), nullptr);
    ASSERT_NE(VPHasError(), nullptr);
    EXPECT_NE(std::string(VPHasError()).find("line " + std::to_string(lines + 2) + ":"), std::string::npos)
        << VPHasError();
}

// Bytes as compress(1) writes them (LZW, ".Z"), by libarchive's writer.
bool WriteCompressed(const std::string &Path, const std::string &Bytes)
{
    // The raw format stores the bytes without any archive structure, so the result is a plain
    // compressed file. It needs exactly one entry, and that must be a regular file, hence the file
    // type set below.
    archive *a = archive_write_new();
    archive_entry *entry = archive_entry_new();
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_pathname(entry, "data");
    archive_entry_set_size(entry, static_cast<la_int64_t>(Bytes.size()));
    // The order is libarchive's: filter and format first, then open, header, data and close. The
    // chain stops at the first step that fails. Closing is part of it because the last bytes are
    // flushed there, and a failure to write them must count too.
    const bool ok = archive_write_add_filter_compress(a) == ARCHIVE_OK &&
                    archive_write_set_format_raw(a) == ARCHIVE_OK &&
                    archive_write_open_filename(a, Path.c_str()) == ARCHIVE_OK &&
                    archive_write_header(a, entry) == ARCHIVE_OK &&
                    archive_write_data(a, Bytes.data(), Bytes.size()) ==
                        static_cast<la_ssize_t>(Bytes.size()) &&
                    archive_write_close(a) == ARCHIVE_OK;
    // Both are released whether or not the steps above succeeded.
    archive_entry_free(entry);
    archive_write_free(a);
    return ok;
}

TEST_F(FilesRoundTrip, CompressFilesAreReadAsTheirFormatAndNeverWritten)
{
    // Text and binary forms packed by compress read back as the unpacked ones.
    std::vector<Obj> samples = AllKindSamples();
    for (const char *form : {"plain.vtd", "plain.vbd"}) {
        SCOPED_TRACE(form);
        const std::string plain = dir.Path(form);
        ASSERT_TRUE(VPPutObjectToFile3(plain.c_str(), samples[9].get(), 0));
        const std::string packed = plain + ".Z";
        ASSERT_TRUE(WriteCompressed(packed, ReadBytes(plain)));
        // Makes sure that the packed file differs from its first bytes on. Had the packing done
        // nothing, the read below would succeed without unpacking anything.
        ASSERT_NE(ReadBytes(packed).substr(0, 2), ReadBytes(plain).substr(0, 2));
        reports.Clear();
        Obj read(VPGetDataFile(packed.c_str()));
        ASSERT_NE(read, nullptr) << (VPHasError() != nullptr ? VPHasError() : "");
        Obj expected(VPGetDataFile(plain.c_str()));
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(ToText(read.get()), ToText(expected.get()));
        EXPECT_TRUE(reports.Fatals.empty());
    }
    // A foreign format packed the same way (an OBJ mesh).
    const std::string mesh = dir.Path("tri.obj.Z");
    // The type comes from the extension before .Z, so unpacking has to happen ahead of the choice
    // of reader for other formats as well.
    ASSERT_TRUE(WriteCompressed(mesh, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    Obj triangle(VPGetDataFile(mesh.c_str()));
    ASSERT_NE(triangle, nullptr) << (VPHasError() != nullptr ? VPHasError() : "");
    EXPECT_EQ(triangle->ObjType, VP_OBJ_POLY);

    reports.Clear();
    const std::string out = dir.Path("out.vtd.Z");
    // The writer refuses by name, with a single message, and does not fall back to an uncompressed
    // file under the .Z name.
    EXPECT_FALSE(VPPutObjectToFile3(out.c_str(), samples[9].get(), 0));
    ASSERT_EQ(reports.Fatals.size(), 1u);
    EXPECT_EQ(reports.Fatals[0], out + ": .Z (LZW) compressed files cannot be written\n");
}

// Each bad file is read second, after a good one. The call must then return null and not the
// objects it already has, with one message that names the file at fault.
TEST_F(FilesRoundTrip, UnreadableFilesFailWithTheirReason)
{
    const std::string good = dir.Write("good.vtd", "[OBJECT one [NUMBER 1]]");
    const std::string missing = dir.Path("missing.vtd");
    const std::string lzw = dir.Write("old.vtd.Z", "whatever");
    const std::string vcd = dir.Write("packed.vcd", "whatever");
    const struct {
        std::string Name;
        std::string Message;
    } rows[] = {
        {missing, missing + ": cannot open the file for reading\n"},
        {lzw, lzw + ": cannot read the file\n"}, // not compress's data
        {vcd, vcd + ": .vcd files are not supported yet\n"},
    };
    for (const auto &row : rows) {
        // The recorder is shared by the rows, so it is emptied to make the count of one refer to
        // this row.
        reports.Clear();
        const char *names[] = {good.c_str(), row.Name.c_str()};
        EXPECT_EQ(VPGetDataFiles(names, 2, TRUE, FALSE), nullptr);
        ASSERT_EQ(reports.Fatals.size(), 1u);
        EXPECT_EQ(reports.Fatals[0], row.Message);
        ASSERT_NE(VPHasError(), nullptr);
        EXPECT_EQ(std::string(VPHasError()), row.Message);
    }
    reports.Clear();
    Obj one(vp_test::Num(1));
    // A .vmd name is recognised as a type of its own, yet it cannot be written; the call returns
    // false and reports once.
    EXPECT_FALSE(VPPutObjectToFile3(dir.Path("x.vmd").c_str(), one.get(), 0));
    EXPECT_EQ(reports.Fatals.size(), 1u);
    Obj ok(VPGetDataFile(good.c_str()));
    EXPECT_NE(ok, nullptr);
    EXPECT_EQ(VPHasError(), nullptr); // cleared by the next successful read
}

// Writes three objects through one handle and reads them back one call at a time, for text, binary
// and gzip. The end is a null result without an error, unlike a failure, which also sets
// VPHasError.
TEST_F(FilesRoundTrip, StreamsReadBackEachObjectThenEnd)
{
    std::vector<Obj> samples = AllKindSamples();
    for (const char *name : {"s.vtd", "s.vbd", "s.vbd.gz"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.Path(name);
        const int out = VPOpenDataFile(path.c_str(), FALSE, TRUE);
        ASSERT_GE(out, 0);
        for (int i : {4, 9, 21})
            EXPECT_TRUE(VPPutObjectToHandler(out, samples[i].get()));
        // The file must be closed before it is opened for reading, so that everything buffered,
        // including the end of the gzip data, has been written.
        VPCloseStream(out, TRUE);

        const int in = VPOpenDataFile(path.c_str(), TRUE, TRUE);
        ASSERT_EQ(in, out); // the closed slot is reused
        for (int i : {4, 9, 21}) {
            Obj back(VPGetObjects(in));
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(ToText(back.get()), ToText(samples[i].get()));
        }
        EXPECT_EQ(VPGetObjects(in), nullptr);
        EXPECT_EQ(VPHasError(), nullptr);
        VPCloseStream(in, TRUE);
    }
    // The directory does not exist, so opening fails with -1, which is why valid handles are
    // tested with >= 0.
    EXPECT_EQ(VPOpenDataFile(dir.Path("none/x.vtd").c_str(), TRUE, FALSE), -1);
    EXPECT_TRUE(reports.Fatals.empty()); // not reported without Messages
    EXPECT_NE(VPHasError(), nullptr);
}

// The reader must hand over an object as soon as its last byte has arrived, without waiting for
// what follows, and the writer must push each object out without being closed. Otherwise two
// programs that talk through a pipe would wait for each other.
TEST_F(FilesRoundTrip, PipeStreamDeliversAnObjectBeforeTheWriterCloses)
{
    for (bool binary : {false, true}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        FILE *writeEnd = fdopen(fds[1], "w");
        FILE *readEnd = fdopen(fds[0], "r");
        const int out = VPOpenStreamFromFile(writeEnd, FALSE, binary, TRUE);
        const int in = VPOpenStreamFromFile(readEnd, TRUE, binary, TRUE);
        ASSERT_GE(out, 0);
        ASSERT_GE(in, 0);
        Obj sent(vp_test::Num(1.0 / 3, "sent"));
        ASSERT_TRUE(VPPutObjectToHandler(out, sent.get()));

        // Reads on a second thread, because a reader that waits for more input would block this
        // one for good.
        auto reading = std::async(std::launch::async, [in] { return Obj(VPGetObjects(in)); });
        // The limit of ten seconds turns a blocked reader into a failed check. The result is kept
        // and judged after the cleanup.
        const bool arrived = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        VPCloseStream(out, TRUE); // unblocks a reader that waits for more
        // Must come after the writer is closed: get() waits for the reading thread, and a reader
        // that wants the end of the stream gets it only through that close.
        Obj got = reading.get();
        EXPECT_TRUE(arrived) << "the reader waited for the end of the stream";
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->U.R, 1.0 / 3);
        EXPECT_EQ(VPGetObjects(in), nullptr);
        EXPECT_EQ(VPHasError(), nullptr);
        VPCloseStream(in, TRUE);
    }
}

namespace {

// At namespace scope because the print function is a plain function pointer without room for
// context, so RecordLine has nowhere else to put its lines.
std::vector<std::string> PrintedLines;
void RecordLine(const char *Line) { PrintedLines.emplace_back(Line); }

} // namespace

TEST_F(FilesRoundTrip, PrintingGoesLineByLineThroughThePrintFunction)
{
    PrintedLines.clear();
    // The setter returns the function it replaces. It is kept and put back below, as the setting
    // is global and would otherwise affect later printing.
    VPPrintFuncType old = VPSetPrintFunc(RecordLine);
    Obj third(vp_test::Num(1.0 / 3, "third"));
    // A null file name sends the text to the print function, one call for each line with its
    // newline.
    VPPutObjectToFile(nullptr, third.get());
    EXPECT_EQ(VPSetPrintFunc(old), RecordLine);
    // People see the float format (%-16.14lg by default); files stay exact.
    const std::vector<std::string> expected = {"[OBJECT third\n", "    [NUMBER 0.33333333333333]\n",
                                               "]\n"};
    // With 14 digits, 1/3 becomes 0.33333333333333, which is exactly 16 characters, so the
    // format's minimum width adds no spaces before the bracket.
    EXPECT_EQ(PrintedLines, expected);

    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // An open file gets the exact digits and the indentation of 4, the same text as ToText,
    // although the object is the one printed in short form above.
    VPPutObjectToFile2(f, third.get(), 4);
    std::rewind(f);
    char buf[256] = {};
    size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), ToText(third.get(), 4));

    // With the print function back in place, a null FILE goes to standard output in the short
    // format. The capture must be ended by the call below, which also returns the text.
    testing::internal::CaptureStdout();
    VPPutObjectToFile2(nullptr, third.get(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected[0] + expected[1] + expected[2]);
}
