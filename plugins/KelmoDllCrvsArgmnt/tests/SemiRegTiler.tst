; expect exit 0
; expect file Tests/TRIHEX.vtd
; expect text BSPLINE 2 7 E3
; expect text BSPLINE 2 4 E3
; Packs a 3 x 3 block of trihexagonal (3.6.3.6) units as curves and saves
; it: every unit is a closed hexagon and two closed triangles.
Action="VRN_MDLR_SEMI_REG_TILER"
IWidgetMajor=0 String="Trihex"
IWidgetMajor=1 Selection=3
IWidgetMajor=2 Selection=0
IWidgetMajor=3 Integer=1
IWidgetMajor=7 Vector=0 0 0
IWidgetMajor=8 Vector=0 0 0
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="TRIHEX"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
