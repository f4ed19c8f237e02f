/*
 * Holds the interface texts as one table of rows, each tying a language-file key to a member of
 * TInterLang and an English default. Code that walks the table reaches every text through its
 * member pointer, so no text needs handling by name. The constructor goes through SetDefaults,
 * which makes that walk, so a new object has its English texts before any language file is read.
 * The table is constant and shared by all objects; the texts themselves belong to each object.
 */
#include "texts/interlang.h"

// To add a text, declare its QString in the class, add a row here and raise TextCount by one. A
// member without a row compiles all the same, but SetDefaults then passes it by and it stays an
// empty string. The key is the name looked up in language files, so respelling one cuts the text
// off from the files that use the old spelling, while the English default can be reworded without
// touching them.
const std::array<TInterLang::Entry, TInterLang::TextCount>& TInterLang::Table()
{
    using L = TInterLang;
    // Being constexpr lets the assertion below read the last row at compile time. A key may stand
    // in two rows: CaptionMenuNew fills both CaptionMenuNew and HintMenuNew, whose defaults differ
    // ("&New" and "Create new empty test"). Looking a row up by key alone would thus find only one
    // of them; the field is what tells them apart.
    static constexpr std::array<Entry, TextCount> table = {{
        {"CaptionAddQuest", &L::CaptionAddQuest, "++Quest"},
        {"HintAddQuest", &L::HintAddQuest, "Add a question to the current list (Ctrl+Q)"},
        {"CaptionDelQuest", &L::CaptionDelQuest, "--Quest"},
        {"HintDelQuest", &L::HintDelQuest,
         "Delete selected question from the current list with all answers (Ctrl+D)"},
        {"CaptionSaveQuest", &L::CaptionSaveQuest, "Save"},
        {"HintSaveQuest", &L::HintSaveQuest, "Save chages in selected question (Ctrl+U)"},
        {"CaptionAddAnswer", &L::CaptionAddAnswer, "++Answer"},
        {"HintAddAnswer", &L::HintAddAnswer, "Add an answer for selected question (Ctrl+A)"},
        {"CaptionDelAnswer", &L::CaptionDelAnswer, "--Answer"},
        {"HintDelAnswer", &L::HintDelAnswer, "Delete selected answer from the list (Ctrl+W)"},
        {"CaptionSaveAnswer", &L::CaptionSaveAnswer, "Save"},
        {"HintSaveAnswer", &L::HintSaveAnswer, "Save chages in selected answer (Ctrl+P)"},
        {"CaptionRightAnser", &L::CaptionRightAnser, "+/-"},
        {"HintRightAnser", &L::HintRightAnser, "Set right or wrong selected answer (Ctrl+Num+)"},
        {"CaptionlbQuests", &L::CaptionlbQuests, "Questions"},
        {"CaptionlbAnswers", &L::CaptionlbAnswers, "Answers"},
        {"CaptionMenuFile", &L::CaptionMenuFile, "File"},
        {"CaptionMenuNew", &L::CaptionMenuNew, "&New"},
        {"CaptionMenuNew", &L::HintMenuNew, "Create new empty test"},
        {"CaptionMenuOpen", &L::CaptionMenuOpen, "&Open..."},
        {"CaptionMenuOpen", &L::HintMenuOpen, "Open existing test in XML format"},
        {"CaptionMenuSave", &L::CaptionMenuSave, "&Save..."},
        {"HintMenuSave", &L::HintMenuSave, "Save current test to XML format"},
        {"CaptionMenuExport", &L::CaptionMenuExport, "Export"},
        {"CaptionMenuExit", &L::CaptionMenuExit, "&Exit"},
        {"HintMenuExit", &L::HintMenuExit, "Exit from application"},
        {"CaptionMenuOptions", &L::CaptionMenuOptions, "&Options"},
        {"CaptionMenuViewList", &L::CaptionMenuViewList, "View list"},
        {"HintMenuViewList", &L::HintMenuViewList, "Toggle on/off the list with all answers"},
        {"CaptionMenuOneRight", &L::CaptionMenuOneRight, "Only one right answer"},
        {"HintMenuOneRight", &L::HintMenuOneRight,
         "Sets do have the question only one right answer, or not"},
        {"CaptionMenuHelp", &L::CaptionMenuHelp, "&Help"},
        {"CaptionMenuAbout", &L::CaptionMenuAbout, "&About"},
        {"CaptionMenuPluginsList", &L::CaptionMenuPluginsList, "&Export plugins"},
        {"HintMenuAbout", &L::HintMenuAbout,
         "Show a message with information about application and developer"},
        {"CaptionListQuests", &L::CaptionListQuests, "List of questions in current test"},
        {"CaptionListAnswers", &L::CaptionListAnswers,
         "List of answers for selected quest on left"},
        // The wording speaks of ten characters; the overview shows fifteen
        // (kOverviewChars). The text stays as language files know it.
        {"CaptionListFull", &L::CaptionListFull,
         "Here displayed all question with pointing to their answers (10 first chars of each)"},
        {"CaptionTitle", &L::CaptionTitle, "Here is a string of test's title"},
        {"CaptionMemo", &L::CaptionMemo,
         "Here must be entered or edited the text of question or answer"},
        {"CMInstalledPlugins", &L::CMInstalledPlugins, "<< Plugins >>"},
        {"TextAbout", &L::TextAbout,
         "Made by the Vorkel developers, a small team of teachers and programmers.\r\n"
         "Free to use, copy and share for teaching and learning; no warranty of any kind.\r\n"
         "Support: read the README that comes with the program and report problems "
         "to the project's issue tracker."},
        {"TextExitQuery", &L::TextExitQuery, "Are you sure to exit?"},
        {"TextExitWarning", &L::TextExitWarning, "Warning!"},
        {"TextAlert1", &L::TextAlert1, "Current settings make right only ONE answer"},
        {"TextAlert2", &L::TextAlert2,
         "Menu item Options->Only one right answer\r\nmust be checked! Examine your test!"},
        {"TextAlert3", &L::TextAlert3, "Test does not contain any questions!"},
        {"TextAlert4", &L::TextAlert4, "Question without answers!"},
        {"TextExportWorking", &L::TextExportWorking, "The export plugin is still working..."},
        {"TextSaveChanges", &L::TextSaveChanges, "Save changes to the test?"},
        {"CaptionButtonSave", &L::CaptionButtonSave, "&Save"},
        {"CaptionButtonDiscard", &L::CaptionButtonDiscard, "&Discard"},
        {"TextRestoreCopy", &L::TextRestoreCopy,
         "The editor ended last time while a test had unsaved changes.\r\n"
         "Restore that test?"},
        {"CaptionButtonRestore", &L::CaptionButtonRestore, "&Restore"},
        {"CaptionMenuImport", &L::CaptionMenuImport, "Import"},
        {"CaptionImportDialog", &L::CaptionImportDialog, "Import Test from..."},
        {"TextImportError", &L::TextImportError, "The file could not be imported."},
        {"TextImportNotes", &L::TextImportNotes, "Not everything in the file could be brought in:"},
    }};
    // More rows than TextCount do not compile; fewer would leave empty rows.
    static_assert(table.back().key != nullptr, "TextCount counts more rows than the table has");
    // The table has static storage, so the reference stays valid for the whole run and nothing is
    // copied.
    return table;
}

TInterLang::TInterLang()
{
    // Without this call the members would start as empty strings, since QString's own constructor
    // knows nothing of the table.
    SetDefaults();
}

// Overwrites the texts of this object only and can be called again at any time, which discards
// whatever was loaded before.
void TInterLang::SetDefaults()
{
    // The row names a member, not an object, so "this" supplies the object: for the first row the
    // line amounts to CaptionAddQuest = "++Quest". The defaults are plain char strings and are
    // decoded as UTF-8, so a default with characters beyond ASCII has to be stored in that
    // encoding.
    for (const Entry& e : Table())
        this->*e.field = QString::fromUtf8(e.englishDefault);
}
