// What a file dialog is asked with: the editor's odOpen, sdSave and sdExport,
// and the export dialog the plugin helper shows for a plugin.
#pragma once

#include <QString>
#include <QStringList>

struct FileDialogSpec {
    QString title;
    // Qt name filters, e.g. "XML Test File (*.xtest)"; the first is preselected.
    QStringList filters;
    // Added to a typed name without an extension (no dot); empty for none.
    QString defaultSuffix;
    QString initialFolder;

    bool operator==(const FileDialogSpec&) const = default;
};
