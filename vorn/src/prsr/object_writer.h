// Walks a kernel object and sends its tokens to a sink; the same walk makes
// the text and the binary form. Throws FormatError for an object that cannot
// be written (nested too deep, unknown kind, missing payload).
#ifndef VORN_PRSR_OBJECT_WRITER_H
#define VORN_PRSR_OBJECT_WRITER_H

#include "prsr/object_sink.h"
#include "vp.h"

namespace vorn::prsr {

// Object nesting allowed in files, for readers and writers alike.
inline constexpr int kMaxObjectDepth = 1000;

class ObjectWriter {
public:
    explicit ObjectWriter(ObjectSink &Sink) : sink_(Sink) {}

    // Obj alone (not its Pnext chain), its first line at level Depth.
    void WriteObject(const VPObjectStruct *Obj, int Depth);

private:
    // Object level (object_writer.cpp).
    void WriteName(const char *Name);
    void WriteAttributes(const VornAttribStruct *Attrs, int Depth, bool OwnLines);
    void WriteAttribute(const VornAttribStruct *Attr, int Depth);
    void WriteBody(const VPObjectStruct *Obj, int Depth);
    void WriteReals(const double *Values, int Count);
    void WriteMatrixRows(const double (*Mat)[4], int Depth);
    void WritePolygons(const VPObjectStruct *Obj, int Depth);
    void WriteRecordChain(const VPObjectStruct *Obj, int Depth);
    void WriteVertex(const VPVertexStruct *V, int Depth);

    // Freeform records (freeform_writer.cpp). Each writes one record form
    // starting on the current line, its inner lines at Depth + 1.
    void WritePoint(double * const *Points, int Index, CagdPointType PType);
    void WriteKnots(const double *KV, int Count);
    void WriteCurve(const CagdCrvStruct *Crv, int Depth);
    void WriteSurface(const CagdSrfStruct *Srf, int Depth);
    void WriteTrivar(const TrivTVStruct *TV, int Depth);
    void WriteTriSrf(const TrngTriangSrfStruct *TriSrf, int Depth);
    void WriteMultiVar(const MvarMVStruct *MV, int Depth);

    // Composite records (composite_writer.cpp).
    void WriteTrimSrf(const TrimSrfStruct *TrimSrf, int Depth);
    void WriteModel(const MdlModelStruct *Model, int Depth);
    // Ends the open record on a new line indented for Depth.
    void CloseOnNewLine(int Depth)
    {
        sink_.NewLine(Depth);
        sink_.Close();
    }
    void WriteVModel(const VMdlVModelStruct *VModel, int Depth);
    void WriteVoxels(const VMdlVoxelVModelStruct *Vxl, int Depth);

    ObjectSink &sink_;
    int nesting_ = 0; // objects being written, for the depth limit
};

// True for attributes that files carry: integer, real, UV, string and object
// values whose name is not transient (a '_' name other than "_id<n>").
bool IsWrittenAttribute(const VornAttribStruct *Attr);

} // namespace vorn::prsr

#endif
