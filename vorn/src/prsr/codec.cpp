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

// Names two places: Where for the refused object, and ErrorWhere for the spot inside it at which
// reading failed.
std::string RefusalText(const char *Source, const Refusal &R)
{
    const std::string object =
        R.Named ? "the object \"" + Printable(R.Name) + "\"" : std::string("an unnamed object");
    return std::string(Source != nullptr ? Source : "(input)") + ", " + R.Where + ": " + object +
           " cannot be read and is left out (" + R.ErrorWhere + ": " + R.What + ")\n";
}

// A failed read reports its first failure, also when objects before it
// were left out: a file that does not read says what it always said.
bool FailWithFirst(const ObjectReader &Reader, const char *Source, const std::string &Where,
                   const std::string &What)
{
    if (const auto &first = Reader.FirstFailure())
        ReportFormatError(Source, first->first, first->second);
    else
        ReportFormatError(Source, Where, What);
    return false;
}

bool ParseAll(TokenSource &Src, const char *Source, bool OnlyFirst, VPObjectStruct **Objects)
{
    *Objects = nullptr;
    // Holds the objects read so far until Release, so each failing return leaves *Objects null.
    OwnedChain<VPObjectStruct, VPFreeObjectList> chain;
    ObjectReader reader(Src);
    bool any = false;
    try {
        // Among several top-level objects one that cannot be read is left
        // out; a stream asking for one object gets its failure.
        for (;;) {
            Src.Peek();
            // Taken before the object is read, because a failure leaves the source somewhere
            // inside the object while Refuse needs to know where it began.
            const ObjectReader::ObjectStart start = reader.Start();
            VPObjectStruct *obj = nullptr;
            try {
                obj = reader.ReadTopObject();
            } catch (const FormatError &e) {
                // When Refuse declines, or only one object is wanted, the error goes on to the
                // outer handler and the whole parse fails, objects already read included.
                if (OnlyFirst || !reader.Refuse(e, start, 0))
                    throw;
                continue;
            }
            // Null marks the end of the input. An input with no objects at all thus succeeds with
            // a null chain, since nothing was refused either.
            if (obj == nullptr)
                break;
            chain.Append(obj);
            any = true;
            if (OnlyFirst)
                break;
        }
    } catch (const FormatError &e) {
        return FailWithFirst(reader, Source, Src.Where(), e.What);
    } catch (const std::bad_alloc &) {
        // Memory running out is never treated as a refusal: it ends the parse even when several
        // objects are allowed.
        ReportFormatError(Source, Src.Where(), "not enough memory");
        return false;
    }
    // Every top-level object refused: nothing was read.
    if (!any && !reader.Refusals().empty())
        return FailWithFirst(reader, Source, {}, {});
    // Refusals are reported only once the parse as a whole has succeeded; a failed parse reports a
    // single error instead.
    for (const Refusal &r : reader.Refusals())
        ReportRefusal(RefusalText(Source, r));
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
    // All three values move together: the source then starts at the first object, while BaseOffset
    // keeps the offsets in messages relative to the file.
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

// Mark is the length Out is cut back to on failure, so a half-written object never stays behind
// text that was there before.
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
    // Taken before the indentation is added, so a failure removes those spaces as well.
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

// Tail is a reference to the caller's pointer, so leaves added at any depth of nesting extend the
// same chain. A list holding (a b) and c gives a, b, c, and a list without elements adds nothing.
void AppendLeaves(VPObjectStruct *Obj, VPObjectStruct **&Tail)
{
    if (Obj->ObjType != VP_OBJ_LIST_OBJ) {
        Obj->Pnext = nullptr;
        *Tail = Obj;
        Tail = &Obj->Pnext;
        return;
    }
    // The elements have to be fetched before the list object that leads to them is freed.
    VPObjectStruct *elements = VPListObjToLinkedList2(Obj);
    VPFreeObject(Obj);
    while (elements != nullptr) {
        // Saved first, because the call either clears the element's Pnext or, for a nested list,
        // frees the element.
        VPObjectStruct *next = elements->Pnext;
        AppendLeaves(elements, Tail);
        elements = next;
    }
}

} // namespace

// Consumes the chain it is given: leaves are relinked, not copied, and list objects are freed, so
// only the returned head may be used afterwards. A null chain gives null.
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
