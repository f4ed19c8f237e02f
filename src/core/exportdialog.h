// The export save dialog a plugin asks for through the host services.
#pragma once

#include <QString>
#include <QStringList>

struct ExportDialogSettings {
    QString title;
    // Qt name filters, e.g. "HTML File (*.html *.htm)"; the first is preselected.
    QStringList filters;
    // Added to a typed name without an extension (no dot); empty for none.
    QString defaultSuffix;
    QString initialFolder;
};

// The editor's settings adjusted by what a plugin passed: its own filter
// entries (";;"-separated) and default extension replace the editor's. A
// plugin that gives a filter but no extension gets the extension of its first
// pattern when that is a plain "*.ext", else none. Null or empty texts keep
// the editor's settings.
ExportDialogSettings WithPluginChoice(const ExportDialogSettings& editor, const char* filter,
                                      const char* defaultExtension);
