// The object-attribute dialog's change to an object, without a window: what
// "Apply" writes and reads back, what it refuses (leaving the attribute as it
// was), and the "Delete" action.
#include <optional>
#include <string>

#include "VrnDspAttributeEdit.h"
#include "VrnDspAttributeNames.h"
#include "VrnDspDbTestFixture.h"

namespace
{

class AttributeEdit : public VrnDspDbTest
{
  protected:
    void SetUp() override
    {
        VrnDspDbTest::SetUp();
        Object = AddPoint("Dot");
        ASSERT_NE(Object, nullptr);
    }
    // The attribute's value as the dialog shows it, and its type; none when absent.
    std::optional<std::string> Shown(const char *Name, int *Type = nullptr) const
    {
        const VornAttribStruct *attr = Object->FindAttribute(Name);
        if (Type != nullptr)
            *Type = VrnDspAttributeTypeOf(attr);
        return attr != nullptr ? VrnDspAttributeValueText(attr) : std::nullopt;
    }

    VrnDspDbObjectClass *Object = nullptr;
};

TEST_F(AttributeEdit, ApplyWritesTheValueAsTheChosenType)
{
    struct Case {
        const char *Name, *Value;
        int Type;
        const char *Shown;
    };
    const Case cases[] = {
        {"weight", "-12", kVrnDspAttrTypeInteger, "-12"},
        {"weight", "2.5", kVrnDspAttrTypeReal, "2.500000"},
        {"label", "steel part", kVrnDspAttrTypeString, "steel part"},
        {"transp", "0.25", kVrnDspAttrTypeReal, "0.250000"},
        {"color", "4", kVrnDspAttrTypeInteger, "4"},
        {"rgb", "255,0,10", kVrnDspAttrTypeString, "255,0,10"},
    };
    for (const Case &c : cases) {
        const VrnDspAttributeEditResult result = VrnDspApplyAttribute(*Object, c.Name, c.Value, c.Type);
        EXPECT_TRUE(result.Changed) << c.Name << " " << result.Error;
        int type = 0;
        EXPECT_EQ(Shown(c.Name, &type), std::optional<std::string>(c.Shown)) << c.Name;
        EXPECT_EQ(type, c.Type) << c.Name;
    }
    // The colour chooser's text is one the rgb rule takes.
    EXPECT_TRUE(VrnDspApplyAttribute(*Object, "rgb", VrnDspRgbValueText(0, 128, 255),
                                     kVrnDspAttrTypeString)
                    .Changed);
    EXPECT_EQ(Shown("rgb"), std::optional<std::string>("0,128,255"));
    // An empty value removes the attribute.
    EXPECT_TRUE(VrnDspApplyAttribute(*Object, "label", "", kVrnDspAttrTypeString).Changed);
    EXPECT_EQ(Shown("label"), std::nullopt);
}

TEST_F(AttributeEdit, ApplyRefusesWhatCannotBeTheValueAndLeavesTheOldOne)
{
    ASSERT_TRUE(VrnDspApplyAttribute(*Object, "weight", "7", kVrnDspAttrTypeInteger).Changed);
    ASSERT_TRUE(VrnDspApplyAttribute(*Object, "rgb", "1,2,3", kVrnDspAttrTypeString).Changed);
    ASSERT_TRUE(VrnDspApplyAttribute(*Object, "transp", "0.5", kVrnDspAttrTypeReal).Changed);
    struct Case {
        const char *Name, *Value;
        int Type;
    };
    const Case cases[] = {
        {"weight", "12abc", kVrnDspAttrTypeInteger},   // trailing text
        {"weight", "3.5", kVrnDspAttrTypeInteger},     // not whole
        {"weight", "99999999999", kVrnDspAttrTypeInteger}, // beyond int
        {"weight", "1e999", kVrnDspAttrTypeReal},      // beyond double
        {"weight", "x", kVrnDspAttrTypeReal},
        {"weight", "8", kVrnDspAttrTypeFree},          // no type chosen
        {"rgb", "1,2,3", kVrnDspAttrTypeInteger},      // a fixed name's type
        {"transp", "0.5", kVrnDspAttrTypeString},
        {"rgb", "256,0,0", kVrnDspAttrTypeString},     // beyond a byte
        {"rgb", "-1,0,0", kVrnDspAttrTypeString},
        {"rgb", "1,2", kVrnDspAttrTypeString},         // two components
        {"rgb", "1,2,3,4", kVrnDspAttrTypeString},     // four
        {"rgb", "1,,3", kVrnDspAttrTypeString},
        {"rgb", "red", kVrnDspAttrTypeString},
    };
    for (const Case &c : cases) {
        const VrnDspAttributeEditResult result = VrnDspApplyAttribute(*Object, c.Name, c.Value, c.Type);
        EXPECT_FALSE(result.Changed) << c.Name << " = " << c.Value;
        EXPECT_FALSE(result.Error.empty()) << c.Name << " = " << c.Value;
    }
    EXPECT_EQ(Shown("weight"), std::optional<std::string>("7"));
    EXPECT_EQ(Shown("rgb"), std::optional<std::string>("1,2,3"));
    EXPECT_EQ(Shown("transp"), std::optional<std::string>("0.500000"));
    // No name: nothing is written.
    EXPECT_FALSE(VrnDspApplyAttribute(*Object, "", "1", kVrnDspAttrTypeInteger).Changed);
}

TEST_F(AttributeEdit, DeleteRemovesOnlyWhereTheActionIsDelete)
{
    ASSERT_TRUE(VrnDspApplyAttribute(*Object, "weight", "7", kVrnDspAttrTypeInteger).Changed);
    ASSERT_TRUE(VrnDspApplyAttribute(*Object, "transp", "0.5", kVrnDspAttrTypeReal).Changed);
    ASSERT_TRUE(VrnDspApplyAttribute(*Object, "rgb", "1,2,3", kVrnDspAttrTypeString).Changed);

    bool stays = true;
    EXPECT_TRUE(VrnDspDeleteAttribute(*Object, "weight", &stays).Changed);
    EXPECT_EQ(Shown("weight"), std::nullopt);
    EXPECT_FALSE(stays); // the object's own name leaves the list

    EXPECT_TRUE(VrnDspDeleteAttribute(*Object, "transp", &stays).Changed);
    EXPECT_EQ(Shown("transp"), std::nullopt);
    EXPECT_TRUE(stays); // a fixed name is always offered

    // "rgb" has the colour chooser, not Delete: the value stays.
    const VrnDspAttributeEditResult rgb = VrnDspDeleteAttribute(*Object, "rgb", &stays);
    EXPECT_FALSE(rgb.Changed);
    EXPECT_FALSE(rgb.Error.empty());
    EXPECT_EQ(Shown("rgb"), std::optional<std::string>("1,2,3"));
}

} // namespace
