// Fixtures shared by the object, list and coercion tests: a recorder of the
// reports (VP codes, fatal and warning texts) made while it is alive.
#ifndef VORN_TESTS_VP_TEST_SUPPORT_H
#define VORN_TESTS_VP_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "vp.h"

namespace vp_test {

// Swaps in its own handlers for the three kinds of report while it lives and stores what they
// receive for a test to inspect. The handlers carry no context argument, so they find the recorder
// through one static pointer, which means only one recorder may be alive at a time.
class ReportRecorder {
public:
    ReportRecorder()
    {
        // Set before the handlers go in, because they dereference it unchecked; the destructor
        // clears it last for the same reason.
        Current() = this;
        OldFatal = VornSetFatalErrorFunc(RecordFatal);
        OldWarning = VornSetWarningMsgFunc(RecordWarning);
        OldVP = VPSetFatalErrorFunc(RecordCode);
    }
    ~ReportRecorder()
    {
        VPSetFatalErrorFunc(OldVP);
        VornSetWarningMsgFunc(OldWarning);
        VornSetFatalErrorFunc(OldFatal);
        Current() = nullptr;
    }
    // A copy would put the old handlers back a second time.
    ReportRecorder(const ReportRecorder &) = delete;
    ReportRecorder &operator=(const ReportRecorder &) = delete;

    bool Empty() const { return Codes.empty() && Fatals.empty() && Warnings.empty(); }
    void Clear()
    {
        Codes.clear();
        Fatals.clear();
        Warnings.clear();
    }

    std::vector<int> Codes;
    std::vector<std::string> Fatals;
    std::vector<std::string> Warnings;

private:
    static ReportRecorder *&Current()
    {
        static ReportRecorder *current = nullptr;
        return current;
    }
    static void RecordCode(int Code) { Current()->Codes.push_back(Code); }
    // Builds a std::string from the text, so Msg need not outlive the call.
    static void RecordFatal(const char *Msg) { Current()->Fatals.emplace_back(Msg); }
    static void RecordWarning(const char *Msg) { Current()->Warnings.emplace_back(Msg); }

    VornPrintFuncType OldFatal = nullptr;
    VornPrintFuncType OldWarning = nullptr;
    VPFatalErrorFuncType OldVP = nullptr;
};

inline VPObjectStruct *Num(double Value, const char *Name = nullptr)
{
    return VPGenNumObject(Name, &Value, nullptr);
}

} // namespace vp_test

#endif
