// What the editor and its plugin helpers say to each other: one type per
// request and per reply, each listing its fields once (see wireformat.h).
//
// Two helpers serve the editor:
//   vorkel-plugin-name  a PluginNameRequest for each plugin -> a PluginNameAnswer
//                       (which holds the PluginNameReply) for each, as they come
//   vorkel-plugin-host  PluginExportRequest -> PluginDialogReply while it shows
//                                              a dialog (PluginMessageReply for a
//                                              batch export's messages), then
//                                              PluginExportReply
//                       PluginImportRequest -> PluginImportReply
// Either may answer PluginRefusal instead. The name messages are plain C++
// (pluginnamewire.h) because the name helper loads no Qt; the export
// messages carry Qt texts.
#pragma once

#include "pluginnamewire.h"
#include "program/filedialogspec.h"
#include "test/question.h"
#include "testfile/utf8text.h"
#include "wireformat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

template <> struct WireCodec<QString> {
    static void write(WireWriter& wire, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        wire.text(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    static void read(WireReader& wire, QString& value)
    {
        const std::string_view bytes = wire.text();
        value = TextFromUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }
};

template <typename T> struct WireCodec<QList<T>> {
    static void write(WireWriter& wire, const QList<T>& items)
    {
        wire.u32(std::uint32_t(items.size()));
        for (const T& item : items)
            wire(item);
    }
    static void read(WireReader& wire, QList<T>& items)
    {
        const std::uint32_t n = wire.count();
        items.clear();
        for (std::uint32_t i = 0; i < n && wire.ok(); ++i)
            wire(items.emplace_back());
    }
};

template <> struct WireCodec<FileDialogSpec> {
    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.title);
        wire(self.filters);
        wire(self.defaultSuffix);
        wire(self.initialFolder);
    }
    static void write(WireWriter& wire, const FileDialogSpec& value) { fields(wire, value); }
    static void read(WireReader& wire, FileDialogSpec& value) { fields(wire, value); }
};

// A question and its answers travel as their field lists say (TQuest::fields,
// TAnswer::fields): a text, then the answers as a list, each a text and a
// truth value.

// Request: call ExportTest of one plugin with the test and the texts of the
// moment, while serving its requests for dialogs.
struct PluginExportRequest {
    static constexpr std::uint8_t kTag = 2;
    QString pluginPath;
    // The ExportTest arguments.
    TQuests questions;
    bool oneRight = false;
    QString title;
    QString alertText;
    QString appTitle;
    // The export save dialog the host services show, and the editor window
    // they stay above (0: none).
    FileDialogSpec dialog;
    std::uint64_t parentWindow = 0;
    // A batch export shows no dialog: the helper answers the plugin's file-name
    // request with outputPath and sends its messages back as PluginMessageReply.
    bool batch = false;
    QString outputPath;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.pluginPath);
        wire(self.questions);
        wire(self.oneRight);
        wire(self.title);
        wire(self.alertText);
        wire(self.appTitle);
        wire(self.dialog);
        wire(self.parentWindow);
        wire(self.batch);
        wire(self.outputPath);
    }
    bool operator==(const PluginExportRequest&) const = default;
};

// Reply: how the ExportTest call went.
struct PluginExportReply {
    static constexpr std::uint8_t kTag = 2;
    PluginCallStatus status = PluginCallStatus::NotLoaded;
    // Why the call did not succeed (e.g. the loader's message); empty when it did.
    QString detail;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.status);
        wire(self.detail);
    }
    bool operator==(const PluginExportReply&) const = default;
};

// Reply: the helper has opened (or closed again) a dialog of its own for the
// plugin; the editor keeps its waiting box out of the way meanwhile.
struct PluginDialogReply {
    static constexpr std::uint8_t kTag = 3;
    bool open = false;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.open);
    }
    bool operator==(const PluginDialogReply&) const = default;
};

// Reply (batch exports only): what the plugin asked the host to show.
struct PluginMessageReply {
    static constexpr std::uint8_t kTag = 4;
    QString text;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.text);
    }
    bool operator==(const PluginMessageReply&) const = default;
};

// The test an import brought in, and the notes of what it left out.
struct PluginImportedTest {
    // Whether the plugin named a title (the format holds one).
    bool hasTitle = false;
    QString title;
    TQuests questions;
    QStringList notes;

    bool operator==(const PluginImportedTest&) const = default;
};

// Written as any message; read against the import limits (importlimits.h):
// every count and length is checked before anything is kept for it, and the
// first limit passed fails the read with its cause.
template <> struct WireCodec<PluginImportedTest> {
    static void write(WireWriter& wire, const PluginImportedTest& value);
    static void read(WireReader& wire, PluginImportedTest& value);
};

// Request: call ImportTest of one plugin on one file.
struct PluginImportRequest {
    static constexpr std::uint8_t kTag = 3;
    QString pluginPath;
    QString filePath;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.pluginPath);
        wire(self.filePath);
    }
    bool operator==(const PluginImportRequest&) const = default;
};

// Reply: how the ImportTest call went and, when it read the file, the test.
struct PluginImportReply {
    static constexpr std::uint8_t kTag = 6;
    PluginCallStatus status = PluginCallStatus::NotLoaded;
    // Why the call could not be made or did not end (the loader's message...).
    QString detail;
    // The call was made: whether the file was read. When not, failure says
    // why (the plugin's own message, or the limit the plugin passed) and test
    // is empty.
    bool imported = false;
    QString failure;
    PluginImportedTest test;

    template <typename Wire, typename Self> static void fields(Wire& wire, Self& self)
    {
        wire(self.status);
        wire(self.detail);
        wire(self.imported);
        wire(self.failure);
        wire(self.test);
    }
    bool operator==(const PluginImportReply&) const = default;
};

using PluginHostRequest = std::variant<PluginNameRequest, PluginExportRequest, PluginImportRequest>;
using PluginHostReply =
    std::variant<PluginRefusal, PluginNameReply, PluginNameAnswer, PluginExportReply,
                 PluginDialogReply, PluginMessageReply, PluginImportReply>;

QByteArray EncodeRequest(const PluginHostRequest& request);
// Decodes one request payload (without its frame header); false, with the
// cause in *error, for anything but one whole request of this version.
bool DecodeRequest(const QByteArray& payload, PluginHostRequest* request, QString* error);

QByteArray EncodeReply(const PluginHostReply& reply);
bool DecodeReply(const QByteArray& payload, PluginHostReply* reply, QString* error);

// Prefixes a payload with its length. Encoding a text, list or message too
// long for the wire throws std::length_error (wireformat.h).
QByteArray MakeFrame(const QByteArray& payload);
// Takes the first whole frame off the front of buffer and puts its payload in
// *payload. Incomplete leaves buffer alone; Invalid means the length is absurd.
FrameStatus TakeFrame(QByteArray& buffer, QByteArray* payload);
