// The statements of a text handed to the console, found without Python: a
// statement is a line that begins in the first column together with the
// lines that continue it, so each runs alone as at Python's interactive
// prompt (an expression's value is printed) and a command may hold several.
#ifndef KELMO_DLL_PYTHON_STATEMENTS_H
#define KELMO_DLL_PYTHON_STATEMENTS_H

#include <cstddef>
#include <string_view>

// The statement [*Start, *End) that begins at Pos (a statement's start, as
// the previous call's End is), with its final line feed; false when Pos is
// not inside the text. A line continues the statement before it when it
// begins with a tab, a space or "#", is blank, begins with "else", "elif",
// "except" or "finally", follows a line ending in "\" or a decorator line
// ("@..."), or lies inside a bracket or a triple-quoted string that the
// lines before it opened. A text without a final line feed ends its last
// statement at its end.
bool PythonNextStatement(std::string_view Text, size_t Pos, size_t *Start, size_t *End);

// Whether a statement holds code: blank and comment lines alone are not run
// (Python's single-statement input refuses them).
bool PythonStatementHasCode(std::string_view Statement);

#endif
