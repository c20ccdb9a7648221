// The pictures of the tree windows: the ten fixed 16 x 16 images of the
// hierarchy window and the variants of a modelling function's icon (the
// icon, over a folder, pale).
#ifndef VRN_DSP_TREE_ICONS_H
#define VRN_DSP_TREE_ICONS_H

#include <wx/image.h>

inline constexpr int kVrnDspTreeIconSize = 16;

// Fixed image Index (VrnDspTreeImage, 0 to 9).
wxImage VrnDspFixedTreeIcon(int Index);
// The dependency window's own icon.
wxImage VrnDspDependencyIcon();
// An XPM icon (text lines) at 16 x 16; an empty image when it cannot be read.
wxImage VrnDspIconFromXpm(const char *const *Lines);
// Icon drawn over Folder: where the icon's alpha is below 128 the folder shows.
wxImage VrnDspIconOverFolder(const wxImage &Icon, const wxImage &Folder);
// A pale copy: opaque pixels (alpha 128 or more) halfway to white and their
// alpha a to 128 + a / 2; transparent ones stay as they are.
wxImage VrnDspPaleIcon(const wxImage &Icon);
// The image at 16 x 16, rescaled when it has another size, with an alpha channel.
wxImage VrnDspTreeSizedIcon(const wxImage &Image);

#endif
