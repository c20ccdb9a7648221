// Export of one scene object by file extension through the kernel's writers.
// Every format is written through a temporary file beside the target, so a
// failed export leaves the previous file as it was.
#include <cstring>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspFileTypeIO.h"
#include "VrnDspLog.h"
#include "VrnDspSafeFileWriter.h"
#include "VrnDspSceneFiles.h"
#include "vg.h"
#include "vp.h"

namespace
{

constexpr double kVrmlResolution = 50.0;

// Attributes a written copy leaves out: its matrix is applied, and the
// wrapper link belongs to the running program.
constexpr VornAttrIDType kExportDroppedAttrs[] = {VRN_DSP_ATTR_OBJECT_MATRIX,
                                                  VRN_DSP_ATTR_DB_OBJ_PTR, ATTRIB_ID_NONE};

// Case does not matter, so "STL" and "stl" choose the same writer. The names compared here have no
// leading dot, so Extension must come without one too.
bool Is(const std::string &Extension, const char *Name)
{
    return strcasecmp(Extension.c_str(), Name) == 0;
}

// The types from VP_OBJ_TRIMSRF to VP_OBJ_VMODEL are tested as a range, so the result depends on
// the numeric order of the kernel's type constants. Instances are excluded by name, whatever their
// place in that order.
bool IsFreeform(const VPObjectStruct *Object)
{
    const int type = Object->ObjType;
    return type == VP_OBJ_CURVE || type == VP_OBJ_SURFACE ||
           (type >= VP_OBJ_TRIMSRF && type <= VP_OBJ_VMODEL && type != VP_OBJ_INSTANCE);
}

// Every freeform of the hierarchy becomes polygons with the current
// conversion state; returns the (possibly new) object.
VPObjectStruct *FreeformsToPolygons(VPObjectStruct *Object)
{
    if (Object->ObjType == VP_OBJ_LIST_OBJ) {
        // The loop ends at the first null slot. A converted element goes back into its own slot,
        // so order and length stay as they were. A nested list is changed inside and returns
        // itself, so it is neither inserted again nor freed.
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(Object, i); ++i) {
            VPObjectStruct *converted = FreeformsToPolygons(element);
            if (converted != element) {
                // Setting the slot does not free the element it held.
                VPListObjectInsert(Object, i, converted);
                VPFreeObject(element);
            }
        }
        return Object;
    }
    if (!IsFreeform(Object))
        return Object;
    // The state passed on is the current one, which VrnDspDbExport has filled from the object's
    // own properties before any writer runs.
    VPObjectStruct *polygons = VPConvertFreeForm(Object, VPFreeForm2PolysSetCState(nullptr));
    // A freeform that cannot be converted stays as it is, so its place in the list is not lost.
    if (polygons == nullptr)
        return Object;
    // The name is set on the polygons before the caller frees the element they came from.
    VPSetObjectName(polygons, VPGetObjectName(Object));
    return polygons;
}

bool WriteDataFormat(const char *FileName, const char *Target, const VPObjectStruct *Copy)
{
    const int handle = VPOpenDataFile(FileName, FALSE, FALSE);
    // The message names Target because FileName is usually the temporary file, a name the user
    // never chose.
    if (handle < 0) {
        KelmoLogErrPrintf("Failed to open file \"%s\" for write.\n", Target);
        return false;
    }
    // The result is held until the stream is closed, so a failed write closes the handle as well.
    const bool written = VPPutObjectToHandler(handle, Copy) != FALSE;
    VPCloseStream(handle, TRUE);
    return written;
}

// Writes Copy (which it may change) in the format of Extension to FileName;
// Target is the name the user chose (for messages and titles).
bool WriteFormat(const std::string &Extension, const char *FileName, const char *Target,
                 VPObjectStruct *&Copy, const VrnDspFileTypeParamsStruct *Params)
{
    // The copy already has its matrices applied, so the IGES writer gets the unit matrix and moves
    // nothing a second time.
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    if (Is(Extension, "wrl")) {
        const int handle = VPOpenVrmlFile(FileName, FALSE, kVrmlResolution);
        if (handle < 0)
            return false;
        const bool written = VPPutObjectToHandler(handle, Copy) != FALSE;
        VPCloseStream(handle, TRUE);
        return written;
    }
    if (Is(Extension, "igs") || Is(Extension, "iges"))
        return VPIgesSaveFile(Copy, unit, FileName, TRUE) != FALSE;
    if (Is(Extension, "obj")) {
        // Params->Params is untyped, and FileType alone tells which structure it points to. The
        // cast is made only for an OBJ block; with any other block, or none, the program-wide OBJ
        // settings decide.
        const bool asPolygons = Params != nullptr && Params->FileType == VRN_DSP_FILE_TYPE_OBJ &&
                                        Params->Params != nullptr
                                    ? static_cast<const VrnDspSaveOBJFileParamsStruct *>(
                                          Params->Params)->SaveAsPolygons
                                    : VrnDspSaveOBJFileParams.SaveAsPolygons;
        if (asPolygons)
            Copy = FreeformsToPolygons(Copy);
    }
    static constexpr const char *kBlockFormats[] = {"stl", "obj",   "msh", "inp", "ps",
                                                    "eps", "nc",    "cnc", "gcode"};
    for (const char *format : kBlockFormats)
        if (Is(Extension, format))
            return VrnDspExportWithParams(Copy, FileName, Params, kVrnDspNCDefaultTolerance,
                                          Target);
    // Only the kernel's data formats get this far: VrnDspDbExport has turned unknown extensions
    // into "vtd", and the other known ones were handled above.
    return WriteDataFormat(FileName, Target, Copy);
}

