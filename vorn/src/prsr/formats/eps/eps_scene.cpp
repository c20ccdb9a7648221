// Gathering the primitives and strings of an object for the EPS drawing.
#include "prsr/formats/eps/eps_scene.h"

#include <algorithm>
#include <cmath>

#include "attr.h"
#include "prsr/formats/format_support.h"
#include "prsr/read_errors.h"

namespace vorn::prsr::formats::eps {

namespace {

// "rgb" first, then the colour-table index, else black.
Rgb ColorOf(const VPObjectStruct *Obj)
{
    int rgb[3] = {0, 0, 0};
    if (!AttrIDGetObjectRGBColor(Obj, &rgb[0], &rgb[1], &rgb[2])) {
        const int index = AttrIDGetObjectIntAttrib(Obj, VORN_ATTR_ID_COLOR);
        if (index != VORN_ATTR_MISSING_INT)
            AttrGetIndexColor(index, &rgb[0], &rgb[1], &rgb[2]);
    }
    // Clamping first keeps each channel within 0 to 1: 300 gives 1 and -5 gives 0.
    return {std::clamp(rgb[0], 0, 255) / 255.0, std::clamp(rgb[1], 0, 255) / 255.0,
            std::clamp(rgb[2], 0, 255) / 255.0};
}

void Add(PrimitiveKind Kind, const Rgb &Color, std::vector<Point3> Points, Scene &Out)
{
    // An empty primitive would divide by zero below, and the drawing code takes the first point
    // without checking.
    if (Points.empty())
        return;
    Primitive primitive{Kind, Color, std::move(Points), 0.0};
    // Z values of 1, 2 and 6 give a mean of 3, the depth by which the whole primitive is sorted.
    for (const Point3 &p : primitive.Points)
        primitive.MeanZ += p[2];
    primitive.MeanZ /= static_cast<double>(primitive.Points.size());
    Out.Primitives.push_back(std::move(primitive));
}

// A strip's vertices run as a triangle strip: every three in a row make a face.
void AddStrip(const std::vector<Point3> &Points, const Rgb &Color, Scene &Out)
{
    // Five vertices give three triangles, each with its own mean Z and so sorted separately.
    // Adding 2 to i, rather than subtracting from the unsigned size, makes strips of fewer than
    // three vertices yield nothing.
    for (size_t i = 0; i + 2 < Points.size(); ++i)
        Add(PrimitiveKind::Polygon, Color, {Points[i], Points[i + 1], Points[i + 2]}, Out);
}

// Returns false at the first bad vertex; primitives from earlier polygons stay in Out, which is
// then incomplete.
bool AddLeaf(const VPObjectStruct *Leaf, bool ColorPS, Scene &Out)
{
    const Rgb color = ColorPS ? ColorOf(Leaf) : Rgb{0.0, 0.0, 0.0};
    for (const VPPolygonStruct *pl = Leaf->U.Pl; pl != nullptr; pl = pl->Pnext) {
        std::vector<Point3> points;
        for (const VPVertexStruct *v : PolygonVertices(pl)) {
            // A NaN would break the ordering that the depth sort relies on, and an infinity would
            // spoil the ranges to which the frame and the depth cue are fitted.
            if (!std::isfinite(v->Coord[0]) || !std::isfinite(v->Coord[1]) ||
                !std::isfinite(v->Coord[2])) {
                ReportFileError(std::string(kSaveCaller) + ": a vertex of object \"" +
                                VPGetObjectName(Leaf) + "\" has a non-finite coordinate\n");
                return false;
            }
            points.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        }
        // Each point becomes a primitive of its own, so it is sorted and shaded by its own Z.
        if (VP_IS_POINTLIST_OBJ(Leaf)) {
            for (const Point3 &p : points)
                Add(PrimitiveKind::Point, color, {p}, Out);
        } else if (VP_IS_POLYLINE_OBJ(Leaf)) {
            Add(PrimitiveKind::Polyline, color, std::move(points), Out);
        } else if (VP_IS_POLYGON_OBJ(Leaf)) {
            Add(PrimitiveKind::Polygon, color, std::move(points), Out);
        } else {
            AddStrip(points, color, Out);
        }
    }
    return true;
}

// Each line of the string objects of Obj, in list order, as one caption.
void CollectCaptions(const VPObjectStruct *Obj, bool ColorPS, Scene &Out)
{
    // An explicit stack takes the place of recursion, so deeply nested lists do not use up the
    // call stack.
    std::vector<const VPObjectStruct *> pending{Obj};
    while (!pending.empty()) {
        const VPObjectStruct *obj = pending.back();
        pending.pop_back();
        if (obj == nullptr)
            continue;
        if (VP_IS_OLST_OBJ(obj)) {
            std::vector<const VPObjectStruct *> members;
            // The member array ends at its first null entry.
            for (int i = 0; obj->U.Lst.PObjList != nullptr && obj->U.Lst.PObjList[i] != nullptr;
                 ++i)
                members.push_back(obj->U.Lst.PObjList[i]);
            // Pushed in reverse so that the first member is popped next: the list A, (B, C), D
            // comes out as A, B, C, D.
            pending.insert(pending.end(), members.rbegin(), members.rend());
        } else if (VP_IS_STR_OBJ(obj) && obj->U.Str != nullptr) {
            const Rgb color = ColorPS ? ColorOf(obj) : Rgb{0.0, 0.0, 0.0};
            std::string_view text(obj->U.Str);
            // With <= an empty string still gives one empty caption, and text ending in a line
            // break gives a last empty one; each takes up a line below the drawing.
            for (size_t start = 0; start <= text.size();) {
                size_t end = text.find('\n', start);
                if (end == std::string_view::npos)
                    end = text.size();
                Out.Captions.push_back({std::string(text.substr(start, end - start)), color});
                start = end + 1;
            }
        }
    }
}

} // namespace

// Geometry comes from the collected leaves, but captions are read from Obj itself and without Mat,
// as they carry no position. A failing leaf ends the work before any caption is added. Out is
// appended to, not cleared.
bool CollectScene(const VPObjectStruct *Obj, VornHmgnMatType Mat, bool ColorPS, Scene &Out)
{
    for (const OwnedObject &leaf : CollectPolyObjects(Obj, Mat)) {
        if (!AddLeaf(leaf.get(), ColorPS, Out))
            return false;
    }
    CollectCaptions(Obj, ColorPS, Out);
    return true;
}

} // namespace vorn::prsr::formats::eps
