// The widget map: on request, the program writes what its shown windows
// present to a person (top-level windows, controls with their labels, notebook
// tabs, tool-bar tools, visible tree items, text in text windows) with their
// places on the screen, so that a program driving it from outside through the
// X server knows where to click and can read what is shown.
//
// Switched on by the environment variable KELMO_WIDGET_MAP naming the map
// file. The driver creates "<map>.request"; the program answers by writing the
// map (written whole, then renamed into place) and removing the request.
#ifndef VRN_DSP_WIDGET_MAP_H
#define VRN_DSP_WIDGET_MAP_H

#include <string>

class wxWindow;

// Starts answering requests when KELMO_WIDGET_MAP is set; otherwise nothing.
void VrnDspStartWidgetMap();

// The map of every shown top-level window, one line per item:
// "<kind>\t<x> <y> <width> <height>\t<class>\t<text>" in screen pixels, with
// line breaks and tabs of the text written as "\n" and "\t". The kind of a
// checked check box or radio button is "window*". A grid's shown cells are
// "cell" lines of class "<grid class>/cell <row>,<column>" holding the cell's
// text, its row titles "<grid class>/row <row>".
std::string VrnDspWidgetMapText();

#endif
