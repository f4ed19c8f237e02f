// Saving a file the user chose: its new content replaces the old as a whole,
// and nothing but a regular file is ever replaced.
//
// - A path that names something else after following links (a folder, a
//   named pipe, a device, a socket) is refused, as reading refuses it: a save
//   must not swap /dev/null or a pipe for an ordinary file.
// - A link is followed: the file it leads to gets the new content, and the
//   link stays.
// - Usually the new content goes to a temporary file beside the target, which
//   then replaces it in one step, with the old file's owner, group and
//   permissions. A failure leaves the old file as it was.
// - The file is written in place instead when a replacement would lose
//   something: the file has other hard links (a new file would leave them
//   with the old content), its owner or group cannot be given to a new file
//   (root saving another user's file can; a user saving a file of another
//   group may not), or no temporary file can be made beside it (a folder the
//   user may not write). Then the new size is checked against the session's
//   file size limit and reserved on the disk before the first byte of the old
//   content is touched, so that a full disk or a size limit fails with the old
//   file intact. What can still fail partway is a write the disk refuses
//   after that (an I/O error, or a file system that needs new blocks to
//   overwrite old ones), which leaves the old file partly overwritten.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// Takes the next bytes of the content; false when they could not be written.
using ContentSink = std::function<bool(QByteArrayView)>;

// Hands the whole content to the sink, in order, and says whether it got to
// the end: false when the sink failed or the content itself could not be made
// (the writer keeps its own reason for that). It may be called twice, the
// first time only to count the bytes, and must give the same bytes each time.
using ContentWriter = std::function<bool(const ContentSink&)>;

// Saves the content that write gives at path, as above. On a failure of the
// file, *error says "Cannot write "path": " and why; when write failed on its
// own, *error is left alone and the file is untouched.
bool SaveFileContent(const QString& path, const ContentWriter& write, QString* error);
