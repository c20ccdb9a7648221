// Worker threads that plug-ins start through the host (device polling,
// simulations). A worker reaches the program only by pushing generic events
// and by asking whether it should stop; everything else is the GUI thread's.
// The host keeps every live worker, so that the program can stop them all
// before it ends: no worker outlives the scene it may be reading.
#ifndef VRN_MDLR_THREADS_H
#define VRN_MDLR_THREADS_H

#include <atomic>
#include <thread>

#include "VrnMdlrRecords.h"

class VrnMdlrThread
{
  public:
    // Exactly one of the callbacks is set.
    VrnMdlrThread(bool Joinable, VrnMdlrThreadFuncType Callback,
                  VrnMdlrThreadDataFuncType DataCallback, void *UserData);
    ~VrnMdlrThread();
    VrnMdlrThread(const VrnMdlrThread &) = delete;
    VrnMdlrThread &operator=(const VrnMdlrThread &) = delete;

    // Starts the worker; false when the system gives no thread. A detached
    // worker deletes itself when its callback returns.
    bool Run();
    void RequestStop() { StopRequested = true; }
    bool IsStopRequested() const { return StopRequested; }
    bool IsJoinable() const { return Joinable; }
    // Waits until the worker ended (joinable workers only).
    void Join();

  private:
    void Entry();

    const bool Joinable;
    VrnMdlrThreadFuncType Callback;
    VrnMdlrThreadDataFuncType DataCallback;
    void *UserData;
    std::atomic<bool> StopRequested{false};
    std::thread Worker;
};

// The services (their slots' signatures).
VrnMdlrThread *VrnMdlrCreateAndRunNewThread(VrnMdlrFuncInfoStruct *FI, bool Joinable,
                                            VrnMdlrThreadFuncType Callback);
VrnMdlrThread *VrnMdlrCreateAndRunNewThreadWithParams(VrnMdlrFuncInfoStruct *FI, bool Joinable,
                                                      VrnMdlrThreadDataFuncType Callback,
                                                      void *UserData);
// True on a worker once a stop was asked for it; false on any thread the
// host did not start.
bool VrnMdlrTestThreadDestroy(VrnMdlrFuncInfoStruct *FI);
// Asks the worker to stop, waits until it ended and deletes it.
void VrnMdlrStopThread(VrnMdlrFuncInfoStruct *FI, VrnMdlrThread *Thread);

// Asks every live worker to stop and waits until all ended (joinable ones
// are deleted too): what the program does before it ends.
void VrnMdlrStopAllThreads();
// The number of workers alive.
int VrnMdlrLiveThreadCount();

#endif
