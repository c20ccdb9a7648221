; expect exit 0
; expect file depth_h.txt
; expect text  Percents    :  Depth from ....... to
; expect ppm depth_z.ppm 64 48 varied
; expect ppm depth_c.ppm 64 48 varied
; In a perspective view of a new scene with one square, Apply renders the view
; offscreen and writes the histogram, the false-colour depth image and the
; colour image below the testing folder at the panel's size.
Action="VRN_DSP_VIEW_PERSPECTIVE"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Wall.vtd"
IWidgetMajor=1 String="Wall"
CnstrctState="OK"
Action="VRN_MDLR_DEPTH_EXAMINER"
IWidgetMajor=0 Integer=64
IWidgetMajor=1 Integer=48
IWidgetMajor=4 Vector=8 12 41
IWidgetMajor=5 FileName="Testing/depth_h.txt"
IWidgetMajor=6 FileName="Testing/depth_z.ppm"
IWidgetMajor=7 FileName="Testing/depth_c.ppm"
CnstrctState="APPLY"
