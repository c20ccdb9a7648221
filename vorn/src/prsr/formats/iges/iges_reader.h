// The IGES reader: entities of the directory built into kernel objects on
// demand, each in model space (its own transformation applied), with guards
// against pointer cycles, runaway nesting and exploding references.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_READER_H
#define VORN_PRSR_FORMATS_IGES_IGES_READER_H

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "prsr/formats/iges/iges_analytic.h"
#include "prsr/formats/iges/iges_global.h"
#include "prsr/formats/iges/iges_params.h"
#include "prsr/formats/iges/iges_records.h"
#include "prsr/owned.h"
#include "vp.h"

namespace vorn::prsr::formats::iges {

// Entity types read at the top level besides the geometry's own.
inline constexpr int kIgesCurveOnSurface = 142;
inline constexpr int kIgesGeneralNote = 212;
inline constexpr int kIgesRectangularArray = 412;
inline constexpr int kIgesCircularArray = 414;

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

// From a surface entity's own parameters (those its parameter-space curves
// use) to the parameters of the B-spline read for it; empty: the same.
using NativeMap = std::function<std::array<double, 2>(double U, double V)>;

// One edge of a face's boundary loop, in the loop's direction.
struct LoopEdge {
    OwnedCrv Model;                   // in model space; null for a vertex entry
    std::array<double, 3> Vertex{};   // the point of a vertex entry
    OwnedCrv Param;                   // in the surface's own parameters, or null
    long long EdgeKey = -1;           // the same key twice in a loop: a seam
};
using EdgeLoop = std::vector<LoopEdge>;

class IgesReader {
public:
    IgesReader(const IgesSections &Sections, const GlobalInfo &Global, const LoadOptions &Options,
               std::string FileName);

    // Every entity that stands on its own, as one list object.
    OwnedObject ReadAll();
    // After ReadAll: "<count> entities skipped: <n> of type <t>, ..." for the
    // entities not read (unsupported ones, and those only other skipped
    // entities refer to), or "" when every one was read.
    std::string SkippedSummary();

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
    // Applies Index's own transformation, when it has one, to what was built
    // for it.
    void Place(int Index, VPObjectStruct *Obj);
    void Place(int Index, TrimSrfStruct *TrimSrf);

