; expect exit 0
; expect file Tests/ARGM.vtd
; expect text SURFACE BEZIER 2 2 2 2 E3
; expect text BSPLINE 2 5 E3
; expect text "Srf1"
; Loads two horizontal and two vertical crossing lines, extracts the loop
; they bound (the unit square), builds the surface inside it and saves the
; exported list: the surfaces' sub-list, then the loops'.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "H0.vtd"
IWidgetMajor=1 String="H0"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "H1.vtd"
IWidgetMajor=1 String="H1"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "V0.vtd"
IWidgetMajor=1 String="V0"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "V1.vtd"
IWidgetMajor=1 String="V1"
CnstrctState="OK"
Action="VRN_MDLR_CURVES_ARRANGMENT"
IWidgetMajor=0 String="Argm"
IWidgetMajor=1 ObjectList= Len=4, "H0", "H1", "V0", "V1"
IWidgetMajor=6
IWidgetMajor=9
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="ARGM"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
