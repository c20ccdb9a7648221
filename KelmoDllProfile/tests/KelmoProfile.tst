; expect exit 0
; expect file Tests/TRI.vtd
; expect text [OBJECT TRI
; Loads the three sides of a 3-4-5 triangle, builds the profile they bound
; and saves it by name.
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
IWidgetMajor=1 ObjectList= Len=3, BOTTOM, LEFT, SLOPE
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="TRI"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
