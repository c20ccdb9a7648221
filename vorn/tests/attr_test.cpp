// Attributes: missing values, set/replace/free per kind, names and ids, copies,
// colours, object ownership and propagation.
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attr_merge.h"
#include "vp.h"

namespace {

// Global because the report hook is a plain function with no context argument. A ReportGuard
// clears the list when it starts, not when it ends, so the messages of one test stay here until
// the next guard is made.
std::vector<std::string> Reports;
// Copies the text into a string, so a stored report does not depend on how long the caller's
// buffer lives.
void RecordReport(const char *Msg) { Reports.emplace_back(Msg); }

// Records fatal reports for the duration of a test.
struct ReportGuard {
    // A default member initializer runs before the constructor body, so the recorder is already
    // installed when the list is cleared. The handler it replaced is kept for the destructor.
    VornPrintFuncType Previous = VornSetFatalErrorFunc(RecordReport);
    ReportGuard() { Reports.clear(); }
    // Restoring in the destructor also covers a test that an ASSERT macro ends early, so the
    // recorder cannot stay installed for later tests.
    ~ReportGuard() { VornSetFatalErrorFunc(Previous); }
};

// An attribute list freed at the end of the test.
struct AttrList {
    // The setters take the address of this pointer, since the first attribute set on an empty
    // list, or the freeing of the first one, has to change the head itself.
    VornAttribStruct *Head = nullptr;
    ~AttrList() { AttrFreeAttributes(&Head); }
    // Gives the ids in list order, so one comparison checks order and count together. Attributes
    // kept by name all show up as ATTRIB_NAME_BY_STRING.
    std::vector<VornAttrIDType> Ids() const
    {
        std::vector<VornAttrIDType> ids;
        for (const VornAttribStruct *a = Head; a != nullptr; a = a->Pnext)
            ids.push_back(a->ID);
        return ids;
    }
};

// An object freed at the end of the test.
struct ObjHolder {
    // The destructor frees this object, so an object must belong to one holder only, and never to
    // a holder and a list or attribute at the same time.
    VPObjectStruct *Obj;
    explicit ObjHolder(VPObjectStruct *O) : Obj(O) {}
    ~ObjHolder() { VPFreeObject(Obj); }
};

// Counts the records by following Pnext; a null list gives 0.
int Length(const VornAttribStruct *a)
{
    int n = 0;
    for (; a != nullptr; a = a->Pnext)
        ++n;
    return n;
}

// Three distinct ids within the 3 to 1023 that the table test walks through. Tests that need more
// ids go on with 603, 604 and 605.
constexpr VornAttrIDType kIdA = 600, kIdB = 601, kIdC = 602;

} // namespace

// Runs the same lookups by id and by name on a null list and on a filled one, so that "no list"
// and "not in the list" must read alike.
TEST(AttrMissing, EveryKindReadsItsMissingValue)
{
    AttrList list;
    // A list holding other ids, and the same id with another kind, still reads as missing.
    AttrIDSetStrAttrib(&list.Head, kIdB, "text");
    // kIdB now holds a string and kIdC an int, while kIdA stays unused. The last checks of the
    // test read these two back as other kinds.
    AttrIDSetIntAttrib(&list.Head, kIdC, 5);
    // The cast gives both elements one type; a bare nullptr has a type of its own and the braced
    // list could not be deduced.
    for (VornAttribStruct *attrs : {static_cast<VornAttribStruct *>(nullptr), list.Head}) {
        // Names the pass in any failure message, since both passes run the same lines.
        SCOPED_TRACE(attrs == nullptr ? "empty list" : "other attributes");
        EXPECT_EQ(AttrIDGetIntAttrib(attrs, kIdA), VORN_ATTR_MISSING_INT);
        // Pins the number itself and not just the macro. The literal is too big for a 32-bit int
        // and so is unsigned; the cast turns it into -2147182588, the value an int attribute can
        // therefore not be told apart from a missing one.
        EXPECT_EQ(AttrIDGetIntAttrib(attrs, kIdA), int(0x80049804));
        // Compared exactly, without a tolerance: a missing real is 1e30 itself. The lookup by name
        // below uses the macro, which ties the two together.
        EXPECT_EQ(AttrIDGetRealAttrib(attrs, kIdA), 1e30);
        EXPECT_EQ(AttrIDGetUVAttrib(attrs, kIdA), nullptr);
        EXPECT_EQ(AttrIDGetStrAttrib(attrs, kIdA), nullptr);
        EXPECT_EQ(AttrIDGetObjAttrib(attrs, kIdA), nullptr);
        EXPECT_EQ(AttrIDGetPtrAttrib(attrs, kIdA), nullptr);
        EXPECT_EQ(AttrIDGetRefPtrAttrib(attrs, kIdA), nullptr);
        EXPECT_EQ(AttrIDFindAttribute(attrs, kIdA), nullptr);
        EXPECT_EQ(AttrGetIntAttrib(attrs, "NoSuchName"), VORN_ATTR_MISSING_INT);
        EXPECT_EQ(AttrGetRealAttrib(attrs, "NoSuchName"), VORN_ATTR_MISSING_REAL);
        EXPECT_EQ(AttrGetUVAttrib(attrs, "NoSuchName"), nullptr);
        EXPECT_EQ(AttrGetStrAttrib(attrs, "NoSuchName"), nullptr);
        EXPECT_EQ(AttrGetObjAttrib(attrs, "NoSuchName"), nullptr);
        EXPECT_EQ(AttrGetRefPtrAttrib(attrs, "NoSuchName"), nullptr);
        // One variable stands for the three channels: if a failing call wrote any of them, r would
        // no longer be -1.
        int r = -1;
        EXPECT_FALSE(AttrIDGetRGBColor(attrs, &r, &r, &r));
        EXPECT_EQ(r, -1);
    }
    // A value of the wrong kind is not converted.
    EXPECT_EQ(AttrIDGetIntAttrib(list.Head, kIdB), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrIDGetStrAttrib(list.Head, kIdC), nullptr);
    // The stored int 5 must not come back as 5.0.
    EXPECT_EQ(AttrIDGetRealAttrib(list.Head, kIdC), VORN_ATTR_MISSING_REAL);
}

