// Showing and hiding scene objects from the frame's commands, and the
// objects those commands act on.
#ifndef VRN_DSP_FRAME_OBJECTS_H
#define VRN_DSP_FRAME_OBJECTS_H

class VrnDBClass;
class VrnDspDbObjectClass;

// Shows (hides) the object, refreshing when Flag is set, and remembers it as
// the last toggled object. A scene takes the axes and the grid with it (the
// grid's geometry rebuilt first). Null does nothing.
void VrnDspShowObject(VrnDspDbObjectClass *Object, int Flag);
void VrnDspHideObject(VrnDspDbObjectClass *Object, int Flag);
// The last toggled object, forgotten from now on; null when there is none
// or when it is no longer in the database.
VrnDspDbObjectClass *VrnDspTakeLastToggledObject();
// True when Object is a scene, lies in one (geometry, cameras, lights) or
// is the axes or the grid.
bool VrnDspIsSceneObject(const VrnDBClass &Db, const VrnDspDbObjectClass *Object);

// The object a command for one object acts on: the highlighted object, else
// the single selected one; else null, with Message logged as an error when
// given.
VrnDspDbObjectClass *VrnDspSingleCommandTarget(VrnDBClass &Db, const char *Message);
// The same, with the selection folder standing for two or more selected
// objects; null for an empty selection.
VrnDspDbObjectClass *VrnDspCommandTargetOrFolder(VrnDBClass &Db);

#endif
