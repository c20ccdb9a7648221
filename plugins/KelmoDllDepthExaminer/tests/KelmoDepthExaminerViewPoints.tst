; expect exit 0
; expect file d_VIEWPOINT1.txt
; expect text  Percents    :  Depth from ....... to
; expect ppm z_VIEWPOINT1.ppm 64 48
; expect ppm c_VIEWPOINT1.ppm 64 48
; A view point 3 above a square facing it: its panel's first button makes it
; the camera "Cam_VIEWPOINT1", the second renders from it into files named
; after it.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Wall.vtd"
IWidgetMajor=1 String="Wall"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "ViewPoint.vtd"
IWidgetMajor=1 String="viewpoint1"
CnstrctState="OK"
Action="VRN_MDLR_DEPTH_EXAMINER"
IWidgetMajor=0 Integer=64
IWidgetMajor=1 Integer=48
IWidgetMajor=4 Vector=0 4 41
IWidgetMajor=5 FileName="Testing/d.txt"
IWidgetMajor=6 FileName="Testing/z.ppm"
IWidgetMajor=7 FileName="Testing/c.ppm"
IWidgetMajor=9
IWidgetMajor=10
CnstrctState="OK"
