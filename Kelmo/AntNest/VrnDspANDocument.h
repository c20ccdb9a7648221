// Ant Nest documents (".anxml"): the canvas's components with their places,
// values and wires as XML, and the scene's geometry beside them in a scene
// file of the same base name (".ktd"). A document is read and wired into a
// list of its own first; the canvas is replaced only when all of it was
// read, so a broken file leaves the user's graph as it was.
#ifndef VRN_DSP_AN_DOCUMENT_H
#define VRN_DSP_AN_DOCUMENT_H

#include <string>

class VrnDspANSceneClass;

// The geometry file beside a document: the path cut at its last "." + ".ktd".
std::string VrnDspANGeometryPath(const std::string &DocumentPath);

// Writes the components (only the selection when there is one) to Path
// through a temporary file, keeping the previous document as Path + ".bak",
// then the active scene's geometry. False, with an error message, when
// either could not be written; the old document is then left whole.
bool VrnDspANSaveDocument(const VrnDspANSceneClass &Scene, const std::string &Path);

// Reads Path into the scene (replacing its components), loads the geometry
// file beside it and re-runs what it lacks. False, with the reason in the
// log, when the document cannot be opened or is broken: the scene is then
// unchanged.
bool VrnDspANLoadDocument(VrnDspANSceneClass &Scene, const std::string &Path);

#endif