// An object with no attributes and a null object must give the same answers, so callers can read
// an attribute without testing the object first.
TEST(AttrMissing, ObjectFormsOnBareAndNullObjects)
{
    ObjHolder bare(VPGenNUMValObject(1.0));
    for (VPObjectStruct *obj : {bare.Obj, static_cast<VPObjectStruct *>(nullptr)}) {
        EXPECT_EQ(AttrIDGetObjectIntAttrib(obj, kIdA), VORN_ATTR_MISSING_INT);
        EXPECT_EQ(AttrIDGetObjectRealAttrib(obj, kIdA), VORN_ATTR_MISSING_REAL);
        EXPECT_EQ(AttrIDGetObjectUVAttrib(obj, kIdA), nullptr);
        EXPECT_EQ(AttrIDGetObjectStrAttrib(obj, kIdA), nullptr);
        EXPECT_EQ(AttrIDGetObjectObjAttrib(obj, kIdA), nullptr);
        EXPECT_EQ(AttrIDGetObjectPtrAttrib(obj, kIdA), nullptr);
        EXPECT_EQ(AttrIDGetObjectRefPtrAttrib(obj, kIdA), nullptr);
        // Null outputs do no harm here, because no colour is found and there is nothing to write.
        EXPECT_FALSE(AttrIDGetObjectRGBColor(obj, nullptr, nullptr, nullptr));
        AttrIDFreeObjectAttribute(obj, kIdA); // freeing a missing one does nothing
        AttrFreeObjectAttribute(obj, "NoSuchName");
    }
    // Neither the lookups nor the two frees may leave a record behind on an object that had none.
    EXPECT_EQ(bare.Obj->Attr, nullptr);
}

// Sets one attribute of each plain kind, reads them back, then overwrites four of the six and
// compares the id order before and after.
TEST(AttrSetReplace, EachKindRoundTripsAndReplacesInPlace)
{
    AttrList list;
    // Only its address is stored. The last check of the test confirms that the value behind it is
    // still 0.
    int target = 0;
    AttrIDSetIntAttrib(&list.Head, kIdA, 7);
    AttrIDSetRealAttrib(&list.Head, kIdB, 2.5);
    AttrIDSetUVAttrib(&list.Head, kIdC, 0.25, 0.75);
    AttrIDSetStrAttrib(&list.Head, 603, "first");
    AttrIDSetRefPtrAttrib(&list.Head, 604, &target);
    // The attribute owns this block from the set call on, so the test never frees it. It comes
    // from VornMalloc because the attribute code is what releases it.
    void *block = VornMalloc(32);
    AttrIDSetPtrAttrib(&list.Head, 605, block);
    // Six new ids come back in the order they were set, so a new record goes to the end of the
    // list.
    EXPECT_EQ(list.Ids(), (std::vector<VornAttrIDType>{kIdA, kIdB, kIdC, 603, 604, 605}));

    EXPECT_EQ(AttrIDGetIntAttrib(list.Head, kIdA), 7);
    EXPECT_EQ(AttrIDGetRealAttrib(list.Head, kIdB), 2.5);
    // Must be an ASSERT: the next two lines index the returned pointer and would crash on null.
    ASSERT_NE(AttrIDGetUVAttrib(list.Head, kIdC), nullptr);
    // UV values are compared as floats. 0.25 and 0.75 have exact binary forms, so rounding plays
    // no part.
    EXPECT_FLOAT_EQ(AttrIDGetUVAttrib(list.Head, kIdC)[0], 0.25f);
    EXPECT_FLOAT_EQ(AttrIDGetUVAttrib(list.Head, kIdC)[1], 0.75f);
    EXPECT_STREQ(AttrIDGetStrAttrib(list.Head, 603), "first");
    EXPECT_EQ(AttrIDGetRefPtrAttrib(list.Head, 604), &target);
    EXPECT_EQ(AttrIDGetPtrAttrib(list.Head, 605), block);

    // Replacing keeps the position, even when the kind changes; the old string
    // and the old block are released (the sanitizer build checks the leaks).
    AttrIDSetIntAttrib(&list.Head, kIdA, -3);
    AttrIDSetStrAttrib(&list.Head, kIdB, "was real");
    AttrIDSetStrAttrib(&list.Head, 603, "second");
    AttrIDSetRealAttrib(&list.Head, 605, 9.0);
    // The same six ids in the same order: four were overwritten, two of them with another kind,
    // and none moved to the end.
    EXPECT_EQ(list.Ids(), (std::vector<VornAttrIDType>{kIdA, kIdB, kIdC, 603, 604, 605}));
    EXPECT_EQ(AttrIDGetIntAttrib(list.Head, kIdA), -3);
    EXPECT_STREQ(AttrIDGetStrAttrib(list.Head, kIdB), "was real");
    // A record holds one value of one kind, so after the change to a string the old 2.5 is gone
    // and the real lookup misses.
    EXPECT_EQ(AttrIDGetRealAttrib(list.Head, kIdB), VORN_ATTR_MISSING_REAL);
    EXPECT_STREQ(AttrIDGetStrAttrib(list.Head, 603), "second");
    EXPECT_EQ(AttrIDGetRealAttrib(list.Head, 605), 9.0);
    // The block was released when the real 9.0 took its place, so the local pointer to it must not
    // be used after that point.
    EXPECT_EQ(AttrIDGetPtrAttrib(list.Head, 605), nullptr);
    EXPECT_EQ(target, 0); // a reference pointer's target is never touched
}

