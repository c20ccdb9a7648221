; expect exit 0
; expect file Tests/Sketched.vtd
; Opens the sketch on a box and plays a recorded spatial stroke, then saves
; the committed curve with its attributes.
