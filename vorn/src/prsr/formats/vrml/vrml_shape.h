// One polygon, polyline or point-list object as a VRML 2.0 Shape node.
#ifndef VORN_PRSR_FORMATS_VRML_VRML_SHAPE_H
#define VORN_PRSR_FORMATS_VRML_VRML_SHAPE_H

#include <string>

#include "vp.h"

namespace vorn::prsr::formats::vrml {

// Appends Leaf (a VP_OBJ_POLY object) as a Shape, "DEF DefName" in front when
// DefName is not empty: polygons an IndexedFaceSet, polylines an
// IndexedLineSet, point lists a PointSet, its colour the Material. Nothing is
// appended for a leaf without elements to show; false (reported) for a
// coordinate that is not a number.
bool AppendShape(std::string &Out, const VPObjectStruct *Leaf, const std::string &DefName);

} // namespace vorn::prsr::formats::vrml

#endif