// Covers the case where the new text is the attribute's own stored string, which means the copy
// has to be made before the old string is released.
TEST(AttrSetReplace, StringsAreCopiedIncludingFromTheirOwnValue)
{
    AttrList list;
    std::string text(5000, 'x'); // no length limit
    AttrIDSetStrAttrib(&list.Head, kIdA, text.c_str());
    const char *stored = AttrIDGetStrAttrib(list.Head, kIdA);
    ASSERT_NE(stored, nullptr);
    // A different address shows that the list has its own copy and does not rely on the caller's
    // string staying alive.
    EXPECT_NE(stored, text.c_str());
    EXPECT_EQ(std::string(stored), text);

    // Setting an attribute to its own current text must not read freed memory.
    AttrIDSetStrAttrib(&list.Head, kIdA, AttrIDGetStrAttrib(list.Head, kIdA));
    EXPECT_EQ(std::string(AttrIDGetStrAttrib(list.Head, kIdA)), text);

    // Same for a by-name attribute, whose record also holds its own name.
    AttrSetStrAttrib(&list.Head, "Label", "abc");
    AttrSetStrAttrib(&list.Head, "label", AttrGetStrAttrib(list.Head, "LABEL"));
    EXPECT_STREQ(AttrGetStrAttrib(list.Head, "Label"), "abc");
    // One record for kIdA and one for the label. Setting "label" found the record made as "Label",
    // so no second one was added.
    EXPECT_EQ(Length(list.Head), 2);
}

// Starts from kIdA, kIdB, kIdC, 603 and a named one, and removes records from the middle, the
// front and the end, as each place needs its links mended differently.
TEST(AttrSetReplace, FreeingOneRemovesOnlyItAndMissingIsANoOp)
{
    AttrList list;
    for (VornAttrIDType id : {kIdA, kIdB, kIdC, 603})
        AttrIDSetStrAttrib(&list.Head, id, "v");
    // Added last, so that freeing it by name below also covers removal at the end of the list.
    AttrSetIntAttrib(&list.Head, "Extra", 1);

    AttrIDFreeOneAttribute(&list.Head, kIdB);           // middle
    AttrIDFreeOneAttribute(&list.Head, kIdA);           // first
    AttrFreeOneAttribute(&list.Head, "EXTRA");          // last, by name, other case
    AttrIDFreeOneAttribute(&list.Head, 999);            // missing
    AttrFreeOneAttribute(&list.Head, "Missing");        // missing by name
    AttrIDFreeOneAttribute(&list.Head, ATTRIB_NAME_BY_STRING); // never a by-name one
    // Three of five are gone and the other two keep their order; the calls for missing attributes
    // changed nothing.
    EXPECT_EQ(list.Ids(), (std::vector<VornAttrIDType>{kIdC, 603}));

    AttrFreeAttributes(&list.Head);
    // Freeing also resets the caller's pointer, which is why the second call here, and the one in
    // the destructor of AttrList, find an empty list and not freed records.
    EXPECT_EQ(list.Head, nullptr);
    AttrFreeAttributes(&list.Head); // an empty list is fine too
    AttrFreeAttributes(nullptr);
}

// Makes seven bad calls: three with ids that cannot be stored, two with an unusable name, one with
// a null string and one with no list at all.
TEST(AttrSetReplace, InvalidIdsAndNamesAreReportedAndChangeNothing)
{
    // Declared before the list, so it is destroyed after it and the recorder stays installed while
    // the list is freed.
    ReportGuard reports;
    AttrList list;
    AttrIDSetIntAttrib(&list.Head, ATTRIB_NAME_BY_STRING, 1);
    AttrIDSetStrAttrib(&list.Head, ATTRIB_ID_NONE, "x");
    AttrIDSetRealAttrib(&list.Head, -4, 1.0);
    AttrSetIntAttrib(&list.Head, "", 1);
    AttrSetIntAttrib(&list.Head, nullptr, 1);
    AttrIDSetStrAttrib(&list.Head, kIdA, nullptr);
    AttrIDSetIntAttrib(nullptr, kIdA, 1);
    EXPECT_EQ(list.Head, nullptr);
    // One report for each of the seven calls. An exact count catches a silent failure as well as a
    // call that reports twice.
    EXPECT_EQ(Reports.size(), 7u);
    // The message names the function that was called, which is what leads a reader of the report
    // to the bad call.
    EXPECT_NE(Reports[0].find("AttrIDSetIntAttrib"), std::string::npos);
}

// A name takes one of two paths: if it maps to an id, the record carries the id and no name; if
// not, it carries ATTRIB_NAME_BY_STRING and a copy of the name. Both are matched without regard to
// case.
TEST(AttrByName, NamesWithAnIdUseTheIdOthersKeepTheirName)
{
    AttrList list;
    AttrSetIntAttrib(&list.Head, "INVISIBLE", 1); // table names match in any case
    ASSERT_NE(list.Head, nullptr);
    EXPECT_EQ(list.Head->ID, 367);
    // The id is enough to get the name back, so the record stores none, and the spelling
    // "INVISIBLE" used by the caller is lost.
    EXPECT_EQ(list.Head->Name, nullptr);
    EXPECT_EQ(AttrIDGetIntAttrib(list.Head, 367), 1);
    EXPECT_EQ(AttrGetIntAttrib(list.Head, "invisible"), 1);

    const char *name = "MyOwnThing";
    // ATTRIB_NAME_BY_STRING is the answer for "no id for this name", not an id to look up.
    EXPECT_EQ(AttrIDGetAttribID(name), ATTRIB_NAME_BY_STRING);
    AttrSetRealAttrib(&list.Head, name, 4.5);
    VornAttribStruct *byName = AttrFindAttribute(list.Head, "myownthing");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->ID, ATTRIB_NAME_BY_STRING);
    EXPECT_STREQ(byName->Name, name);
    EXPECT_NE(byName->Name, name); // its own copy
    EXPECT_STREQ(AttrGetAttribName(byName), name);

    // Replacing by name in another case keeps one record, and by-id lookups
    // never see by-name records.
    AttrSetRealAttrib(&list.Head, "MYOWNTHING", 5.5);
    // One record for id 367 and one for the name; the second set changed the value from 4.5 to 5.5
    // in the existing record.
    EXPECT_EQ(Length(list.Head), 2);
    EXPECT_EQ(AttrGetRealAttrib(list.Head, name), 5.5);
    // Many unrelated named records can share this marker, so a lookup by id must refuse it even
    // though the list holds such a record.
    EXPECT_EQ(AttrIDFindAttribute(list.Head, ATTRIB_NAME_BY_STRING), nullptr);

    // Each by-name kind reaches the same record its by-id twin does.
    int target = 0;
    // Set by name here, read by id just below as 544, 660 and 479, and then read by name again in
    // another case.
    AttrSetStrAttrib(&list.Head, "rgb", "1,2,3");
    AttrSetUVAttrib(&list.Head, "VRN_ATTR_VERTEX_UV", 0.5, 1.5);
    AttrSetRefPtrAttrib(&list.Head, "vrn_dsp_attr_db_obj_ptr", &target);
    EXPECT_STREQ(AttrIDGetStrAttrib(list.Head, 544), "1,2,3");
    EXPECT_FLOAT_EQ(AttrIDGetUVAttrib(list.Head, 660)[1], 1.5f);
    EXPECT_EQ(AttrIDGetRefPtrAttrib(list.Head, 479), &target);
    EXPECT_FLOAT_EQ(AttrGetUVAttrib(list.Head, "vrn_attr_vertex_uv")[0], 0.5f);
    EXPECT_EQ(AttrGetRefPtrAttrib(list.Head, "VRN_DSP_ATTR_DB_OBJ_PTR"), &target);

    // "_id<n>" is the name of id n.
    AttrSetIntAttrib(&list.Head, "_id900", 12);
    // 900 is stored as a plain id, so the record is reached without any name comparison.
    EXPECT_EQ(AttrIDGetIntAttrib(list.Head, 900), 12);
}

