// Matrix files (.vmd): a view matrix and, optionally, a projection matrix, as
// kernel text data (two objects VIEW_MAT and PRSP_MAT holding a MATRIX).
#include <cerrno>
#include <cstring>
#include <string>

#include "prsr/byte_io.h"
#include "prsr/codec.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace vorn::prsr {

namespace {

// The writer stores these names and the reader compares them exactly, case included, so changing
// one makes existing files unreadable.
constexpr const char *kViewName = "VIEW_MAT";
constexpr const char *kProjectionName = "PRSP_MAT";
// A matrix file holds two small objects; anything far larger is not one.
constexpr size_t kMaxMatrixFileBytes = 1 << 16;

// Wraps the matrix in a temporary object to reuse the object writer, and frees that object whether
// or not the text could be made.
bool AppendMatrix(std::string &Text, const char *Name, VornHmgnMatType Mat)
{
    VPObjectStruct *object = VPGenMatObject(Name, Mat, nullptr);
    const bool written = object != nullptr && AppendText(Text, object, 0, nullptr, "VPPutMatrixFile");
    VPFreeObject(object);
    return written;
}

// The type is tested before U.Mat is looked at, since U holds a matrix only in an object of that
// type.
bool IsMatrixNamed(const VPObjectStruct *Object, const char *Name)
{
    return Object != nullptr && Object->ObjType == VP_OBJ_MATRIX && Object->U.Mat != nullptr &&
           std::strcmp(VPGetObjectName(Object), Name) == 0;
}

// Collects the file in blocks and checks the size after each one, so an oversized file is given up
// early: exactly 65536 bytes still pass, and no more than one 4096-byte block beyond that is ever
// held.
bool ReadWholeFile(const char *FileName, std::string &Text)
{
    bool notRegular = false;
    std::unique_ptr<ByteInput> in = OpenRegularInputFile(FileName, Packing::None, notRegular);
    if (in == nullptr) {
        ReportFileError(std::string(FileName) + ": cannot open the matrix file\n");
        return false;
    }
    char buffer[4096];
    for (size_t got; (got = in->Read(buffer, sizeof buffer)) > 0;) {
        Text.append(buffer, got);
        if (Text.size() > kMaxMatrixFileBytes) {
            ReportFileError(std::string(FileName) + ": too large for a matrix file\n");
            return false;
        }
    }
    // Read gives 0 both at the end and on an error; only Failed tells a complete text from a cut
    // one.
    if (in->Failed()) {
        ReportFileError(std::string(FileName) + ": cannot read the matrix file\n");
        return false;
    }
    return true;
}

} // namespace

} // namespace vorn::prsr

using namespace vorn::prsr;

extern "C" {

// The inner try turns exceptions into a file error. The outer one catches what the reporting
// itself may throw, so that it does not cross the C interface; both ways the caller gets FALSE.
// ProjMat may be null when HasProjection is false.
VornBType VPPutMatrixFile(const char *FileName, VornHmgnMatType ViewMat, VornHmgnMatType ProjMat,
                          VornBType HasProjection)
try {
    ClearFileError();
    try {
        if (FileName == nullptr || ViewMat == nullptr || (HasProjection && ProjMat == nullptr)) {
            ReportFileError("VPPutMatrixFile: no file name or no matrix\n");
            return FALSE;
        }
        std::string text;
        // The view matrix has to come first, because VPGetMatrixFile accepts the two objects in
        // this order only.
        if (!AppendMatrix(text, kViewName, ViewMat) ||
            (HasProjection && !AppendMatrix(text, kProjectionName, ProjMat)))
            return FALSE;
        // The whole text is made first, so a failure leaves an existing file alone.
        std::unique_ptr<ByteOutput> out = OpenOutputFile(FileName, false);
        // A failed open is explained by errno, read before other calls can change it; later
        // failures use the reason kept by the output object.
        if (out == nullptr) {
            ReportFileError(WriteFailureText(FileName, errno, true));
            return FALSE;
        }
        // Finish belongs to the test, so an error that shows only when the output is completed
        // also gives FALSE.
        if (!out->Write(text.data(), text.size()) || !out->Finish()) {
            ReportFileError(WriteFailureText(FileName, out->Reason(), false));
            return FALSE;
        }
        return TRUE;
    } catch (...) {
        ReportFileError("VPPutMatrixFile: out of memory\n");
        return FALSE;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The caller's matrices and flag are written only after the whole file has been checked, so a
// failed call leaves them as they were.
VornBType VPGetMatrixFile(const char *FileName, VornHmgnMatType ViewMat, VornHmgnMatType ProjMat,
                          VornBType *HasProjection)
try {
    ClearFileError();
    try {
        if (FileName == nullptr || ViewMat == nullptr) {
            ReportFileError("VPGetMatrixFile: no file name or no matrix\n");
            return FALSE;
        }
        std::string text;
        if (!ReadWholeFile(FileName, text))
            return FALSE;
        VPObjectStruct *objects = VPStringToObjects(text.c_str(), FileName);
        if (objects == nullptr) {
            // An empty file parses to nothing without an error of its own.
            if (VPHasError() == nullptr)
                ReportFileError(std::string(FileName) + ": not a matrix file\n");
            return FALSE;
        }
        // Valid are a view matrix alone or a view matrix followed by one projection matrix. A
        // projection in first place, or a third object, makes the file invalid.
        const VPObjectStruct *projection = objects->Pnext;
        const bool valid = IsMatrixNamed(objects, kViewName) &&
                           (projection == nullptr ||
                            (IsMatrixNamed(projection, kProjectionName) &&
                             projection->Pnext == nullptr));
        if (!valid) {
            VPFreeObjectList(objects);
            ReportFileError(std::string(FileName) + ": not a matrix file\n");
            return FALSE;
        }
        // The matrices are copied out because the objects that hold them are freed below.
        std::memcpy(ViewMat, *objects->U.Mat, sizeof(VornHmgnMatType));
        // A caller may pass no ProjMat; HasProjection, if given, still says whether the file has
        // one.
        if (projection != nullptr && ProjMat != nullptr)
            std::memcpy(ProjMat, *projection->U.Mat, sizeof(VornHmgnMatType));
        if (HasProjection != nullptr)
            *HasProjection = projection != nullptr ? TRUE : FALSE;
        VPFreeObjectList(objects);
        return TRUE;
    } catch (...) {
        ReportFileError("VPGetMatrixFile: out of memory\n");
        return FALSE;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
