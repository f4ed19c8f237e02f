// The entries of a zip file, read with libzip, for tests of the QTI package.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <zip.h>

// Entry name -> bytes, in name order; empty when the file is not a readable
// zip. *names receives the names in the archive's own order.
inline QMap<QString, QByteArray> ZipEntries(const QString& path, QStringList* names = nullptr)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0)
            break;
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        const bool read = file && zip_fread(file, data.data(), st.size) == zip_int64_t(st.size);
        if (file)
            zip_fclose(file);
        if (!read)
            break;
        const QString name = QString::fromUtf8(st.name);
        entries.insert(name, data);
        if (names)
            names->append(name);
    }
    zip_close(archive);
    return entries;
}
