/*
 * Holds one shared set of start-up functions, empty until their owners assign them, and logs work
 * that cannot be done yet.
 */
#include "VrnDspShellExtensions.h"

#include "VrnDspLog.h"

VrnDspShellExtensions &VrnDspGetShellExtensions()
{
    static VrnDspShellExtensions extensions;
    return extensions;
}

void VrnDspReportNotAvailable(const char *Work, const char *Subject)
{
    if (Subject != nullptr && *Subject != '\0')
        KelmoLogErrPrintf("%s: not available yet (\"%s\").\n", Work, Subject);
    else
        KelmoLogErrPrintf("%s: not available yet.\n", Work);
}
