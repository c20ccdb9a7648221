// The filters of a file dialog's wildcard ("label|*.a;*.b|label|*.c").
#ifndef VRN_DSP_FILE_FILTERS_H
#define VRN_DSP_FILE_FILTERS_H

#include <string>

// The index of the first filter of Wildcard with a pattern "*.<ext>" whose
// extension equals the path's last one (case-insensitively), or with the
// pattern "*.*"; -1 when none matches. In test mode the file dialog selects
// it for a typed path, as a person picks the filter of the file's type.
int VrnDspFilterIndexOfPath(const std::string &Wildcard, const std::string &Path);

#endif
