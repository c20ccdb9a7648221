// Opening and saving files for the scene database: scene files (.ktd), the
// kernel's data files (.vtd, .vbd) and the foreign formats that the kernel
// reads and writes, with the per-format parameter blocks of the file
// dialogs. The database itself (Kelmo/Scene) writes and decodes the scene
// records; this layer adds the file system (search path, backups, safe
// writes), the parameter blocks and the clean-up of loaded data.
//
// Every function reports its failures through the log and returns false; a
// loaded file is untrusted input and a damaged one loads nothing.
#ifndef VRN_DSP_SCENE_FILES_H
#define VRN_DSP_SCENE_FILES_H

#include <string>

#include "VrnDspFileTypeParams.h"

class VrnDBClass;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;
struct VPFFCState;

// Where LoadFile puts plain geometry.
enum VrnDspLoadTarget : int {
    kVrnDspLoadToActiveScene = 0,
    kVrnDspLoadToGivenScene = 1, // or a new scene when none is given
    kVrnDspLoadSceneFilesOnly = 2
};

// Saves Object (null: all scenes) to Path: mode 1 a data file, 2 a scene
// file, any other mode an export by extension after the user confirms it.
// The previous file is kept as its backup (VrnDspBackupPath) only once the
// new one is completely written; a cancelled or failed save changes neither.
bool VrnDspDbSaveFile(VrnDBClass *Db, const char *Path, VrnDspDbObjectClass *Object, int Mode,
                      const VrnDspFileTypeParamsStruct *Params);
// Saves the object again, as a scene-mode file, to the last saved or loaded path.
void VrnDspDbSaveAgain(VrnDBClass *Db, VrnDspDbObjectClass *Object);
// Writes the last saved object to "<path>_%04d.<ext>" with the running counter.
void VrnDspDbSaveLastObjectNumbered(VrnDBClass *Db);

// Opens a data or scene file found through the kernel's search path. Kind
// is the kind plain geometry gets (2 geometry, 32 axes). False when nothing
// was loaded.
bool VrnDspDbLoadFile(VrnDBClass *Db, const char *Path, int Kind, int Target,
                      VrnDspDbObjectSceneClass *Scene, const VrnDspFileTypeParamsStruct *Params);

// The geometry of a data or scene file into Scene: of a scene file only its
// geometry sections (its cameras, lights and settings stay out, and no scene
// is made), renumbered past the database's ids. False when nothing loaded.
bool VrnDspDbLoadGeometryInto(VrnDBClass *Db, const char *Path, VrnDspDbObjectSceneClass *Scene);

// Writes Object's geometry (every matrix applied) to Path in the format of
// its extension (".Z"/".gz" looked through; unknown extensions get ".vtd"
// appended). True also for an object marked not saveable (nothing written).
bool VrnDspDbExport(VrnDspDbObjectClass *Object, const char *Path,
                    const VrnDspFileTypeParamsStruct *Params, const std::string &Backup = "");

// The object's own options in a conversion state: optimal flag and fineness
// from its display properties, the texture flag when it has a texture.
void VrnDspDbFillExportOptions(const VrnDspDbObjectClass *Object, VPFFCState *State);

#endif
