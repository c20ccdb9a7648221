// The help pages of the registered modelling functions: the overview of
// every group and function, and the page of one function with its icon
// (written once as a PNG in the temporary folder). Both are shown in the
// information window (VrnDspBindingsFrame::ShowHtmlPage).
#ifndef VRN_MDLR_HELP_PAGES_H
#define VRN_MDLR_HELP_PAGES_H

#include <string>

// Where the pages find and put their images: the temporary folder (function
// icons) and the auxiliary folder (images the help texts name). The frame
// sets them.
void VrnMdlrSetHelpFolders(const std::string &Temp, const std::string &Auxiliary);
// Writes an icon (XPM text lines) as a PNG file; the frame installs the
// toolkit's. Without one no image is written (the page shows none).
using VrnMdlrIconWriter = bool (*)(const char *const *Xpm, const char *PngPath);
void VrnMdlrSetIconWriter(VrnMdlrIconWriter Writer);

// The overview page, built from the registry as it is now.
std::string VrnMdlrFuncsHelpPageHtml();
// Shows the overview, built on the first call and kept for the run.
void VrnMdlrWriteFuncsHelpPage();
// Shows a new window with the page of the function; an unknown id is
// reported and shows nothing.
void VrnMdlrShowFuncHelp(int FuncId);

#endif
