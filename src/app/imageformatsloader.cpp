#include "imageformatsloader.h"

#include <QImageReader>

ImageFormatsLoader::ImageFormatsLoader()
    // Listing the readable formats loads every plugin. The toolkit keeps the
    // loaded plugins, and guards them, for every thread.
    : m_thread([] { QImageReader::supportedImageFormats(); })
{
}

ImageFormatsLoader::~ImageFormatsLoader()
{
    m_thread.join();
}
