// Colour and attribute helpers on kernel objects.
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "VrnDspBasicDefs.h"
#include "vp.h"

namespace
{

// The kernel call takes each coordinate by address, so one local zero serves for both y and z.
VPObjectStruct *Point(double X)
{
    const double zero = 0;
    return VPGenPTObject(&X, &zero, &zero);
}

// A missing attribute becomes "(none)", since a std::string must not be built from a null pointer
// and the tests need a text to compare for uncoloured objects.
std::string Rgb(const VPObjectStruct *Obj)
{
    const char *text = AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_RGB);
    return text != nullptr ? text : "(none)";
}

TEST(BasicDefsTest, RgbTextIsOneBufferPerThread)
{
    VrnDspRGBColorStruct white;
    VrnDspRGBColorStruct teal(0, 128, 128);
    VrnDspSetRGBA(teal, 0, 128, 127, 9);
    EXPECT_EQ(teal.Alpha, 9);
    EXPECT_EQ(teal.IsSet, 1); // the fifth byte keeps its value
    // The pointer leads into the thread's buffer, so this text must be checked before the next
    // conversion overwrites it.
    const char *first = VrnDspRGBToStr(white);
    EXPECT_STREQ(first, "255,255,255");
    const char *second = VrnDspRGBToStr(teal);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "0,128,127");

    std::string other;
    // The text is copied into a std::string inside the worker because the worker's buffer ends
    // with its thread. The join below makes it safe to read the copy.
    std::thread worker([&] { other = VrnDspRGBToStr(VrnDspRGBColorStruct(1, 2, 3)); });
    worker.join();
    EXPECT_EQ(other, "1,2,3");
    EXPECT_STREQ(second, "0,128,127"); // the worker did not overwrite this thread's text
}

TEST(BasicDefsTest, NestedListColouringReachesEveryMemberButNotTheOuterList)
{
    VPObjectStruct *inner = VPGenLISTObject(nullptr);
    VPListObjectAppend(inner, Point(3));
    VPObjectStruct *outer = VPGenLISTObject(nullptr);
    VPListObjectAppend(outer, Point(1));
    VPListObjectAppend(outer, Point(2));
    VPListObjectAppend(outer, inner);

    VrnDspSetObjRGBAttr(outer, VrnDspRGBColorStruct(10, 20, 30));
    EXPECT_EQ(Rgb(outer), "(none)");
    EXPECT_EQ(Rgb(VPListObjectGet(outer, 0)), "10,20,30");
    EXPECT_EQ(Rgb(VPListObjectGet(outer, 1)), "10,20,30");
    EXPECT_EQ(Rgb(inner), "10,20,30");
    EXPECT_EQ(Rgb(VPListObjectGet(inner, 0)), "10,20,30");
    VPFreeObject(outer);

    // With no members there is nothing to colour, and the list itself stays without the attribute.
    VPObjectStruct *empty = VPGenLISTObject(nullptr);
    VrnDspSetObjRGBAttr(empty, VrnDspRGBColorStruct(1, 1, 1));
    EXPECT_EQ(Rgb(empty), "(none)");
    VPFreeObject(empty);
}

TEST(BasicDefsTest, ParamStringRoundTripsWithAndWithoutQuotes)
{
    VPObjectStruct *obj = Point(0);
    EXPECT_EQ(VrnDspGetObjParamString(obj, true), nullptr);
    VrnDspSetObjParamString(obj, "Base", false);
    // With false the setter adds the quotes and the getter returns them. With true the getter
    // drops the first character, and a last one only if it is a quote: "Base" loses both quotes,
    // while AsIs loses just its A.
    EXPECT_STREQ(VrnDspGetObjParamString(obj, false), "\"Base\"");
    EXPECT_STREQ(VrnDspGetObjParamString(obj, true), "Base");
    VrnDspSetObjParamString(obj, "AsIs", true);
    EXPECT_STREQ(VrnDspGetObjParamString(obj, false), "AsIs");
    EXPECT_STREQ(VrnDspGetObjParamString(obj, true), "sIs"); // the first character always goes

    // The unquoted read gives at most 255 characters, so a 300-character name comes back without
    // its last 45.
    const std::string longName(300, 'n');
    VrnDspSetObjParamString(obj, longName.c_str(), false);
    EXPECT_EQ(std::string(VrnDspGetObjParamString(obj, true)), std::string(255, 'n'));

    VrnDspSetObjParamString(obj, "", true);
    EXPECT_STREQ(VrnDspGetObjParamString(obj, true), ""); // no read past the end
    EXPECT_EQ(VrnDspGetObjParamString(nullptr, true), nullptr);

    // The object refers to itself here, which saves making a second one; clearing must remove the
    // reference before the object is freed.
    AttrIDSetObjectRefPtrAttrib(obj, VRN_DSP_ATTR_DB_OBJ_PTR, obj);
    VrnDspClearObjWrapperAttr(obj);
    EXPECT_EQ(AttrIDGetObjectPtrAttrib(obj, VRN_DSP_ATTR_DB_OBJ_PTR), nullptr);
    VPFreeObject(obj);
}

} // namespace
