// The frame's file commands: loading geometry (into the active or a new
// scene), saving a scene or all scenes, the numbered backup of the last save,
// the view as a matrix file and back, the active window as an image, and
// printing it.
#include "GlHeaders.h"

#include <cstring>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include "OglWindow.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFileCommands.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameFileCommands.h"
#include "VrnDspLog.h"
#include "VrnDspSafeFileWriter.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspShellExtensions.h"
#include "VrnDspTestMode.h"
#include "VrnDspUtf8.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgets.h"
#include "VrnDspWxDlgFile.h"
#include "vp.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

// Puts a loaded file first among the recent files. The seam of the recent
// files list: the list, its menu-tab control and the question about files
// that went away are the configuration's (VrnDspConfigClass).
void AddToRecentFiles(const std::string &Path)
{
    if (VrnDspConfigClass *config = VrnDspGetConfig())
        config->AddRecentFile(VrnDspUtf8ToWide(Path.c_str()));
}

void ToMatrix(const double Values[16], VornHmgnMatType Matrix)
{
    std::memcpy(&Matrix[0][0], Values, 16 * sizeof(double));
}

} // namespace

void VrnDspSaveGeometryFileDialog(wxWindow *Parent, VrnDspDbObjectClass *Object, const char *Message)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    const bool hasKernelObject = Object != nullptr && Object->KernelObj != nullptr;
    VrnDspWxDlgFileClass dialog(Parent, Message, VrnDspSaveFilterFor(hasKernelObject),
                                wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR, "", "");
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    const int mode = VrnDspSaveModeForFilter(dialog.GetFilterIndex());
    const VrnDspFileTypeParamsStruct *params = dialog.SetFileType(path);
    VrnDspDbSaveFile(db, VrnDspWxStr2Char(path).c_str(), Object, mode, params);
}

void VrnDspFrameClass::LoadGeometryFileDialog(bool NewScene)
{
    VrnDspWxDlgFileClass dialog(this, kVrnDspLoadGeometryQuestion, kVrnDspLoadGeometryFilter,
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR | wxFD_MULTIPLE,
                                "", "");
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxSafeYield();
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString &chosen : paths) {
        const std::string path = VrnDspForwardSlashes(VrnDspWxStr2Char(chosen));
        const VrnDspFileTypeParamsStruct *params = dialog.SetFileType(chosen);
        wxBeginBusyCursor();
        VrnDspDbLoadFile(&Db, path.c_str(), kVrnDspDbKindGeometry,
                         NewScene ? kVrnDspLoadToGivenScene : kVrnDspLoadToActiveScene, nullptr,
                         params);
        // Listed whether the load succeeded or not: the user chose the file.
        AddToRecentFiles(path);
        wxEndBusyCursor();
    }
}

void VrnDspFrameClass::SaveViewMatrix(const char *FileName)
{
    gr::OglWindow *view = FindOglWindow(true);
    if (view == nullptr || FileName == nullptr)
        return;
    // The kernel's layout is the transpose of the window's GL matrices.
    double values[16];
    VornHmgnMatType viewMatrix, projection;
    view->GetViewMatrixD(values);
    ToMatrix(values, viewMatrix);
    const bool perspective = view->Props().Persp.GetValue() != 0;
    if (perspective) {
        view->GetProjectionMatrixD(values);
        ToMatrix(values, projection);
    }
    // Written beside the target and read back before it takes the target's
    // place, so a failed save leaves an earlier matrix file whole.
    VrnDspSafeFileWriter writer(FileName);
    bool saved = writer.IsOpen();
    if (saved) {
        const std::string written = writer.NameForWriters();
        VornHmgnMatType readView, readProjection;
        VornBType readHasProjection = FALSE;
        saved = VPPutMatrixFile(written.c_str(), viewMatrix, perspective ? projection : nullptr,
                                perspective ? TRUE : FALSE) &&
                VPGetMatrixFile(written.c_str(), readView, readProjection, &readHasProjection) &&
                writer.Commit(std::string());
    }
    if (!saved)
        KelmoLogErrPrintf("Saving the matrix file \"%s\" failed.\n", FileName);
}

void VrnDspFrameClass::SaveMatrixDialog()
{
    VrnDspWxDlgFileClass dialog(this, kVrnDspSaveMatrixQuestion, kVrnDspMatrixFilter,
                                wxFD_SAVE | wxFD_CHANGE_DIR, "", "");
    if (dialog.ShowModal() == wxID_OK)
        SaveViewMatrix(VrnDspWxStr2Char(dialog.GetPath()).c_str());
}

void VrnDspFrameClass::LoadMatrixDialog()
{
    VrnDspWxDlgFileClass dialog(this, kVrnDspLoadMatrixQuestion, kVrnDspMatrixFilter,
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR, "", "");
    if (dialog.ShowModal() != wxID_OK)
        return;
    VornHmgnMatType viewMatrix, projection;
    VornBType hasProjection = FALSE;
    if (!VPGetMatrixFile(VrnDspWxStr2Char(dialog.GetPath()).c_str(), viewMatrix, projection,
                         &hasProjection)) {
        KelmoLogPrintMsg(kVrnDspLoadMatrixFailed, kKelmoLogError);
        return;
    }
    if (gr::OglWindow *view = FindOglWindow(true)) {
        view->SetViewMatrix(&viewMatrix[0][0]);
        RefreshAll();
    }
}

