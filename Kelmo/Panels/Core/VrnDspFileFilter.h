// The file dialog a panel's "File" button opens, from the parameter's filter
// text: a prefix, ':' and the wildcard. R in the prefix asks to read, W to
// write (a save dialog), I adds the system's text files, G all files; an E
// anywhere asks for an existing file.
#ifndef VRN_DSP_FILE_FILTER_H
#define VRN_DSP_FILE_FILTER_H

#include <string>

struct VrnDspFileDialogRequest {
    std::string Title;
    std::string Wildcard;
    bool Save = false;
    bool MustExist = false;
};

VrnDspFileDialogRequest VrnDspParseFileFilter(const char *Filter);

#endif