// Goes through 1021 ids, from 3 to 1023, and turns each into a name and back. A clash would make
// two ids share one attribute when set by name.
TEST(AttrTable, IdNameIdIsTheIdentityAndNamesAreUnique)
{
    std::set<std::string> seen;
    for (VornAttrIDType id = 3; id <= 1023; ++id) {
        // Zeroed, so its Name is null and the name must be worked out from the id. It lives on the
        // stack, outside any list, and is never freed.
        VornAttribStruct rec{};
        rec.ID = id;
        rec.Type = VORN_ATTR_INT;
        const char *name = AttrGetAttribName(&rec);
        ASSERT_NE(name, nullptr) << id;
        EXPECT_EQ(AttrIDGetAttribID(name), id) << name;
        // Lowered before the comparison because lookups ignore case: two names that differ in case
        // alone would count as the same one.
        std::string lower(name);
        // The cast to unsigned char matters, since tolower is undefined for a negative char.
        for (char &c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // insert reports false when the name is already in the set, which is how a duplicate shows
        // up.
        EXPECT_TRUE(seen.insert(lower).second) << "duplicate name " << name;
        // Null means that the id has no name of its own, in which case its record is called "_id"
        // and the number, for example "_id777".
        const char *tableName = AttrIDGetAttribName(id);
        if (tableName != nullptr) {
            EXPECT_STREQ(tableName, name);
            // Names of the table do not begin with an underscore, so none of them can be confused
            // with a generic "_id<n>".
            EXPECT_NE(tableName[0], '_') << id;
        } else {
            EXPECT_EQ(std::string(name), "_id" + std::to_string(id));
        }
    }
}

// Pins pairs in both directions. Changing a name or a number in the table breaks this test even if
// the table is still consistent in itself.
TEST(AttrTable, NamesTheProgramReliesOn)
{
    const struct {
        VornAttrIDType Id;
        const char *Name;
    } cases[] = {
        {367, "invisible"},          {544, "rgb"},
        {620, "transp"},             {521, "ptexture"},
        {508, "pmovie"},             {339, "HierItemExpanded"},
        {331, "GRID_SHADOW_PROPS"},  {556, "SCENE_NAME"},
        {383, "IsActiveScene"},      {485, "OGL_SETUP"},
        {482, "OGL_MANAGER_SETUP"},  {696, "WINDOWS_MANAGER_SETUP"},
        {484, "OGL_OBJ_PROPS"},      {483, "OGL_OBJ_ANIM_PROPS"},
        {476, "VRN_DSP_ATTR_OBJECT_MATRIX"}, {479, "VRN_DSP_ATTR_DB_OBJ_PTR"},
        {382, "VRN_DSP_ATTR_PARAMS"}, {656, "VRN_MDLR_ATTR_UV_CURVE"},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(AttrIDGetAttribName(c.Id), c.Name);
        EXPECT_EQ(AttrIDGetAttribID(c.Name), c.Id);
    }
    // Names the program sets by name resolve to some id of the table.
    for (const char *name : {"color", "width", "dwidth", "intensity", "animation", "bgrgb"}) {
        VornAttrIDType id = AttrIDGetAttribID(name);
        // Ids start at 3. The exact number is left open for these names; what counts is that it
        // leads back to the same spelling.
        EXPECT_GE(id, 3) << name;
        EXPECT_STREQ(AttrIDGetAttribName(id), name);
    }
}

// A generic name must be just what would be printed for its number, apart from case, so that two
// different spellings cannot mean one id.
TEST(AttrTable, OnlyCanonicalGenericNamesMapToIds)
{
    // "_id544" works although 544 also has the name "rgb". "_id2" is below the first id, "_id007"
    // has leading zeros, "_id12x" has a tail, "_id-5" has a sign and "_id99999999999" is far
    // beyond the range; these stay ordinary names, as do "_id" alone and the empty string.
    const struct {
        const char *Name;
        VornAttrIDType Id;
    } cases[] = {
        {"_id777", 777},           {"_ID777", 777},
        {"_id544", 544},           {"_id2", ATTRIB_NAME_BY_STRING},
        {"_id0", ATTRIB_NAME_BY_STRING}, {"_id007", ATTRIB_NAME_BY_STRING},
        {"_id", ATTRIB_NAME_BY_STRING},  {"_id12x", ATTRIB_NAME_BY_STRING},
        {"_id-5", ATTRIB_NAME_BY_STRING}, {"_id99999999999", ATTRIB_NAME_BY_STRING},
        {"_ImageTexID", ATTRIB_NAME_BY_STRING}, {"", ATTRIB_NAME_BY_STRING},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AttrIDGetAttribID(c.Name), c.Id) << c.Name;
    // The lookup by bare id knows table names only, so it gives null for 777 even though "_id777"
    // resolves to that id.
    EXPECT_EQ(AttrIDGetAttribName(777), nullptr);
    EXPECT_EQ(AttrIDGetAttribName(ATTRIB_NAME_BY_STRING), nullptr);
    EXPECT_EQ(AttrGetAttribName(nullptr), nullptr);
}

// A colour is an ordinary string attribute under id 544, written as three numbers with commas, so
// any text set under that id goes through the same parser.
TEST(AttrColor, RGBRoundTripAndParsing)
{
    AttrList list;
    AttrIDSetRGBColor(&list.Head, 255, 128, 0);
    EXPECT_STREQ(AttrIDGetStrAttrib(list.Head, 544), "255,128,0");
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(AttrIDGetRGBColor(list.Head, &r, &g, &b));
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 0);

    // Exactly three whole numbers are accepted, parted by blanks, by one comma, or by a comma with
    // blanks around it. A doubled comma, another separator, or two or four numbers make the whole
    // text fail.
    const struct {
        const char *Text;
        bool Ok;
        int R, G, B;
    } cases[] = {
        {"1,2,3", true, 1, 2, 3},
        {" 10 , 20 ,30 ", true, 10, 20, 30},
        {"4 5 6", true, 4, 5, 6},
        {"7, 8 9", true, 7, 8, 9},
        {"", false, 0, 0, 0},
        {"1,2", false, 0, 0, 0},
        {"1,2,3,4", false, 0, 0, 0},
        {"1,,2,3", false, 0, 0, 0},
        {"a,b,c", false, 0, 0, 0},
        {"1;2;3", false, 0, 0, 0},
        {"123", false, 0, 0, 0},
    };
    for (const auto &c : cases) {
        AttrIDSetStrAttrib(&list.Head, 544, c.Text);
        // Reset for each row, so that channels left over from the row before cannot pass for a
        // fresh result.
        r = g = b = -1;
        EXPECT_EQ(AttrIDGetRGBColor(list.Head, &r, &g, &b) != FALSE, c.Ok) << '"' << c.Text << '"';
        // Channels are compared on success only; the rows say nothing about what a failed parse
        // leaves in them.
        if (c.Ok) {
            EXPECT_EQ(r, c.R);
            EXPECT_EQ(g, c.G);
            EXPECT_EQ(b, c.B);
        }
    }
    // A real stored under the colour id is not a colour.
    AttrIDSetRealAttrib(&list.Head, 544, 0.5);
    // The id alone does not make a colour: the value must also be a string.
    EXPECT_FALSE(AttrIDGetRGBColor(list.Head, &r, &g, &b));
}

