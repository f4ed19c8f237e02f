#include "fontconfigloader.h"

#include <fontconfig/fontconfig.h>

FontConfigurationLoader::FontConfigurationLoader()
    // A configuration that fails to load here is loaded again, and its
    // failure handled, where the window toolkit first needs it.
    : m_thread([] { FcInit(); })
{
}

FontConfigurationLoader::~FontConfigurationLoader()
{
    wait();
}

void FontConfigurationLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
