# A module found only through PYTHONPATH.
ANSWER = 42
