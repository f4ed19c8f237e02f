// A write-only device that passes everything on to another device with each
// LF turned into CR LF: the test file's line ends. It collects the converted
// bytes in chunks, so the target sees a few large writes.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class CrLfDevice final : public QIODevice
{
public:
    // target must be open for writing and outlive this device.
    explicit CrLfDevice(QIODevice* target);

    // Passes on what is still collected; false when the target refused a write.
    bool finish();
    // The target's reason for refusing a write, as it gave it then.
    QString failure() const { return m_failure; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool passOn();

    QIODevice* m_target;
    QByteArray m_chunk;
    bool m_failed = false;
    QString m_failure;
};
