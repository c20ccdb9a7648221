// The object level of the writer: header, attributes, names, lists, scalar
// kinds and polygons.
#include "prsr/object_writer.h"

#include "prsr/format_keywords.h"
#include "prsr/token_source.h"

namespace vorn::prsr {

// Sends a kernel object to the sink as nested bracketed forms, by recursion. WriteObject opens the
// object's form, sends its attributes and name, then either recurses into the list elements or
// hands the payload to WriteBody, which passes polygons and record chains on to their own walkers.
// Object-valued attributes lead back into WriteObject, so they share the nesting_ count with list
// elements. Layout depth travels down as an argument, while tokens go straight to the shared sink,
// so each step must run in file order. IsWrittenAttribute decides which attributes count, both for
// the layout choice and for the output.
bool IsWrittenAttribute(const VornAttribStruct *Attr)
{
    switch (Attr->Type) {
    case VORN_ATTR_INT:
    case VORN_ATTR_REAL:
    case VORN_ATTR_UV:
    case VORN_ATTR_STR:
    case VORN_ATTR_OBJ:
        break;
    default: // pointers mean nothing in another process
        return false;
    }
    const char *name = AttrGetAttribName(Attr);
    // An attribute's form starts with its name, so one without a name is left out. The null test
    // also guards the name[0] read below.
    if (name == nullptr || name[0] == '\0')
        return false;
    // A '_' name is transient unless it is the "_id<n>" spelling of an id.
    return name[0] != '_' || AttrIDGetAttribID(name) != ATTRIB_NAME_BY_STRING;
}

namespace {

// Applies the same filter as WriteAttributes, so an object attribute that will be skipped does not
// spread the others over separate lines.
bool HasObjectAttribute(const VornAttribStruct *Attrs)
{
    for (const VornAttribStruct *a = Attrs; a != nullptr; a = a->Pnext)
        if (a->Type == VORN_ATTR_OBJ && IsWrittenAttribute(a))
            return true;
    return false;
}

} // namespace

void ObjectWriter::WriteName(const char *Name)
{
    if (IsPlainWord(Name))
        sink_.Word(Name);
    else
        sink_.Quoted(Name);
}

void ObjectWriter::WriteAttributes(const VornAttribStruct *Attrs, int Depth, bool OwnLines)
{
    for (const VornAttribStruct *a = Attrs; a != nullptr; a = a->Pnext) {
        if (!IsWrittenAttribute(a))
            continue;
        // The break comes after the filter and before the attribute, so a skipped attribute leaves
        // no blank line.
        if (OwnLines)
            sink_.NewLine(Depth);
        WriteAttribute(a, Depth);
    }
}

void ObjectWriter::WriteAttribute(const VornAttribStruct *Attr, int Depth)
{
    const char *name = AttrGetAttribName(Attr);
    // A name that is also a format keyword would look like that keyword's form if it directly
    // followed the bracket. Such names, and those that are not plain words, go quoted after a bare
    // bracket instead.
    if (IsPlainWord(name) && !IsFormatKeyword(name)) {
        sink_.Open(name);
    } else {
        sink_.Open("");
        sink_.Quoted(name);
    }
    switch (Attr->Type) {
    case VORN_ATTR_INT:
        sink_.Integer(Attr->U.I);
        break;
    case VORN_ATTR_REAL:
        sink_.Real(Attr->U.R);
        break;
    case VORN_ATTR_UV:
        // The pair gets brackets of its own inside the attribute's form, which sets it apart from
        // a single real value.
        sink_.Open(kw::UV);
        sink_.Float(Attr->U.UV[0]);
        sink_.Float(Attr->U.UV[1]);
        sink_.Close();
        break;
    case VORN_ATTR_STR:
        // A null string is written as an empty one, so the two are the same in the output.
        sink_.Quoted(Attr->U.Str != nullptr ? Attr->U.Str : "");
        break;
    case VORN_ATTR_OBJ:
        if (Attr->U.PObj == nullptr)
            Fail(std::string("object attribute \"") + name + "\" holds no object");
        sink_.NewLine(Depth + 1);
        WriteObject(Attr->U.PObj, Depth + 1);
        sink_.NewLine(Depth);
        break;
    default:
        break;
    }
    sink_.Close();
}

void ObjectWriter::WriteObject(const VPObjectStruct *Obj, int Depth)
{
    if (Obj == nullptr)
        Fail("no object to write");
    // Depth is the layout level; nesting_ counts the objects themselves.
    if (nesting_ >= kMaxObjectDepth)
        Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // Raised only after the limit check: with a limit of 1000, the 1000th nested object sees 999
    // and passes, the 1001st sees 1000 and fails. The matching decrement at the end keeps siblings
    // from adding up.
    ++nesting_;
    sink_.Open(kw::Object);
    // An object-valued attribute spans lines; then every attribute and the
    // name get a line of their own, as scene files lay them out.
    const bool ownLines = HasObjectAttribute(Obj->Attr);
    WriteAttributes(Obj->Attr, Depth + 1, ownLines);
    if (Obj->ObjName != nullptr) {
        if (ownLines)
            sink_.NewLine(Depth + 1);
        WriteName(Obj->ObjName);
    }
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        bool any = false;
        const VPObjectStruct * const *elements = Obj->U.Lst.PObjList;
        // The element array ends at a null entry, and the array itself may be null. Both cases of
        // an empty list send no break, so the closing bracket stays on the opening line.
        for (int i = 0; elements != nullptr && elements[i] != nullptr; ++i) {
            sink_.NewLine(Depth + 1);
            WriteObject(elements[i], Depth + 1);
            any = true;
        }
        if (any)
            sink_.NewLine(Depth);
    } else {
        sink_.NewLine(Depth + 1);
        WriteBody(Obj, Depth + 1);
        sink_.NewLine(Depth);
    }
    sink_.Close();
    --nesting_;
}

