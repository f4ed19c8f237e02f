#include "application/startupthreads.h"

#include <QImageReader>

#include <fontconfig/fontconfig.h>

std::jthread LoadFontConfiguration()
{
    // A configuration that fails to load here is loaded again, and its
    // failure handled, where the window toolkit first needs it.
    return std::jthread([] { FcInit(); });
}

std::jthread LoadImageFormats()
{
    // Listing the readable formats loads every plugin. The toolkit keeps the
    // loaded plugins, and guards them, for every thread.
    return std::jthread([] { QImageReader::supportedImageFormats(); });
}
