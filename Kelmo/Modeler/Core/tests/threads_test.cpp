// Worker threads of plug-ins: started through the plug-in library, stopped
// promptly when they poll the stop test, and never left running.
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrThreads.h"

namespace
{

// Long enough for any loaded machine: waiting longer than this is a hang.
constexpr auto kHang = std::chrono::seconds(60);

// Whether Holds() came true before kHang ran out.
template <class Condition>
bool WaitUntil(Condition Holds)
{
    const auto end = std::chrono::steady_clock::now() + kHang;
    while (!Holds()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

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
    ASSERT_TRUE(WaitUntil([] { return Polls >= 3; })) << "the worker never polled";
    EXPECT_EQ(VrnMdlrLiveThreadCount(), 1);
    // The stop returns once the worker has seen it and ended; a stop that
    // never reaches the worker hangs here, so it runs apart and is waited for
    // with a bound (a hung stopper is left behind: the process ends anyway).
    auto stopped = std::make_shared<std::promise<void>>();
    std::future<void> done = stopped->get_future();
    std::thread([thread, stopped] {
        KelmoMdlrDllStopThread(Caller, thread);
        stopped->set_value();
    }).detach();
    ASSERT_EQ(done.wait_for(kHang), std::future_status::ready) << "the stop hangs";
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
    ASSERT_TRUE(WaitUntil([&] { return joinableStarted && detachedStarted; }))
        << "the workers never started";
    EXPECT_EQ(VrnMdlrLiveThreadCount(), 2);
    VrnMdlrStopAllThreads();
    EXPECT_EQ(VrnMdlrLiveThreadCount(), 0);
}

} // namespace
