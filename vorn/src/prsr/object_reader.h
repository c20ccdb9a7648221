// The grammar of the data files (doc/formats.md) over a token source: builds
// kernel objects from the text or the binary form. Throws FormatError on
// malformed input; everything built so far is freed on the way out. An
// element of a list that cannot be read is left out instead (a refusal), when
// the input past it can be found: one bad object does not cost its neighbours.
#ifndef VORN_PRSR_OBJECT_READER_H
#define VORN_PRSR_OBJECT_READER_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "prsr/owned.h"
#include "prsr/token_source.h"
#include "vp.h"

namespace vorn::prsr {

// An object left out: where it starts, its name when it has one, and the
// failure (its place and text) that refused it.
struct Refusal {
    std::string Where;
    std::string Name;
    bool Named = false;
    std::string ErrorWhere;
    std::string What;
};

class ObjectReader {
public:
    explicit ObjectReader(TokenSource &Source) : src_(Source) {}

    // The next top-level object, or null at the end of the input.
    VPObjectStruct *ReadTopObject();

    // Where an object begins: its place, the brackets open before it and the
    // refusals kept so far.
    struct ObjectStart {
        std::string Where;
        int Level = 0;
        size_t Refused = 0;
    };
    // Taken with the object's opening token peeked.
    ObjectStart Start() { return {src_.Where(), src_.Depth(), refusals_.size()}; }
    // After Error was thrown while reading the object (at depth Depth) that
    // began at Start: the rest of the object skipped and its refusal kept in
    // place of those inside it. False when the input past it cannot be found
    // (the error is then the reader's end).
    bool Refuse(const FormatError &Error, const ObjectStart &Start, int Depth);
    const std::vector<Refusal> &Refusals() const { return refusals_; }
    // The first failure met, in reading order (place and text), if any.
    const std::optional<std::pair<std::string, std::string>> &FirstFailure() const
    {
        return first_;
    }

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
    // The name of the object being read at each depth, once read.
    std::vector<std::optional<std::string>> names_;
    std::vector<Refusal> refusals_;
    std::optional<std::pair<std::string, std::string>> first_;
};

} // namespace vorn::prsr

#endif
