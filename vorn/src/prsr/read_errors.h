// One place that reports data-file errors: through the fatal-error handler,
// kept for VPHasError.
#ifndef VORN_PRSR_READ_ERRORS_H
#define VORN_PRSR_READ_ERRORS_H

#include <string>

namespace vorn::prsr {

// Forgets the pending error; every read or write entry point starts with it.
void ClearFileError();
// Reports Message (a complete line) and keeps it for VPHasError.
void ReportFileError(const std::string &Message);
// Keeps Message for VPHasError, reporting it only when Report.
void SetFileError(const std::string &Message, bool Report);
// "<Source>, <Where>: <What>\n".
void ReportFormatError(const char *Source, const std::string &Where, const std::string &What);
// An object a read left out (a complete line): a warning, kept for
// VPReadRefusedCount and VPReadRefusedMessage until the next entry point
// of this thread clears the pending error.
void ReportRefusal(const std::string &Message);

} // namespace vorn::prsr

#endif
