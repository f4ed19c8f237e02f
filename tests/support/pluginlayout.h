// Where the plugin header puts what a plugin of the first release reads: the
// size of each type a plugin steps through in arrays, and the place of each
// field of release 1. Included after one release's vorkel/plugin.h, it
// describes that release, so that a test can compare the header as released
// (tests/plugins/frozen) with today's.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct PluginLayoutEntry {
    std::string what; // "Type.field" or "sizeof Type"
    std::size_t offset = 0;
    std::size_t size = 0;

    bool operator==(const PluginLayoutEntry&) const = default;
};

inline PluginLayoutEntry LayoutEntry(const char* what, std::size_t offset, std::size_t size)
{
    return PluginLayoutEntry{what, offset, size};
}

#define VORKEL_LAYOUT_FIELD(type, field)                                                           \
    LayoutEntry(#type "." #field, offsetof(type, field), sizeof(decltype(type::field)))
#define VORKEL_LAYOUT_SIZE(type) LayoutEntry("sizeof " #type, 0, sizeof(type))

// The layout of release 1, as the header included before this one gives it.
// Only the frozen types keep their size; the tables grow at their end.
#define VORKEL_RELEASE_1_LAYOUT                                                                    \
    std::vector<PluginLayoutEntry>                                                                 \
    {                                                                                              \
        VORKEL_LAYOUT_SIZE(VorkelAnswer), VORKEL_LAYOUT_FIELD(VorkelAnswer, text),                 \
            VORKEL_LAYOUT_FIELD(VorkelAnswer, is_right), VORKEL_LAYOUT_SIZE(VorkelQuestion),       \
            VORKEL_LAYOUT_FIELD(VorkelQuestion, text),                                             \
            VORKEL_LAYOUT_FIELD(VorkelQuestion, answer_count),                                     \
            VORKEL_LAYOUT_FIELD(VorkelQuestion, answers),                                          \
            VORKEL_LAYOUT_FIELD(VorkelHostServices, version),                                      \
            VORKEL_LAYOUT_FIELD(VorkelHostServices, context),                                      \
            VORKEL_LAYOUT_FIELD(VorkelHostServices, ask_export_file_name),                         \
            VORKEL_LAYOUT_FIELD(VorkelHostServices, show_message),                                 \
            VORKEL_LAYOUT_FIELD(VorkelTest, version),                                              \
            VORKEL_LAYOUT_FIELD(VorkelTest, question_count),                                       \
            VORKEL_LAYOUT_FIELD(VorkelTest, questions), VORKEL_LAYOUT_FIELD(VorkelTest, host),     \
            VORKEL_LAYOUT_FIELD(VorkelImportSink, version),                                        \
            VORKEL_LAYOUT_FIELD(VorkelImportSink, context),                                        \
            VORKEL_LAYOUT_FIELD(VorkelImportSink, set_title),                                      \
            VORKEL_LAYOUT_FIELD(VorkelImportSink, add_question),                                   \
            VORKEL_LAYOUT_FIELD(VorkelImportSink, add_answer),                                     \
            VORKEL_LAYOUT_FIELD(VorkelImportSink, note),                                           \
            VORKEL_LAYOUT_FIELD(VorkelImportSink, fail),                                           \
    }

// The layout of release 1 in the header as released.
std::vector<PluginLayoutEntry> ReleasedPluginLayout();
