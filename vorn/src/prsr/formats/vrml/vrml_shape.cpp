// Shapes of polygon leaves. Each shape shares its coordinates: equal
// positions are written once and indexed.
#include "prsr/formats/vrml/vrml_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "attr.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/writer_support.h"
#include "prsr/read_errors.h"

namespace vorn::prsr::formats::vrml {

namespace {

// Writes the polygon list of one leaf as the text of a Shape node. AppendShape first refuses
// coordinates that are not finite, then builds the geometry in a string of its own, and only if
// that holds something adds the DEF name, the appearance taken from the leaf's attributes, and the
// geometry. Faces and lines go through AppendIndexedSet, which gathers shared coordinates and
// index text in one pass; points go through AppendPointSet. Out therefore stays untouched when a
// leaf is refused or empty.
struct Look {
    bool HasColor = false;
    double Rgb[3] = {0.8, 0.8, 0.8};
    bool HasTransparency = false;
    double Transparency = 0.0;
};

// "rgb" first, then the colour-table index.
Look LookOf(const VPObjectStruct *Leaf)
{
    Look look;
    int rgb[3] = {0, 0, 0};
    bool found = AttrIDGetObjectRGBColor(Leaf, &rgb[0], &rgb[1], &rgb[2]) != FALSE;
    if (!found) {
        const int index = AttrIDGetObjectIntAttrib(Leaf, VORN_ATTR_ID_COLOR);
        if (index != VORN_ATTR_MISSING_INT) {
            AttrGetIndexColor(index, &rgb[0], &rgb[1], &rgb[2]);
            found = true;
        }
    }
    if (found) {
        look.HasColor = true;
        // Clamped before scaling, so 51 gives 0.2, 300 gives 1.0 and -5 gives 0.0.
        for (int k = 0; k < 3; ++k)
            look.Rgb[k] = std::clamp(rgb[k], 0, 255) / 255.0;
    }
    const double transparency = AttrIDGetObjectRealAttrib(Leaf, VORN_ATTR_ID_TRANSP);
    // A value at or above the threshold means the attribute is missing. NaN and infinity count as
    // missing too, since VRML has no way to write them.
    if (transparency < VORN_ATTR_MISSING_REAL_TEST && std::isfinite(transparency)) {
        look.HasTransparency = true;
        look.Transparency = std::clamp(transparency, 0.0, 1.0);
    }
    return look;
}

void AppendColor(std::string &Out, const double *Rgb)
{
    AppendTriple(Out, Rgb);
}

// Lines and points are unlit in VRML: they show the emissive colour.
void AppendAppearance(std::string &Out, const Look &L, bool Unlit)
{
    Out += "  appearance Appearance {\n    material Material {";
    static const double kWhite[3] = {1.0, 1.0, 1.0};
    if (L.HasColor) {
        Out += "\n      diffuseColor ";
        AppendColor(Out, L.Rgb);
    }
    if (Unlit) {
        Out += "\n      emissiveColor ";
        // The default emissive colour in VRML is black, so an uncoloured line or point is written
        // white to stay visible on the default black background.
        AppendColor(Out, L.HasColor ? L.Rgb : kWhite);
    }
    if (L.HasTransparency) {
        Out += "\n      transparency ";
        AppendReal(Out, L.Transparency);
    }
    // The closing brace gets a line of its own only after at least one field; otherwise the node
    // reads "Material { }".
    Out += L.HasColor || Unlit || L.HasTransparency ? "\n    }\n  }\n" : " }\n  }\n";
}

// Indices of shared values written as a node's list of triples.
class TripleList {
public:
    int Add(const double *Xyz)
    {
        bool added = false;
        const int index = index_.Insert(Xyz, added);
        // Text grows only for a new triple, so a triple's place in the written list equals the
        // index returned for it.
        if (added) {
            text_ += "        ";
            AppendTriple(text_, Xyz);
            text_ += ",\n";
        }
        return index;
    }
    bool Empty() const { return index_.Size() == 0; }
    const std::string &Text() const { return text_; }

private:
    ExactTripleIndex index_;
    std::string text_;
};

// Eight elements (each ended by -1) to a line.
void AppendIndex(std::string &Out, int Index, int &OnLine)
{
    Out += std::to_string(Index);
    Out += ',';
    // Only the negative index that ends an element is counted, so a line break never falls inside
    // a face or polyline.
    if (Index < 0 && ++OnLine == 8) {
        Out += "\n      ";
        OnLine = 0;
    } else {
        Out += ' ';
    }
}

void AppendIndexField(std::string &Out, const char *Field, const std::string &Indices)
{
    Out += "    ";
    Out += Field;
    Out += " [\n      ";
    // Cuts the blank or line break left after the last index. The final comma stays, as VRML reads
    // commas as white space.
    Out += Indices.substr(0, Indices.find_last_not_of(" \n") + 1);
    Out += "\n    ]\n";
}

void AppendCoordinates(std::string &Out, const char *Node, const char *Field,
                       const TripleList &Values)
{
    Out += "    ";
    Out += Node;
    Out += " {\n      ";
    Out += Field;
    Out += " [\n";
    Out += Values.Text();
    Out += "      ]\n    }\n";
}

// True for a leaf without polygons. Vertices of elements too short to be written are tested as
// well, so one of those can turn the normals off.
bool HasAllNormals(const VPObjectStruct *Leaf)
{
    for (const VPPolygonStruct *pl = Leaf->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : PolygonVertices(pl))
            if ((v->Tags & VP_VRTX_NORMAL_TAG) == 0 || !std::isfinite(v->Normal[0]) ||
                !std::isfinite(v->Normal[1]) || !std::isfinite(v->Normal[2]))
                return false;
    return true;
}

// The IndexedFaceSet or IndexedLineSet of Leaf; false when it has no element.
bool AppendIndexedSet(std::string &Out, const VPObjectStruct *Leaf, bool Faces)
{
    // It is all or nothing because normalIndex has to match coordIndex entry by entry, with -1 in
    // the same places.
    const bool withNormals = Faces && HasAllNormals(Leaf);
    const size_t minimum = Faces ? 3 : 2;
    TripleList coordinates, normals;
    std::string coordIndex, normalIndex;
    int coordOnLine = 0, normalOnLine = 0;
    bool convex = true;
    for (const VPPolygonStruct *pl = Leaf->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const auto vertices = PolygonVertices(pl);
        // Skipped before any Add, so a short element leaves no unused coordinates, and an empty
        // coordinate list below means that no element was written.
        if (vertices.size() < minimum)
            continue;
        // One face with more than three corners clears the flag for the whole set. VRML assumes
        // convex faces unless told otherwise, and a viewer may then split a concave one wrongly.
        convex = convex && vertices.size() == 3;
        for (const VPVertexStruct *v : vertices) {
            AppendIndex(coordIndex, coordinates.Add(v->Coord), coordOnLine);
            if (withNormals)
                AppendIndex(normalIndex, normals.Add(v->Normal), normalOnLine);
        }
        AppendIndex(coordIndex, -1, coordOnLine);
        if (withNormals)
            AppendIndex(normalIndex, -1, normalOnLine);
    }
    if (coordinates.Empty())
        return false;
    // VRML sets are solid by default, which lets a viewer hide back faces; FALSE shows both sides.
    Out += Faces ? "  geometry IndexedFaceSet {\n    solid FALSE\n"
                 : "  geometry IndexedLineSet {\n";
    if (Faces && !convex)
        Out += "    convex FALSE\n";
    AppendCoordinates(Out, "coord Coordinate", "point", coordinates);
    // Two triangles sharing an edge give four coordinates and the indices 0, 1, 2, -1, 2, 1, 3,
    // -1.
    AppendIndexField(Out, "coordIndex", coordIndex);
    if (withNormals) {
        AppendCoordinates(Out, "normal Normal", "vector", normals);
        AppendIndexField(Out, "normalIndex", normalIndex);
    }
    Out += "  }\n";
    return true;
}

bool AppendPointSet(std::string &Out, const VPObjectStruct *Leaf)
{
    TripleList points;
    for (const VPPolygonStruct *pl = Leaf->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : PolygonVertices(pl))
            points.Add(v->Coord);
    if (points.Empty())
        return false;
    Out += "  geometry PointSet {\n";
    AppendCoordinates(Out, "coord Coordinate", "point", points);
    Out += "  }\n";
    return true;
}

bool FiniteCoordinates(const VPObjectStruct *Leaf)
{
    for (const VPPolygonStruct *pl = Leaf->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : PolygonVertices(pl))
            if (!std::isfinite(v->Coord[0]) || !std::isfinite(v->Coord[1]) ||
                !std::isfinite(v->Coord[2]))
                return false;
    return true;
}

} // namespace

bool AppendShape(std::string &Out, const VPObjectStruct *Leaf, const std::string &DefName)
{
    if (!FiniteCoordinates(Leaf)) {
        ReportFileError("VPPutObjectToHandler: object \"" + std::string(VPGetObjectName(Leaf)) +
                        "\" has a coordinate that is not a number\n");
        return false;
    }
    std::string geometry;
    const bool points = VP_IS_POINTLIST_OBJ(Leaf);
    const bool lines = VP_IS_POLYLINE_OBJ(Leaf);
    const bool made = points ? AppendPointSet(geometry, Leaf)
                             : AppendIndexedSet(geometry, Leaf, !lines);
    // Having nothing to show is a success, so the caller goes on to its next leaf. VrmlEncoder has
    // already drawn DefName from its DefNames, so the name stays used.
    if (!made)
        return true;
    if (!DefName.empty())
        Out += "DEF " + DefName + " ";
    Out += "Shape {\n";
    AppendAppearance(Out, LookOf(Leaf), points || lines);
    Out += geometry;
    Out += "}\n\n";
    return true;
}

} // namespace vorn::prsr::formats::vrml
