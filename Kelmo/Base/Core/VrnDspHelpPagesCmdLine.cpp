// The option help text of the command-line help page: one piece per option,
// in the order the page lists them.
#include "VrnDspHelpPagesCmdLine.h"

namespace
{

// The pieces are finished HTML and are joined without a separator, so each brings its own trailing
// white space, and a literal "<" or "&" in new text must be written as a character reference. The
// first piece continues the usage line with the file types and ends a paragraph that it does not
// open itself; the others are list items. Some texts name other options, as -F does with -4, so a
// changed letter must be followed there too. Masks are explained by bit number: for -O, curves
// (bit 7) and surfaces (bit 8) together make 128 + 256 = 384.
constexpr const char *kOptionHelpPieces[] = {
    "[files.{vtd,ktd,vbd,igs,obj,stl,nc}]\n</p> \t append '-' to disable a flag.  E.g. \"kelmo -s-\" to disable the splash screen.\n \t ",
    "<LI><FONT COLOR=\"#FF0000\">-4</FONT>: Forces four polygons per almost flat region in the surface to polygon conversion. Otherwise two polygons only. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-a</FONT>: Activate antialiased lines and shaded display. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-A Shader</FONT>: Shader can be one of 0 (None), 1 (Background), 2 (Flat), 3 (Gouraud), or 4 (Phong). \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-b \"R,G,B (background)\"</FONT>: Sets the background color as three RGB integers in the range of 0 to 255, as \"255,255,255\". \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-B</FONT>: Back face culling of polygons. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-c</FONT>: Sets depth cueing on. Drawings that are closer to the viewer will be drawn in more intense color. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-D NAME_OF_DLL mode</FONT>: Run this named DLL immediately, on start. The mode can be 1 to run ONLY this DLL and quit, 0 (default) to run the DLL regularly. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-e</FONT>: Execute this script file after loading it. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-E RelLowRes</FONT>:  Sets the relative fineness of curves and surface while the input device is active, such as in a drag operation. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-f PolyOpti SampTol</FONT>: Controls the method used to approximate curves into polylines. If PolyOpti == 0, equally spaced intervals are used.  For PolyOpti == 1, SampTol (real number) specifies the maximal allowed deviation tolerance of the piecewise linear approximation from the original curve. Default is 0 64 (uniform sampling with 64 samples). \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-F PolyOpti FineNess</FONT>: Controls the method used to approximate surfaces into polygons. See the variable POLY_APPROX_OPT for the meaning of FineNess. See also -4. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-h</FONT>: Displays this command line help. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-i</FONT>: Draws internal edges (created by VORN) - default is not to display them; this option will also force their display. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-I #IsoLines</FONT>: Specifies the number of isolines per surface, per direction, as string \"IsoU,IsoV,IsoW\".  A specification of zero isolines is possible only on the command line and it denotes the obvious. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-l LineWidth</FONT>: Sets the linewidth, in pixels. Default is one pixel wide. \n \t ",
    "<LI><FONT COLOR=\"#FF0000\">-L NormalLen</FONT>: Sets the length of the drawn normals in thousandths of a unit. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-m</FONT>: Provides some more information on the parsed data file(s). \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-M</FONT>: Draw control mesh/polygon of curves and surfaces, as well. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-n</FONT>: Draws normals of vertices (of polygonal data). \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-N</FONT>: Draws normals of polygons. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-o</FONT>: Reverses the Orientation by flipping all normals (see -n, -N). \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-O PickObjType</FONT>: A binary mask that controls which object can be picked: \n \t     bit 0 - not used, bit 1 - poly, bit 2 - numeric, bit 3 - point, bit 4 - vector, bit 5 - Plane, bit 6 - matrix, bit 7 - curve, bit 8 - surface, \n \t     bit 9 - string, bit 10 - list object,  bit 11 - ctl pt, bit 12 - trimmed srf, bit 13 - trivariate, bit 14 - instance, bit 15 - triangular srf, \n \t     bit 16 - model, bit 17 - multivariate. \n</LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-P</FONT>: Draws curves and surfaces using a set of polygons (see -F). \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-p PointSize</FONT>: Sets the width of drawn points. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-r</FONT>: Activate solid Rendering mode. Draws object as shaded solid. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-s</FONT>: Splash screen. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-t</FONT>: Starting Kelmo testing procedure. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-T</FONT>: Popup AntNest environment. \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-W WireSetup</FONT>: Controls the line drawing of the freeforms where WireSetup is a mask that controls: \n \t    bit 0: Draw curves and surfaces using a set of isocurves (see -I and -f), \n \t    bit 1: Draw boundary curves of surfaces, \n \t    bit 2: Draw silhouette curves of surfaces, \n \t    bit 3: Draw surfaces in sketch style line art (see -k). \n \t    bit 4: Draw surfaces' reflection lines (surface also must have a \"ReflectLns\" attribute - see attributes above). \n </LI> \t ",
    "<LI><FONT COLOR=\"#FF0000\">-Z ZMin ZMax</FONT>: Sets the near and far Z clipping planes.</LI>",
};

} // namespace

// Joins the pieces into one string, the same on each call, since it depends on nothing but the
// constant table. The result is a fragment and not a whole page: the caller has to supply the
// opening of the paragraph and whatever encloses the list items. It belongs in
// VrnDspHtmlPage::Html; passed through VrnDspHtmlEscape or Coloured, its tags would appear as
// text.
std::string VrnDspCmdLineOptionHelp()
{
    std::string text;
    // The loop takes its bounds from the array, so an option is added or moved by editing the
    // table alone, with no count to keep in step. The order of the elements is the order on the
    // page. Each element must point to a terminated string, because appending a null pointer is
    // undefined; an empty string would merely add nothing.
    for (const char *piece : kOptionHelpPieces)
        text += piece;
    // The caller receives its own string and may extend or change it without affecting a later
    // call.
    return text;
}
