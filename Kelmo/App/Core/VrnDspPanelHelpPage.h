// The page of the "Panel Help" window, without the toolkit: the picture of
// the panel's tab (a file in the temporary folder named after the tab's
// text), the title as a centred heading and the help text.
#ifndef VRN_DSP_PANEL_HELP_PAGE_H
#define VRN_DSP_PANEL_HELP_PAGE_H

#include <string>

// The file name (without folder and extension) of a tab's picture: the
// tab's text with every character but letters, digits, blanks, '_' and '-'
// made '_', so that no text reaches outside the folder; "Panel" when empty.
std::string VrnDspPanelHelpImageName(const std::string &PageText);

// The whole page: the picture ImagePath centred, Title as a centred level-2
// heading, HelpText with its image references in AuxiliaryFolder, the footer.
std::string VrnDspPanelHelpHtml(const std::string &Title, const std::string &HelpText,
                                const std::string &ImagePath, const std::string &AuxiliaryFolder);

#endif
