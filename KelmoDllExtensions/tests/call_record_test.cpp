// The header code on the call record and the value holder that plug-ins
// compile in: the undo stack and sorting a numeric table.
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllExtensions.h"

namespace
{

// Exercises small value holders through their public calls, with plain numeric objects as payload.
// The undo test pushes past the stack's capacity and then drains it, the sort test orders a table
// through a caller's comparison, and the holder test sets, repeats and clears values to show who
// owns what. Number supplies fresh objects, which the caller must free.
VPObjectStruct *Number(double Value)
{
    return VPGenNUMValObject(Value);
}

TEST(CallRecordTest, UndoStackKeepsTheLastElevenPoppedInReverseWithoutTheSceneLink)
{
    VrnMdlrFuncInfoStruct record{};
    // Popping an empty stack gives null and leaves the count at 0 rather than wrapping the
    // unsigned value.
    EXPECT_EQ(record.PopUndoObj(), nullptr);
    EXPECT_EQ(record.UndoList.GetNumItems(), 0u);

    for (int i = 0; i < 12; i++) {
        VPObjectStruct *obj = Number(i);
        AttrIDSetObjectRefPtrAttrib(obj, VRN_DSP_ATTR_DB_OBJ_PTR, obj);
        const uint32_t count = record.PushUndoObj(obj);
        // The count stops at 11: the push of 11, the twelfth, drops the oldest object, 0, so the
        // drain below ends at 1.
        EXPECT_EQ(count, static_cast<uint32_t>(i < 11 ? i + 1 : 11));
        VPFreeObject(obj); // the stack holds copies
    }
    std::vector<double> popped;
    while (VPObjectStruct *obj = record.PopUndo()) {
        EXPECT_EQ(AttrIDGetObjectPtrAttrib(obj, VRN_DSP_ATTR_DB_OBJ_PTR), nullptr);
        popped.push_back(obj->U.R);
        // A popped object belongs to the caller.
        VPFreeObject(obj);
    }
    EXPECT_EQ(popped, (std::vector<double>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(CallRecordTest, NumericTableSortsAscendingInPlace)
{
    KelmoMdlrDllListValsClass knots(VRN_MDLR_NUMERIC_TABLE_EXPR, 0);
    knots.Reset(4, VRN_MDLR_NO_EXPR);
    const double values[] = {3, -1, 2.5, 0};
    for (int i = 0; i < 4; i++)
        knots.SetNumber(i, values[i]);
    knots.Sort(sizeof(double), [](const void *A, const void *B) {
        // Only the sign is returned: 2.5 - 3 cut to an int would be 0 and make the two look equal.
        const double d = *static_cast<const double *>(A) - *static_cast<const double *>(B);
        return d > 0 ? 1 : d < 0 ? -1 : 0;
    });
    EXPECT_EQ(std::vector<double>(knots.GetNumbers(), knots.GetNumbers() + knots.Len()),
              (std::vector<double>{-1, 0, 2.5, 3}));
}

TEST(ParamHoldersTest, HoldersOwnWhatTheyCopyAndNothingElse)
{
    {
        // The filter is the plug-in's literal: the holder never frees it.
        VrnMdlrFileParamStruct file("W:Z Buffer file (*.ppm)|*.ppm", nullptr);
        EXPECT_STREQ(file.GetFileName(), "");
        file.SetFileName("a.ppm");
        file.SetFileName("a.ppm");
        EXPECT_STREQ(file.GetFileName(), "a.ppm");
        file.SetFileName(nullptr);
        EXPECT_STREQ(file.GetFileName(), "");
    }
    VrnMdlrMultiOptionsStruct checks("a:0,b:1", 16);
    EXPECT_EQ(checks.NumMultiOptions, 16);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(checks.Options[i], 0) << i;
    // The end mark sits one past the 16 options.
    EXPECT_EQ(checks.Options[16], VRN_MDLR_CHECK_GROUP_END);

    VrnMdlrOptionsParamStruct choice("Translation;Scale;Rotate", 2);
    EXPECT_EQ(choice.GetSelected(), 2);
    EXPECT_EQ(choice.Text, nullptr);

    VrnMdlrObjParamStruct object;
    VPObjectStruct *nameless = VPGenNUMValObject(1);
    object.Set(nameless, nullptr);
    EXPECT_STREQ(object.Name, "");
    EXPECT_EQ(object.GetObj(), nameless);
    // Clearing the holder also drops the name, to null and not "".
    object.Set(nullptr, nullptr);
    EXPECT_EQ(object.Name, nullptr);
    EXPECT_EQ(object.GetObj(), nullptr);
    VPFreeObject(nameless);

    const VrnMdlrColorParamStruct white;
    EXPECT_EQ(white, VrnDspRGBColorStruct(255, 255, 255, 0, 1));
}

} // namespace
