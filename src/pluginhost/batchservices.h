// The host services of a batch export (vorkel-tool export): no dialogs, so
// that an export runs without a display and without anyone to answer.
#pragma once

#include "helperio.h"
#include "vorkel/plugin.h"

#include <QByteArray>
#include <QString>

class BatchServices
{
public:
    // outputPath answers every file-name request; messages go back on channel.
    BatchServices(const QString& outputPath, ReplyChannel& channel);
    BatchServices(const BatchServices&) = delete;
    BatchServices& operator=(const BatchServices&) = delete;

    const VorkelHostServices* table() const { return &m_table; }

private:
    static const char* askExportFileName(void* context, const char* filter,
                                         const char* defaultExtension);
    static void showMessage(void* context, const char* text);

    VorkelHostServices m_table{};
    QByteArray m_outputPath;
    ReplyChannel& m_channel;
};
