; expect exit 0
; expect file Tests/SKEWED.vtd
; expect text ] SKEWED_@
; expect text FVRN_MDLR_IMPOSSIBLE_MDL_LINEAR;
; expect text [POLYGON 3
; A square plate is loaded and skewed in depth with a Ctrl drag of the
; linear mode (anywhere in the view: the skew acts on the whole model); OK
; inserts the triangulated model, which is saved by its name.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Plate.vtd"
IWidgetMajor=1 String="Plate"
CnstrctState="OK"
Action="VRN_MDLR_IMPOSSIBLE_MDL_LINEAR"
IWidgetMajor=0 String="Skewed"
IWidgetMajor=1 ObjectName="PLATE"
MouseEvent=460 330 2 0 0 0 1
MouseEvent=480 330 2 0 0 0 64
MouseEvent=500 330 2 0 0 0 64
MouseEvent=520 330 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="SKEWED"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
