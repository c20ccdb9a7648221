// Worker threads of plug-ins: started through the plug-in library, stopped
// promptly when they poll the stop test, and never left running.
#include <atomic>
#include <chrono>
#include <thread>

#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrThreads.h"

namespace
{

using Clock = std::chrono::steady_clock;

std::atomic<int> Polls{0};
std::atomic<bool> SawStop{false};
VrnMdlrFuncInfoStruct *Caller = nullptr;

void PollUntilStopped()
{
    while (!KelmoMdlrDllTestThreadDestroy(Caller)) {
        Polls++;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    SawStop = true;
}

void CountTo(void *Data)
{
    auto *counter = static_cast<std::atomic<int> *>(Data);
    for (int k = 0; k < 1000; k++)
        (*counter)++;
}

void WaitForStop(void *Data)
{
    auto *started = static_cast<std::atomic<bool> *>(Data);
    *started = true;
    while (!KelmoMdlrDllTestThreadDestroy(Caller))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class ThreadsTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        RegisterLabelledCaller(Rows, "VRN_MDLR_TRACKER", "Devices", Record);
        Caller = &Record;
        Polls = 0;
        SawStop = false;
    }
    void TearDown() override { VrnMdlrStopAllThreads(); }

    ScopedRegistry Fresh;
    VrnMdlrFuncInfoStruct Record{};
    bool Flag = false;
};

TEST_F(ThreadsTest, APollingWorkerEndsPromptlyWhenStopped)
{
    VrnMdlrThread *thread = KelmoMdlrDllCreateAndRunNewThread(&Record, true, PollUntilStopped);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(Infos(), (std::vector<std::string>{"\tRegistered \"Devices\".\n",
                                                 "[Label of VRN_MDLR_TRACKER]: New thread has "
                                                 "been started.\n"}));
    while (Polls < 3)
        std::this_thread::yield();
    EXPECT_EQ(VrnMdlrLiveThreadCount(), 1);
    const auto start = Clock::now();
    KelmoMdlrDllStopThread(&Record, thread);
    const auto took = Clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(100));
    EXPECT_TRUE(SawStop);
    EXPECT_EQ(VrnMdlrLiveThreadCount(), 0);
    // The GUI thread is no worker: it is never told to stop.
    EXPECT_FALSE(KelmoMdlrDllTestThreadDestroy(&Record));
}

TEST_F(ThreadsTest, AWorkerWithDataRunsItsCallbackOnItsData)
{
    std::atomic<int> counter{0};
    VrnMdlrThread *thread =
        KelmoMdlrDllCreateAndRunNewThreadWithParams(&Record, true, CountTo, &counter);
    ASSERT_NE(thread, nullptr);
    KelmoMdlrDllStopThread(&Record, thread); // waits for a worker that ends by itself
    EXPECT_EQ(counter, 1000);
    KelmoMdlrDllStopThread(&Record, nullptr);
    EXPECT_EQ(KelmoMdlrDllCreateAndRunNewThread(&Record, true, nullptr), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[Label of VRN_MDLR_TRACKER]: No new thread "
                                                  "could be created.\n"}));
}

TEST_F(ThreadsTest, StoppingAllLeavesNoWorkerRunning)
{
    std::atomic<bool> joinableStarted{false}, detachedStarted{false};
    ASSERT_NE(KelmoMdlrDllCreateAndRunNewThreadWithParams(&Record, true, WaitForStop,
                                                          &joinableStarted),
              nullptr);
    ASSERT_NE(KelmoMdlrDllCreateAndRunNewThreadWithParams(&Record, false, WaitForStop,
                                                          &detachedStarted),
              nullptr);
    while (!joinableStarted || !detachedStarted)
        std::this_thread::yield();
    EXPECT_EQ(VrnMdlrLiveThreadCount(), 2);
    VrnMdlrStopAllThreads();
    EXPECT_EQ(VrnMdlrLiveThreadCount(), 0);
}

} // namespace
