; expect exit 0
; expect file Tests/CROSS.vtd
; expect text TRIVAR BSPLINE 2 2 2 2 2 2 E3
; expect text TRIVAR BSPLINE 2 3 2 2 3 2 P3
; A 3D cross tile with a wider outer radius on every face (All), saved:
; a hub box and elliptic arms made of rational pieces.
Action="VRN_MDLR_MICRO_3D_CROSS_TILE"
IWidgetMajor=0 String="Cross"
IWidgetMajor=1 Selection=6
IWidgetMajor=2 Numeric=0.15
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="CROSS"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
