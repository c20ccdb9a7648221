; expect exit 0
; expect file Tests/HALFCUBE.vtd
; expect text FVRN_MDLR_POLY_MESH_EDIT;G\"HalfCube\";O\"CUBE\";s0;
; expect text [PLANE -0.7071067
; expect file Tests/VOLUME.vtd
; expect number 0.5 0.005
; A unit cube is loaded, chosen in Poly Mesh Edit, switched to clipping and
; cut by a Ctrl stroke drawn down the middle of the view (reaching past the
; window, as the view fits the cube); OK keeps the cut mesh, which is saved
; by its name: it holds the cap where the wall cut it (its plane tilted as
; the view looks). Its volume, queried and saved, is half the cube's (the
; stroke lies within half a pixel of the middle, worth 0.002 of volume).
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Cube.vtd"
IWidgetMajor=1 String="Cube"
CnstrctState="OK"
Action="VRN_MDLR_POLY_MESH_EDIT"
IWidgetMajor=0 String="HalfCube"
IWidgetMajor=1 ObjectName="CUBE"
IWidgetMajor=2 Selection=0
MouseEvent=480 -900 2 0 0 0 1
MouseEvent=480 -650 2 0 0 0 64
MouseEvent=480 -400 2 0 0 0 64
MouseEvent=480 -150 2 0 0 0 64
MouseEvent=480 100 2 0 0 0 64
MouseEvent=480 350 2 0 0 0 64
MouseEvent=480 600 2 0 0 0 64
MouseEvent=480 850 2 0 0 0 64
MouseEvent=480 1100 2 0 0 0 64
MouseEvent=480 1350 2 0 0 0 64
MouseEvent=480 1350 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="HALFCUBE"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
Action="VRN_MDLR_QUERY_VOLUME"
IWidgetMajor=1 ObjectName="HALFCUBE"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="VOLUME"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