void ObjectWriter::WriteReals(const double *Values, int Count)
{
    for (int i = 0; i < Count; ++i)
        sink_.Real(Values[i]);
}

// Sends the four rows on lines of their own, then a break back to Depth. The caller opens the form
// before this call and closes it afterwards.
void ObjectWriter::WriteMatrixRows(const double (*Mat)[4], int Depth)
{
    for (int row = 0; row < 4; ++row) {
        sink_.NewLine(Depth + 1);
        WriteReals(Mat[row], 4);
    }
    sink_.NewLine(Depth);
}

// Most cases open one form and break to the shared Close at the end. Polygons and record chains
// may produce several forms, so they return early; reaching that Close would send one bracket too
// many.
void ObjectWriter::WriteBody(const VPObjectStruct *Obj, int Depth)
{
    switch (Obj->ObjType) {
    case VP_OBJ_UNDEF:
        sink_.Open(kw::Undef);
        break;
    case VP_OBJ_POLY:
        WritePolygons(Obj, Depth);
        return; // closed per polygon
    case VP_OBJ_NUMERIC:
        sink_.Open(kw::Number);
        sink_.Real(Obj->U.R);
        break;
    case VP_OBJ_POINT:
        sink_.Open(kw::Point);
        WriteReals(Obj->U.Pt, 3);
        break;
    case VP_OBJ_VECTOR:
        sink_.Open(kw::Vector);
        WriteReals(Obj->U.Vec, 3);
        break;
    case VP_OBJ_PLANE:
        sink_.Open(kw::Plane);
        WriteReals(Obj->U.Plane, 4);
        break;
    case VP_OBJ_MATRIX:
        if (Obj->U.Mat == nullptr)
            Fail("matrix object without its matrix");
        sink_.Open(kw::Matrix);
        WriteMatrixRows(*Obj->U.Mat, Depth);
        break;
    case VP_OBJ_STRING:
        sink_.Open(kw::String);
        sink_.Quoted(Obj->U.Str != nullptr ? Obj->U.Str : "");
        break;
    case VP_OBJ_CTLPT: {
        const CagdCtlPtStruct &pt = Obj->U.CtlPt;
        const char *ptName = PointTypeName(pt.PtType);
        if (ptName == nullptr)
            Fail("control point of invalid point type " + std::to_string(pt.PtType));
        sink_.Open(kw::CtlPt);
        WriteAttributes(pt.Attr, Depth, false);
        sink_.Word(ptName);
        // Slot 0 of Coords is sent only for rational types; the others start at slot 1. A
        // non-rational point of size 3 sends Coords[1] to Coords[3], a rational one of size 4
        // sends Coords[0] to Coords[3].
        const int first = CAGD_IS_RATIONAL_PT(pt.PtType) ? 0 : 1;
        WriteReals(pt.Coords + first, CAGD_PT_SIZE(pt.PtType));
        break;
    }
    case VP_OBJ_INSTANCE: {
        const VPInstanceStruct *instance = Obj->U.Instance;
        if (instance == nullptr)
            Fail("instance object without its instance record");
        sink_.Open(kw::Instance);
        WriteName(instance->Name != nullptr ? instance->Name : "");
        WriteMatrixRows(instance->Mat, Depth);
        break;
    }
    default:
        // Freeforms and voxel models hold a Pnext chain of records.
        if (!VP_IS_FFGEOM_OBJ(Obj) && Obj->ObjType != VP_OBJ_VXL_VMODEL)
            Fail("object of unknown kind " + std::to_string(Obj->ObjType));
        WriteRecordChain(Obj, Depth);
        return; // each record form closed itself
    }
    sink_.Close();
}

