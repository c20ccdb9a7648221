// Builds kernel objects from a parsed OBJ model. Indices were checked by the
// parser; here every corner becomes a vertex, every element a polygon, their
// records cut from the record pool a batch at a time (a mesh of millions of
// faces takes no allocation or lock per record).
#include "prsr/formats/obj/obj_builder.h"

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "attr.h"
#include "common/record_pool.h"
#include "geom.h"
#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/owned.h"
#include "prsr/read_errors.h"
#include "prsr/vp_settings.h"

namespace vorn::prsr::formats::obj {

namespace {

using Vec3 = std::array<double, 3>;
using PolygonChain = OwnedChain<VPPolygonStruct, VPFreePolygonList>;

// Turns a parsed model into kernel objects, or reports an error and gives null. BuildObjects
// gathers the groups that hold elements, sorts these into faces, lines and points, and makes one
// object per kind present, either for each group or for all groups together; positions without any
// elements become a single point list. MakeObject chains the polygons, each built by MakePolygon
// from its vertices, and Paint then colours the result. A null from a kernel allocation throws
// NoMemory, and the owners along the way free what was built before BuildObjects catches it.
struct NoMemory {};

enum class Kind { Polygons, Polylines, Points };

// Scales V to length 1, so (3, 0, 4) of length 5 becomes (0.6, 0, 0.8). On false V is unchanged.
bool Normalize(Vec3 &V)
{
    const double length = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    // The comparison is negated so that a NaN length fails too; a plain "length <= 1e-300" would
    // let it through.
    if (!(length > 1e-300) || !std::isfinite(length))
        return false;
    for (double &c : V)
        c /= length;
    return true;
}

class Builder {
public:
    Builder(const Model &M, const MaterialTable &Materials, const BuildOptions &Options)
        : model_(M), materials_(Materials), options_(Options)
    {
        // Done before any vertex is made, because a shared position needs the sum over all its
        // faces.
        if (Options.ForceSmoothing)
            AverageFaceNormals();
    }

    // One object of the elements (null for none).
    OwnedObject MakeObject(Kind K, const std::vector<const Element *> &Elements,
                           const std::string &Name);
    // A point list of every position (a file of vertices only).
    OwnedObject MakeCloud();

private:
    void AverageFaceNormals();
    VPPolygonStruct *MakePolygon(const Element &E, bool Face);
    VPVertexStruct *MakeVertex(const Corner &C, bool Face);
    const Material *Find(int MaterialIndex);
    void Paint(VPObjectStruct *Obj, const std::vector<const Element *> &Elements);

