// The table of parameter controls, read without windows: every parameter
// kind has its own row, and a getter exactly when the kind holds a value, so
// a kind added to the classifier cannot be shown and then read as an error.
#include <gtest/gtest.h>

#include "VrnDspPanelMdlrParamRows.h"

TEST(ParamControlRows, EveryKindHasOneRowWithAGetterExactlyWhenItHoldsAValue)
{
    const int last = static_cast<int>(VrnMdlrParamKind::Unknown);
    for (int k = static_cast<int>(VrnMdlrParamKind::None); k <= last; k++) {
        const auto kind = static_cast<VrnMdlrParamKind>(k);
        const VrnDspParamControlRow *row = VrnDspParamControlRowOf(kind);
        ASSERT_NE(row, nullptr) << "kind " << k << " has no row";
        EXPECT_EQ(row->Kind, kind) << "kind " << k;
        EXPECT_NE(row->Build, nullptr) << "kind " << k;
        EXPECT_NE(row->Set, nullptr) << "kind " << k;
        EXPECT_EQ(row->Get == nullptr, VrnMdlrKindHasNoValue(kind)) << "kind " << k;
    }
}
