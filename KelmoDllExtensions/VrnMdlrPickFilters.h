// The pick filters a function narrows while it works (for a drag, or while
// its panel is open) and gives back as it found them.
#ifndef VRN_MDLR_PICK_FILTERS_H
#define VRN_MDLR_PICK_FILTERS_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrHostWords.h"

class VrnMdlrPickFilters
{
  public:
    // Reads the filters in force. Until Restore a second Save keeps the
    // first reading: filters the function itself narrowed are never taken
    // for the user's.
    void Save(VrnMdlrFuncInfoStruct *FI)
    {
        if (Saved)
            return;
        GeomMask = KelmoMdlrDllPickGeomObjTypeMask(FI, VRN_MDLR_PICK_QUERY_GEOM);
        KindMask = KelmoMdlrDllPickKelmoObjTypeMask(FI, VRN_MDLR_PICK_QUERY_KIND);
        Saved = true;
    }
    // Saves, then lets the function's own temporary objects (its handles,
    // its points) be picked besides what the user picks.
    void SaveAddingTemporaries(VrnMdlrFuncInfoStruct *FI)
    {
        Save(FI);
        NarrowKind(FI, KindMask | VRN_MDLR_KIND_TEMPORARY);
    }
    // Sets the filters (saving the ones in force first).
    void Narrow(VrnMdlrFuncInfoStruct *FI, int Kind, int Geom)
    {
        Save(FI);
        KelmoMdlrDllPickKelmoObjTypeMask(FI, Kind);
        KelmoMdlrDllPickGeomObjTypeMask(FI, Geom);
    }
    // Sets the object-kind filter alone (saving the filters in force first).
    void NarrowKind(VrnMdlrFuncInfoStruct *FI, int Kind)
    {
        Save(FI);
        KelmoMdlrDllPickKelmoObjTypeMask(FI, Kind);
    }
    // Puts back what Save read, or the program's start-up filters when it
    // never read them.
    void Restore(VrnMdlrFuncInfoStruct *FI)
    {
        KelmoMdlrDllPickKelmoObjTypeMask(FI, KindMask);
        KelmoMdlrDllPickGeomObjTypeMask(FI, GeomMask);
        Saved = false;
    }
    // On Cancel puts the filters back and says so (the handler then
    // returns); false on any other event.
    bool RestoreOnCancel(VrnMdlrFuncInfoStruct *FI)
    {
        if (FI->Event != VRN_MDLR_EVENT_CANCEL)
            return false;
        Restore(FI);
        return true;
    }
    // Whether Save read the filters and no Restore has put them back yet.
    bool IsSaved() const { return Saved; }
    // The filters Save read (the start-up ones before it read any).
    int Kind() const { return KindMask; }
    int Geom() const { return GeomMask; }

  private:
    int GeomMask = VRN_MDLR_PICK_DEFAULT_GEOM;
    int KindMask = VRN_MDLR_PICK_DEFAULT_KIND;
    bool Saved = false;
};

#endif
