; expect exit 0
; expect file Tests/HALFCUBE.vtd
; expect text [OBJECT HALFCUBE
; A unit cube is loaded, chosen in Poly Mesh Edit, switched to clipping and
; cut by a Ctrl stroke drawn down the middle of the view; OK keeps the cut
; mesh, which is saved by its name.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Cube.vtd"
IWidgetMajor=1 String="Cube"
CnstrctState="OK"
Action="VRN_MDLR_POLY_MESH_EDIT"
IWidgetMajor=0 String="HalfCube"
IWidgetMajor=1 ObjectName="CUBE"
IWidgetMajor=2 Selection=0
MouseEvent=300 20 2 0 0 0 1
MouseEvent=300 150 2 0 0 0 64
MouseEvent=300 300 2 0 0 0 64
MouseEvent=300 450 2 0 0 0 64
MouseEvent=300 580 2 0 0 0 64
MouseEvent=300 580 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="HALFCUBE"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
