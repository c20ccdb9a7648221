// The grammar of the data files (doc/formats.md) over a token source: builds
// kernel objects from the text or the binary form. Throws FormatError on
// malformed input; everything built so far is freed on the way out.
#ifndef VORN_PRSR_OBJECT_READER_H
#define VORN_PRSR_OBJECT_READER_H

#include <cstdint>
#include <vector>

#include "prsr/owned.h"
#include "prsr/token_source.h"
#include "vp.h"

namespace vorn::prsr {

class ObjectReader {
public:
    explicit ObjectReader(TokenSource &Source) : src_(Source) {}

    // The next top-level object, or null at the end of the input.
    VPObjectStruct *ReadTopObject();

private:
    // Token helpers (reader_tokens.cpp).
    bool PeekOpen(const char *Keyword);
    void ExpectOpen(const char *Keyword, const char *What);
    void ExpectBareOpen(const char *What);
    void ExpectClose(const char *What);
    bool TakeWord(const char *Keyword);
    std::string ReadWordText(const char *What);
    // The text of the next token (a keyword, word or string), which becomes a
    // C string: a NUL byte inside it is an error.
    std::string TakeText(const char *What);
    int ReadInt(const char *What);
    int ReadCount(const char *What, int Min);
    double ReadReal(const char *What);
    float ReadFloat(const char *What);
    void ReadReals(double *Values, int Count, const char *What);
    // Fails when Count items of at least ItemBytes each cannot fit in the rest
    // of the input: counts are checked before anything is allocated.
    void CheckFits(uint64_t Count, uint64_t ItemBytes, const char *What);
    uint64_t PointBytes(int Coords) const;

    // Objects, attributes, lists and scalar kinds (object_reader.cpp).
    VPObjectStruct *ReadObject(int Depth);
    bool PeekAttribute();
    OwnedAttrs ReadAttributes(int Depth);
    void ReadAttribute(VornAttribStruct **Attrs, int Depth);
    VPObjectStruct *ReadBody(const char *Name, int Depth);
    VPObjectStruct *ReadListBody(const char *Name, int Depth);
    VPObjectStruct *ReadScalarBody(const char *Name, VPObjStructType Kind, int Depth);
    VPObjectStruct *ReadRecordBody(const char *Name, VPObjStructType Kind, int Depth);

    // Polygons (poly_reader.cpp).
    VPObjectStruct *ReadPolyBody(const char *Name, int Depth);
    VPPolygonStruct *ReadPolygon(int Depth);
    VPVertexStruct *ReadVertex(int Depth);

    // Freeform records (freeform_reader.cpp). Each reads a whole form and
    // returns null for the empty form ("[CURVE]").
    void ReadKnots(double *KV, int Count);
    void ReadPoints(double * const *Points, int Count, CagdPointType PType);
    CagdPointType ReadPointType();
    CagdCrvStruct *ReadCurve(int Depth);
    CagdSrfStruct *ReadSurface(int Depth);
    TrivTVStruct *ReadTrivar(int Depth);
    TrngTriangSrfStruct *ReadTriSrf(int Depth);
    MvarMVStruct *ReadMultiVar(int Depth);

    // Composite records (composite_reader.cpp).
    TrimSrfStruct *ReadTrimSrf(int Depth);
    TrimCrvStruct *ReadTrimCrv(int Depth);
    MdlModelStruct *ReadModel(int Depth);
    void ReadModelSurface(MdlModelStruct *Model, const std::vector<MdlTrimSegStruct *> &Segments,
                          std::vector<MdlTrimSrfStruct *> &Surfaces, int Depth);
    VMdlVModelStruct *ReadVModel(int Depth);
    VMdlVoxelVModelStruct *ReadVoxels(int Depth);

    TokenSource &src_;
};

} // namespace vorn::prsr

#endif
