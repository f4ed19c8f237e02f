// Zip files made in memory with libzip for the importers' tests: entry names
// as given, even those no packer should write.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <zip.h>

using ZipEntryList = QList<QPair<QByteArray, QByteArray>>; // name, bytes

// The entries zipped in order, compressed or, with stored, as they are.
inline QByteArray ZipBytes(const ZipEntryList& entries, bool stored = false)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    for (const auto& e : entries) {
        zip_source_t* data =
            zip_source_buffer(archive, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        const zip_int64_t index =
            zip_file_add(archive, e.first.constData(), data, ZIP_FL_ENC_UTF_8);
        if (stored)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    QByteArray bytes;
    if (zip_source_open(buffer) == 0 && zip_source_seek(buffer, 0, SEEK_END) == 0) {
        bytes.resize(qsizetype(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size()));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}
