// The pending data-file error and VPHasError.
#include "prsr/read_errors.h"

#include <mutex>
#include <vector>

#include "vp.h"
#include "vp_read_refusals.h"

namespace vorn::prsr {

namespace {

// Guards the two variables below, which all threads share. The refusal list needs no lock because
// each thread has its own.
std::mutex ErrorGuard;
std::string PendingError;
bool HavePendingError = false;
// A caller asks right after its own read, on its own thread.
thread_local std::vector<std::string> Refused;

} // namespace

// Drops this thread's refusals as well as the error shared by all threads.
void ClearFileError()
{
    Refused.clear();
    std::lock_guard<std::mutex> lock(ErrorGuard);
    HavePendingError = false;
    PendingError.clear();
}

void ReportRefusal(const std::string &Message)
{
    Refused.push_back(Message);
    // The message goes through "%s" so that a percent sign in a file name or keyword is printed as
    // it is.
    VornWarningMsgPrintf("%s", Message.c_str());
}

// The lock ends before the fatal-error handler is called: a handler that asks VPHasError takes the
// same mutex and would otherwise deadlock.
void SetFileError(const std::string &Message, bool Report)
{
    {
        std::lock_guard<std::mutex> lock(ErrorGuard);
        PendingError = Message;
        HavePendingError = true;
    }
    if (Report)
        VornFatalErrorPrintf("%s", Message.c_str());
}

void ReportFileError(const std::string &Message)
{
    SetFileError(Message, true);
}

void ReportFormatError(const char *Source, const std::string &Where, const std::string &What)
{
    ReportFileError(std::string(Source != nullptr ? Source : "(input)") + ", " + Where + ": " +
                    What + "\n");
}

} // namespace vorn::prsr

extern "C" const char *VPHasError(void)
{
    using namespace vorn::prsr;
    std::lock_guard<std::mutex> lock(ErrorGuard);
    // The pointer refers to the stored string itself, so it holds only until the next error is set
    // or cleared.
    return HavePendingError ? PendingError.c_str() : nullptr;
}

extern "C" int VPReadRefusedCount(void)
{
    return static_cast<int>(vorn::prsr::Refused.size());
}

// The text belongs to this thread's list; copy it before the next read or write call. An index
// outside the list gives null.
extern "C" const char *VPReadRefusedMessage(int Index)
{
    using vorn::prsr::Refused;
    return Index >= 0 && static_cast<size_t>(Index) < Refused.size() ? Refused[Index].c_str()
                                                                     : nullptr;
}
