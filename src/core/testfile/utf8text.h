// Text of the test taken from UTF-8 bytes.
#pragma once

#include <QByteArrayView>
#include <QString>

// QString::fromUtf8 drops a leading byte order mark, but inside a text of the
// test U+FEFF is one of its characters and must survive a file or a plugin call.
inline QString TextFromUtf8(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}
