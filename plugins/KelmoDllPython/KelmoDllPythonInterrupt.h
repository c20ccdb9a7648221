// The abort key for Python. Statements run on the GUI thread, which then
// answers nothing; while one runs, a thread of this unit has the runtime call
// back on the GUI thread every few tens of milliseconds (a pending call,
// run between two steps of the running code). The call lets the program
// answer its windows, and once the user has asked the script to stop it
// raises KeyboardInterrupt where the code stands, with its traceback.
#ifndef KELMO_DLL_PYTHON_INTERRUPT_H
#define KELMO_DLL_PYTHON_INTERRUPT_H

#include <condition_variable>
#include <mutex>
#include <thread>

// The program's side: answers the windows and tells whether a stop was asked.
using PythonAnswerFunc = bool (*)();

// Lives for one text the program handed over; the interpreter lock is held.
class PythonInterruptWatch
{
  public:
    explicit PythonInterruptWatch(PythonAnswerFunc Answer);
    ~PythonInterruptWatch();
    PythonInterruptWatch(const PythonInterruptWatch &) = delete;
    PythonInterruptWatch &operator=(const PythonInterruptWatch &) = delete;

    // True once a stop was asked: the statements left are not run.
    bool StopAsked() const;

  private:
    void Run();

    std::mutex Lock;
    std::condition_variable Wake;
    bool Running = true;
    std::thread Ticker;
};

#endif
