/*
 * Turns images into lists of XPM strings, writes such lists to files, and works out a picture's
 * path from a document path and a title. Converting an image and reading a file both end in the
 * same parse and trial decode, so a returned list is either empty or one the toolkit could decode.
 * The path functions work on text alone and do not look at the disk.
 */
#include "VrnDspANXpm.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "VrnDspSafeFileWriter.h"

namespace
{

// The quoted strings of XPM source, one per line, in order.
std::vector<std::string> QuotedLines(const std::string &Text)
{
    std::vector<std::string> lines;
    std::istringstream in(Text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        // Only spaces may stand before the first quote, so a quoted word after other text on its
        // line is passed over, as is a line with a single quote mark.
        if (open == std::string::npos || close == open || line.compare(0, open, std::string(open, ' ')) != 0)
            continue;
        lines.push_back(line.substr(open + 1, close - open - 1));
    }
    return lines;
}

bool Decodes(const std::vector<std::string> &Lines)
{
    if (Lines.empty())
        return false;
    // The pointers borrow the strings' own storage, so Lines must outlive the decode.
    std::vector<const char *> pointers;
    for (const std::string &line : Lines)
        pointers.push_back(line.c_str());
    wxLogNull quiet;
    return wxImage(pointers.data()).IsOk();
}

void EnsureXpmHandler()
{
    // wxImage takes ownership of the handler; the lookup keeps a second one from being added.
    if (wxImage::FindHandler(wxBITMAP_TYPE_XPM) == nullptr)
        wxImage::AddHandler(new wxXPMHandler);
}

std::filesystem::path FolderOf(const std::string &DocumentPath)
{
    std::filesystem::path folder = std::filesystem::path(DocumentPath).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

std::vector<std::string> VrnDspANImageToXpm(const wxImage &Image)
{
    if (!Image.IsOk())
        return {};
    EnsureXpmHandler();
    wxMemoryOutputStream out;
    {
        wxLogNull quiet;
        if (!Image.SaveFile(out, wxBITMAP_TYPE_XPM))
            return {};
    }
    std::string text(out.GetSize(), '\0');
    out.CopyTo(text.data(), text.size());
    std::vector<std::string> lines = QuotedLines(text);
    return Decodes(lines) ? lines : std::vector<std::string>{};
}

bool VrnDspANWriteXpm(const std::vector<std::string> &Lines, const std::string &Path)
{
    if (Lines.empty())
        return false;
    std::string text = "/* XPM */\nstatic const char *ant_function[] = {\n";
    for (size_t i = 0; i < Lines.size(); i++)
        text += '"' + Lines[i] + '"' + (i + 1 < Lines.size() ? ",\n" : "\n");
    text += "};\n";
    // An earlier picture stays until the new one is complete.
    VrnDspSafeFileWriter writer(Path);
    // Commit runs only after every byte was written, so a short write returns false without it.
    return writer.IsOpen() && std::fwrite(text.data(), 1, text.size(), writer.File()) == text.size() &&
           writer.Commit(std::string());
}

std::vector<std::string> VrnDspANReadImageAsXpm(const std::string &Path)
{
    std::error_code error;
    // With the error code, a failed check counts as no file instead of throwing.
    if (Path.empty() || !std::filesystem::is_regular_file(Path, error))
        return {};
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An XPM file keeps its own lines, so that a document saved again
    // writes the same picture.
    std::vector<std::string> lines = QuotedLines(text.str());
    if (Decodes(lines))
        return lines;
    wxImage image;
    {
        wxLogNull quiet;
        if (!image.LoadFile(wxString::FromUTF8(Path)))
            return {};
    }
    return VrnDspANImageToXpm(image);
}

std::string VrnDspANImagePath(const std::string &DocumentPath, const std::string &Title)
{
    std::string stem = std::filesystem::path(DocumentPath).filename().string();
    // Only the last extension goes: /a/plan.v2.txt with the title My Fn gives /a/plan.v2My_Fn.xpm.
    // A name without a dot is kept whole.
    stem = stem.substr(0, stem.rfind('.'));
    std::string safe = Title;
    for (char &c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            c = '_';
    return (FolderOf(DocumentPath) / (stem + safe + ".xpm")).string();
}

std::string VrnDspANLegacyImagePath(const std::string &DocumentPath, const std::string &Title)
{
    // The first dot may sit in a folder name: /a.b/plan.txt with Fn gives /aFn.xpm, whose folder
    // is not /a.b, so the result is empty.
    const std::string legacy = DocumentPath.substr(0, DocumentPath.find('.')) + Title + ".xpm";
    const std::filesystem::path folder = FolderOf(DocumentPath).lexically_normal();
    const std::filesystem::path parent =
        std::filesystem::path(legacy).lexically_normal().parent_path();
    // An empty path and "." both mean the current folder and must compare equal.
    const std::filesystem::path normalFolder = folder.empty() ? "." : folder;
    const std::filesystem::path normalParent = parent.empty() ? "." : parent;
    return normalParent == normalFolder ? legacy : std::string();
}