// Each record form closes itself.
void ObjectWriter::WriteRecordChain(const VPObjectStruct *Obj, int Depth)
{
    // One form per record of the chain; an empty chain is the bare form.
    static const char *const kRecordKeyword[VP_OBJ_TYPE_COUNT] = {
        nullptr, nullptr, nullptr, nullptr, nullptr,  nullptr,     nullptr,
        kw::Curve, kw::Surface, nullptr, nullptr, nullptr, kw::TrimSrf, kw::Trivar,
        nullptr, kw::TriSrf, kw::Model, kw::MultiVar, kw::VModel, kw::VoxelModel};
    const void *head = Obj->U.Crvs; // every chain's head shares the slot
    if (head == nullptr) {
        // The table is indexed by object kind, so its order must follow VPObjStructType. Each kind
        // that WriteBody lets through needs an entry, since an empty chain takes its keyword from
        // here.
        sink_.Open(kRecordKeyword[Obj->ObjType]);
        sink_.Close();
        return;
    }
    bool first = true;
    // Walks a chain of any record type through Pnext, calling the given member function on each.
    // The break goes between records only, because the first one starts on the line the caller has
    // already begun.
    auto writeChain = [&](auto *Record, auto Write) {
        for (; Record != nullptr; Record = Record->Pnext) {
            if (!first)
                sink_.NewLine(Depth);
            first = false;
            (this->*Write)(Record, Depth);
        }
    };
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE:
        writeChain(Obj->U.Crvs, &ObjectWriter::WriteCurve);
        break;
    case VP_OBJ_SURFACE:
        writeChain(Obj->U.Srfs, &ObjectWriter::WriteSurface);
        break;
    case VP_OBJ_TRIMSRF:
        writeChain(Obj->U.TrimSrfs, &ObjectWriter::WriteTrimSrf);
        break;
    case VP_OBJ_TRIVAR:
        writeChain(Obj->U.Trivars, &ObjectWriter::WriteTrivar);
        break;
    case VP_OBJ_TRISRF:
        writeChain(Obj->U.TriSrfs, &ObjectWriter::WriteTriSrf);
        break;
    case VP_OBJ_MODEL:
        writeChain(Obj->U.Mdls, &ObjectWriter::WriteModel);
        break;
    case VP_OBJ_MULTIVAR:
        writeChain(Obj->U.MultiVars, &ObjectWriter::WriteMultiVar);
        break;
    case VP_OBJ_VMODEL:
        writeChain(Obj->U.VMdls, &ObjectWriter::WriteVModel);
        break;
    // Takes the voxel models, the one kind admitted by WriteBody besides the freeforms. A new
    // freeform kind needs its own case above, or its records would be walked as voxel records.
    default:
        writeChain(Obj->U.VxlVMdls, &ObjectWriter::WriteVoxels);
        break;
    }
}

void ObjectWriter::WritePolygons(const VPObjectStruct *Obj, int Depth)
{
    const char *keyword = PolyKindKeyword(Obj->Tags);
    // The keyword comes from the object's tags, so an object without polygons still keeps its
    // polygon kind in the bare form.
    if (Obj->U.Pl == nullptr) {
        sink_.Open(keyword);
        sink_.Close();
        return;
    }
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        if (pl != Obj->U.Pl)
            sink_.NewLine(Depth);
        sink_.Open(keyword);
        WriteAttributes(pl->Attr, Depth, false);
        int count = 0;
        // Counts vertices before sending them, because the count precedes them in the form. The
        // list may end in null or close into a ring: A, B, C and back to A stops after 3. A ring
        // must lead back to PVertex for the loop to end.
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr;) {
            ++count;
            v = v->Pnext;
            if (v == pl->PVertex)
                break; // a ring, once around
        }
        sink_.Integer(count);
        if (pl->Tags & VP_POLY_PLANE_TAG) {
            sink_.Open(kw::Plane);
            WriteReals(pl->Plane, 4);
            sink_.Close();
        }
        const VPVertexStruct *v = pl->PVertex;
        // Runs by the count, not to a null link, since a ring has none.
        for (int i = 0; i < count; ++i, v = v->Pnext) {
            sink_.NewLine(Depth + 1);
            WriteVertex(v, Depth + 1);
        }
        CloseOnNewLine(Depth);
    }
}

// A vertex is a bare bracket with its attributes, then three coordinates. The normal and the
// internal word follow only when their tags are set, so an untagged normal is dropped whatever its
// values.
void ObjectWriter::WriteVertex(const VPVertexStruct *V, int Depth)
{
    sink_.Open("");
    WriteAttributes(V->Attr, Depth, false);
    WriteReals(V->Coord, 3);
    if (V->Tags & VP_VRTX_NORMAL_TAG) {
        sink_.Open(kw::Normal);
        WriteReals(V->Normal, 3);
        sink_.Close();
    }
    if (V->Tags & VP_VRTX_INTERNAL_TAG)
        sink_.Word(kw::Internal);
    sink_.Close();
}

} // namespace vorn::prsr
