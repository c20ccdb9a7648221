// Whole data files: reading one or several into objects, writing one object.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "prsr/byte_io.h"
#include "prsr/codec.h"
#include "prsr/file_names.h"
#include "prsr/formats/foreign_readers.h"
#include "prsr/object_sink.h"
#include "prsr/owned.h"
#include "prsr/read_errors.h"
#include "prsr/vp_settings.h"
#include "common/exception_guard.h"

namespace vorn::prsr {

namespace {

// A regular file mapped read-only; Text is empty when it could not be
// mapped (not regular, empty, no address space left).
class MappedFile {
public:
    // Each failure simply leaves Text empty and reports nothing; the caller then takes the stream
    // route, which does the reporting.
    explicit MappedFile(const char *Name)
    {
        const int fd = ::open(Name, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info;
        // The size test matters because mmap refuses a length of zero.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            void *at = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                ::madvise(at, static_cast<size_t>(info.st_size), MADV_SEQUENTIAL);
                // The mapping stays valid after the descriptor is closed below.
                Text = std::string_view(static_cast<const char *>(at), static_cast<size_t>(info.st_size));
            }
        }
        ::close(fd);
    }
    ~MappedFile()
    {
        // Empty text means that nothing was mapped, so there is nothing to release.
        if (!Text.empty())
            ::munmap(const_cast<char *>(Text.data()), Text.size());
    }
    // A copy would unmap the same pages a second time.
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    // Valid only while this object lives, so nothing may keep a view into it afterwards.
    std::string_view Text;
};

// The objects of one file as a chain; false (reported) on failure.
bool ReadFileObjects(const char *Name, VPObjectStruct **Objects)
{
    *Objects = nullptr;
    // A true result ends the read here, whether or not it worked; a null chain then counts as
    // failure.
    if (formats::ReadForeignFile(Name, Objects))
        return *Objects != nullptr;
    const FileKind kind = SenseFile(Name);
    // This also turns away a null name, which the std::string messages below could not take.
    if (!CheckSupported(Name, kind, true, true))
        return false;
    // Only uncompressed text can be parsed in place; compressed and binary files go through the
    // byte input below.
    if (kind.Compression == Packing::None && kind.Type != VP_FILE_TYPE_VBD) {
        // Parsed straight from the file's pages, which the parser hands
        // back as it passes them: a copy of the whole text (over 150 MB for
        // a scene of 100 000 curves) would be held while the objects are made.
        const MappedFile mapped(Name);
        // An empty mapping is not yet an error: control falls through to the stream route, which
        // opens the file again and names the cause if that fails.
        if (!mapped.Text.empty())
            return ParseMappedText(mapped.Text, Name, ReadOneObject(), Objects);
    }
    bool notRegular = false;
    std::unique_ptr<ByteInput> in =
        OpenRegularInputFile(Name, kind.Compression, notRegular);
    if (in == nullptr) {
        ReportFileError(std::string(Name) + (notRegular ? " is not a regular file\n"
                                                        : ": cannot open the file for reading\n"));
        return false;
    }
    std::string data;
    ReadAll(*in, data);
    // Checked before parsing, so data cut short by a read error is never taken for a whole file.
    if (in->Failed()) {
        ReportFileError(in->Oversized() ? OversizedText(Name, *in) + "\n"
                                        : std::string(Name) + ": cannot read the file\n");
        return false;
    }
    const bool onlyFirst = ReadOneObject();
    if (kind.Type == VP_FILE_TYPE_VBD)
        return ParseBinary(reinterpret_cast<const unsigned char *>(data.data()), data.size(), Name,
                           true, 0, onlyFirst, Objects);
    return ParseText(data, Name, 1, onlyFirst, Objects);
}

// Joins the objects of all files in the order of the names. A single object is returned as it is;
// none or several are wrapped in a list object. Two files with one and two objects thus give a
// list of three, if flattening is off. One failing file makes the whole call return null.
VPObjectStruct *ReadFiles(const char * const *FileNames, int NumFiles, bool MoreMessages)
{
    if (FileNames == nullptr || NumFiles <= 0) {
        ReportFileError("VPGetDataFiles: no file names\n");
        return nullptr;
    }
    OwnedChain<VPObjectStruct, VPFreeObjectList> all;
    for (int i = 0; i < NumFiles; ++i) {
        if (MoreMessages)
            VornInformationMsgPrintf("Reading data file \"%s\"\n",
                                     FileNames[i] != nullptr ? FileNames[i] : "(null)");
        VPObjectStruct *objects = nullptr;
        if (!ReadFileObjects(FileNames[i], &objects))
            return nullptr;
        // The chain belongs to all until Release, so an early return for a later file leaves no
        // loose pointers here.
        all.Append(objects);
    }
    // From here on the chain is a raw pointer, which is why the failed allocation below has to
    // free it by hand.
    VPObjectStruct *objects = all.Release();
    if (FlattenObjects())
        objects = FlattenLists(objects);
    // A null chain does not return here; it goes on to become an empty list object.
    if (objects != nullptr && objects->Pnext == nullptr)
        return objects;
    VPObjectStruct *list = VPAllocObject(nullptr, VP_OBJ_LIST_OBJ, nullptr);
    if (list == nullptr) {
        VPFreeObjectList(objects);
        return nullptr;
    }
    while (objects != nullptr) {
        // The successor is saved before Pnext is cleared, since each object is detached from the
        // chain before it joins the list.
        VPObjectStruct *next = objects->Pnext;
        objects->Pnext = nullptr;
        VPListObjectAppend(list, objects);
        objects = next;
    }
    return list;
}

} // namespace

} // namespace vorn::prsr