TEST(AttrColor, IndexColorsFollowTheirNamesAndOutOfRangeIsWhite)
{
    // Starts from -1, which is outside 0 to 255, so a channel the call did not write is noticed.
    auto color = [](int index) {
        int c[3] = {-1, -1, -1};
        AttrGetIndexColor(index, &c[0], &c[1], &c[2]);
        return std::vector<int>{c[0], c[1], c[2]};
    };
    const std::vector<int> white{255, 255, 255};
    EXPECT_EQ(color(0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(color(15), white);
    // Just below the range, just above it and far above it: each falls back to white, the same as
    // index 15.
    for (int index : {-1, 16, 1000})
        EXPECT_EQ(color(index), white) << index;

    // Collects the triples in a set, so two indices with the same colour would leave fewer than 16
    // entries.
    std::set<std::vector<int>> distinct;
    for (int i = 0; i < 16; ++i) {
        auto c = color(i);
        for (int v : c) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 255);
        }
        distinct.insert(c);
    }
    EXPECT_EQ(distinct.size(), 16u);
    // The dominant channels match the names (1 blue, 2 green, 4 red, 14 yellow)
    // and each light shade is brighter than its plain colour.
    EXPECT_GT(color(1)[2], color(1)[0]);
    EXPECT_GT(color(2)[1], color(2)[2]);
    EXPECT_GT(color(4)[0], color(4)[1]);
    EXPECT_GT(color(14)[0], color(14)[2]);
    EXPECT_GT(color(14)[1], color(14)[2]);
    // The light shade sits 8 above its plain colour, so 1 to 5 are paired with 9 to 13. Brightness
    // is the sum of the three channels, and equal sums pass.
    for (int plain = 1; plain <= 5; ++plain) {
        auto dark = color(plain), light = color(plain + 8);
        EXPECT_GE(light[0] + light[1] + light[2], dark[0] + dark[1] + dark[2]) << plain;
    }
    EXPECT_GT(color(7)[0], color(8)[0]); // light gray above dark gray
    AttrGetIndexColor(3, nullptr, nullptr, nullptr); // null outputs are allowed
}

