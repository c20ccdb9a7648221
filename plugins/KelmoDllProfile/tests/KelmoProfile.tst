; expect exit 0
; expect file Tests/TRI.vtd
; expect text TRI_@
; expect text BSPLINE 2 6 E3
; expect text [0.0 0.0 0.0]
; expect text [4.0 0.0 0.0]
; expect text [0.0 3.0 0.0]
; Loads the three sides of a 3-4-5 triangle, builds the profile they bound
; and saves it by name: one piecewise linear curve through the three corners.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Bottom.vtd"
IWidgetMajor=1 String="Bottom"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Left.vtd"
IWidgetMajor=1 String="Left"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Slope.vtd"
IWidgetMajor=1 String="Slope"
CnstrctState="OK"
Action="VRN_MDLR_CRV_PROFILE"
IWidgetMajor=0 String="Tri"
IWidgetMajor=1 ObjectList= Len=3, "Bottom", "Left", "Slope"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="TRI"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
