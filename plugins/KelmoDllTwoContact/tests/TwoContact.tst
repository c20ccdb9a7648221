; expect exit 0
; expect file Tests/TwoContacts.vtd
; expect text Vertices_@
; expect text Edges_@
; expect text ContactTraces_@
; expect text Moving_Curve_@
; expect text 0Obstacle_@
; expect text V0.000000 0.000000 0.000000;
; A rounded box slides between two lines: Solve traces its two-contact
; motions into a graph, OK keeps it (its coding ends in a zero translation)
; and it is saved by its name.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Ellipse.vtd"
IWidgetMajor=1 String="Ellipse"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Lower.vtd"
IWidgetMajor=1 String="Lower"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Upper.vtd"
IWidgetMajor=1 String="Upper"
CnstrctState="OK"
Action="VRN_MDLR_TWO_CONTACT"
IWidgetMajor=0 String="TwoContacts"
IWidgetMajor=1 ObjectName="ELLIPSE"
IWidgetMajor=2 ObjectList= Len=2, "LOWER", "UPPER"
IWidgetMajor=3 Vector=0.02 0.001 1e-10
IWidgetMajor=4
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="TwoContacts"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
