#include "VrnMdlrThreads.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "VrnDspLog.h"
#include "VrnMdlrServices.h"

namespace
{

// The workers alive, guarded by the mutex; the condition tells of a worker
// that ended.
struct LiveThreads {
    std::mutex Mutex;
    std::condition_variable Ended;
    std::set<VrnMdlrThread *> Running;   // callback not yet returned
    std::set<VrnMdlrThread *> Joinables; // not yet deleted
};

LiveThreads &Live()
{
    static LiveThreads *live = new LiveThreads; // outlives every worker
    return *live;
}

// The host's worker running on this thread, if any.
thread_local VrnMdlrThread *CurrentThread = nullptr;

VrnMdlrThread *Start(VrnMdlrFuncInfoStruct *FI, VrnMdlrThread *Thread)
{
    if (!Thread->Run()) {
        VrnMdlrClass::PrintLine(FI, 2, "New thread could not be started.\n");
        delete Thread;
        return nullptr;
    }
    VrnMdlrClass::PrintLine(FI, 0, "New thread has been started.\n");
    return Thread;
}

} // namespace

VrnMdlrThread::VrnMdlrThread(bool Joinable, VrnMdlrThreadFuncType Callback,
                             VrnMdlrThreadDataFuncType DataCallback, void *UserData)
    : Joinable(Joinable), Callback(Callback), DataCallback(DataCallback), UserData(UserData)
{
}

VrnMdlrThread::~VrnMdlrThread()
{
    if (Worker.joinable())
        Worker.join();
}

bool VrnMdlrThread::Run()
{
    LiveThreads &live = Live();
    {
        std::lock_guard<std::mutex> lock(live.Mutex);
        live.Running.insert(this);
        if (Joinable)
            live.Joinables.insert(this);
    }
    try {
        // A detached worker may end and delete itself at once: nothing of
        // it is touched after it started.
        std::thread worker(&VrnMdlrThread::Entry, this);
        if (Joinable)
            Worker = std::move(worker);
        else
            worker.detach();
    } catch (const std::system_error &) {
        std::lock_guard<std::mutex> lock(live.Mutex);
        live.Running.erase(this);
        live.Joinables.erase(this);
        return false;
    }
    return true;
}

void VrnMdlrThread::Entry()
{
    CurrentThread = this;
    // An exception must not leave the thread: it would end the process.
    // (Only logged: the cursor is the GUI thread's.)
    try {
        if (Callback != nullptr)
            Callback();
        else if (DataCallback != nullptr)
            DataCallback(UserData);
    } catch (const std::exception &error) {
        KelmoLogErrPrintf("A plug-in's worker thread failed with an exception (%s).\n", error.what());
    } catch (...) {
        KelmoLogErrPrintf("A plug-in's worker thread failed with an exception (unknown).\n");
    }
    CurrentThread = nullptr;
    LiveThreads &live = Live();
    {
        std::lock_guard<std::mutex> lock(live.Mutex);
        live.Running.erase(this);
        live.Ended.notify_all();
    }
    if (!Joinable)
        delete this; // nothing else holds a detached worker
}

void VrnMdlrThread::Join()
{
    if (Worker.joinable() && Worker.get_id() != std::this_thread::get_id())
        Worker.join();
}

VrnMdlrThread *VrnMdlrCreateAndRunNewThread(VrnMdlrFuncInfoStruct *FI, bool Joinable,
                                            VrnMdlrThreadFuncType Callback)
{
    if (Callback == nullptr) {
        VrnMdlrClass::PrintLine(FI, 2, "No new thread could be created.\n");
        return nullptr;
    }
    return Start(FI, new VrnMdlrThread(Joinable, Callback, nullptr, nullptr));
}

VrnMdlrThread *VrnMdlrCreateAndRunNewThreadWithParams(VrnMdlrFuncInfoStruct *FI, bool Joinable,
                                                      VrnMdlrThreadDataFuncType Callback,
                                                      void *UserData)
{
    if (Callback == nullptr) {
        VrnMdlrClass::PrintLine(FI, 2, "No new thread could be created.\n");
        return nullptr;
    }
    return Start(FI, new VrnMdlrThread(Joinable, nullptr, Callback, UserData));
}

bool VrnMdlrTestThreadDestroy(VrnMdlrFuncInfoStruct *)
{
    return CurrentThread != nullptr && CurrentThread->IsStopRequested();
}

void VrnMdlrStopThread(VrnMdlrFuncInfoStruct *, VrnMdlrThread *Thread)
{
    if (Thread == nullptr)
        return;
    LiveThreads &live = Live();
    {
        // Only a joinable worker of ours is still there to stop: anything
        // else (a detached worker that may have ended, a foreign pointer)
        // is left alone.
        std::lock_guard<std::mutex> lock(live.Mutex);
        if (live.Joinables.erase(Thread) == 0)
            return;
    }
    Thread->RequestStop();
    Thread->Join();
    delete Thread;
}

void VrnMdlrStopAllThreads()
{
    LiveThreads &live = Live();
    std::vector<VrnMdlrThread *> joinables;
    {
        std::unique_lock<std::mutex> lock(live.Mutex);
        for (VrnMdlrThread *thread : live.Running)
            thread->RequestStop();
        joinables.assign(live.Joinables.begin(), live.Joinables.end());
        live.Joinables.clear();
        // Detached workers delete themselves; wait until they have.
        live.Ended.wait(lock, [&live, &joinables] {
            for (VrnMdlrThread *thread : live.Running)
                if (std::find(joinables.begin(), joinables.end(), thread) == joinables.end())
                    return false;
            return true;
        });
    }
    for (VrnMdlrThread *thread : joinables) {
        thread->Join();
        delete thread;
    }
}

int VrnMdlrLiveThreadCount()
{
    LiveThreads &live = Live();
    std::lock_guard<std::mutex> lock(live.Mutex);
    std::set<VrnMdlrThread *> all = live.Running;
    all.insert(live.Joinables.begin(), live.Joinables.end());
    return static_cast<int>(all.size());
}

void VrnMdlrFillThreadSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, CreateAndRunNewThread, &VrnMdlrCreateAndRunNewThread);
    VRN_MDLR_PUT_SERVICE(Slots, CreateAndRunNewThreadWithParams,
                         &VrnMdlrCreateAndRunNewThreadWithParams);
    VRN_MDLR_PUT_SERVICE(Slots, TestThreadDestroy, &VrnMdlrTestThreadDestroy);
    VRN_MDLR_PUT_SERVICE(Slots, StopThread, &VrnMdlrStopThread);
}
