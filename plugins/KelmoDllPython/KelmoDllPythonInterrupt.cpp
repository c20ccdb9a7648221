#include "KelmoDllPythonInterrupt.h"

#include <atomic>
#include <chrono>

#include "KelmoDllPythonRuntime.h"

namespace
{

// As often as the program's own script language lets the windows answer.
constexpr auto kTickInterval = std::chrono::milliseconds(40);

std::atomic<bool> Watching{false};
std::atomic<bool> CallQueued{false};
// GUI thread only.
PythonAnswerFunc Answer = nullptr;
bool Stopped = false;

// Runs on the GUI thread between two steps of the running code.
int Tick(void *)
{
    CallQueued.store(false);
    if (!Watching.load() || Answer == nullptr)
        return 0;
    if (!Stopped && Answer())
        Stopped = true;
    if (!Stopped)
        return 0;
    // Raised again at each tick: code that catches it still ends.
    PyErr_SetNone(PyExc_KeyboardInterrupt);
    return -1;
}

} // namespace

PythonInterruptWatch::PythonInterruptWatch(PythonAnswerFunc AnswerWith)
{
    Answer = AnswerWith;
    Stopped = false;
    CallQueued.store(false);
    Watching.store(true);
    Ticker = std::thread([this] { Run(); });
}

PythonInterruptWatch::~PythonInterruptWatch()
{
    Watching.store(false);
    {
        std::lock_guard<std::mutex> lock(Lock);
        Running = false;
    }
    Wake.notify_all();
    // The ticker may be waiting for the interpreter lock this thread holds.
    Py_BEGIN_ALLOW_THREADS
    Ticker.join();
    Py_END_ALLOW_THREADS
}

bool PythonInterruptWatch::StopAsked() const
{
    return Stopped;
}

void PythonInterruptWatch::Run()
{
    std::unique_lock<std::mutex> lock(Lock);
    while (!Wake.wait_for(lock, kTickInterval, [this] { return !Running; })) {
        lock.unlock();
        // Taking the interpreter lock makes the running code hand it over at
        // its next step, which is where it also runs the calls queued for it
        // (a call queued from another thread alone does not wake it).
        const PyGILState_STATE state = PyGILState_Ensure();
        if (!CallQueued.exchange(true) && Py_AddPendingCall(Tick, nullptr) != 0)
            CallQueued.store(false);
        PyGILState_Release(state);
        lock.lock();
    }
}
