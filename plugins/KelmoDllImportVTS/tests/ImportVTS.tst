; expect exit 0
; expect file Tests/GRID.vtd
; expect text ] GRID_@
; expect text FVRN_MDLR_IMPORT_VTS;G\"Grid\";
; expect text [POLYGON 3 [PLANE
; The grid fixture (3 x 2 points) imported with U as height and saved by
; its name: the surface's polygons and the call that made them.
Action="VRN_MDLR_IMPORT_VTS"
IWidgetMajor=0 String="Grid"
IWidgetMajor=1 FileName="Testing/Data/grid.vts"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="GRID"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
