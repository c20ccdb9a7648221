// Entry points of the readers and writers: the one place where format errors
// become reports.
#include "prsr/codec.h"

#include <new>

#include "prsr/binary_layout.h"
#include "prsr/binary_source.h"
#include "prsr/object_reader.h"
#include "prsr/object_writer.h"
#include "prsr/read_errors.h"
#include "prsr/text_lexer.h"

namespace vorn::prsr {

namespace {

bool ParseAll(TokenSource &Src, const char *Source, bool OnlyFirst, VPObjectStruct **Objects)
{
    *Objects = nullptr;
    OwnedChain<VPObjectStruct, VPFreeObjectList> chain;
    try {
        ObjectReader reader(Src);
        while (VPObjectStruct *obj = reader.ReadTopObject()) {
            chain.Append(obj);
            if (OnlyFirst)
                break;
        }
    } catch (const FormatError &e) {
        ReportFormatError(Source, Src.Where(), e.What);
        return false;
    } catch (const std::bad_alloc &) {
        ReportFormatError(Source, Src.Where(), "not enough memory");
        return false;
    }
    *Objects = chain.Release();
    return true;
}

} // namespace

bool ParseText(std::string_view Text, const char *Source, int FirstLine, bool OnlyFirst,
               VPObjectStruct **Objects)
{
    TextLexer lexer(Text, FirstLine);
    return ParseAll(lexer, Source, OnlyFirst, Objects);
}

bool ParseMappedText(std::string_view Text, const char *Source, bool OnlyFirst,
                     VPObjectStruct **Objects)
{
    TextLexer lexer(Text, 1);
    lexer.ReleasePassedPages();
    return ParseAll(lexer, Source, OnlyFirst, Objects);
}

bool ParseBinary(const unsigned char *Data, size_t Size, const char *Source, bool WithHeader,
                 uint64_t BaseOffset, bool OnlyFirst, VPObjectStruct **Objects)
{
    *Objects = nullptr;
    if (WithHeader) {
        std::string problem;
        if (!CheckBinaryHeader(Data, Size, problem)) {
            ReportFormatError(Source, "byte 0", problem);
            return false;
        }
        Data += vbd::kHeaderSize;
        Size -= vbd::kHeaderSize;
        BaseOffset += vbd::kHeaderSize;
    }
    BinarySource source(Data, Size, BaseOffset);
    return ParseAll(source, Source, OnlyFirst, Objects);
}

namespace {

bool Append(ObjectSink &Sink, std::string &Out, size_t Mark, const VPObjectStruct *Obj, int Depth,
            const char *Caller)
{
    try {
        ObjectWriter writer(Sink);
        writer.WriteObject(Obj, Depth);
        return true;
    } catch (const FormatError &e) {
        Out.resize(Mark);
        ReportFileError(std::string(Caller) + ": " + e.What + "\n");
    } catch (const std::bad_alloc &) {
        Out.resize(Mark);
        ReportFileError(std::string(Caller) + ": not enough memory\n");
    }
    return false;
}

} // namespace

bool AppendText(std::string &Out, const VPObjectStruct *Obj, int Indent, const char *RealFormat,
                const char *Caller)
{
    const size_t mark = Out.size();
    TextSink sink(Out, Indent, RealFormat);
    Out.append(static_cast<size_t>(Indent < 0 ? 0 : Indent), ' ');
    if (!Append(sink, Out, mark, Obj, 0, Caller))
        return false;
    Out += '\n';
    return true;
}

bool AppendBinary(std::string &Out, const VPObjectStruct *Obj, const char *Caller)
{
    BinarySink sink(Out);
    return Append(sink, Out, Out.size(), Obj, 0, Caller);
}

namespace {

void AppendLeaves(VPObjectStruct *Obj, VPObjectStruct **&Tail)
{
    if (Obj->ObjType != VP_OBJ_LIST_OBJ) {
        Obj->Pnext = nullptr;
        *Tail = Obj;
        Tail = &Obj->Pnext;
        return;
    }
    VPObjectStruct *elements = VPListObjToLinkedList2(Obj);
    VPFreeObject(Obj);
    while (elements != nullptr) {
        VPObjectStruct *next = elements->Pnext;
        AppendLeaves(elements, Tail);
        elements = next;
    }
}

} // namespace

VPObjectStruct *FlattenLists(VPObjectStruct *Objects)
{
    VPObjectStruct *head = nullptr;
    VPObjectStruct **tail = &head;
    while (Objects != nullptr) {
        VPObjectStruct *next = Objects->Pnext;
        AppendLeaves(Objects, tail);
        Objects = next;
    }
    return head;
}

} // namespace vorn::prsr
