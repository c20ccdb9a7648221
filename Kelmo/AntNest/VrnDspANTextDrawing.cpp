#include "GlHeaders.h"

#include "VrnDspANTextDrawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace
{

// Pixels of type per scene unit of Size at scale 1: the outline text the
// layout measures is about this much smaller than a face's em.
constexpr double kEmPerSize = 1.3;
constexpr int kMinPixels = 6, kMaxPixels = 200;
constexpr size_t kMaxTextures = 600;

struct TextTexture {
    GLuint Name = 0;
    int Width = 0, Height = 0, Ascent = 0;
};

std::map<std::pair<std::string, int>, TextTexture> &Textures()
{
    static std::map<std::pair<std::string, int>, TextTexture> textures;
    return textures;
}

// White type on black drawn by the toolkit: its grey levels are the alpha
// of the texture, the colour comes with the quad.
bool MakeTexture(const std::string &Text, int Pixels, TextTexture &Made)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPixelSize(wxSize(0, Pixels));
    const wxString text = wxString::FromUTF8(Text);
    wxCoord w = 0, h = 0, descent = 0;
    {
        wxBitmap probe(1, 1, 24);
        wxMemoryDC dc(probe);
        dc.SetFont(font);
        dc.GetTextExtent(text, &w, &h, &descent);
    }
    if (w <= 0 || h <= 0)
        return false;
    wxBitmap bitmap(w + 2, h, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(text, 1, 0);
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return false;
    const int iw = image.GetWidth(), ih = image.GetHeight();
    std::vector<unsigned char> alpha(static_cast<size_t>(iw) * ih);
    const unsigned char *rgb = image.GetData();
    // Thin stems of small type rarely cover a whole pixel: their coverage is
    // raised so that they show in their full colour on the light canvas.
    for (size_t i = 0; i < alpha.size(); i++)
        alpha[i] = static_cast<unsigned char>(
            std::min(255, std::max({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}) * 8 / 5));
    glGenTextures(1, &Made.Name);
    glBindTexture(GL_TEXTURE_2D, Made.Name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, iw, ih, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    Made.Width = iw;
    Made.Height = ih;
    Made.Ascent = h - descent;
    return true;
}

} // namespace

void VrnDspANForgetTextTextures()
{
    for (auto &[key, texture] : Textures())
        glDeleteTextures(1, &texture.Name);
    Textures().clear();
}

bool VrnDspANDrawText(const std::string &Text, double X, double Y, double Size,
                      const VrnDspANColour &Colour, bool Centre, double MaxWidth)
{
    if (Text.empty())
        return true;
    // Type set at the size it shows on screen stays sharp when zoomed.
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const double scale = std::hypot(m[0], m[1]);
    if (!(scale > 0.0))
        return false;
    const int pixels =
        std::clamp(static_cast<int>(std::lround(Size * kEmPerSize * scale)), kMinPixels, kMaxPixels);
    const auto key = std::make_pair(Text, pixels);
    auto found = Textures().find(key);
    if (found == Textures().end()) {
        if (Textures().size() >= kMaxTextures)
            VrnDspANForgetTextTextures();
        TextTexture made;
        if (!MakeTexture(Text, pixels, made))
            return false;
        found = Textures().emplace(key, made).first;
    }
    const TextTexture &texture = found->second;
    double unit = 1.0 / scale; // scene units per pixel
    double width = texture.Width * unit;
    if (MaxWidth > 0.0 && width > MaxWidth) {
        unit *= MaxWidth / width;
        width = MaxWidth;
    }
    const double left = Centre ? X - width / 2.0 : X;
    const double top = Y + texture.Ascent * unit, bottom = top - texture.Height * unit;
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    glColor4d(Colour.Red, Colour.Green, Colour.Blue, 1.0);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex2d(left, top);
    glTexCoord2d(1, 0);
    glVertex2d(left + width, top);
    glTexCoord2d(1, 1);
    glVertex2d(left + width, bottom);
    glTexCoord2d(0, 1);
    glVertex2d(left, bottom);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    return true;
}
