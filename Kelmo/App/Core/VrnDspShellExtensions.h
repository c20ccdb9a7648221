// Start-up work whose owners come with later parts of the program: loading
// geometry and script files named on the command line, playing GUI test
// scripts, opening the Ant Nest editor. Each owner installs its function;
// until then the start-up reports that the work is not available.
#ifndef VRN_DSP_SHELL_EXTENSIONS_H
#define VRN_DSP_SHELL_EXTENSIONS_H

#include <functional>

struct VrnDspShellExtensions {
    // Loads a geometry or scene file into the scene database; true on success.
    std::function<bool(const char *File)> LoadGeometryFile;
    // Opens a script file in a script window, running it at once with Run.
    std::function<bool(const char *File, bool Run)> LoadScriptFile;
    // Plays a GUI test script (every configured one for null); true when all passed.
    std::function<bool(const char *File)> PlayTestScript;
    // Loads an Ant Nest document into the Ant Nest window (when there is one).
    std::function<bool(const char *File)> LoadAntNestFile;
    // Opens the Ant Nest pane.
    std::function<void()> OpenAntNest;
};

VrnDspShellExtensions &VrnDspGetShellExtensions();

// Reports that Work (e.g. "Loading geometry files") is not available yet.
void VrnDspReportNotAvailable(const char *Work, const char *Subject);

#endif