// The two pointer kinds sit between ordinary attributes, so leaving them out must not cut the copy
// short or change the order of the rest.
TEST(AttrCopy, CopiesInOrderDeeplyAndSkipsPointers)
{
    AttrList src;
    int target = 0;
    AttrIDSetIntAttrib(&src.Head, kIdA, 1);
    AttrIDSetRefPtrAttrib(&src.Head, 479, &target);
    AttrIDSetStrAttrib(&src.Head, kIdB, "text");
    // This block has one owner, the source list. A copied record would point to the same block and
    // it would be freed twice.
    AttrIDSetPtrAttrib(&src.Head, 51, VornMalloc(8));
    // Has no id, so its copy has to duplicate the name as well as the value.
    AttrSetUVAttrib(&src.Head, "_transient", 1.0, 2.0);
    AttrIDSetRealAttrib(&src.Head, kIdC, 3.5);

    AttrList copy;
    // The new list belongs to the caller; putting it into an AttrList gets it freed at the end.
    copy.Head = AttrCopyAttributes(src.Head);
    // Six records less the reference pointer 479 and the block 51 leave four, in source order.
    EXPECT_EQ(copy.Ids(),
              (std::vector<VornAttrIDType>{kIdA, kIdB, ATTRIB_NAME_BY_STRING, kIdC}));
    EXPECT_EQ(AttrIDGetIntAttrib(copy.Head, kIdA), 1);
    EXPECT_STREQ(AttrIDGetStrAttrib(copy.Head, kIdB), "text");
    EXPECT_NE(AttrIDGetStrAttrib(copy.Head, kIdB), AttrIDGetStrAttrib(src.Head, kIdB));
    EXPECT_FLOAT_EQ(AttrGetUVAttrib(copy.Head, "_TRANSIENT")[1], 2.0f);
    // Separate name strings, because each list frees its own.
    EXPECT_NE(AttrFindAttribute(copy.Head, "_transient")->Name,
              AttrFindAttribute(src.Head, "_transient")->Name);
    EXPECT_EQ(AttrIDGetRealAttrib(copy.Head, kIdC), 3.5);

    // Changing the copy leaves the source alone.
    AttrIDSetStrAttrib(&copy.Head, kIdB, "changed");
    EXPECT_STREQ(AttrIDGetStrAttrib(src.Head, kIdB), "text");

    // A pointer kind gives null here too, so callers of the single copy must expect null for a
    // record that exists.
    EXPECT_EQ(AttrCopyOneAttribute(AttrIDFindAttribute(src.Head, 479)), nullptr);
    EXPECT_EQ(AttrCopyOneAttribute(AttrIDFindAttribute(src.Head, 51)), nullptr);
    EXPECT_EQ(AttrCopyAttributes(nullptr), nullptr);
    VornAttribStruct *one = AttrCopyOneAttribute(AttrIDFindAttribute(src.Head, kIdB));
    ASSERT_NE(one, nullptr);
    // The source record has others after it, but its copy must stand alone and not link into the
    // source list.
    EXPECT_EQ(one->Pnext, nullptr);
    EXPECT_STREQ(one->U.Str, "text");
    // The copy is in no list, so it is freed by hand as a single record.
    AttrFreeOneAttributeRec(one);
}

// Despite the word Valid in the function name, the installed list holds the ids that are left out
// of copies.
TEST(AttrCopy, FilterIsHonouredAndRestored)
{
    AttrList src;
    for (VornAttrIDType id : {476, kIdA, 484, kIdB})
        AttrIDSetIntAttrib(&src.Head, id, id);

    // Static because the array is not copied: the next call returns this same address, so it must
    // stay alive while installed. ATTRIB_ID_NONE ends it, and 479, which the source lacks, does no
    // harm.
    static const VornAttrIDType filter[] = {476, 484, 479, ATTRIB_ID_NONE};
    const VornAttrIDType *previous = AttrIDCopyValidAttrIDList(filter);
    EXPECT_EQ(previous, nullptr); // no filter by default
    {
        AttrList copy;
        copy.Head = AttrCopyAttributes(src.Head);
        EXPECT_EQ(copy.Ids(), (std::vector<VornAttrIDType>{kIdA, kIdB}));
        // The single copy obeys the filter as well, giving null for 484.
        EXPECT_EQ(AttrCopyOneAttribute(AttrIDFindAttribute(src.Head, 484)), nullptr);
    }
    // Nested filters: each set returns the one it replaces.
    static const VornAttrIDType inner[] = {kIdA, ATTRIB_ID_NONE};
    EXPECT_EQ(AttrIDCopyValidAttrIDList(inner), filter);
    {
        AttrList copy;
        copy.Head = AttrCopyAttributes(src.Head);
        // The inner filter replaces the outer one and does not add to it: 476 and 484 are copied
        // again and just kIdA is left out.
        EXPECT_EQ(copy.Ids(), (std::vector<VornAttrIDType>{476, 484, kIdB}));
    }
    // Undone in reverse order. The filter is global state, so one left installed would change the
    // copies made by later tests.
    EXPECT_EQ(AttrIDCopyValidAttrIDList(filter), inner);
    EXPECT_EQ(AttrIDCopyValidAttrIDList(previous), filter);
    AttrList copy;
    copy.Head = AttrCopyAttributes(src.Head);
    EXPECT_EQ(copy.Ids(), src.Ids());
}

// Runs the same merge with and without replacing, on a fresh destination each time, while the
// source is shared and must stay unchanged.
TEST(AttrMerge, MissingOnesAreAppendedPresentOnesReplacedOnlyWhenAsked)
{
    AttrList src;
    AttrIDSetIntAttrib(&src.Head, kIdA, 10);
    AttrSetStrAttrib(&src.Head, "_label", "from src");
    AttrIDSetRealAttrib(&src.Head, kIdC, 2.5);
    int target = 0;
    AttrIDSetRefPtrAttrib(&src.Head, 479, &target);
    for (int replace : {0, 1}) {
        AttrList dst;
        AttrIDSetIntAttrib(&dst.Head, kIdA, 1);
        // Spelled differently from the source's "_label", so the merge has to match names without
        // regard to case or a second label would appear.
        AttrSetStrAttrib(&dst.Head, "_LABEL", "own");
        AttrMergeAttributes(&dst.Head, src.Head, replace);
        // Present ones keep their place; the missing real is appended; the
        // reference pointer is not copied.
        EXPECT_EQ(dst.Ids(), (std::vector<VornAttrIDType>{kIdA, ATTRIB_NAME_BY_STRING, kIdC}));
        EXPECT_EQ(AttrIDGetIntAttrib(dst.Head, kIdA), replace ? 10 : 1);
        EXPECT_STREQ(AttrGetStrAttrib(dst.Head, "_label"), replace ? "from src" : "own");
        EXPECT_EQ(AttrIDGetRealAttrib(dst.Head, kIdC), 2.5);
        // The strings must be separate, since the destination is freed at the end of each pass
        // while the source is used again.
        EXPECT_NE(AttrGetStrAttrib(dst.Head, "_label"), AttrGetStrAttrib(src.Head, "_label"));
    }
    // A list merged into itself stays as it is.
    AttrMergeAttributes(&src.Head, src.Head, 1);
    // The reference pointer 479 is still there, although a merge does not copy that kind: merging
    // a list into itself must leave its records alone.
    EXPECT_EQ(src.Ids(), (std::vector<VornAttrIDType>{kIdA, ATTRIB_NAME_BY_STRING, kIdC, 479}));
}

