// Objects as text for people (the print function) and objects to and from
// memory in both forms.
#include <atomic>
#include <cstring>
#include <string>

#include "prsr/codec.h"
#include "prsr/object_sink.h"
#include "prsr/read_errors.h"
#include "prsr/vp_settings.h"
#include "common/exception_guard.h"

namespace {

// Atomic because the function may be replaced on one thread while another prints.
std::atomic<VPPrintFuncType> PrintFunc{nullptr};

// The print function receives the text a line at a time (each with its line
// feed); without one the text goes to standard output.
void Print(const std::string &Text)
{
    // One load serves the whole text, so a replacement made meanwhile cannot split it between two
    // functions.
    VPPrintFuncType func = PrintFunc.load();
    if (func == nullptr) {
        std::fputs(Text.c_str(), stdout);
        return;
    }
    std::string line;
    for (size_t start = 0; start < Text.size();) {
        size_t end = Text.find('\n', start);
        // The piece includes its line feed, and a last line without one runs to the end: "a\nb" is
        // delivered as "a\n" and then "b".
        end = end == std::string::npos ? Text.size() : end + 1;
        line.assign(Text, start, end - start);
        func(line.c_str());
        start = end;
    }
}

// The block comes from VornMalloc and belongs to whoever receives it; null means the allocation
// failed. The extra zero byte lets text be used as a C string and is not part of the size of
// binary data.
char *CopyOut(const std::string &Bytes)
{
    auto *copy = static_cast<char *>(VornMalloc(Bytes.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, Bytes.data(), Bytes.size());
        copy[Bytes.size()] = '\0';
    }
    return copy;
}

} // namespace

using namespace vorn::prsr;

extern "C" {

// Swaps in one step and hands back the previous function, so a caller can restore it later; null
// returns printing to standard output.
VPPrintFuncType VPSetPrintFunc(VPPrintFuncType Func)
{
    return PrintFunc.exchange(Func);
}

void VPPutObjectToFile(FILE *f, const VPObjectStruct *Obj)
try {
    VPPutObjectToFile2(f, Obj, 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPPutObjectToFile2(FILE *f, const VPObjectStruct *Obj, int Indent)
try {
    ClearFileError();
    std::string text;
    // Files get exact reals; text shown to people uses the float format.
    const char *format = f != nullptr ? nullptr : vorn::CurrentFloatFormat();
    // The whole text is built in memory first, so an object that cannot be written leaves the file
    // untouched.
    if (!AppendText(text, Obj, Indent, format, "VPPutObjectToFile2"))
        return;
    if (f == nullptr)
        Print(text);
    else if (std::fwrite(text.data(), 1, text.size(), f) != text.size())
        ReportFileError("VPPutObjectToFile2: cannot write the file\n");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Null means that the object could not be written or that memory ran out. The null format passed
// on asks for exact reals, as for files.
char *VPObjectToString(const VPObjectStruct *Obj, int Indent)
try {
    ClearFileError();
    std::string text;
    if (!AppendText(text, Obj, Indent, nullptr, "VPObjectToString"))
        return nullptr;
    return CopyOut(text);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPStringToObjects(const char *Text, const char *SourceName)
try {
    ClearFileError();
    if (Text == nullptr) {
        ReportFileError("VPStringToObjects: no text\n");
        return nullptr;
    }
    VPObjectStruct *objects = nullptr;
    // Line numbers in messages count from 1, and a null SourceName gets a placeholder name. The
    // result of ParseText is not examined: objects starts as null and is returned as the parser
    // leaves it.
    ParseText(Text, SourceName != nullptr ? SourceName : "(string)", 1, false, &objects);
    return objects;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The bytes may contain zeros, so a caller needs Size to know where they end. It counts the header
// and the object but not the zero byte CopyOut adds.
unsigned char *VPObjectToBinary(const VPObjectStruct *Obj, size_t *Size)
try {
    ClearFileError();
    std::string bytes;
    AppendBinaryHeader(bytes);
    if (!AppendBinary(bytes, Obj, "VPObjectToBinary"))
        return nullptr;
    if (Size != nullptr)
        *Size = bytes.size();
    return reinterpret_cast<unsigned char *>(CopyOut(bytes));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPBinaryToObjects(const unsigned char *Data, size_t Size, const char *SourceName)
try {
    ClearFileError();
    if (Data == nullptr) {
        ReportFileError("VPBinaryToObjects: no data\n");
        return nullptr;
    }
    VPObjectStruct *objects = nullptr;
    // Data is one whole image that starts with its header, so offsets in messages count from 0;
    // VPGetObjects instead passes single objects with their offset in the stream.
    ParseBinary(Data, Size, SourceName != nullptr ? SourceName : "(memory)", true, 0, false,
                &objects);
    return objects;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
