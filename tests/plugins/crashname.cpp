// Dies of a segmentation fault inside ExportName.
#include "vorkel/plugin.h"

#include <csignal>

namespace
{

// The default action, whatever handler the helper process has: a sanitizer's
// handler would otherwise turn the crash into a report and a normal exit.
void DieOfSegmentationFault()
{
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
}

} // namespace

VORKEL_PLUGIN_EXPORT void ExportName(const char**)
{
    DieOfSegmentationFault();
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