void VrnDspFrameClass::SaveWindowImageDialog()
{
    gr::OglWindow *view = FindOglWindow(true);
    if (view == nullptr) {
        KelmoLogPrintMsg(kVrnDspNoWindowForImage, kKelmoLogError);
        return;
    }
    VrnDspWxDlgFileClass dialog(this, kVrnDspSaveImageQuestion, kVrnDspSaveImageFilter,
                                wxFD_SAVE | wxFD_CHANGE_DIR, "", "");
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path = VrnDspWxStr2Char(dialog.GetPath());
    // Written beside the target first and read back before it takes the
    // target's place: the toolkit's image writers do not report a full disk,
    // and a failed save must leave an existing picture whole.
    VrnDspSafeFileWriter writer(path);
    bool saved = writer.IsOpen() && view->SaveFrameImage(writer.NameForWriters().c_str());
    if (saved) {
        wxLogNull quiet;
        wxImage check;
        saved = check.LoadFile(VrnDspUtf8ToWx(writer.NameForWriters().c_str())) && check.IsOk() &&
                writer.Commit(std::string());
    }
    if (!saved)
        KelmoLogErrPrintf("Saving the window image \"%s\" failed.\n", path.c_str());
}

void VrnDspFrameClass::PrintActiveWindow()
{
    wxPrintDialog dialog(this);
    gr::OglWindow *view = FindOglWindow(true);
    if (view == nullptr) {
        KelmoLogPrintMsg(kVrnDspNoWindowToPrint, kKelmoLogError);
        return;
    }
    // The printer dialog is the platform's own: a test never reaches a printer.
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt("Print", "the printer dialog is not shown in test mode");
        return;
    }
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::unique_ptr<wxDC> printer(dialog.GetPrintDC());
    if (printer == nullptr || !printer->IsOk())
        return;
    RefreshAll();
    // The picture is read back from GL: a window DC of a GL canvas does not
    // reliably hold what GL drew.
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = view->GrabPixels(&width, &height);
    if (pixels.empty())
        return;
    wxImage image(width, height);
    for (int row = 0; row < height; row++)
        std::memcpy(image.GetData() + static_cast<size_t>(row) * width * 3,
                    pixels.data() + static_cast<size_t>(height - 1 - row) * width * 3,
                    static_cast<size_t>(width) * 3);
    const wxBitmap bitmap(image);
    int pageWidth = 0, pageHeight = 0;
    printer->GetSize(&pageWidth, &pageHeight);
    const double scale = VrnDspPrintScale(width, height, pageWidth, pageHeight);
    printer->SetUserScale(scale, scale);
    printer->StartDoc("Printing...");
    printer->StartPage();
    printer->DrawBitmap(bitmap, 0, 0, false);
    printer->EndPage();
    printer->EndDoc();
}

void VrnDspFrameClass::InstallFileCommands()
{
    // Geometry and scene files named on the command line (or dropped) load
    // into the active scene, as the load command does with one chosen file.
    VrnDspGetShellExtensions().LoadGeometryFile = [this](const char *File) {
        if (File == nullptr || *File == '\0')
            return false;
        wxBusyCursor busy;
        return VrnDspDbLoadFile(&Db, File, kVrnDspDbKindGeometry, kVrnDspLoadToActiveScene,
                                nullptr, nullptr);
    };
    VrnDspSetCommandHandler(kVrnDspCmdLoadGeometry, [this] { LoadGeometryFileDialog(false); });
    VrnDspSetCommandHandler(kVrnDspCmdLoadGeometryToNewScene, [this] { LoadGeometryFileDialog(true); });
    VrnDspSetCommandHandler(kVrnDspCmdSaveCurrentSceneAs, [this] {
        VrnDspSaveGeometryFileDialog(this, Db.GetActiveScene(), kVrnDspSaveSceneQuestion);
    });
    VrnDspSetCommandHandler(kVrnDspCmdSaveAllScenesAs, [this] {
        VrnDspSaveGeometryFileDialog(this, nullptr, kVrnDspSaveAllScenesQuestion);
    });
    VrnDspSetCommandHandler(kVrnDspCmdBackupLastSave, [this] { VrnDspDbSaveLastObjectNumbered(&Db); });
    VrnDspSetCommandHandler(kVrnDspCmdLoadMatrix, [this] { LoadMatrixDialog(); });
    VrnDspSetCommandHandler(kVrnDspCmdSaveMatrix, [this] { SaveViewMatrix(kVrnDspDefaultMatrixFile); });
    VrnDspSetCommandHandler(kVrnDspCmdSaveMatrixAs, [this] { SaveMatrixDialog(); });
    VrnDspSetCommandHandler(kVrnDspCmdSaveWindowImage, [this] { SaveWindowImageDialog(); });
    VrnDspSetCommandHandler(kVrnDspCmdPrintWindow, [this] { PrintActiveWindow(); });
}
