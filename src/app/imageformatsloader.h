// Loads the toolkit's image format plugins on a thread of its own while the
// main window is built. The menu bar's first icon otherwise loads every one
// of them (the toolkit asks each whether it reads the icon's file) on the
// main thread, before the window can show.
#pragma once

#include <thread>

class ImageFormatsLoader
{
public:
    // Starts loading. Make one once the application object exists: the
    // plugins are looked for in its library paths.
    ImageFormatsLoader();
    // Waits for the loading to end.
    ~ImageFormatsLoader();
    ImageFormatsLoader(const ImageFormatsLoader&) = delete;
    ImageFormatsLoader& operator=(const ImageFormatsLoader&) = delete;

private:
    std::thread m_thread;
};