    // ---- Geometry in model space; null when the entity's kind is not
    // supported here (noted once per type).
    // Name, when given, receives the entity's name property (406 form 15).
    OwnedCrv Curve(int Index, std::string *Name = nullptr);
    // Map, when given, receives how the entity's own parameters reach the
    // B-spline's.
    OwnedSrf Surface(int Index, std::string *Name = nullptr, NativeMap *Map = nullptr);
    // Whether the entity is an analytic surface (108 plane, 190 .. 198),
    // which has no bounds of its own: its extent comes from a face.
    bool IsAnalyticSurface(int Index) const;
    // The trimmed surface of SurfaceIndex bounded by Loops (the first one the
    // outer loop); null (noted, naming Face) when the loops do not bound it.
    // Without OuterFirst every loop is a hole in the surface's own edges.
    OwnedTrimSrf FaceOf(int SurfaceIndex, std::vector<EdgeLoop> &Loops, int Face,
                        bool OuterFirst);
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
    OwnedCrv ParametricSplineCurve(ParamCursor &P);
    OwnedSrf SplineSurface(ParamCursor &P);
    OwnedSrf ParametricSplineSurface(ParamCursor &P);
    OwnedSrf RuledSurface(int Index, ParamCursor &P, NativeMap *Map);
    OwnedSrf RevolvedSurface(int Index, ParamCursor &P, NativeMap *Map);
    OwnedSrf TabulatedCylinder(int Index, ParamCursor &P, NativeMap *Map);
    // The analytic surface of a 108, 190 .. 198 entity in model space.
    AnalyticSurface Analytic(int Index);
    // The three reals of the 116 point (Direction false) or the 123
    // direction (Direction true, made unit) Pointer names, in model space.
    Vec3 VectorOf(long long Pointer, const ParamCursor &At, bool Direction);
    OwnedTrimSrf AnalyticFace(int SurfaceIndex, std::vector<EdgeLoop> &Loops, int Face);
    OwnedTrimSrf SplineFace(int SurfaceIndex, std::vector<EdgeLoop> &Loops, int Face,
                            bool OuterFirst);
    // Bounded surfaces (iges_bounded.cpp) and boundary representations
    // (iges_brep.cpp).
    EdgeLoop BoundaryOf(long long Pointer, const ParamCursor &At);
    EdgeLoop CurveOnSurfaceLoop(long long Pointer, const ParamCursor &At);
    OwnedTrimSrf BoundedSurface(int Index, ParamCursor &P);
    OwnedTrimSrf BoundedPlane(int Index);
    // The fields of item Number (from 1) of a 502 or 504 list of
    // FieldsPerItem fields each.
    ParamCursor ListItem(int ListIndex, int Type, long long Number, int FieldsPerItem,
                         const ParamCursor &At);
    Vec3 ListedVertex(int ListIndex, long long Number, const ParamCursor &At);
    OwnedCrv ListedEdge(int ListIndex, long long Number, const ParamCursor &At);
    EdgeLoop LoopOf(int LoopIndex, const ParamCursor &At);
    OwnedTrimSrf FaceObject(int Index, ParamCursor &P);
    OwnedObject ShellObject(int Index, ParamCursor &P);
    OwnedObject SolidObject(int Index, ParamCursor &P);
    // Marks the faces some shell lists and the shells some solid lists: a
    // face or shell no one lists stands on its own, whatever its status.
    void MarkBrepParents(std::vector<char> &Listed);
    // Offsets, approximated within the file's resolution (iges_offsets.cpp).
    OwnedCrv OffsetCurve(int Index, ParamCursor &P);
    OwnedSrf OffsetSurface(int Index, ParamCursor &P, NativeMap *Map);
    OwnedTrimSrf TrimmedSurface(int Index, ParamCursor &P);
    // The fields of the 142 entity Pointer names (checked to be one).
    struct CurveOnSurfaceFields {
        int Index;
        ParamCursor Cursor; // after the fields
        long long Param, Model, Preferred;
    };
    CurveOnSurfaceFields CurveOnSurface(long long Pointer, const ParamCursor &At);
    TrimCrvStruct *BoundaryLoop(long long Pointer, const ParamCursor &At, const CagdSrfStruct *Srf,
                                const NativeMap &Map);
    OwnedObject CopiousObject(int Index, ParamCursor &P);
    OwnedObject PointObject(int Index, ParamCursor &P);
    OwnedObject GroupObject(int Index, ParamCursor &P);
    OwnedObject InstanceObject(int Index, ParamCursor &P);
    // Rectangular (412) and circular (414) arrays: a list of placed copies.
    OwnedObject ArrayInstanceObject(int Index, ParamCursor &P);
    // A curve on a surface that stands on its own: its model-space curve.
    OwnedObject CurveOnSurfaceObject(int Index, ParamCursor &P);
    // A 212 general note: its strings' outlines (iges_annotation.cpp).
    OwnedObject GeneralNoteObject(int Index, ParamCursor &P);
    // Members of a group or a subfigure, flattened into Out when groups are ignored.
    void AddMember(int Index, std::vector<OwnedObject> &Out);
    std::string NameFrom(int Index, ParamCursor &After);
    std::string PropertyName(int Index, ParamCursor &After);
    OwnedObject ListOf(std::vector<OwnedObject> &Members, const std::string &Name);
    void MarkGrouped(std::vector<char> &Grouped);
    // Marks the dependent entities Index points at, and theirs.
    void MarkDependents(int Index, std::vector<char> &Marks);

    const IgesSections &sections_;
    GlobalInfo global_;
    LoadOptions options_;
    std::string fileName_;
    std::vector<std::unique_ptr<std::vector<ParamField>>> params_;
    std::vector<std::optional<Mat4>> matrices_;
    std::vector<char> active_;
    std::vector<char> consulted_; // its parameters were read
    std::vector<char> skipped_;   // noted as not supported
    int depth_ = 0;
    long long visits_ = 0;
    std::set<int> unsupported_;
};

// Whether uv curves from UvFirst to UvLast, through Srf, start and end where
// model curves from ModelFirst to ModelLast do (Reversed: the other way
// round), to 1e-4 of the surface's size.
bool UvMeetsModel(const CagdSrfStruct *Srf, const CagdCrvStruct *UvFirst,
                  const CagdCrvStruct *UvLast, const CagdCrvStruct *ModelFirst,
                  const CagdCrvStruct *ModelLast, bool &Reversed);

// Knots of a cubic B-spline made of Bezier pieces that meet at Breaks: the
// ends 4 times, the inner joints 3 times.
void CubicPieceKnots(const std::vector<double> &Breaks, double *Knots);

// A curve in a surface's own parameters taken through Map into the
// parameters of its B-spline: a polyline through samples (E2).
OwnedCrv MapParamCurve(const CagdCrvStruct *Crv, const NativeMap &Map);

// The kernel's matrix type holding M (both in row-vector form).
void ToKernelMatrix(const Mat4 &M, VornHmgnMatType Mat);
// Applies a 4x4 transformation (kernel row-vector form) to a curve in place.
void TransformCurve(CagdCrvStruct *Crv, const Mat4 &M);

} // namespace vorn::prsr::formats::iges

#endif
