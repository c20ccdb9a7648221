# Marks this folder as a Python home; its standard library is broken.
