// What the editor and the plugin host process say to each other.
//
// Every plugin call runs in the helper process vorkel-plugin-host. The editor
// writes one request frame to the helper's standard input and closes it; the
// helper answers with a stream of reply frames on its standard output.
//
// A frame is a 4-byte big-endian payload length followed by the payload. The
// payload is a sequence of fields: u8, u32 and u64 (big-endian), and texts as
// a u32 byte count followed by the UTF-8 bytes (no terminator). Texts travel
// byte for byte, so CR LF, empty texts and any character arrive unchanged.
//
// Request payload:
//   u32 magic 'VKPH', u32 protocol version, u8 command
//   Names:  u32 count, count x text plugin path
//   Export: text plugin path, u8 one_right, text title, text alert, text app title,
//           u32 question count, per question: text, u32 answer count,
//                                            per answer: text, u8 right (0/1)
//           dialog: text title, u32 filter count, filters as texts,
//                   text default suffix, text initial folder
//           u64 editor window id (0: none)
//           u8 batch, text output path
// Reply payload: u8 kind, then
//   Name:          u32 index into the request's paths, u8 status, text name
//   ExportResult:  u8 status
//   DialogOpened, DialogClosed: nothing (the helper shows or closes a dialog)
//   Message:       text (batch only: what the plugin asked the host to show)
#pragma once

#include "exportdialog.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct PluginAnswerData {
    QString text;
    bool isRight = false;
};

struct PluginQuestionData {
    QString text;
    QList<PluginAnswerData> answers;
};

struct PluginHostRequest {
    enum class Command : quint8 { Names = 1, Export = 2 };
    Command command = Command::Names;
    // Names: every plugin to ask; Export: exactly the one to call.
    QStringList pluginPaths;
    // The ExportTest arguments (Export only).
    QList<PluginQuestionData> questions;
    bool oneRight = false;
    QString title;
    QString alertText;
    QString appTitle;
    // The export save dialog the host services show, and the window they belong to.
    ExportDialogSettings dialog;
    quint64 parentWindow = 0;
    // A batch export shows no dialog: the helper answers the plugin's file-name
    // request with outputPath and sends its messages back as Message replies.
    bool batch = false;
    QString outputPath;
};

// How one call of a plugin function went, as far as the helper could see it
// (a crash or abort ends the helper before it can say anything).
enum class PluginCallStatus : quint8 {
    Done = 0,
    NotLoaded = 1, // the library did not load
    NoExport = 2,  // the library has no such function
    Exception = 3, // the function threw
};

struct PluginHostReply {
    enum class Kind : quint8 {
        Name = 1,
        ExportResult = 2,
        DialogOpened = 3,
        DialogClosed = 4,
        Message = 5,
    };
    Kind kind = Kind::Name;
    quint32 index = 0;
    PluginCallStatus status = PluginCallStatus::Done;
    // The display name as the plugin gave it; empty for a null name.
    QString name;
    // The text the plugin asked to show (Message only).
    QString text;
};

QByteArray EncodeRequest(const PluginHostRequest& request);
// Decodes one request payload (without its length prefix).
bool DecodeRequest(const QByteArray& payload, PluginHostRequest* request, QString* error);

QByteArray EncodeReply(const PluginHostReply& reply);
bool DecodeReply(const QByteArray& payload, PluginHostReply* reply, QString* error);

// Prefixes a payload with its length.
QByteArray MakeFrame(const QByteArray& payload);

enum class FrameStatus { Complete, Incomplete, Invalid };
// Takes the first whole frame off the front of buffer and puts its payload in
// *payload. Incomplete leaves buffer alone; Invalid means the length is absurd.
FrameStatus TakeFrame(QByteArray& buffer, QByteArray* payload);
