// Compiled against the header as released, never today's: the path names the
// frozen copy, so no include path can put another one in its place.
#ifdef VORKEL_PLUGIN_H
#error "today's plugin header came first: this file must see the released one alone"
#endif
#include "../plugins/frozen/vorkel/plugin.h"

static_assert(VORKEL_TEST_VERSION == 1u && VORKEL_IMPORT_SINK_VERSION == 1u,
              "not the header as released");

#include "pluginlayout.h"

std::vector<PluginLayoutEntry> ReleasedPluginLayout()
{
    return VORKEL_RELEASE_1_LAYOUT;
}
