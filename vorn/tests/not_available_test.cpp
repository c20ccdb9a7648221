// Kernel functions still to come report "<FunctionName>: not available" and
// return nothing rather than a wrong result.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "mvar.h"

using namespace vorn_test;

namespace
{

TEST(PendingKernelFunctions, ReportTheirNameAndReturnNull)
{
    const std::vector<std::pair<std::string, std::function<const void *()>>> calls = {
        {"MvarKrnlTVInptStructAlloc", [] { return MvarKrnlTVInptStructAlloc(); }},
        {"MvarCreateKrnlTV", [] { return MvarCreateKrnlTV(nullptr, 4, FALSE); }},
    };
    for (const auto &[name, call] : calls) {
        LibErrorRecorder errors;
        EXPECT_EQ(call(), nullptr) << name;
        ASSERT_EQ(errors.Texts.size(), 1u) << name;
        EXPECT_EQ(errors.Texts[0], name + ": not available\n");
    }
}

} // namespace
