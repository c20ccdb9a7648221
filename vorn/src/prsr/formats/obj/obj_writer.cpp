// VPOBJSaveFile: polygon, polyline and point-list leaves (freeforms converted)
// as Wavefront OBJ "f", "l" and "p" elements, one "o" group per leaf.
#include <cmath>
#include <string>
#include <vector>

#include "attr.h"
#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/writer_support.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace vorn::prsr::formats {

namespace {

constexpr const char *kCaller = "VPOBJSaveFile";

bool AllFinite(const double *Xyz)
{
    return std::isfinite(Xyz[0]) && std::isfinite(Xyz[1]) && std::isfinite(Xyz[2]);
}

// OBJ names end at white space: blanks and control characters become '_'.
std::string GroupName(const VPObjectStruct *Leaf, int Ordinal)
{
    std::string name = VPGetObjectName(Leaf);
    if (name.empty())
        return "object_" + std::to_string(Ordinal);
    for (char &c : name)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            c = '_';
    return name;
}

class ObjWriter {
public:
    ObjWriter(bool UniqueVertices, bool Triangles)
        : unique_(UniqueVertices), triangles_(Triangles)
    {
    }

    // Appends one leaf's group; false (reported) for coordinates that are not numbers.
    bool AddLeaf(const VPObjectStruct *Leaf, int Ordinal);

    std::string Text;
    int Faces = 0, Lines = 0, Points = 0, Skipped = 0;
    int PositionLines = 0;

private:
    // Index of a "v" / "vt" / "vn" line (1-based), writing the line when new.
    int Position(const double *Xyz);
    int Normal(const double *Xyz);
    int Uv(const float *Uv);
    int Emit(ExactTripleIndex &Table, int &Written, const double *Xyz, const char *Keyword,
             std::string &Lines);

    void AddPolygon(const VPPolygonStruct *Pl);
    void AddFace(const std::vector<const VPVertexStruct *> &Corners, bool WithNormals,
                 bool WithUvs);
    void AddChain(const VPPolygonStruct *Pl, char Keyword);

    bool unique_, triangles_;
    ExactTripleIndex positions_, normals_, uvs_;
    int normalLines_ = 0, uvLines_ = 0;
    std::string vertexText_, uvText_, normalText_, elementText_;
};

int ObjWriter::Emit(ExactTripleIndex &Table, int &Written, const double *Xyz,
                    const char *Keyword, std::string &Lines)
{
    if (unique_) {
        bool added = false;
        const int index = Table.Insert(Xyz, added);
        if (!added)
            return index + 1;
    }
    Lines += Keyword;
    AppendTriple(Lines, Xyz);
    Lines += '\n';
    return ++Written;
}

int ObjWriter::Position(const double *Xyz)
{
    return Emit(positions_, PositionLines, Xyz, "v ", vertexText_);
}

int ObjWriter::Normal(const double *Xyz)
{
    return Emit(normals_, normalLines_, Xyz, "vn ", normalText_);
}

int ObjWriter::Uv(const float *UvPair)
{
    const double uvw[3] = {UvPair[0], UvPair[1], 0.0};
    const int index = Emit(uvs_, uvLines_, uvw, "vt ", uvText_);
    return index;
}

void ObjWriter::AddFace(const std::vector<const VPVertexStruct *> &Corners, bool WithNormals,
                        bool WithUvs)
{
    elementText_ += 'f';
    for (const VPVertexStruct *v : Corners) {
        elementText_ += ' ';
        elementText_ += std::to_string(Position(v->Coord));
        if (WithUvs || WithNormals)
            elementText_ += '/';
        if (WithUvs)
            elementText_ += std::to_string(Uv(AttrIDGetUVAttrib(v->Attr, VORN_ATTR_ID_VERTEX_UV)));
        if (WithNormals) {
            elementText_ += '/';
            elementText_ += std::to_string(Normal(v->Normal));
        }
    }
    elementText_ += '\n';
    ++Faces;
}

void ObjWriter::AddPolygon(const VPPolygonStruct *Pl)
{
    const auto vertices = PolygonVertices(Pl);
    if (vertices.size() < 3) {
        ++Skipped;
        return;
    }
    bool withNormals = true, withUvs = true;
    for (const VPVertexStruct *v : vertices) {
        withNormals = withNormals && (v->Tags & VP_VRTX_NORMAL_TAG) != 0 && AllFinite(v->Normal);
        withUvs = withUvs && AttrIDGetUVAttrib(v->Attr, VORN_ATTR_ID_VERTEX_UV) != nullptr;
    }
    if (!triangles_ || vertices.size() == 3) {
        AddFace(vertices, withNormals, withUvs);
        return;
    }
    const auto triangles = TriangulatePolygon(Pl);
    if (triangles.empty())
        ++Skipped; // no area: nothing a triangle could show
    for (const auto &t : triangles)
        AddFace({vertices[t[0]], vertices[t[1]], vertices[t[2]]}, withNormals, withUvs);
}

void ObjWriter::AddChain(const VPPolygonStruct *Pl, char Keyword)
{
    const auto vertices = PolygonVertices(Pl);
    if (vertices.size() < (Keyword == 'l' ? 2u : 1u)) {
        ++Skipped;
        return;
    }
    elementText_ += Keyword;
    for (const VPVertexStruct *v : vertices) {
        elementText_ += ' ';
        elementText_ += std::to_string(Position(v->Coord));
    }
    elementText_ += '\n';
    ++(Keyword == 'l' ? Lines : Points);
}

bool ObjWriter::AddLeaf(const VPObjectStruct *Leaf, int Ordinal)
{
    for (const VPPolygonStruct *pl = Leaf->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v : PolygonVertices(pl))
            if (!AllFinite(v->Coord)) {
                ReportFileError(std::string(kCaller) + ": object \"" + VPGetObjectName(Leaf) +
                                "\" has a coordinate that is not a number\n");
                return false;
            }
    vertexText_.clear();
    uvText_.clear();
    normalText_.clear();
    elementText_.clear();
    for (const VPPolygonStruct *pl = Leaf->U.Pl; pl != nullptr; pl = pl->Pnext) {
        if (VP_IS_POLYLINE_OBJ(Leaf))
            AddChain(pl, 'l');
        else if (VP_IS_POINTLIST_OBJ(Leaf))
            AddChain(pl, 'p');
        else
            AddPolygon(pl);
    }
    Text += "o " + GroupName(Leaf, Ordinal) + "\n";
    Text += vertexText_;
    Text += uvText_;
    Text += normalText_;
    Text += elementText_;
    return true;
}

} // namespace

} // namespace vorn::prsr::formats