// The last argument decides ownership: FALSE hands the object over to the attribute, TRUE stores a
// copy and leaves the original with the caller.
TEST(AttrObjectOwnership, ObjectValuesAreOwnedReplacedAndFreed)
{
    ObjHolder carrier(VPGenNUMValObject(0.0));
    // A reference count of 1 lets the test see the attribute release its value:
    // VPFreeObject then only lowers the count.
    VPObjectStruct *first = VPGenNUMValObject(1.0);
    first->Count = 1;
    AttrIDSetObjectObjAttrib(carrier.Obj, kIdA, first, FALSE);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(carrier.Obj, kIdA), first); // not a copy

    // Setting the very object it already owns changes nothing.
    AttrIDSetObjectObjAttrib(carrier.Obj, kIdA, first, FALSE);
    // Releasing the old value before noticing that it is the same object would have brought the
    // count to 0 here.
    EXPECT_EQ(first->Count, 1);

    VPObjectStruct *second = VPGenNUMValObject(2.0);
    AttrIDSetObjectObjAttrib(carrier.Obj, kIdA, second, FALSE);
    EXPECT_EQ(first->Count, 0); // the replaced object was released
    EXPECT_EQ(AttrIDGetObjectObjAttrib(carrier.Obj, kIdA), second);
    // Its count is 0 and no attribute holds it any more, so this call really frees it. The second
    // object is left to the carrier.
    VPFreeObject(first);

    // With copying the caller keeps its object and the attribute holds a copy.
    ObjHolder mine(VPGenNUMValObject(3.0));
    AttrIDSetObjectObjAttrib(carrier.Obj, kIdB, mine.Obj, TRUE);
    VPObjectStruct *held = AttrIDGetObjectObjAttrib(carrier.Obj, kIdB);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, mine.Obj);
    EXPECT_EQ(held->U.R, 3.0);

    // Replacing an object attribute by another kind releases the object too.
    VPObjectStruct *third = VPGenNUMValObject(4.0);
    third->Count = 1;
    AttrIDSetObjAttrib(&carrier.Obj->Attr, kIdC, third, FALSE);
    AttrIDSetObjectIntAttrib(carrier.Obj, kIdC, 5);
    // The release depends on the old kind, not on the new one, so storing an int also lowers the
    // count from 1 to 0.
    EXPECT_EQ(third->Count, 0);
    VPFreeObject(third);

    // By name, with a copy. Everything left is freed with the carrier.
    AttrSetObjAttrib(&carrier.Obj->Attr, "Shape", mine.Obj, TRUE);
    ASSERT_NE(AttrGetObjAttrib(carrier.Obj->Attr, "shape"), nullptr);
    EXPECT_NE(AttrGetObjAttrib(carrier.Obj->Attr, "shape"), mine.Obj);
}

// Copying an object copies its attributes by the same rules as a list copy: object values are
// duplicated and reference pointers are dropped.
TEST(AttrObjectOwnership, CopiesOfCarriersOwnTheirOwnObjects)
{
    ObjHolder carrier(VPGenNUMValObject(0.0));
    AttrIDSetObjectObjAttrib(carrier.Obj, 476, VPGenNUMValObject(1.0), FALSE);
    int target = 0;
    AttrIDSetObjectRefPtrAttrib(carrier.Obj, 479, &target);

    ObjHolder copy(VPCopyObject(nullptr, carrier.Obj, TRUE));
    ASSERT_NE(copy.Obj, nullptr);
    VPObjectStruct *copied = AttrIDGetObjectObjAttrib(copy.Obj, 476);
    ASSERT_NE(copied, nullptr);
    // Both holders free their own tree at the end, so a shared object would be freed twice.
    EXPECT_NE(copied, AttrIDGetObjectObjAttrib(carrier.Obj, 476));
    EXPECT_EQ(copied->U.R, 1.0);
    EXPECT_EQ(AttrIDGetObjectRefPtrAttrib(copy.Obj, 479), nullptr); // never a live link
}

// Where ownership was to be handed over and the call fails, the object must still be released;
// where a copy was asked for, the caller's object must stay untouched.
TEST(AttrObjectOwnership, MisuseIsReportedWithoutLeaksOrDoubleFrees)
{
    ReportGuard reports;
    ObjHolder carrier(VPGenNUMValObject(0.0));
    AttrIDSetObjectObjAttrib(carrier.Obj, kIdA, carrier.Obj, FALSE); // would own itself
    EXPECT_EQ(carrier.Obj->Attr, nullptr);

    // Without a carrier the handed-over object is released, a copied one is not.
    VPObjectStruct *orphan = VPGenNUMValObject(1.0);
    // Lets the test watch the release: the count goes from 1 to 0 and the object can still be
    // inspected.
    orphan->Count = 1;
    AttrIDSetObjectObjAttrib(nullptr, kIdA, orphan, FALSE);
    EXPECT_EQ(orphan->Count, 0);
    AttrIDSetObjectObjAttrib(nullptr, kIdA, orphan, TRUE);
    // Still 0 and still readable: with TRUE the failed call had no claim on the object.
    EXPECT_EQ(orphan->Count, 0);
    VPFreeObject(orphan);

    AttrIDSetObjectObjAttrib(carrier.Obj, kIdA, nullptr, FALSE);
    AttrIDSetObjectIntAttrib(nullptr, kIdA, 1);
    EXPECT_EQ(carrier.Obj->Attr, nullptr);
    // One report for the object owning itself, two for the null carrier, one for the null value
    // and one for the int set on a null object.
    EXPECT_EQ(Reports.size(), 5u);
}

