/*
 * Builds a zip archive in a growing libzip memory buffer, then copies the finished bytes into the
 * caller's string. Closing the archive is what writes the zip, so the buffer is opened and read
 * only after that. Failures return false with libzip's message.
 */
#include "zipwrite.h"

#include <zip.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace vkp
{

namespace
{

std::string zipErrorText(zip_error_t* error)
{
    return zip_error_strerror(error);
}

struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace

bool ZipFiles(const std::vector<PackageFile>& files, std::string* zip, std::string* error)
{
    zip_error_t ze;
    zip_error_init(&ze);
    std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &ze));
    if (!buffer) {
        *error = zipErrorText(&ze);
        zip_error_fini(&ze);
        return false;
    }
    // The archive would free the source on close; the bytes are read from it after.
    zip_source_keep(buffer.get());
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &ze);
    if (!archive) {
        *error = zipErrorText(&ze);
        zip_error_fini(&ze);
        zip_source_free(buffer.get()); // the reference zip_source_keep added
        return false;
    }
    zip_error_fini(&ze);
    const time_t now = std::time(nullptr);
    for (const PackageFile& f : files) {
        // The 0 leaves the bytes owned by the caller: libzip reads them from files during
        // zip_close, so files must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, f.content.data(), f.content.size(), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive, f.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        // After a failed add the source still belongs to this function; a successful add hands it
        // to the archive.
        if (index < 0) {
            *error = zip_strerror(archive);
            zip_source_free(data);
            zip_discard(archive);
            return false;
        }
        zip_file_set_mtime(archive, zip_uint64_t(index), now, 0);
    }
    // On success this frees the archive; on failure it stays open and has to be discarded.
    if (zip_close(archive) != 0) {
        *error = zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    zip_source_t* bytes = buffer.get();
    if (zip_source_open(bytes) != 0 || zip_source_seek(bytes, 0, SEEK_END) != 0) {
        *error = zip_error_strerror(zip_source_error(bytes));
        return false;
    }
    const zip_int64_t size = zip_source_tell(bytes);
    zip->assign(size > 0 ? std::size_t(size) : 0, '\0');
    // A short read counts as failure: the count must equal the size found by seeking to the end.
    const bool read = size >= 0 && zip_source_seek(bytes, 0, SEEK_SET) == 0 &&
                      zip_source_read(bytes, zip->data(), zip_uint64_t(size)) == size;
    if (!read)
        *error = zip_error_strerror(zip_source_error(bytes));
    zip_source_close(bytes);
    return read;
}

} // namespace vkp
