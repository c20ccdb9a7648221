// The thumbnailer's side of the server: the library beside the program,
// loaded and asked through its exported entry points, as the shell would.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_SERVER_CLIENT_H
#define KELMO_SHELL_THUMBNAIL_THUMB_SERVER_CLIENT_H

#include <string>

#include "ComInterfaces.h"

inline constexpr const char *kVrnThumbLibraryName = "libVornThumbnail64.so";

class VrnThumbServerClient
{
  public:
    // Loads the library beside this program; Error() says why when it fails.
    VrnThumbServerClient();
    ~VrnThumbServerClient();
    VrnThumbServerClient(const VrnThumbServerClient &) = delete;
    VrnThumbServerClient &operator=(const VrnThumbServerClient &) = delete;

    bool Loaded() const { return Library != nullptr; }
    const std::string &Error() const { return Why; }

    HRESULT Register();
    HRESULT Unregister();
    // The class factory, a provider initialised with the file at Input as a
    // stream, and its thumbnail for Size; the caller frees *Bitmap.
    HRESULT Thumbnail(const std::string &Input, unsigned Size, ComBitmap **Bitmap);

  private:
    void *Find(const char *Name);

    void *Library = nullptr;
    std::string Why;
};

#endif
