// The console: the interpreter callback the program hands each text of the
// interpreter "Python" to (a typed command or block, or a whole page).
#ifndef KELMO_DLL_PYTHON_CONSOLE_H
#define KELMO_DLL_PYTHON_CONSOLE_H

// Runs Text statement by statement in the main namespace, with standard
// output and error captured; after each statement what it wrote goes to the
// interpreter output (a raised error as its traceback, and the next
// statement still runs). While a statement runs the program answers its
// windows; the abort key raises KeyboardInterrupt in it and the statements
// after it are not run. Without a runtime it says "Python is not
// available.\n".
void PythonConsoleRun(const char *Text, void *UserData);

#endif