    // These are references, so the model, materials and options must outlive the builder.
    const Model &model_;
    const MaterialTable &materials_;
    const BuildOptions &options_;
    // Indexed by position, like smoothValid_; both stay empty unless ForceSmoothing is set.
    std::vector<Vec3> smooth_;
    std::vector<bool> smoothValid_;
    // Material indices already warned about.
    std::set<int> reportedMissing_;
    vorn::pool::CellSupply cells_;
};

// Sums run over all groups, so faces of different groups that share a position index are smoothed
// together. Positions that are equal but listed twice are not.
void Builder::AverageFaceNormals()
{
    smooth_.assign(model_.Positions.size(), Vec3{0, 0, 0});
    for (const Group &g : model_.Groups)
        for (const Element &e : g.Faces) {
            // Newell's normal, unnormalized: larger faces weigh more.
            Vec3 n{0, 0, 0};
            // The modulo closes the loop from the last corner to the first. The unit square (0,0),
            // (1,0), (1,1), (0,1) at z = 0 gives n = (0, 0, 2): only the edge from (1,1) to (0,1)
            // adds to it, with (1 - 0) * (1 + 1). The length is twice the area.
            for (int i = 0; i < e.CornerCount; ++i) {
                const Vec3 &a = model_.Positions[model_.Corners[e.FirstCorner + i].Position];
                const Vec3 &b =
                    model_.Positions[model_.Corners[e.FirstCorner + (i + 1) % e.CornerCount].Position];
                n[0] += (a[1] - b[1]) * (a[2] + b[2]);
                n[1] += (a[2] - b[2]) * (a[0] + b[0]);
                n[2] += (a[0] - b[0]) * (a[1] + b[1]);
            }
            // A second pass, since n is complete only after the last edge.
            for (int i = 0; i < e.CornerCount; ++i) {
                Vec3 &sum = smooth_[model_.Corners[e.FirstCorner + i].Position];
                for (int k = 0; k < 3; ++k)
                    sum[k] += n[k];
            }
        }
    smoothValid_.resize(smooth_.size());
    // A position that no face uses, or whose face normals cancel out, has a zero sum and is marked
    // as having no normal.
    for (size_t i = 0; i < smooth_.size(); ++i)
        smoothValid_[i] = Normalize(smooth_[i]);
}

// Face is false for polylines and points, whose vertices then get no normal even when the corner
// names one.
VPVertexStruct *Builder::MakeVertex(const Corner &C, bool Face)
{
    VPVertexStruct *v = cells_.Vertex();
    if (v == nullptr)
        throw NoMemory{};
    const Vec3 &p = model_.Positions[C.Position];
    for (int k = 0; k < 3; ++k)
        v->Coord[k] = p[k];
    Vec3 normal{0, 0, 0};
    bool hasNormal = false;
    // The file's normal comes first; one that cannot be normalized, such as (0, 0, 0), counts as
    // missing and leaves room for the average below.
    if (Face && C.Normal != kNone) {
        normal = model_.Normals[C.Normal];
        hasNormal = Normalize(normal);
    }
    // ForceSmoothing must be tested before smoothValid_, which is empty without it.
    if (Face && !hasNormal && options_.ForceSmoothing && smoothValid_[C.Position]) {
        normal = smooth_[C.Position];
        hasNormal = true;
    }
    if (hasNormal) {
        for (int k = 0; k < 3; ++k)
            v->Normal[k] = normal[k];
        v->Tags |= VP_VRTX_NORMAL_TAG;
    }
    if (C.Uv != kNone)
        AttrIDSetUVAttrib(&v->Attr, VORN_ATTR_ID_VERTEX_UV, model_.Uvs[C.Uv][0], model_.Uvs[C.Uv][1]);
    return v;
}

VPPolygonStruct *Builder::MakePolygon(const Element &E, bool Face)
{
    OwnedChain<VPVertexStruct, VPFreeVertexList> vertices;
    for (int i = 0; i < E.CornerCount; ++i)
        vertices.Append(MakeVertex(model_.Corners[E.FirstCorner + i], Face));
    // The chain still owns the vertices here, so the throw below frees them.
    VPPolygonStruct *pl = cells_.Polygon();
    if (pl == nullptr)
        throw NoMemory{};
    pl->PVertex = vertices.Head();
    // From here the polygon holds the vertices; no later step throws NoMemory, so they need no
    // other owner.
    VPVertexStruct *first = vertices.Release();
    if (PolyListCirc())
        VPGetLastVrtx(first)->Pnext = first;
    // Needs the vertices attached, so it comes after PVertex is set.
    if (Face)
        GMUpdatePolygonPlane(pl);
    return pl;
}

const Material *Builder::Find(int MaterialIndex)
{
    if (MaterialIndex == kNone)
        return nullptr;
    const auto it = materials_.find(model_.MaterialNames[MaterialIndex]);
    if (it != materials_.end())
        return &it->second;
    // insert gives true only for a new index, so a material used by thousands of faces is warned
    // about once per builder.
    if (options_.Messages && reportedMissing_.insert(MaterialIndex).second)
        VornWarningMsgPrintf("%s: %s: material \"%s\" is not defined in any library\n",
                             options_.Caller, options_.FileName,
                             model_.MaterialNames[MaterialIndex].c_str());
    return nullptr;
}

// The object takes the colour of its first element's material; elements of
// another material carry their own colour on the polygon.
void Builder::Paint(VPObjectStruct *Obj, const std::vector<const Element *> &Elements)
{
    // Needs at least one element, which the early return in MakeObject ensures.
    const int objectMaterial = Elements.front()->Material;
    if (const Material *m = Find(objectMaterial)) {
        if (m->HasColor)
            AttrIDSetObjectRGBColor(Obj, m->Rgb[0], m->Rgb[1], m->Rgb[2]);
        // With IgnoreFullTransp a transparency of 1.0 is left out, while 0.9 is still set.
        const bool fullyClear = m->Transparency >= 1.0;
        if (m->HasTransparency && m->Transparency > 0.0 &&
            !(fullyClear && options_.IgnoreFullTransp))
            AttrIDSetObjectRealAttrib(Obj, VORN_ATTR_ID_TRANSP, m->Transparency);
    }
    // Walks the polygons in step with Elements: MakeObject appended one polygon per element in the
    // same order. Sorting or skipping elements there would put colours on the wrong polygons.
    VPPolygonStruct *pl = Obj->U.Pl;
    for (const Element *e : Elements) {
        if (e->Material != objectMaterial)
            if (const Material *m = Find(e->Material); m != nullptr && m->HasColor)
                AttrIDSetRGBColor(&pl->Attr, m->Rgb[0], m->Rgb[1], m->Rgb[2]);
        pl = pl->Pnext;
    }
}

OwnedObject Builder::MakeObject(Kind K, const std::vector<const Element *> &Elements,
                                const std::string &Name)
{
    // The null tells AddGroupObjects that this kind is absent, so no empty object is added.
    if (Elements.empty())
        return nullptr;
    PolygonChain polygons;
    for (const Element *e : Elements)
        polygons.Append(MakePolygon(*e, K == Kind::Polygons));
    const char *name = Name.empty() ? nullptr : Name.c_str();
    VPObjectStruct *obj = K == Kind::Polygons    ? VPGenPolyObject(name, polygons.Head(), nullptr)
                          : K == Kind::Polylines ? VPGenPolylineObject(name, polygons.Head(), nullptr)
                                                 : VPGenPointListObject(name, polygons.Head(), nullptr);
    if (obj == nullptr)
        throw NoMemory{};
    // Released only after the null check, so a failed object leaves the polygons with their chain,
    // which frees them.
    polygons.Release();
    // Owned before Paint runs, so an exception there frees the object with its polygons.
    OwnedObject owned(obj);
    Paint(obj, Elements);
    return owned;
}

OwnedObject Builder::MakeCloud()
{
    OwnedChain<VPVertexStruct, VPFreeVertexList> vertices;
    Corner corner;
    for (size_t i = 0; i < model_.Positions.size(); ++i) {
        corner.Position = static_cast<int>(i);
        vertices.Append(MakeVertex(corner, false));
    }
    VPPolygonStruct *pl = VPAllocPolygon(0, vertices.Head(), nullptr);
    if (pl == nullptr)
        throw NoMemory{};
    VPVertexStruct *first = vertices.Release();
    if (PolyListCirc())
        VPGetLastVrtx(first)->Pnext = first;
    VPObjectStruct *obj = VPGenPointListObject(nullptr, pl, nullptr);
    if (obj == nullptr) {
        // The vertices were released into pl, and pl has no owner of its own, so it must be freed
        // by hand before the throw.
        VPFreePolygonList(pl);
        throw NoMemory{};
    }
    return OwnedObject(obj);
}

// Names of a group's polygons, polylines and points: the first kind present
// takes the plain name, later kinds a suffix, so that names stay unique.
std::array<std::string, 3> KindNames(const std::string &Name, bool HasFaces, bool HasLines)
{
    if (Name.empty())
        return {"", "", ""};
    // For "wing" with lines and points but no faces, the lines are "wing" and the points
    // "wing_points". With faces the lines become "wing_lines". Entries for absent kinds go unused.
    return {Name, HasFaces ? Name + "_lines" : Name,
            HasFaces || HasLines ? Name + "_points" : Name};
}

void AddGroupObjects(Builder &B, const std::array<std::vector<const Element *>, 3> &Elements,
                     const std::string &Name, std::vector<OwnedObject> &Out)
{
    const auto names = KindNames(Name, !Elements[0].empty(), !Elements[1].empty());
    // Slots 0, 1 and 2 must mean the same kinds here, in ElementsOf and in KindNames, since they
    // are matched by index alone.
    const Kind kinds[3] = {Kind::Polygons, Kind::Polylines, Kind::Points};
    for (int k = 0; k < 3; ++k)
        if (OwnedObject obj = B.MakeObject(kinds[k], Elements[k], names[k]))
            Out.push_back(std::move(obj));
}

// The pointers lead into G's own vectors, so the model must stay unchanged while they are in use.
std::array<std::vector<const Element *>, 3> ElementsOf(const Group &G)
{
    std::array<std::vector<const Element *>, 3> out;
    for (const Element &e : G.Faces)
        out[0].push_back(&e);
    for (const Element &e : G.Lines)
        out[1].push_back(&e);
    for (const Element &e : G.Points)
        out[2].push_back(&e);
    return out;
}

VPObjectStruct *Collected(std::vector<OwnedObject> &Objects, bool AlwaysList)
{
    if (Objects.size() == 1 && !AlwaysList)
        return Objects.front().release();
    // Created before any object is released, so a failure here still leaves every object with its
    // owner.
    VPObjectStruct *list = VPGenListObject(nullptr, nullptr, nullptr);
    if (list == nullptr)
        throw NoMemory{};
    // Each object passes from its owner to the list, which leaves empty owners in Objects.
    for (OwnedObject &obj : Objects)
        VPListObjectAppend(list, obj.release());
    return list;
}

} // namespace

VPObjectStruct *BuildObjects(const Model &M, const MaterialTable &Materials,
                             const BuildOptions &Options)
{
    // Groups without elements are dropped first, so an unused one beside a single named group does
    // not cost the merged object its name.
    std::vector<const Group *> groups;
    for (const Group &g : M.Groups)
        if (!g.Empty())
            groups.push_back(&g);
    if (groups.empty() && M.Positions.empty()) {
        ReportFileError(std::string(Options.Caller) + ": " + Options.FileName +
                        ": no vertices, faces, lines or points\n");
        return nullptr;
    }
    try {
        Builder builder(M, Materials, Options);
        std::vector<OwnedObject> objects;
        if (groups.empty()) {
            objects.push_back(builder.MakeCloud());
        } else if (Options.SplitGroups) {
            for (const Group *g : groups)
                AddGroupObjects(builder, ElementsOf(*g), g->Name, objects);
        } else {
            // Merging keeps the order of the groups, so the first element of the first group that
            // has this kind decides the object's colour in Paint.
            std::array<std::vector<const Element *>, 3> all;
            for (const Group *g : groups) {
                const auto some = ElementsOf(*g);
                for (int k = 0; k < 3; ++k)
                    all[k].insert(all[k].end(), some[k].begin(), some[k].end());
            }
            // One named group gives its name; a mix of groups has none of its own.
            const bool oneName = groups.size() == 1 && groups.front()->Name != "default";
            AddGroupObjects(builder, all, oneName ? groups.front()->Name : std::string(), objects);
        }
        // With SplitGroups the result is a list even for one object or a bare point cloud;
        // otherwise a list appears only when several kinds are present.
        return Collected(objects, Options.SplitGroups);
    } catch (const NoMemory &) {
        ReportFileError(std::string(Options.Caller) + ": " + Options.FileName +
                        ": not enough memory to build the objects\n");
        return nullptr;
    }
}

} // namespace vorn::prsr::formats::obj
