// The messages every plugin helper understands: asking one plugin for its
// display name, and a helper's refusal of a request it cannot serve.
//
// Plain C++ without Qt, like the rest of the wire, so that the name helper
// runs without loading any of Qt.
#pragma once

#include "wireformat.h"

#include <cstdint>
#include <string>

// How one call of a plugin function went, as far as the helper could see it
// (a crash or abort ends the helper before it can say anything).
enum class PluginCallStatus : std::uint8_t {
    Done = 0,
    NotLoaded = 1, // the library did not load
    NoExport = 2,  // the library has no such function
    Exception = 3, // the function threw
};
constexpr PluginCallStatus WireEnumLast(PluginCallStatus)
{
    return PluginCallStatus::Exception;
}

// Request: call ExportName of one plugin, and its ImportFilter when it has one.
struct PluginNameRequest {
    static constexpr std::uint8_t kTag = 1;
    // The library's path as the file system spells it (bytes, not a text).
    std::string pluginPath;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.pluginPath);
    }
    bool operator==(const PluginNameRequest&) const = default;
};

// Reply to a PluginNameRequest.
struct PluginNameReply {
    static constexpr std::uint8_t kTag = 1;
    PluginCallStatus status = PluginCallStatus::NotLoaded;
    // UTF-8, as the plugin gave it; empty for a null name.
    std::string name;
    // Why the call did not succeed (e.g. the loader's message); empty when it did.
    std::string detail;
    // Whether the plugin imports (has ImportFilter and ImportTest), and the
    // open dialog's filters its ImportFilter gave (empty for a null text).
    bool imports = false;
    std::string importFilter = {};

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.status);
        wire(self.name);
        wire(self.detail);
        wire(self.imports);
        wire(self.importFilter);
    }
    bool operator==(const PluginNameReply&) const = default;
};

// How the process that asked one plugin for its name ended.
enum class PluginNameEnd : std::uint8_t {
    Answered = 0, // it sent the plugin's reply
    Crashed = 1,  // it was killed by a signal (code) before it answered
    Exited = 2,   // it ended with an exit code (code) before it answered
};
constexpr PluginNameEnd WireEnumLast(PluginNameEnd)
{
    return PluginNameEnd::Exited;
}

// Reply of the name helper, one for each PluginNameRequest it was sent, in
// the order the plugins answer: the request's index (from 0, in the order
// the requests came) and how its call went.
struct PluginNameAnswer {
    static constexpr std::uint8_t kTag = 5;
    std::uint32_t index = 0;
    PluginNameEnd end = PluginNameEnd::Answered;
    // The signal (Crashed) or the exit code (Exited).
    std::uint32_t code = 0;
    // The call's outcome (Answered).
    PluginNameReply reply;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.index);
        wire(self.end);
        wire(self.code);
        wire(self.reply);
    }
    bool operator==(const PluginNameAnswer&) const = default;
};

// Reply: the helper refuses the request (damaged, of another protocol
// version, or not its kind) and says why. Its layout never changes, so the
// editor can read it whatever version the helper speaks.
struct PluginRefusal {
    static constexpr std::uint8_t kTag = 0;
    static constexpr bool kAnyVersion = true;
    std::string cause;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.cause);
    }
    bool operator==(const PluginRefusal&) const = default;
};
