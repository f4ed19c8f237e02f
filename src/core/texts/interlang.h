// The table of interface texts: every caption, hint and message that changes
// with the interface language, known by the key a language file gives it.
#pragma once

#include <QString>

#include <array>

class TInterLang
{
public:
    TInterLang();

    // Every text back to its built-in English default.
    void SetDefaults();
    // Every text from the language file at path, its English default where the
    // file lacks the key. Never fails: an unreadable file reads as empty.
    void LoadFromFile(const QString& path);

    QString CaptionAddQuest;
    QString HintAddQuest;
    QString CaptionDelQuest;
    QString HintDelQuest;
    QString CaptionSaveQuest;
    QString HintSaveQuest;
    QString CaptionAddAnswer;
    QString HintAddAnswer;
    QString CaptionDelAnswer;
    QString HintDelAnswer;
    QString CaptionSaveAnswer;
    QString HintSaveAnswer;
    QString CaptionRightAnser;
    QString HintRightAnser;
    QString CaptionlbQuests;
    QString CaptionlbAnswers;
    QString CaptionMenuFile;
    QString CaptionMenuNew;
    QString HintMenuNew; // read from the key CaptionMenuNew
    QString CaptionMenuOpen;
    QString HintMenuOpen; // read from the key CaptionMenuOpen
    QString CaptionMenuSave;
    QString HintMenuSave;
    QString CaptionMenuExport;
    QString CaptionMenuExit;
    QString HintMenuExit;
    QString CaptionMenuOptions;
    QString CaptionMenuViewList;
    QString HintMenuViewList;
    QString CaptionMenuOneRight;
    QString HintMenuOneRight;
    QString CaptionMenuHelp;
    QString CaptionMenuAbout;
    QString CaptionMenuPluginsList;
    QString HintMenuAbout;
    QString CaptionListQuests;
    QString CaptionListAnswers;
    QString CaptionListFull;
    QString CaptionTitle;
    QString CaptionMemo;
    QString CMInstalledPlugins;
    QString TextAbout;
    QString TextExitQuery;
    QString TextExitWarning;
    QString TextAlert1;
    QString TextAlert2;
    QString TextAlert3;
    QString TextAlert4;
    // The program's own texts beyond the 48 above, each with a key of its own.
    QString TextExportWorking;    // the box that offers to cancel a slow export
    QString TextSaveChanges;      // asked before unsaved changes would be lost
    QString CaptionButtonSave;    // its button that saves first
    QString CaptionButtonDiscard; // its button, and the recovery question's, that drops them
    QString TextRestoreCopy;      // asked at start when a recovery copy was left
    QString CaptionButtonRestore; // its button that restores the copy
    QString CaptionMenuImport;    // File > Import, the submenu of the plugins that import
    QString CaptionImportDialog;  // the open dialog of an import
    QString TextImportError;      // before the cause when a file cannot be imported
    QString TextImportNotes;      // before the list of what an import left out

    // One row of the text table: the language-file key, the field it fills and
    // the English default. Rows are in table order; two rows share a key. The
    // first SpecifiedCount rows are the original 48 texts from 46 keys; the
    // rows after them are texts this program added, read the same way.
    struct Entry {
        const char* key;
        QString TInterLang::*field;
        const char* englishDefault;
    };
    static constexpr int SpecifiedCount = 48;
    // The rows of the table; interlang.cpp checks it against the table.
    static constexpr int TextCount = 58;
    static const std::array<Entry, TextCount>& Table();
};
