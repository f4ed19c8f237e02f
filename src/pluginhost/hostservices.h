// The services a plugin may ask of the host during ExportTest, shown as the
// helper's own dialogs, kept above the editor's window.
#pragma once

#include "helperio.h"
#include "program/filedialogspec.h"
#include "vorkel/plugin.h"

#include <QByteArray>
#include <QString>

class QWidget;
class QWindow;

class HostServices
{
public:
    HostServices(const FileDialogSpec& editorDialog, const QString& appTitle, quint64 editorWindow,
                 ReplyChannel& channel);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    const VorkelHostServices* table() const { return &m_table; }

private:
    static const char* askExportFileName(void* context, const char* filter,
                                         const char* defaultExtension);
    static void showMessage(void* context, const char* text);

    // Makes a dialog a transient of the editor's window, so that it stays above it.
    void attachToEditor(QWidget* dialog);

    VorkelHostServices m_table{};
    FileDialogSpec m_editorDialog;
    QString m_appTitle;
    quint64 m_editorWindowId;
    QWindow* m_editorWindow = nullptr;
    ReplyChannel& m_channel;
    QByteArray m_chosenPath;
};
