// One import: a plugin's ImportTest run in the helper vorkel-plugin-host,
// its test brought back as the editor's questions, or why there is none.
#pragma once

#include "program/programpaths.h"
#include "test/question.h"

#include <QString>
#include <QStringList>

struct PluginImportResult {
    enum class End {
        Imported,
        // The plugin could not read the file (its own message: a syntax
        // error, another format), or what it read passes a limit.
        Refused,
        // The call did not end well: the library did not load, the plugin
        // crashed, hung past the time limit or sent a damaged reply.
        Failed,
    };
    End end = End::Failed;
    // Imported: the file's own title, else its base name.
    QString title;
    TQuests quests;
    // Imported: what the plugin left out, one line each.
    QStringList notes;
    // Refused or Failed: the cause.
    QString error;
};

// Imports filePath with the plugin at pluginPath and waits for the helper,
// at most program.pluginImportTimeout ms. Events other than user input are
// handled meanwhile, so that windows keep painting.
PluginImportResult ImportWithPlugin(const ProgramPaths& program, const QString& pluginPath,
                                    const QString& filePath);
