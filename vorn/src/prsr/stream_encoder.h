// Write streams of foreign formats: the stream table (prsr/streams.cpp) hands
// every object put to such a stream to its encoder instead of the native
// writers, and closes the file with the encoder's trailer.
#ifndef VORN_PRSR_STREAM_ENCODER_H
#define VORN_PRSR_STREAM_ENCODER_H

#include <memory>
#include <string>

#include "vp.h"

namespace vorn::prsr {

class StreamEncoder {
public:
    virtual ~StreamEncoder() = default;
    // The bytes that open the file.
    virtual std::string Header() = 0;
    // Appends Obj's bytes to Out; false (reported) when Obj cannot be written.
    virtual bool Encode(const VPObjectStruct *Obj, std::string &Out) = 0;
    // The bytes that close the file.
    virtual std::string Trailer() = 0;
};

// Opens FileName for writing through Encoder (a ".gz" name is compressed) and
// writes its header: a stream handle, or -1 when the file cannot be opened
// (kept for VPHasError, reported only when Report).
int OpenEncodedStream(const char *FileName, std::unique_ptr<StreamEncoder> Encoder, bool Report);

} // namespace vorn::prsr

#endif
