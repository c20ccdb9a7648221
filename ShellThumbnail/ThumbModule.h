// The module lock count of the server: every class factory, every provider
// object and every LockServer(true) holds one lock; the library may be
// unloaded when none is held.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_MODULE_H
#define KELMO_SHELL_THUMBNAIL_THUMB_MODULE_H

void VrnThumbModuleLock();
// Releases one lock; never below none, so a stray unlock cannot keep the
// module loaded for ever.
void VrnThumbModuleUnlock();
long VrnThumbModuleLocks();

#endif