// STL with "multiple objects" writes one numbered file per solid beside the
// name it is given; those files never replace the target, so they are
// written under the target's own name.
bool WritesNumberedFiles(const std::string &Extension, const VPObjectStruct *Copy,
                         const VrnDspFileTypeParamsStruct *Params)
{
    // A single object, or a list of one, makes a single file and so takes the usual way through a
    // temporary file.
    if (!Is(Extension, "stl") || Copy->ObjType != VP_OBJ_LIST_OBJ || VPListObjectLength(Copy) < 2)
        return false;
    if (Params != nullptr && Params->FileType == VRN_DSP_FILE_TYPE_STL && Params->Params != nullptr)
        return static_cast<const VrnDspSaveSTLFileParamsStruct *>(Params->Params)->MultipleObjects;
    return VrnDspSaveSTLFileParams.MultipleObjects;
}

} // namespace

void VrnDspDbFillExportOptions(const VrnDspDbObjectClass *Object, VPFFCState *State)
{
    if (Object == nullptr || State == nullptr)
        return;
    State->OptimalPolygons = Object->GetPgnOAprx() ? 1 : 0;
    State->FineNess = Object->OglProps->PlgnFnns.GetValue();
    // ComputeUV is only ever switched on here. An object without a texture keeps whatever value
    // the state came with.
    if (Object->KernelObj != nullptr &&
        AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_TEXTURE) != nullptr)
        State->ComputeUV = 1;
}

bool VrnDspDbExport(VrnDspDbObjectClass *Object, const char *Path,
                    const VrnDspFileTypeParamsStruct *Params, const std::string &Backup)
{
    if (Object == nullptr)
        return false;
    // An object marked as not saveable counts as exported although nothing is written, so a caller
    // going through many objects sees no failure. This comes before the Path test, so it holds for
    // a null Path too.
    if (Object->KernelObj != nullptr &&
        AttrIDGetObjectIntAttrib(Object->KernelObj, VRN_DSP_ATTR_SAVEABLE) == 0)
        return true;
    if (Path == nullptr)
        return false;
    const std::string extension = VrnDspDbFileExtension(Path);
    if (Object->KernelObj == nullptr) {
        KelmoLogErrPrintf("Cannot export a hierarchy or a folder to \"%s\".\n", Path);
        return false;
    }
    static constexpr const char *kKnown[] = {"wrl", "igs", "iges", "stl", "obj", "msh",
                                             "inp", "ps",  "eps",  "nc",  "cnc", "gcode",
                                             "vcd", "vbd", "vtd",  "vmd"};
    bool known = false;
    for (const char *format : kKnown)
        known = known || Is(extension, format);
    // An unknown extension is kept and the data format's one added: "part.xyz" becomes
    // "part.xyz.vtd", and "part" becomes "part.vtd".
    const std::string target = known ? std::string(Path) : std::string(Path) + ".vtd";

    // The properties are encoded as attributes before the copy is made, so that the copy carries
    // them, and are freed right after it, even when the copy failed. The attribute filter is
    // global to the kernel, so it is put back before anything else can copy objects under it.
    VrnDspDbEncodePropsAttribs(Object);
    const VornAttrIDType *previousFilter = AttrIDCopyValidAttrIDList(kExportDroppedAttrs);
    VPObjectStruct *copy = Object->CopyWithAllMatrices();
    AttrIDCopyValidAttrIDList(previousFilter);
    Object->FreeEncodedPropsAttribs();
    if (copy == nullptr)
        return false;

    // The state is copied by value, because the kernel's own is about to be replaced and must be
    // restored at the end.
    const VPFFCState previousState = *VPFreeForm2PolysSetCState(nullptr);
    VPFFCState state = previousState;
    VrnDspDbFillExportOptions(Object, &state);
    VPFreeForm2PolysSetCState(&state);

    const std::string format = known ? extension : std::string("vtd");
    bool written = false;
    if (WritesNumberedFiles(format, copy, Params)) {
        written = WriteFormat(format, target.c_str(), target.c_str(), copy, Params);
    } else {
        VrnDspSafeFileWriter writer(target);
        if (!writer.IsOpen()) {
            KelmoLogErrPrintf("Failed to open file \"%s\" for write.\n", target.c_str());
        } else {
            // Asking for the name closes the writer's stream, so the format's writer can open the
            // file by itself. Commit runs only if that writer succeeded; otherwise the destructor
            // drops the temporary file and the target stays untouched.
            const std::string &name = writer.NameForWriters();
            written = WriteFormat(format, name.c_str(), target.c_str(), copy, Params) &&
                      writer.Commit(Backup);
        }
    }
    // From the point where the state was replaced there is no early return, so both the restoring
    // and the freeing of the copy are reached on success and failure alike.
    VPFreeForm2PolysSetCState(&previousState);
    VPFreeObject(copy);
    return written;
}
