// Volume files: raw samples of one of six encodings, X fastest, read with
// every size checked before anything is allocated, then interpolated by a
// scalar trivariate.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "triv_extra.h"
#include "common/exception_guard.h"

namespace
{

// 256^3: the samples, the interpolation's working copies and the result
// take about 128 MB each at this size; larger requests are refused before
// the file is read.
constexpr long long kVolMaxSamples = 1LL << 24;

struct VolFileCloser {
    void operator()(FILE *F) const { std::fclose(F); }
};

bool VolWholeNumber(double Value, long long Min, long long Max, long long &Out)
{
    if (!std::isfinite(Value) || Value != std::floor(Value) || Value < static_cast<double>(Min) ||
        Value > static_cast<double>(Max))
        return false;
    Out = static_cast<long long>(Value);
    return true;
}

// Little-endian bytes to the sample value of a binary encoding.
double VolDecode(const unsigned char *B, int DataType)
{
    switch (DataType) {
    case 2: return static_cast<double>(static_cast<int16_t>(B[0] | (B[1] << 8)));
    case 3: {
        const uint32_t u = static_cast<uint32_t>(B[0]) | (static_cast<uint32_t>(B[1]) << 8) |
                           (static_cast<uint32_t>(B[2]) << 16) |
                           (static_cast<uint32_t>(B[3]) << 24);
        return static_cast<double>(static_cast<int32_t>(u));
    }
    case 4: return static_cast<double>(static_cast<int8_t>(B[0]));
    case 5: {
        uint32_t u = 0;
        for (int i = 3; i >= 0; i--)
            u = (u << 8) | B[i];
        float f;
        std::memcpy(&f, &u, sizeof f);
        return static_cast<double>(f);
    }
    default: {
        uint64_t u = 0;
        for (int i = 7; i >= 0; i--)
            u = (u << 8) | B[i];
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }
    }
}

// Reads Count samples; false (reported) when the file runs short or holds a
// malformed number.
bool VolReadSamples(FILE *F, int DataType, long long Count, std::vector<double> &Out,
                    const char *FileName)
{
    if (DataType == 1) {
        char token[128];
        for (long long i = 0; i < Count; i++) {
            if (std::fscanf(F, "%127s", token) != 1) {
                VornWarningMsgPrintf("Volume \"%s\": %lld samples, %lld expected.", FileName, i,
                                     Count);
                return false;
            }
            char *end = nullptr;
            errno = 0;
            const double v = std::strtod(token, &end);
            if (end == token || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
                VornWarningMsgPrintf("Volume \"%s\": malformed number \"%s\" (sample %lld).",
                                     FileName, token, i);
                return false;
            }
            Out.push_back(v);
        }
        return true;
    }
    static const int kBytes[7] = {0, 0, 2, 4, 1, 4, 8};
    const int size = kBytes[DataType];
    unsigned char buf[8];
    for (long long i = 0; i < Count; i++) {
        if (std::fread(buf, 1, static_cast<size_t>(size), F) != static_cast<size_t>(size)) {
            VornWarningMsgPrintf("Volume \"%s\": %lld samples, %lld expected.", FileName, i,
                                 Count);
            return false;
        }
        Out.push_back(VolDecode(buf, DataType));
        if (!std::isfinite(Out.back())) {
            VornWarningMsgPrintf("Volume \"%s\": sample %lld is not a finite number.", FileName, i);
            return false;
        }
    }
    return true;
}

} // namespace

TrivTVStruct *TrivLoadVolumeIntoTV(const char *FileName, int DataType, const double Sizes[3],
                                   const double Orders[3])
try {
    if (FileName == nullptr || Sizes == nullptr || Orders == nullptr) {
        VornWarningMsg("Volume: no file name, sizes or orders.");
        return nullptr;
    }
    if (DataType < 1 || DataType > 6) {
        VornWarningMsgPrintf("Volume \"%s\": unknown data type %d (1 to 6).", FileName, DataType);
        return nullptr;
    }
    long long sizes[3], orders[3], total = 1;
    for (int d = 0; d < 3; d++) {
        // Each side is checked against its own order: a side may be far
        // longer than the highest order, only the order must fit it.
        if (!VolWholeNumber(Sizes[d], 2, INT32_MAX, sizes[d]) ||
            !VolWholeNumber(Orders[d], 1, CAGD_MAX_ORDER, orders[d]) || orders[d] > sizes[d]) {
            VornWarningMsgPrintf("Volume \"%s\": bad size %g or order %g along axis %d.",
                                 FileName, Sizes[d], Orders[d], d);
            return nullptr;
        }
        // Each factor is below 2^31 and the running product at most 2^24
        // before it, so the product fits.
        total *= sizes[d];
        if (total > kVolMaxSamples) {
            const long double all = static_cast<long double>(Sizes[0]) * Sizes[1] * Sizes[2];
            VornWarningMsgPrintf("Volume \"%s\": %.0f x %.0f x %.0f = %.0Lf samples are too many "
                                 "(at most %lld).",
                                 FileName, Sizes[0], Sizes[1], Sizes[2], all, kVolMaxSamples);
            return nullptr;
        }
    }
    std::unique_ptr<FILE, VolFileCloser> file(std::fopen(FileName, DataType == 1 ? "r" : "rb"));
    if (!file) {
        VornWarningMsgPrintf("Volume \"%s\": cannot open the file.", FileName);
        return nullptr;
    }
    // A binary file shorter than asked is refused before the samples are
    // allocated; text samples grow with what the file really holds.
    bool checkedLength = false;
    if (DataType != 1 && std::fseek(file.get(), 0, SEEK_END) == 0) {
        static const long long kBytes[7] = {0, 0, 2, 4, 1, 4, 8};
        const long length = std::ftell(file.get());
        if (length >= 0 && length < total * kBytes[DataType]) {
            VornWarningMsgPrintf("Volume \"%s\": %ld bytes, %lld expected.", FileName, length,
                                 total * kBytes[DataType]);
            return nullptr;
        }
        std::rewind(file.get());
        checkedLength = length >= 0;
    }
    std::vector<double> samples;
    if (checkedLength)
        samples.reserve(static_cast<size_t>(total));
    if (!VolReadSamples(file.get(), DataType, total, samples, FileName))
        return nullptr;
    const int nu = static_cast<int>(sizes[0]), nv = static_cast<int>(sizes[1]),
              nw = static_cast<int>(sizes[2]);
    // A B-spline record holds the samples: a Bezier one would tie each
    // side's length to the highest order.
    TrivTVStruct *grid = TrivBspTVNew(nu, nv, nw, 2, 2, 2, CAGD_PT_E1_TYPE);
    if (grid == nullptr)
        return nullptr;
    std::copy(samples.begin(), samples.end(), grid->Points[1]);
    TrivTVStruct *tv = TrivTVInterpPts(grid, static_cast<int>(orders[0]),
                                       static_cast<int>(orders[1]), static_cast<int>(orders[2]),
                                       0, 0, 0);
    TrivTVFree(grid);
    return tv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
