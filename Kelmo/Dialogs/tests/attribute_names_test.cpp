// What the object-attribute dialog lists and shows of an object's attributes.
#include <gtest/gtest.h>

#include "VrnDspAttributeNames.h"
#include "attr.h"
#include "vp.h"

namespace
{

// The order matters as well as the names, since the lists are compared as vectors. All six are
// expected even for an object without attributes.
const std::vector<std::string> kFixed = {"rgb", "color", "transp", "ptexture", "pmovie", "intensity"};

TEST(AttributeNames, FixedNamesFirstThenTheObjectsOwnWithoutBookkeeping)
{
    VornAttribStruct *attrs = nullptr;
    AttrSetStrAttrib(&attrs, "rgb", "255,0,0");
    AttrSetIntAttrib(&attrs, "_private", 3);
    AttrSetRealAttrib(&attrs, "weight", 0.5);
    AttrSetRealAttrib(&attrs, "intensity", 0.7);
    int owner = 0;
    // This pointer attribute and the name with a leading underscore are set to show that the list
    // leaves them out.
    AttrIDSetRefPtrAttrib(&attrs, AttrIDGetAttribID("VRN_DSP_ATTR_DB_OBJ_PTR"), &owner);
    std::vector<std::string> expected = kFixed;
    // "intensity" is set on the object too but is already among the fixed names, so it must not
    // appear twice; "weight" is the one addition.
    expected.push_back("weight");
    EXPECT_EQ(VrnDspAttributeNamesOf(attrs), expected);
    EXPECT_EQ(VrnDspAttributeNamesOf(nullptr), kFixed);

    EXPECT_EQ(VrnDspAttributeValueText(AttrFindAttribute(attrs, "weight")), "0.500000");
    // Being left out of the list does not stop a value from being turned into text.
    EXPECT_EQ(VrnDspAttributeValueText(AttrFindAttribute(attrs, "_private")), "3");
    EXPECT_EQ(VrnDspAttributeValueText(AttrFindAttribute(attrs, "rgb")), "255,0,0");
    EXPECT_EQ(VrnDspAttributeValueText(nullptr), std::nullopt);
    AttrFreeAttributes(&attrs);
}

TEST(AttributeNames, EachNameHasItsActionAndType)
{
    struct Case {
        const char *Name;
        const char *Action;
        int Type;
    };
    const Case cases[] = {
        {"rgb", "Color", 5},      {"color", "Table", 1},   {"transp", "Delete", 2},
        {"ptexture", "Browse", 5}, {"pmovie", "Browse", 5}, {"intensity", "Delete", 0},
        {"weight", "Delete", 0},
    };
    // "weight" is not a fixed name, yet it gets a rule as well, with the same action and type as
    // "intensity".
    for (const Case &c : cases) {
        EXPECT_STREQ(VrnDspAttributeRule(c.Name).ActionLabel, c.Action) << c.Name;
        EXPECT_EQ(VrnDspAttributeRule(c.Name).Type, c.Type) << c.Name;
    }
}

} // namespace
