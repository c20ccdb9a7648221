// The byte records of an AVI (RIFF) movie with one uncompressed video
// stream. All numbers are little-endian; the records are written and read
// field by field, so the host's byte order and padding never matter.
#ifndef KELMO_PLATFORM_AVI_FORMAT_H
#define KELMO_PLATFORM_AVI_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace avi
{

// A four-character code as the number it is stored as.
constexpr uint32_t FourCC(const char (&Code)[5])
{
    return static_cast<uint32_t>(static_cast<unsigned char>(Code[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(Code[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(Code[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(Code[3])) << 24;
}

inline constexpr uint32_t kRiff = FourCC("RIFF");
inline constexpr uint32_t kList = FourCC("LIST");
inline constexpr uint32_t kAviForm = FourCC("AVI ");
inline constexpr uint32_t kHeaderList = FourCC("hdrl");
inline constexpr uint32_t kMainHeader = FourCC("avih");
inline constexpr uint32_t kStreamList = FourCC("strl");
inline constexpr uint32_t kStreamHeader = FourCC("strh");
inline constexpr uint32_t kStreamFormat = FourCC("strf");
inline constexpr uint32_t kMovieList = FourCC("movi");
inline constexpr uint32_t kIndex = FourCC("idx1");
inline constexpr uint32_t kVideoStream = FourCC("vids");
// The chunk of an uncompressed frame of stream 0.
inline constexpr uint32_t kFrameChunk = FourCC("00db");

inline constexpr uint32_t kHasIndex = 0x10;     // main header flag
inline constexpr uint32_t kKeyFrame = 0x10;     // index entry flag
inline constexpr uint32_t kUncompressedRgb = 0; // bitmap compression

// 'avih' (56 bytes).
struct AviMainHeader {
    uint32_t MicroSecPerFrame = 0;
    uint32_t MaxBytesPerSec = 0;
    uint32_t PaddingGranularity = 0;
    uint32_t Flags = 0;
    uint32_t TotalFrames = 0;
    uint32_t InitialFrames = 0;
    uint32_t Streams = 0;
    uint32_t SuggestedBufferSize = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Reserved[4] = {0, 0, 0, 0};
};
inline constexpr uint32_t kMainHeaderBytes = 56;

// 'strh' (56 bytes): what the stream is and how fast it plays (Rate / Scale
// samples per second).
struct AviStreamHeader {
    uint32_t Type = 0;    // kVideoStream
    uint32_t Handler = 0; // the codec's four-character code
    uint32_t Flags = 0;
    uint16_t Priority = 0;
    uint16_t Language = 0;
    uint32_t InitialFrames = 0;
    uint32_t Scale = 0;
    uint32_t Rate = 0;
    uint32_t Start = 0;
    uint32_t Length = 0; // frames
    uint32_t SuggestedBufferSize = 0;
    int32_t Quality = 0; // -1: the default
    uint32_t SampleSize = 0;
    int16_t Frame[4] = {0, 0, 0, 0}; // left, top, right, bottom
};
inline constexpr uint32_t kStreamHeaderBytes = 56;

// 'strf' of a video stream: the bitmap format of every frame (40 bytes).
struct AviBitmapInfoHeader {
    uint32_t Size = 40;
    int32_t Width = 0;
    int32_t Height = 0; // positive: rows bottom-up
    uint16_t Planes = 1;
    uint16_t BitCount = 24;
    uint32_t Compression = kUncompressedRgb;
    uint32_t SizeImage = 0;
    int32_t XPelsPerMeter = 0;
    int32_t YPelsPerMeter = 0;
    uint32_t ClrUsed = 0;
    uint32_t ClrImportant = 0;
};
inline constexpr uint32_t kBitmapInfoHeaderBytes = 40;

// One 'idx1' entry (16 bytes); the offset counts from the 'movi' code.
struct AviIndexEntry {
    uint32_t ChunkId = 0;
    uint32_t Flags = 0;
    uint32_t Offset = 0;
    uint32_t Length = 0;
};
inline constexpr uint32_t kIndexEntryBytes = 16;

// Little-endian numbers in and out of byte arrays.
void PutU16(std::vector<uint8_t> &Out, uint16_t Value);
void PutU32(std::vector<uint8_t> &Out, uint32_t Value);
uint16_t GetU16(const uint8_t *In);
uint32_t GetU32(const uint8_t *In);

// The records' bytes (exactly their byte counts above), and back.
void Encode(const AviMainHeader &Header, std::vector<uint8_t> &Out);
void Encode(const AviStreamHeader &Header, std::vector<uint8_t> &Out);
void Encode(const AviBitmapInfoHeader &Header, std::vector<uint8_t> &Out);
void Encode(const AviIndexEntry &Entry, std::vector<uint8_t> &Out);
AviMainHeader DecodeMainHeader(const uint8_t *In);
AviStreamHeader DecodeStreamHeader(const uint8_t *In);
AviBitmapInfoHeader DecodeBitmapInfoHeader(const uint8_t *In);
AviIndexEntry DecodeIndexEntry(const uint8_t *In);

} // namespace avi

#endif
