// Kernel functions still to come report "<FunctionName>: not available" and
// return nothing rather than a wrong result.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "geom.h"
#include "mvar.h"
#include "user.h"
#include "vmdl.h"

using namespace vorn_test;

namespace
{

TEST(PendingKernelFunctions, ReportTheirNameAndReturnNull)
{
    const double dir[3] = {0, 0, 1};
    const std::vector<std::pair<std::string, std::function<const void *()>>> calls = {
        {"MvarCrvTrimGlblOffsetSelfInter2", [] { return MvarCrvTrimGlblOffsetSelfInter2(nullptr, 1, 0, 0, 0); }},
        {"MvarCrvTrimSelfInterLocations", [] { return MvarCrvTrimSelfInterLocations(nullptr, 1, 0, 0, 0); }},
        {"MvarSrfFindOffsetSelfInter", [] { return MvarSrfFindOffsetSelfInter(nullptr, 1, 0, 0, 0); }},
        {"MvarSrfTrimGlblOffsetSelfInter",
         [] { return MvarSrfTrimGlblOffsetSelfInter(nullptr, nullptr, 0, 0, 0, 0, 0, FALSE); }},
        {"MvarPlnrKrnlSrfInptStructAlloc", [] { return MvarPlnrKrnlSrfInptStructAlloc(); }},
        {"MvarCreatePlnrKrnlSrf", [] { return MvarCreatePlnrKrnlSrf(nullptr, 3, FALSE); }},
        {"MvarKrnlTVInptStructAlloc", [] { return MvarKrnlTVInptStructAlloc(); }},
        {"MvarCreateKrnlTV", [] { return MvarCreateKrnlTV(nullptr, 4, FALSE); }},
        {"GMObjExplodeObject", [&] { return GMObjExplodeObject(nullptr, 0, dir, 1, dir, 0); }},
        {"VMdlOfRevAxisTrimSrf", [&] { return VMdlOfRevAxisTrimSrf(nullptr, dir, dir, 0, 360, FALSE); }},
        {"VMdlRuledTrimSrf", [] { return VMdlRuledTrimSrf(nullptr, nullptr, 2, 2); }},
        {"VMdlSweepTrimSrf", [] { return VMdlSweepTrimSrf(nullptr, nullptr, nullptr, 1, nullptr, 0); }},
        {"UserSrfFixedCurvatureLines", [] { return UserSrfFixedCurvatureLines(nullptr, 1, 0, 0, 0, FALSE); }},
        {"UserSrfParabolicLines", [] { return UserSrfParabolicLines(nullptr, 0, 0, 0, FALSE, TRUE); }},
        {"UserCrvCrvtrByOneCtlPt", [] { return UserCrvCrvtrByOneCtlPt(nullptr, 0, 0, 1, 0, 0, 0); }},
        {"UserDDMPolysOverSrf", [] { return UserDDMPolysOverSrf(nullptr, nullptr, 1, 1, FALSE, 0); }},
        {"UserDDMPolysOverTrimmedSrf", [] { return UserDDMPolysOverTrimmedSrf(nullptr, nullptr, 1, 1, FALSE, 0); }},
        {"UserDDMPolysOverPolys", [] { return UserDDMPolysOverPolys(nullptr, nullptr, 1, 1, FALSE); }},
    };
    for (const auto &[name, call] : calls) {
        LibErrorRecorder errors;
        EXPECT_EQ(call(), nullptr) << name;
        ASSERT_EQ(errors.Texts.size(), 1u) << name;
        EXPECT_EQ(errors.Texts[0], name + ": not available\n");
    }
}

} // namespace
