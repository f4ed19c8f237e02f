// vorkel-plugin-name: asks one plugin for its display name.
//
// The editor starts one of these per plugin at start-up, all at once, while
// it builds its windows. It loads no Qt, so that it costs little more than
// the one call it makes; and a plugin that crashes, hangs or leaves a thread
// behind harms only its own helper.
#include "helperio.h"
#include "namecall.h"
#include "pluginnamewire.h"

#include <cstdio>
#include <unistd.h>
#include <variant>

int main()
{
    const int replies = TakeReplyChannel();
    if (replies < 0) {
        std::perror("vorkel-plugin-name");
        return 2;
    }
    ReplyChannel channel(replies);
    std::string payload;
    std::string error;
    std::variant<PluginNameRequest> request;
    const bool haveRequest = ReadRequestPayload(&payload, &error) &&
                             DecodeMessage(payload, kRequestMagic, &request, &error);
    EmptyStandardInput();
    if (!haveRequest) {
        channel.send(PluginRefusal{"vorkel-plugin-name: " + error});
        return 2;
    }
    channel.send(CallExportName(std::get<PluginNameRequest>(request).pluginPath));
    // The library may have left threads or finalisers behind; the editor has
    // its answer, so end without running anything more.
    std::fflush(nullptr);
    ::_exit(0);
}
