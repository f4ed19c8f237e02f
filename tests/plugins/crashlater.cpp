// Answers ExportName at once, but leaves a thread behind that crashes its
// process a moment later: whatever that process calls next fails with it.
#include "vorkel/plugin.h"

#include <chrono>
#include <csignal>
#include <dlfcn.h>
#include <thread>

namespace
{

void pinOwnLibrary()
{
    // Kept mapped after the caller unloads it, so that the thread lives on.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&pinOwnLibrary), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    pinOwnLibrary();
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::raise(SIGSEGV);
    }).detach();
    *name = "Crashes later";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