using namespace vorn::prsr;

extern "C" {

VPObjectStruct *VPGetDataFiles(const char * const *FileNames, int NumFiles, VornBType /*Messages*/,
                               VornBType MoreMessages)
try {
    // Drops the error of an earlier call, so that what is kept afterwards belongs to this one.
    ClearFileError();
    return ReadFiles(FileNames, NumFiles, MoreMessages != FALSE);
} catch (...) {
    // Exceptions stop here, because callers of a C interface cannot handle them; the result is
    // then null.
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPGetDataWFiles(const wchar_t * const *FileNames, int NumFiles, VornBType Messages,
                                VornBType MoreMessages)
try {
    ClearFileError();
    // Delegates with no names, so the wide version reports the same error as the narrow one and
    // never indexes a null array.
    if (FileNames == nullptr || NumFiles <= 0)
        return VPGetDataFiles(nullptr, 0, Messages, MoreMessages);
    // Two parallel arrays: owned frees the converted strings, and names only borrows them. Growth
    // of owned moves the pointers but not the characters, so the borrowed addresses hold until
    // ReadFiles returns. A null name stays null.
    std::vector<std::unique_ptr<char, FreeWith<VornFree>>> owned;
    std::vector<const char *> names;
    for (int i = 0; i < NumFiles; ++i) {
        owned.emplace_back(FileNames[i] != nullptr ? VornWChar2Ascii(FileNames[i]) : nullptr);
        names.push_back(owned.back().get());
    }
    return ReadFiles(names.data(), NumFiles, MoreMessages != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns the file's chain directly: several objects come linked through Pnext, with no list
// object around them and no flattening.
VPObjectStruct *VPGetDataFile(const char *FileName)
try {
    ClearFileError();
    VPObjectStruct *objects = nullptr;
    return ReadFileObjects(FileName, &objects) ? objects : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VPPutObjectToFile3(const char *FileName, const VPObjectStruct *Obj, int Indent)
try {
    ClearFileError();
    if (Obj == nullptr) {
        ReportFileError("VPPutObjectToFile3: no object to write\n");
        return FALSE;
    }
    const FileKind kind = SenseFile(FileName);
    if (!CheckSupported(FileName, kind, false, true))
        return FALSE;
    // The whole text is made first, so a failure leaves an existing file alone.
    std::string bytes;
    // The binary header has to precede the object in the buffer.
    if (kind.Type == VP_FILE_TYPE_VBD) {
        AppendBinaryHeader(bytes);
        if (!AppendBinary(bytes, Obj, "VPPutObjectToFile3"))
            return FALSE;
    } else if (!AppendText(bytes, Obj, Indent, nullptr, "VPPutObjectToFile3")) {
        return FALSE;
    }
    // Comparing with Gzip alone is enough, since CheckSupported has already refused the other
    // compression for writing.
    std::unique_ptr<ByteOutput> out = OpenOutputFile(FileName, kind.Compression == Packing::Gzip);
    if (out == nullptr) {
        // errno is taken straight after the failed open, before another call can change it.
        ReportFileError(WriteFailureText(FileName, errno, true));
        return FALSE;
    }
    // Success needs Finish as well as Write; Finish is skipped once Write has failed.
    if (!out->Write(bytes.data(), bytes.size()) || !out->Finish()) {
        ReportFileError(WriteFailureText(FileName, out->Reason(), false));
        return FALSE;
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
