// The harness's reading of a coding string into a call record, shared by
// its plain calls and its headless panel.
#ifndef KELMO_HARNESS_DECODE_H
#define KELMO_HARNESS_DECODE_H

#include <string>

#include "VrnMdlrParamCoding.h"

// The parameter items of Coding ("R2;I1;..." or a whole "F<StrId>;..."
// coding) into the record's local data; true for an empty coding.
inline bool KelmoHarnessDecode(VrnMdlrFuncInfoStruct *Record, VrnMdlrFuncTableStruct *Row,
                               const std::string &Coding)
{
    if (Coding.empty())
        return true;
    // The items after a whole coding's "F<StrId>;".
    const size_t start = Coding[0] == 'F' ? Coding.find(';') + 1 : 0;
    return VrnMdlrDecodeParams(Coding.c_str() + start, Record, Row);
}

#endif
