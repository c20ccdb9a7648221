// Whole objects to and from the two forms, in memory. The readers report a
// malformed input once (with file and line or byte offset) and return false;
// the writers report and return false for an object they cannot write.
#ifndef VORN_PRSR_CODEC_H
#define VORN_PRSR_CODEC_H

#include <cstdint>
#include <string>
#include <string_view>

#include "vp.h"

namespace vorn::prsr {

// Every object of Text (only the first when OnlyFirst) as a Pnext chain in
// *Objects (null for an input without objects). FirstLine numbers Text's
// first line.
bool ParseText(std::string_view Text, const char *Source, int FirstLine, bool OnlyFirst,
               VPObjectStruct **Objects);

// ParseText over a read-only mapping of a whole file (Text starts on a
// page), whose pages are handed back to the system as they are passed.
bool ParseMappedText(std::string_view Text, const char *Source, bool OnlyFirst,
                     VPObjectStruct **Objects);

// The same for the binary form. With a header, Data starts with it; without,
// Data holds only objects and BaseOffset is where they start in the file.
bool ParseBinary(const unsigned char *Data, size_t Size, const char *Source, bool WithHeader,
                 uint64_t BaseOffset, bool OnlyFirst, VPObjectStruct **Objects);

// Appends Obj in text form. A null RealFormat writes exact reals; a printf
// format prints them for people. Caller names the public function in reports.
bool AppendText(std::string &Out, const VPObjectStruct *Obj, int Indent, const char *RealFormat,
                const char *Caller);
// Appends Obj's binary tokens (no header).
bool AppendBinary(std::string &Out, const VPObjectStruct *Obj, const char *Caller);

// Replaces every list in the chain by its leaf objects, in order.
VPObjectStruct *FlattenLists(VPObjectStruct *Objects);

} // namespace vorn::prsr

#endif
