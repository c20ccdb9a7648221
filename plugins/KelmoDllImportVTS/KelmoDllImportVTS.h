// The VTS importer plug-in: its one modelling function and its local data.
#ifndef KELMO_DLL_IMPORT_VTS_H
#define KELMO_DLL_IMPORT_VTS_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"

inline constexpr const char *kVtsFileFilter = "RE:VTS files (*.vts)|*.vts|All files (*.*)|*.*";
// The kernel's infinity, the open upper bound of "U as Z".
inline constexpr double kVtsInfinity = 2.3197171528332553e25;

class VrnMdlrVTSImporterLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrVTSImporterLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrVTSImporterLclClass() override;

    VrnMdlrFileParamStruct VtsFile{kVtsFileFilter, ""};
    double UAsZ = 0.0; // the row's defaults, given by Bind
    int UAsColor = 0;
};

// "VTS Importer": reads the file named by the panel and inserts its grid as
// triangles, again at every call but the first and Cancel.
void VtsImport(VrnMdlrFuncInfoStruct *FI);

#endif
