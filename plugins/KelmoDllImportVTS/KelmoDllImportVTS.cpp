// "VTS Importer": a VTK structured grid read into a triangulated surface.
#include "KelmoDllImportVTS.h"

#include <cstdio>
#include <memory>
#include <string>

#include "KelmoDllImportVTSPolygons.h"
#include "KelmoDllImportVTSReader.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"

namespace
{

// Reads the file named in the panel into a grid, turns that grid into triangles and hands them
// over as one object. VtsImport takes its parameters from the frame's local data, whose
// constructor ties the fields to the panel's rows. An empty name ends the call silently; a file
// that cannot be opened or read is reported and nothing is inserted.
struct FileCloser {
    void operator()(std::FILE *File) const { std::fclose(File); }
};

} // namespace

VrnMdlrVTSImporterLclClass::VrnMdlrVTSImporterLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    // Binding starts at 1 because row 0 of kVtsParams is the object's name; the order here must
    // match the rows after it.
    BindInOrder(1, &VtsFile, &UAsZ, &UAsColor);
}

// The file holder frees its own name.
VrnMdlrVTSImporterLclClass::~VrnMdlrVTSImporterLclClass() = default;

void VtsImport(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrVTSImporterLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, kVtsInfinity, 2, 0);

    const char *name = data->VtsFile.GetFileName();
    if (name == nullptr || *name == '\0')
        return;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name, "r"));
    if (!file) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to open file \"%s\".", name);
        return;
    }
    std::string error;
    std::unique_ptr<VtsGrid> grid = VtsReadGrid(file.get(), error);
    file.reset();
    if (!grid) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to read VTS file \"%s\": %s.", name, error.c_str());
        return;
    }
    VPPolygonStruct *polygons = VtsGridToPolygons(std::move(grid), data->UAsZ, data->UAsColor != 0);
    VrnMdlrInsertResult(FI, VPGenPOLYObject(polygons), data->GetName());
}
