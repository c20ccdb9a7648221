/*
 * Turns the records of an AVI file into little-endian bytes and back. The Encode overloads append
 * to the end of the caller's vector through PutU16 and PutU32, so records can be written one after
 * another into one buffer. The decoders read at fixed offsets through GetU16 and GetU32 and check
 * no length: the caller must have the record's full byte count behind the pointer. Field order is
 * the file layout, so an encoder and its decoder must change together.
 */
#include "AviFormat.h"

namespace avi
{

void PutU16(std::vector<uint8_t> &Out, uint16_t Value)
{
    Out.push_back(static_cast<uint8_t>(Value & 0xFF));
    Out.push_back(static_cast<uint8_t>(Value >> 8));
}

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void PutU32(std::vector<uint8_t> &Out, uint32_t Value)
{
    for (int shift = 0; shift < 32; shift += 8)
        Out.push_back(static_cast<uint8_t>((Value >> shift) & 0xFF));
}

uint16_t GetU16(const uint8_t *In)
{
    return static_cast<uint16_t>(In[0] | In[1] << 8);
}

// Each byte is widened to unsigned before the shift; left as it is, it would become a signed int,
// and a top byte of 0x80 or more shifted by 24 would not fit.
uint32_t GetU32(const uint8_t *In)
{
    return static_cast<uint32_t>(In[0]) | static_cast<uint32_t>(In[1]) << 8 |
           static_cast<uint32_t>(In[2]) << 16 | static_cast<uint32_t>(In[3]) << 24;
}

// Fourteen numbers of 4 bytes make the 56 of kMainHeaderBytes.
void Encode(const AviMainHeader &H, std::vector<uint8_t> &Out)
{
    for (uint32_t v : {H.MicroSecPerFrame, H.MaxBytesPerSec, H.PaddingGranularity, H.Flags,
                       H.TotalFrames, H.InitialFrames, H.Streams, H.SuggestedBufferSize, H.Width,
                       H.Height, H.Reserved[0], H.Reserved[1], H.Reserved[2], H.Reserved[3]})
        PutU32(Out, v);
}

void Encode(const AviStreamHeader &H, std::vector<uint8_t> &Out)
{
    PutU32(Out, H.Type);
    PutU32(Out, H.Handler);
    PutU32(Out, H.Flags);
    // The only two 16-bit fields before Frame; writing them wider would shift everything after
    // them. The total is 12 + 4 + 32 + 8 = 56 bytes.
    PutU16(Out, H.Priority);
    PutU16(Out, H.Language);
    for (uint32_t v : {H.InitialFrames, H.Scale, H.Rate, H.Start, H.Length, H.SuggestedBufferSize,
                       static_cast<uint32_t>(H.Quality), H.SampleSize})
        PutU32(Out, v);
    // The cast keeps the bit pattern, so a negative edge comes back unchanged from
    // DecodeStreamHeader.
    for (int16_t v : H.Frame)
        PutU16(Out, static_cast<uint16_t>(v));
}

void Encode(const AviBitmapInfoHeader &H, std::vector<uint8_t> &Out)
{
    // Size is written as the caller left it, 40 by default, and is not worked out here.
    PutU32(Out, H.Size);
    PutU32(Out, static_cast<uint32_t>(H.Width));
    PutU32(Out, static_cast<uint32_t>(H.Height));
    PutU16(Out, H.Planes);
    PutU16(Out, H.BitCount);
    for (uint32_t v : {H.Compression, H.SizeImage, static_cast<uint32_t>(H.XPelsPerMeter),
                       static_cast<uint32_t>(H.YPelsPerMeter), H.ClrUsed, H.ClrImportant})
        PutU32(Out, v);
}

void Encode(const AviIndexEntry &E, std::vector<uint8_t> &Out)
{
    for (uint32_t v : {E.ChunkId, E.Flags, E.Offset, E.Length})
        PutU32(Out, v);
}

AviMainHeader DecodeMainHeader(const uint8_t *In)
{
    AviMainHeader h;
    // The targets in file order, matching the list in Encode; the loop below moves 4 bytes on for
    // each.
    uint32_t *fields[] = {&h.MicroSecPerFrame,
                          &h.MaxBytesPerSec,
                          &h.PaddingGranularity,
                          &h.Flags,
                          &h.TotalFrames,
                          &h.InitialFrames,
                          &h.Streams,
                          &h.SuggestedBufferSize,
                          &h.Width,
                          &h.Height,
                          &h.Reserved[0],
                          &h.Reserved[1],
                          &h.Reserved[2],
                          &h.Reserved[3]};
    for (uint32_t *field : fields) {
        *field = GetU32(In);
        In += 4;
    }
    return h;
}

AviStreamHeader DecodeStreamHeader(const uint8_t *In)
{
    AviStreamHeader h;
    h.Type = GetU32(In);
    h.Handler = GetU32(In + 4);
    h.Flags = GetU32(In + 8);
    h.Priority = GetU16(In + 12);
    h.Language = GetU16(In + 14);
    h.InitialFrames = GetU32(In + 16);
    h.Scale = GetU32(In + 20);
    h.Rate = GetU32(In + 24);
    h.Start = GetU32(In + 28);
    h.Length = GetU32(In + 32);
    h.SuggestedBufferSize = GetU32(In + 36);
    // Stored as unsigned bits: -1 is written as 0xFFFFFFFF and turns back into -1 here.
    h.Quality = static_cast<int32_t>(GetU32(In + 40));
    h.SampleSize = GetU32(In + 44);
    // Four 16-bit values at offsets 48, 50, 52 and 54, ending the record at 56.
    for (int i = 0; i < 4; i++)
        h.Frame[i] = static_cast<int16_t>(GetU16(In + 48 + 2 * i));
    return h;
}

AviBitmapInfoHeader DecodeBitmapInfoHeader(const uint8_t *In)
{
    AviBitmapInfoHeader h;
    h.Size = GetU32(In);
    h.Width = static_cast<int32_t>(GetU32(In + 4));
    h.Height = static_cast<int32_t>(GetU32(In + 8));
    h.Planes = GetU16(In + 12);
    h.BitCount = GetU16(In + 14);
    h.Compression = GetU32(In + 16);
    h.SizeImage = GetU32(In + 20);
    h.XPelsPerMeter = static_cast<int32_t>(GetU32(In + 24));
    h.YPelsPerMeter = static_cast<int32_t>(GetU32(In + 28));
    h.ClrUsed = GetU32(In + 32);
    h.ClrImportant = GetU32(In + 36);
    return h;
}

AviIndexEntry DecodeIndexEntry(const uint8_t *In)
{
    // The braces fill the members in the order they are declared, so reordering AviIndexEntry
    // would change what is read.
    return {GetU32(In), GetU32(In + 4), GetU32(In + 8), GetU32(In + 12)};
}

} // namespace avi
