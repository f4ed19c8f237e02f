// Loads the desktop's font configuration on a thread of its own while the
// window toolkit starts. Reading it (some dozens of configuration files and
// the font caches) is the largest single piece of the editor's start-up, and
// the window's first text would otherwise wait for it on the main thread.
#pragma once

#include <thread>

class FontConfigurationLoader
{
public:
    // Starts loading. Make one before the application object.
    FontConfigurationLoader();
    // Waits for the loading to end.
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    // Waits for the loading to end; call it before the first window is built,
    // so that the window toolkit finds the configuration loaded rather than
    // loading it a second time beside this thread.
    void wait();

private:
    std::thread m_thread;
};
