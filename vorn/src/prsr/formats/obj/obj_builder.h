// A parsed OBJ Model -> kernel polygon, polyline and point-list objects with
// their colours.
#ifndef VORN_PRSR_FORMATS_OBJ_OBJ_BUILDER_H
#define VORN_PRSR_FORMATS_OBJ_OBJ_BUILDER_H

#include "prsr/formats/obj/obj_materials.h"
#include "prsr/formats/obj/obj_model.h"
#include "vp.h"

namespace vorn::prsr::formats::obj {

struct BuildOptions {
    bool SplitGroups = false;      // one object per group, all in a list
    bool IgnoreFullTransp = false; // a fully transparent material stays opaque
    bool ForceSmoothing = false;   // averaged face normals where the file gives none
    bool Messages = false;
    const char *Caller = "";
    const char *FileName = "";
};

// The objects of M, or null (reported) when it holds no geometry or memory
// runs out. Nothing is half-built: a failure frees all.
VPObjectStruct *BuildObjects(const Model &M, const MaterialTable &Materials,
                             const BuildOptions &Options);

} // namespace vorn::prsr::formats::obj

#endif
