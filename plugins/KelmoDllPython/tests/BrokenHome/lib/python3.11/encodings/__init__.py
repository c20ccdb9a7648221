# A standard library whose codecs cannot load: the runtime cannot start.
raise ImportError("the fixture's encodings package is broken")