static VornBType SaveObjFile(const VPObjectStruct *Obj, const char *FileName, VornBType Messages,
                             int PolygonMode, VornBType UniqueVertices)
{
    using namespace vorn::prsr;
    using namespace vorn::prsr::formats;
    ClearFileError();
    if (Obj == nullptr || FileName == nullptr) {
        ReportFileError(std::string(kCaller) + ": no object or no file name\n");
        return FALSE;
    }
    if (PolygonMode != 1 && PolygonMode != 2) {
        ReportFileError(std::string(kCaller) + ": polygon mode " + std::to_string(PolygonMode) +
                        " is neither 1 (polygons) nor 2 (triangles)\n");
        return FALSE;
    }
    ObjWriter writer(UniqueVertices != FALSE, PolygonMode == 2);
    writer.Text = "# Wavefront OBJ\n";
    const std::vector<OwnedObject> leaves = CollectPolyObjects(Obj, nullptr);
    for (size_t i = 0; i < leaves.size(); ++i)
        if (!writer.AddLeaf(leaves[i].get(), static_cast<int>(i) + 1))
            return FALSE;
    if (!WriteWholeFile(FileName, kCaller, writer.Text))
        return FALSE;
    if (Messages) {
        std::string note = std::string(kCaller) + ": \"" + FileName + "\": " +
                           std::to_string(writer.PositionLines) + " vertices, " +
                           std::to_string(writer.Faces) + " faces, " +
                           std::to_string(writer.Lines) + " polylines, " +
                           std::to_string(writer.Points) + " point sets";
        if (writer.Skipped > 0)
            note += "; " + std::to_string(writer.Skipped) + " degenerate elements left out";
        VornInformationMsg((note + "\n").c_str());
    }
    return TRUE;
}

extern "C" VornBType VPOBJSaveFile(const VPObjectStruct *Obj, const char *FileName,
                                   VornBType Messages, int PolygonMode, VornBType UniqueVertices)
try {
    using namespace vorn::prsr::formats;
    return Guarded(kCaller, FileName, static_cast<VornBType>(FALSE), [&] {
        return SaveObjFile(Obj, FileName, Messages, PolygonMode, UniqueVertices);
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
