// The log's toolkit side: its colours as toolkit colours, and the toolkit's
// log and message box for texts logged while no frame exists. The program
// installs the latter once its application object exists.
#ifndef VRN_DSP_LOG_WX_H
#define VRN_DSP_LOG_WX_H

#include <wx/colour.h>

#include "VrnDspLog.h"

// The toolkit colour; an unset colour stays unset (not IsOk).
wxColour KelmoLogToWxColour(const KelmoLogColour &Colour);

// From now on, outside test mode and before the frame exists, the
// printf-style functions reach the toolkit's log and KelmoLogPrintMsg shows
// the "Kelmo Fatal Error" box (standard error while no display is open).
void KelmoLogInstallToolkitOutput();

#endif
