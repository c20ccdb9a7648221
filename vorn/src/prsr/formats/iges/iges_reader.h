// The IGES reader: entities of the directory built into kernel objects on
// demand, each in model space (its own transformation applied), with guards
// against pointer cycles, runaway nesting and exploding references.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_READER_H
#define VORN_PRSR_FORMATS_IGES_IGES_READER_H

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "prsr/formats/iges/iges_global.h"
#include "prsr/formats/iges/iges_params.h"
#include "prsr/formats/iges/iges_records.h"
#include "prsr/owned.h"
#include "vp.h"

namespace vorn::prsr::formats::iges {

struct LoadOptions {
    bool ClipTrimmedSrfs = false;
    bool DumpAll = false;
    bool IgnoreGrouping = true;
    bool ConvertApprox = false;
    bool ParamTrimCrvs = true;
    bool Messages = false;
};

using Mat4 = std::array<std::array<double, 4>, 4>;
using OwnedCrv = Owned<CagdCrvStruct, CagdCrvFree>;
using OwnedCrvList = Owned<CagdCrvStruct, CagdCrvFreeList>;
using OwnedSrf = Owned<CagdSrfStruct, CagdSrfFree>;
using OwnedTrimSrf = Owned<TrimSrfStruct, TrimSrfFree>;

class IgesReader {
public:
    IgesReader(const IgesSections &Sections, const GlobalInfo &Global, const LoadOptions &Options,
               std::string FileName);

    // Every entity that stands on its own, as one list object.
    OwnedObject ReadAll();

    const LoadOptions &Options() const { return options_; }
    const GlobalInfo &Global() const { return global_; }

    // ---- Access to entities.
    const DirectoryEntry &Entry(int Index) const { return sections_.Entries[Index]; }
    // "entity 126 at D13", for messages.
    std::string Where(int Index) const;
    // Its parameters, positioned after the entity type.
    ParamCursor Params(int Index);
    // The entry a pointer field names, failing at the field otherwise.
    int Resolve(long long Pointer, const ParamCursor &At) const;
    // Its own transformation (124 chain), or false when it has none.
    bool Transform(int Index, Mat4 &Result);

    // ---- Geometry in model space; null when the entity's kind is not
    // supported here (noted once per type).
    // Name, when given, receives the entity's name property (406 form 15).
    OwnedCrv Curve(int Index, std::string *Name = nullptr);
    OwnedSrf Surface(int Index, std::string *Name = nullptr);
    OwnedObject Object(int Index);
    // The pieces of a curve: a composite's components (each in model space),
    // or the curve itself.
    std::vector<OwnedCrv> CurvePieces(int Index);

    // Reports an entity type the reader skips (once per type, when Messages).
    void NoteUnsupported(int Index, const char *Why = nullptr);
    void Note(const std::string &Message) const;

private:
    // Marks an entity as being built while alive; refuses cycles, deep
    // nesting and more builds than a file of this size can sensibly ask for.
    class Visit {
    public:
        Visit(IgesReader &Reader, int Index);
        ~Visit();
        Visit(const Visit &) = delete;
        Visit &operator=(const Visit &) = delete;

    private:
        IgesReader &reader_;
        int index_;
    };

    // The family builders (iges_curves.cpp, iges_surfaces.cpp, iges_structure.cpp).
    OwnedCrv Line(ParamCursor &P);
    OwnedCrv CircularArc(ParamCursor &P);
    OwnedCrv ConicArc(int Index, ParamCursor &P);
    OwnedCrv CopiousAsCurve(int Index, ParamCursor &P);
    OwnedCrv Composite(ParamCursor &P);
    OwnedCrv SplineCurve(ParamCursor &P);
    OwnedSrf SplineSurface(ParamCursor &P);
    OwnedTrimSrf TrimmedSurface(int Index, ParamCursor &P);
    TrimCrvStruct *BoundaryLoop(long long Pointer, const ParamCursor &At, const CagdSrfStruct *Srf);
    OwnedObject CopiousObject(int Index, ParamCursor &P);
    OwnedObject PointObject(int Index, ParamCursor &P);
    OwnedObject GroupObject(int Index, ParamCursor &P);
    OwnedObject InstanceObject(int Index, ParamCursor &P);
    // Members of a group or a subfigure, flattened into Out when groups are ignored.
    void AddMember(int Index, std::vector<OwnedObject> &Out);
    std::string NameFrom(int Index, ParamCursor &After);
    OwnedObject ListOf(std::vector<OwnedObject> &Members, const std::string &Name);
    void MarkGrouped(std::vector<char> &Grouped);

    const IgesSections &sections_;
    GlobalInfo global_;
    LoadOptions options_;
    std::string fileName_;
    std::vector<std::unique_ptr<std::vector<ParamField>>> params_;
    std::vector<std::optional<Mat4>> matrices_;
    std::vector<char> active_;
    int depth_ = 0;
    long long visits_ = 0;
    std::set<int> unsupported_;
};

// The kernel's matrix type holding M (both in row-vector form).
void ToKernelMatrix(const Mat4 &M, VornHmgnMatType Mat);
// Applies a 4x4 transformation (kernel row-vector form) to a curve in place.
void TransformCurve(CagdCrvStruct *Crv, const Mat4 &M);

} // namespace vorn::prsr::formats::iges

#endif
