// What the plug-in API library exports: everything marked here is visible
// to the program and the plug-ins, everything else stays inside the library.
#ifndef KELMO_DLL_EXTENSIONS_API_H
#define KELMO_DLL_EXTENSIONS_API_H

#define KELMO_DLL_API __attribute__((visibility("default")))
// A plug-in's one export, looked up by name by the program's loader.
#define KELMO_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

#endif
