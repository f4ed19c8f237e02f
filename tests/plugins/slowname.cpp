// Takes a while to name itself, then answers.
#include "vorkel/plugin.h"

#include <chrono>
#include <thread>

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    *name = "Slow";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
