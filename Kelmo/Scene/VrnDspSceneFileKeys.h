// The names a scene file (.ktd) uses for its objects and attributes, and the
// quoting of the texts the program writes around the kernel's objects.
// The file is kernel text data: one list KELMO_SCENES_LIST of KELMO_SCENE
// lists whose elements are the sections GEOMETRY, CAMERAS and LIGHT_SOURCES.
#ifndef VRN_DSP_SCENE_FILE_KEYS_H
#define VRN_DSP_SCENE_FILE_KEYS_H

#include <string>

// The save modes of VrnDspDbObjectClass::Save.
inline constexpr int kVrnDspSaveModeData = 1;  // a data file: every matrix applied
inline constexpr int kVrnDspSaveModeScene = 2; // a scene file: matrices as attributes

inline constexpr const char *kVrnDspKeyScenesList = "KELMO_SCENES_LIST";
inline constexpr const char *kVrnDspKeyScene = "KELMO_SCENE";
inline constexpr const char *kVrnDspKeyGeometry = "GEOMETRY";
inline constexpr const char *kVrnDspKeyCameras = "CAMERAS";
inline constexpr const char *kVrnDspKeyLights = "LIGHT_SOURCES";
// The list an Ant Nest document's saved selection keeps its geometry in;
// loaded into a scene, its members are put there one by one.
inline constexpr const char *kVrnDspKeySelectionFolder = "SelectionFolder";

inline constexpr const char *kVrnDspKeyObjProps = "OGL_OBJ_PROPS";
inline constexpr const char *kVrnDspKeyObjAnimProps = "OGL_OBJ_ANIM_PROPS";
inline constexpr const char *kVrnDspKeyActiveScene = "IsActiveScene";
inline constexpr const char *kVrnDspKeySetup = "OGL_SETUP";
inline constexpr const char *kVrnDspKeyWinProps = "OGL_WIN_PROPS";
inline constexpr const char *kVrnDspKeyWinAnimProps = "OGL_WIN_ANIM_PROPS";
inline constexpr const char *kVrnDspKeyGridShadow = "GRID_SHADOW_PROPS";
inline constexpr const char *kVrnDspKeyCameraProps = "OGL_CAMERA_PROPS";
inline constexpr const char *kVrnDspKeyPanesLayout = "WINDOWS_MANAGER_SETUP";
inline constexpr const char *kVrnDspKeyViewsLayout = "OGL_MANAGER_SETUP";
inline constexpr const char *kVrnDspKeySceneName = "SCENE_NAME";
inline constexpr const char *kVrnDspKeyExpanded = "HierItemExpanded";
inline constexpr const char *kVrnDspKeyInvisible = "invisible";
inline constexpr const char *kVrnDspKeyIcon = "VORN_IMG_ICON";

// The per-window attribute name: "<Key>_WIN_<Window>".
std::string VrnDspWindowKey(const char *Key, int Window);

// Text as a quoted string of the kernel's text syntax: '"' and '\' escaped,
// line feeds and tabs as \n and \t, so that any text reads back unchanged.
std::string VrnDspQuoteFileText(const std::string &Text);

// True when Name begins with Keyword, ignoring case (how the readers
// recognise scene files and sections).
bool VrnDspNameHasKeyword(const char *Name, const char *Keyword);

#endif
