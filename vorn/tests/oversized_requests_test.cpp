// Requests whose cost follows from their arguments and is far beyond what a
// session can hold are refused before the work is done: in little time and
// memory, with a message that states the real (64-bit) counts. A volume
// whose sides exceed the highest order still loads when its orders fit.
#include <time.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "freeform_test_support.h"
#include "misc_test_support.h"
#include "symb.h"
#include "triv_extra.h"

using namespace vorn_test;

namespace
{

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long StatusKilobytes(const std::string &Field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(Field + ":", 0) == 0)
            return std::strtol(line.c_str() + Field.size() + 1, nullptr, 10);
    return -1;
}

// Starts the peak resident size afresh from the current one.
void ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

struct Request {
    const char *What;
    std::function<bool()> Refused; // runs the request; true when it returned nothing
    std::string Counts;            // the message must state these
};

TEST(OversizedRequests, AreRefusedQuicklyInLittleMemoryWithTheRealCounts)
{
    const double origin[3] = {0, 0, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(origin, 2.0);
    ASSERT_NE(circle, nullptr);
    const std::vector<Request> requests = {
        {"least-squares offset, 10^6 samples to 10^6 points",
         [&] {
             double err = 0.0;
             return SymbCrvLeastSquarOffset(circle, 0.5, 1000000, 1000000, 4, &err) == nullptr;
         },
         "1000000 samples to 1000000 control points"},
        {"least-squares offset, 2^31 - 1 samples to 100 points",
         [&] {
             double err = 0.0;
             return SymbCrvLeastSquarOffset(circle, 0.5, 2147483647, 100, 4, &err) == nullptr;
         },
         "2147483647 samples to 100 control points"},
        // The sizes are refused before the file is looked for.
        {"volume of 400^3 samples",
         [] {
             const double sizes[3] = {400, 400, 400}, orders[3] = {4, 4, 4};
             return TrivLoadVolumeIntoTV("no-such-volume.raw", 6, sizes, orders) == nullptr;
         },
         "400 x 400 x 400 = 64000000 samples"},
        {"volume of 10^6 x 10^6 x 2 samples",
         [] {
             const double sizes[3] = {1e6, 1e6, 2}, orders[3] = {2, 2, 2};
             return TrivLoadVolumeIntoTV("no-such-volume.raw", 6, sizes, orders) == nullptr;
         },
         "1000000 x 1000000 x 2 = 2000000000000 samples"},
        {"plane of 20000 x 20000 points",
         [] { return CagdPrimPlaneSrfOrderLen(0, 0, 1, 1, 0, 2, 20000) == nullptr; },
         "20000 x 20000 = 400000000 points"},
        {"plane of 10^6 x 10^6 points",
         [] { return CagdPrimPlaneSrfOrderLen(0, 0, 1, 1, 0, 2, 1000000) == nullptr; },
         "1000000 x 1000000 = 1000000000000 points"},
        {"interpolation net of 10^6 x 10^6 points",
         [] {
             // Four corners are enough to reach the size check.
             CagdCtlPtStruct *list = nullptr;
             for (int i = 0; i < 4; ++i) {
                 CagdCtlPtStruct *node = CagdCtlPtNew(CAGD_PT_E5_TYPE);
                 node->Coords[1] = i % 2;
                 node->Coords[2] = i / 2;
                 node->Coords[3] = node->Coords[4] = node->Coords[5] = 0.0;
                 node->Pnext = list;
                 list = node;
             }
             CagdSrfStruct *srf = BspSrfInterpScatPts(list, 3, 3, 1000000, 1000000, nullptr,
                                                      nullptr);
             CagdCtlPtFreeList(list);
             const bool refused = srf == nullptr;
             CagdSrfFree(srf);
             return refused;
         },
         "1000000 x 1000000 = 1000000000000 points"},
    };
    for (const Request &request : requests) {
        SCOPED_TRACE(request.What);
        LibErrorRecorder errors;
        CapturedMessages messages;
        ResetPeak();
        const long residentBefore = StatusKilobytes("VmRSS");
        const double start = ThreadSeconds();
        EXPECT_TRUE(request.Refused());
        const double seconds = ThreadSeconds() - start;
        const long grownKb = StatusKilobytes("VmHWM") - residentBefore;
        EXPECT_LT(seconds, 0.1);
        EXPECT_LT(grownKb, 50 * 1024);
        std::string all;
        for (const std::string &message : messages.Messages)
            all += message;
        EXPECT_NE(all.find(request.Counts), std::string::npos) << all;
    }
    CagdCrvFree(circle);
}

// Volumes whose sides (100 samples) are past the highest order, read with
// order 4: the samples of a linear field come back at the nodes and between.
// The first has short other sides; the second is a whole 100^3 volume.
TEST(OversizedRequests, AVolumeOfSidesAboveTheHighestOrderLoadsWhenItsOrdersFit)
{
    struct Sides {
        int U, V, W;
    };
    for (const Sides sides : {Sides{100, 6, 6}, Sides{100, 100, 100}}) {
        SCOPED_TRACE(std::to_string(sides.U) + " x " + std::to_string(sides.V) + " x " +
                     std::to_string(sides.W));
        const std::string path = ::testing::TempDir() + "side100.raw";
        {
            FILE *file = std::fopen(path.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            for (int z = 0; z < sides.W; ++z)
                for (int y = 0; y < sides.V; ++y)
                    for (int x = 0; x < sides.U; ++x) {
                        const float value = static_cast<float>(x + 2 * y + 3 * z);
                        std::fwrite(&value, 4, 1, file);
                    }
            std::fclose(file);
        }
        const double sizes[3] = {double(sides.U), double(sides.V), double(sides.W)},
                     orders[3] = {4, 4, 4};
        TrivTVStruct *tv = TrivLoadVolumeIntoTV(path.c_str(), 5, sizes, orders);
        std::remove(path.c_str());
        ASSERT_NE(tv, nullptr);
        EXPECT_EQ(tv->UOrder, 4);
        EXPECT_EQ(tv->WOrder, 4);
        EXPECT_EQ(tv->ULength, sides.U);
        EXPECT_EQ(tv->WLength, sides.W);
        for (double u : {0.0, 0.37, 1.0})
            for (double v : {0.0, 0.5, 0.81})
                for (double w : {0.0, 0.12, 1.0}) {
                    double value[CAGD_MAX_PT_SIZE];
                    ASSERT_TRUE(TrivTVEvalToData(tv, u, v, w, value));
                    EXPECT_NEAR(value[0],
                                (sides.U - 1) * u + 2 * (sides.V - 1) * v + 3 * (sides.W - 1) * w,
                                1e-6);
                }
        TrivTVFree(tv);
    }
}

} // namespace
