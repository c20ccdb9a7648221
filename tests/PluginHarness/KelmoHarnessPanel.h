// A function's parameter panel without a window, run as the frame's panel
// runs it: the local data made (event 1) when it opens, a first run at call
// count 0 with the intermediate event, each changed value re-running the
// function with the parameter's index (and, for points, the changed
// coordinate) in the record while the panel's Update option is on, button
// parameters, Ok, Apply and Cancel (Ok and Cancel close it when their run
// succeeds). It keeps a value per parameter of the plain kinds (numbers,
// points, integers, texts and object names) and records what the function
// asks of its controls: ranges, enabling, button texts and colours, table
// titles and row colours, new choice items. No toolkit type shows here.
#ifndef KELMO_HARNESS_PANEL_H
#define KELMO_HARNESS_PANEL_H

#include <memory>
#include <string>

#include "KelmoDllExtensions.h"

class KelmoHarnessPanel
{
  public:
    // Opens the panel of the row with the parameters of Coding (as Run reads
    // it; empty keeps the defaults); Ok() tells whether it opened. With a
    // ResultName the panel edits that scene object, as the frame's panel
    // reopened on a function's result does.
    KelmoHarnessPanel(VrnMdlrFuncTableStruct *Row, const std::string &Coding, const std::string &ResultName = "");
    ~KelmoHarnessPanel();
    KelmoHarnessPanel(const KelmoHarnessPanel &) = delete;
    KelmoHarnessPanel &operator=(const KelmoHarnessPanel &) = delete;
    bool Ok() const;

    // A control changed by the user: the value is shown, then the function
    // runs as after a change (when Update is on). False when the index has
    // no control of that kind, the panel is closed or the run failed.
    bool SetNumber(int Index, double Value);
    // Coordinate 0..2 of a point or vector.
    bool SetCoordinate(int Index, int Coordinate, double Value);
    // Integers, booleans, choices (plain or with item icons) and directions.
    bool SetInteger(int Index, int Value);
    // Strings, object names and file names.
    bool SetText(int Index, const std::string &Text);
    bool PressButton(int Index);
    // Ok, Apply or Cancel (any other event is a plain run); true when its
    // run succeeded.
    bool Press(int Event);
    bool IsOpen() const;
    VrnMdlrFuncInfoStruct *Record() const;

    // What the controls show.
    double Number(int Index) const;
    double Coordinate(int Index, int Coordinate) const;
    int Integer(int Index) const;
    std::string Text(int Index) const;
    // What the function asked of them: false (or "") when it asked nothing.
    bool Range(int Index, int SubIndex, double &Min, double &Max) const;
    bool Enabled(int Index, int SubIndex = -1) const;
    std::string ButtonText(int Index) const;
    bool ButtonColour(int Index, unsigned char Rgb[3]) const;
    std::string ListTitles(int Index, int Which) const;
    // One row's (Row) or column's title as the function gave it alone.
    std::string ListTitle(int Index, bool Row, int Position) const;
    bool ListRowColour(int Index, int Row, unsigned char Rgb[3]) const;
    std::string ChoiceItems(int Index) const;

    class Impl; // the panel the host sees

  private:
    std::unique_ptr<Impl> P;
};

#endif
