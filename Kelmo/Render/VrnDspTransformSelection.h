// Applying a transform-controller step to the objects of the
// interactive-transformation set.
#ifndef KELMO_RENDER_VRN_DSP_TRANSFORM_SELECTION_H
#define KELMO_RENDER_VRN_DSP_TRANSFORM_SELECTION_H

#include "VrnDspDbObject.h"

// Refits the controller to the transformation set; with a non-zero
// MouseEvent (a view's button code) the controller first turns Vector and
// Angle into a snapped drag step (LengthSnap: a translation snaps its length).
// Then each object, and the controller, is rotated, scaled or translated
// (Mode 1, 2, 3) about the user's origin, else the controller's centre; after
// a drag step the transform panel reads the objects; all views are refreshed.
void VrnDspApplyTransformToSelection(const VrnDspDbObjectList &Objects, int MouseEvent, int Mode,
                                     bool LengthSnap, double Vector[3], double Angle);

#endif