// The forms that take an object work on its Attr list, so what one form stores the list form can
// read, and the other way round.
TEST(AttrObjectOwnership, ObjectFormsWorkOnTheObjectsOwnList)
{
    ObjHolder obj(VPGenNUMValObject(0.0));
    int target = 0;
    AttrIDSetObjectIntAttrib(obj.Obj, kIdA, 4);
    AttrIDSetObjectRealAttrib(obj.Obj, kIdB, 0.125);
    AttrIDSetObjectUVAttrib(obj.Obj, kIdC, 1.0, 2.0);
    AttrIDSetObjectStrAttrib(obj.Obj, 603, "s");
    AttrIDSetObjectRefPtrAttrib(obj.Obj, 604, &target);
    AttrIDSetObjectPtrAttrib(obj.Obj, 605, VornMalloc(16));
    AttrIDSetObjectRGBColor(obj.Obj, 1, 2, 3);
    AttrSetIntAttrib(&obj.Obj->Attr, "Named", 9);

    EXPECT_EQ(AttrIDGetIntAttrib(obj.Obj->Attr, kIdA), 4);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(obj.Obj, kIdA), 4);
    EXPECT_EQ(AttrIDGetObjectRealAttrib(obj.Obj, kIdB), 0.125);
    EXPECT_FLOAT_EQ(AttrIDGetObjectUVAttrib(obj.Obj, kIdC)[1], 2.0f);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(obj.Obj, 603), "s");
    EXPECT_EQ(AttrIDGetObjectRefPtrAttrib(obj.Obj, 604), &target);
    EXPECT_NE(AttrIDGetObjectPtrAttrib(obj.Obj, 605), nullptr);
    int r, g, b;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(obj.Obj, &r, &g, &b));
    EXPECT_EQ(r + g + b, 6);

    AttrIDFreeObjectAttribute(obj.Obj, 605);
    AttrFreeObjectAttribute(obj.Obj, "named");
    // The colour was set through its own function but is stored under 544, so it can be freed by
    // the name of that id.
    AttrFreeObjectAttribute(obj.Obj, "RGB");
    EXPECT_EQ(AttrIDGetObjectPtrAttrib(obj.Obj, 605), nullptr);
    EXPECT_EQ(AttrGetIntAttrib(obj.Obj->Attr, "Named"), VORN_ATTR_MISSING_INT);
    EXPECT_FALSE(AttrIDGetObjectRGBColor(obj.Obj, &r, &g, &b));
    // Eight were set and three freed.
    EXPECT_EQ(Length(obj.Obj->Attr), 5);
}

// The outer list holds a leaf and an inner list, which holds a deeper number. Only the outer one
// goes into a holder, as the appended elements are freed with it.
TEST(AttrPropagate, ListElementsGetTheAttributeRecursively)
{
    VPObjectStruct *inner = VPGenLISTObject(nullptr);
    VPObjectStruct *deep = VPGenNUMValObject(3.0);
    VPListObjectAppend(inner, deep);
    ObjHolder outer(VPGenLISTObject(nullptr));
    VPObjectStruct *leaf = VPGenNUMValObject(1.0);
    VPListObjectAppend(outer.Obj, leaf);
    VPListObjectAppend(outer.Obj, inner);

    // The leaf already has an "animation" and another attribute: the value is
    // replaced in place.
    AttrIDSetIntAttrib(&leaf->Attr, kIdA, 1);
    // Placed between two other attributes, so that a value removed and added again at the end
    // would show in the order of ids.
    AttrSetStrAttrib(&leaf->Attr, "animation", "old");
    AttrIDSetIntAttrib(&leaf->Attr, kIdB, 2);
    AttrSetStrAttrib(&outer.Obj->Attr, "animation", "0, 1, 0.01");
    AttrSetRealAttrib(&outer.Obj->Attr, "Weight", 0.5); // a name without an id
    int target = 0;
    AttrIDSetObjectRefPtrAttrib(outer.Obj, 479, &target);

    AttrPropagateAttr(outer.Obj, "Animation");
    AttrPropagateAttr(outer.Obj, "weight");
    AttrPropagateAttr(outer.Obj, "VRN_DSP_ATTR_DB_OBJ_PTR"); // never copied
    AttrPropagateAttr(outer.Obj, "NotThere");

    // The inner list is checked too: a nested list gets the attribute itself as well as passing it
    // on to its elements.
    for (VPObjectStruct *o : {leaf, inner, deep}) {
        EXPECT_STREQ(AttrGetStrAttrib(o->Attr, "animation"), "0, 1, 0.01");
        EXPECT_EQ(AttrGetRealAttrib(o->Attr, "Weight"), 0.5);
        EXPECT_EQ(AttrIDGetRefPtrAttrib(o->Attr, 479), nullptr);
    }
    // Looked up and not written as a number, so the order check below does not depend on which id
    // the table gives the name.
    VornAttrIDType animationId = AttrIDGetAttribID("animation");
    std::vector<VornAttrIDType> leafIds;
    for (const VornAttribStruct *a = leaf->Attr; a != nullptr; a = a->Pnext)
        leafIds.push_back(a->ID);
    // "animation" kept its middle place, while "Weight", which the leaf did not have, was added at
    // the end as a named record.
    EXPECT_EQ(leafIds, (std::vector<VornAttrIDType>{kIdA, animationId, kIdB,
                                                    ATTRIB_NAME_BY_STRING}));

    // Changing an element's copy leaves the list's own value alone.
    AttrSetStrAttrib(&leaf->Attr, "animation", "mine");
    EXPECT_STREQ(AttrGetStrAttrib(outer.Obj->Attr, "animation"), "0, 1, 0.01");

    AttrPropagateAttr(leaf, "animation"); // not a list: nothing to do
    AttrPropagateAttr(nullptr, "animation");
}
