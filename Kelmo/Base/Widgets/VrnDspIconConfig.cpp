/*
 * Finds the picture for an action by its id. A built-in command goes by name through the icon
 * pairs to a file in the tool-bar folder, and a plug-in function brings its own XPM data. Whatever
 * fails on the way leaves an invalid image, which is replaced by the built-in square before
 * scaling.
 */
#include "VrnDspIconConfig.h"

#include <cstring>

#include <wx/filefn.h>
#include <wx/log.h>

#include "VrnDspBindings.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8Wx.h"
#include "misc.h"

namespace
{

// The kernel's search path fills a buffer of at least this size.
constexpr size_t kSearchPathBufferSize = 4096;

// A plain blue square with a lighter frame: the icon of actions without one.
const char *const kDefaultIconXpm[] = {
    "16 16 3 1",
    "  c None",
    ". c #1E3273",
    "+ c #6487DC",
    "                ",
    " ++++++++++++++ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " +............+ ",
    " ++++++++++++++ ",
    "                ",
};

void EnsureImageHandlers()
{
    // A registered PNG handler is taken as the sign that the handlers are already in, so they are
    // added once.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
}

} // namespace

std::string VrnDspToolBarsFolder()
{
    const char *folder = VrnDspConfigMain().AppToolBarsDir;
    if (folder == nullptr)
        return std::string();
    std::string found(kSearchPathBufferSize, '\0');
    // When the search finds nothing, the folder is returned as configured, without a message.
    if (searchpath(folder, found.data()) == nullptr)
        return folder;
    // The buffer is cut at the terminator, or the result would keep its full 4096 characters with
    // trailing nulls.
    found.resize(std::strlen(found.c_str()));
    return found;
}

std::optional<std::string> VrnDspIconFileOfCommand(const char *CommandName)
{
    char **list = VrnDspConfigMain().IconBinding;
    if (list == nullptr || CommandName == nullptr)
        return std::nullopt;
    const char *file = nullptr;
    // The loop runs on after a match so that a later pair overrides an earlier one. A last name
    // without a file ends it and is ignored.
    for (size_t i = 0; list[i] != nullptr && list[i + 1] != nullptr; i += 2)
        if (std::strcmp(list[i], CommandName) == 0)
            file = list[i + 1];
    if (file == nullptr)
        return std::nullopt;
    return VrnDspFormatText("%s/%s", VrnDspToolBarsFolder().c_str(), file);
}

std::unique_ptr<wxImage> VrnDspReadIconByName(const char *CommandName)
{
    std::optional<std::string> path = VrnDspIconFileOfCommand(CommandName);
    if (!path)
        return nullptr;
    EnsureImageHandlers();
    auto image = std::make_unique<wxImage>();
    // The toolkit would report a failed read in a dialog of its own.
    wxLogNull quiet;
    // The existence test comes first, so a missing file never reaches the image decoders.
    if (!wxFileExists(VrnDspUtf8ToWx(path->c_str())) ||
        !image->LoadFile(VrnDspUtf8ToWx(path->c_str()), wxBITMAP_TYPE_ANY) || !image->IsOk()) {
        std::string message =
            VrnDspFormatText("Icons: Failed to read Icon named \"%s\".\n", CommandName);
        KelmoLogPrintMsg(message.c_str(), kKelmoLogInfo);
        return nullptr;
    }
    return image;
}

wxImage VrnDspDefaultActionImage()
{
    // The image is built straight from the XPM data, so it needs no file and no registered
    // handler.
    return wxImage(kDefaultIconXpm);
}

wxImage VrnDspConfigGetActionImage(int Id, int Size)
{
    wxImage image;
    if (VrnDspConfigIsBuiltinAction(Id)) {
        const VrnDspActionStruct *command = VrnDspFindRunnableCommand(Id);
        if (std::unique_ptr<wxImage> bound = VrnDspReadIconByName(command->Name.c_str()))
            image = *bound;
    } else if (VrnDspMdlrFunctionRegistry *registry = VrnDspGetMdlrFunctionRegistry()) {
        // An unknown id or a function without an icon leaves the image invalid and so leads to the
        // default.
        const VrnDspMdlrFunctionInfo *function = registry->FindById(Id);
        if (function != nullptr && function->Icon != nullptr)
            image = wxImage(function->Icon);
    }
    if (!image.IsOk())
        image = VrnDspDefaultActionImage();
    // A Size of 0 or less keeps the picture's own size. Other sizes stretch it to a square without
    // keeping its proportions, and a picture that already fits is not resampled.
    if (Size > 0 && (image.GetWidth() != Size || image.GetHeight() != Size))
        image.Rescale(Size, Size, wxIMAGE_QUALITY_HIGH);
    return image;
}

wxBitmap VrnDspConfigGetActionIcon(int Id, int Size)
{
    // Scaling is done on the image, so the bitmap is made once at its final size.
    return wxBitmap(VrnDspConfigGetActionImage(Id, Size));
}
