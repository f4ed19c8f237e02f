/*
 * The plugin header as released, with version 1 of VorkelTest and of
 * VorkelImportSink. Never change this file.
 *
 * Plugins built against it are out in the world; the fixture plugins built
 * from it (tests/plugins/CMakeLists.txt) prove that every later host still
 * runs them unchanged. The file below is that header byte for byte.
 */
/*
 * Vorkel plugin interface (export, and optionally import).
 *
 * This header is everything a plugin needs from Vorkel. It is plain C
 * (usable from C and C++) and stable: fields are only ever appended, and the
 * version numbers below tell a plugin which fields it may read.
 *
 * A plugin is a shared library named NAME.xpl (no "lib" prefix) placed in the
 * "plugins" folder beside the vorkel executable. It exports two functions with
 * C linkage, looked up by their exact, case-sensitive names:
 *
 *     void ExportName(const char **name);
 *     void ExportTest(const VorkelTest *questions, unsigned char one_right,
 *                     const char *title, const char *alert_text,
 *                     const char *app_title);
 *
 * Declare them with VORKEL_PLUGIN_EXPORT so that they have C linkage and stay
 * visible when the library is built with hidden symbols.
 *
 * How they are called:
 *   - The library is loaded for exactly one call and unloaded after it, so its
 *     initialisation and finalisation run around every call and nothing stays
 *     in memory from one call to the next. ExportName and ExportTest are never
 *     called within the same load.
 *   - Calls are made from a separate helper process, never from the editor
 *     itself: a plugin that crashes, aborts or throws cannot harm the user's
 *     test. Everything a plugin writes to standard output or standard error
 *     goes to the helper's standard error; standard input is empty.
 *   - All texts are UTF-8, zero-terminated and never NULL: an empty text is a
 *     pointer to a lone zero byte. Truth values are one byte, 0 or 1.
 *   - Everything handed to a plugin is valid for the duration of the call only
 *     and belongs to the caller: read it, never write to it or free it, and
 *     keep no pointer to it after returning.
 *   - The functions return nothing and the editor reads nothing back; a plugin
 *     does its whole export itself (destination, format, writing, messages).
 *
 * Import (optional). A plugin that can also read its format back exports two
 * more functions; a plugin without them is simply not offered for import:
 *
 *     void ImportFilter(const char **filter);
 *     int  ImportTest(const char *path, const VorkelImportSink *sink);
 *
 *   - ImportFilter may be called in the same load as ExportName (both only
 *     describe the plugin). ImportTest is always called in a load of its own.
 *   - ImportTest reads the file at path (UTF-8); the user has already chosen
 *     it with an open dialog using the plugin's ImportFilter. It hands the test
 *     to the host through the sink's callbacks, in order, and returns 0. When
 *     the file cannot be read as a test (a syntax error, not the plugin's
 *     format, unreadable), it calls sink->fail with the cause (naming the
 *     line when there is one) and returns a nonzero value; the host then
 *     discards everything the plugin handed it and the editor's test stays.
 *   - Something in the file that the test cannot hold (another question type,
 *     partial credit, feedback, images...) is left out and reported with
 *     sink->note, one line per loss, naming the question by its position and
 *     its name or first words. The host shows the notes to the user.
 *   - The host bounds what it accepts (see the limits below); past a limit the
 *     import fails with a message saying so, whatever the plugin returns.
 */
#ifndef VORKEL_PLUGIN_H
#define VORKEL_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
#define VORKEL_PLUGIN_EXTERN_C extern "C"
#else
#define VORKEL_PLUGIN_EXTERN_C
#endif

/* Put in front of the definitions of the plugin's functions (ExportName, ...). */
#define VORKEL_PLUGIN_EXPORT VORKEL_PLUGIN_EXTERN_C __attribute__((visibility("default")))

/* The value of VorkelTest.version for the layout described here. */
#define VORKEL_TEST_VERSION 1u
/* The value of VorkelHostServices.version for the layout described here. */
#define VORKEL_HOST_SERVICES_VERSION 1u

/* One answer of a question. */
typedef struct VorkelAnswer {
    /* The answer's text. */
    const char* text;
    /* 1 when the answer is marked right, 0 when it is wrong. */
    unsigned char is_right;
} VorkelAnswer;

/* One question of the test. */
typedef struct VorkelQuestion {
    /* The question's text. A line break inside it is CR LF. */
    const char* text;
    /* Number of entries in answers; may be 0. */
    uint32_t answer_count;
    /* The answers in the order the editor shows them; NULL when answer_count is 0. */
    const VorkelAnswer* answers;
} VorkelQuestion;

/*
 * Services the host offers to the plugin during ExportTest, so that a plugin
 * needs no window toolkit of its own. Call each function with the table's
 * context as its first argument, and only during the ExportTest call.
 */
typedef struct VorkelHostServices {
    /* VORKEL_HOST_SERVICES_VERSION or higher; later versions append fields. */
    uint32_t version;
    /* Opaque; pass it back as the first argument of every service. */
    void* context;
    /*
     * Asks the user for the file to export to, with the editor's export save
     * dialog ("Export Test to...", starting in the program's folder, asking
     * before replacing an existing file).
     *
     * filter: NULL or "" for the default filters (HTML File *.html *.htm,
     *   JavaScript *.js, All files); else the plugin's own, as entries of the
     *   form "Display name (*.ext1 *.ext2)" separated by ";;", for example
     *   "Text file (*.txt);;All files (*)". The first entry is preselected.
     * default_extension: added to a typed name that has no extension, without
     *   the dot, e.g. "txt". NULL or "" means: "html" when filter is also
     *   NULL or "", else the extension of the first pattern of the plugin's
     *   first filter entry when it has the simple form "*.ext", else none.
     *
     * Returns the chosen path (UTF-8), valid until the next call of this
     * service or the end of ExportTest; NULL when the user cancelled.
     */
    const char* (*ask_export_file_name)(void* context, const char* filter,
                                        const char* default_extension);
    /*
     * Shows text in a plain message box (OK button, no icon, the application
     * title as caption) and returns when the user has closed it.
     */
    void (*show_message)(void* context, const char* text);
} VorkelHostServices;

/* The test handed to ExportTest: a plain-data copy made for the call. */
typedef struct VorkelTest {
    /* VORKEL_TEST_VERSION or higher; later versions append fields. */
    uint32_t version;
    /* Number of entries in questions; may be 0 (the test is empty). */
    uint32_t question_count;
    /* The questions in list order; NULL when question_count is 0. */
    const VorkelQuestion* questions;
    /* The host's services; never NULL. */
    const VorkelHostServices* host;
} VorkelTest;

/*
 * ExportName: store in *name a pointer to the plugin's display name, which
 * captions its item in the Export menu. The editor copies the text at once,
 * before the library is unloaded, so a string constant is enough. Leaving
 * NULL in *name gives an empty name.
 */
typedef void (*VorkelExportNameFunc)(const char** name);

/*
 * ExportTest: export the test.
 *   questions   the test's questions and answers, and the host services
 *   one_right   1 while Options > Only one right answer is checked, else 0
 *   title       the test's title as the editor shows it ("" when empty)
 *   alert_text  the editor's text, in its current interface language, that
 *               asks the user to check Options > Only one right answer and to
 *               examine the test; for a plugin that needs a one-right test
 *   app_title   the editor's name and version, e.g. "Vorkel 1.0 beta 3"
 */
typedef void (*VorkelExportTestFunc)(const VorkelTest* questions, unsigned char one_right,
                                     const char* title, const char* alert_text,
                                     const char* app_title);

/* The value of VorkelImportSink.version for the layout described here. */
#define VORKEL_IMPORT_SINK_VERSION 1u

/*
 * Limits of one import, checked by the host: past any of them the import
 * fails. Texts are counted in bytes of UTF-8, without the terminating zero.
 * Together they keep the whole test within one message of the helper's
 * wire, which carries at most 256 MiB.
 */
#define VORKEL_IMPORT_MAX_QUESTIONS 1000000u
#define VORKEL_IMPORT_MAX_ANSWERS 1000u /* per question */
#define VORKEL_IMPORT_MAX_TEXT 1048576u /* per title, question, answer or note */
#define VORKEL_IMPORT_MAX_NOTES 100000u
#define VORKEL_IMPORT_MAX_TOTAL 134217728u     /* all texts together (128 MiB) */
#define VORKEL_IMPORT_MAX_ALL_ANSWERS 4000000u /* answers of all questions together */

/*
 * Where ImportTest puts the test it reads. Call the functions with the sink's
 * context as their first argument, and only during the ImportTest call. All
 * texts are UTF-8 and zero-terminated; the host copies them at once.
 */
typedef struct VorkelImportSink {
    /* VORKEL_IMPORT_SINK_VERSION or higher; later versions append fields. */
    uint32_t version;
    /* Opaque; pass it back as the first argument of every callback. */
    void* context;
    /*
     * The test's title, when the format holds one; without a call the title
     * is the file's base name. A later call replaces an earlier one.
     */
    void (*set_title)(void* context, const char* title);
    /*
     * Starts a new question at the end of the test; the answers added next
     * belong to it. A line break inside the text is written as CR LF.
     */
    void (*add_question)(void* context, const char* text);
    /* Adds an answer at the end of the last question added; is_right 0 or 1. */
    void (*add_answer)(void* context, const char* text, unsigned char is_right);
    /* Reports one thing that was not brought in, as one line for the user. */
    void (*note)(void* context, const char* line);
    /*
     * Reports why the file cannot be imported; call it once, then return a
     * nonzero value from ImportTest.
     */
    void (*fail)(void* context, const char* message);
} VorkelImportSink;

/*
 * ImportFilter: store in *filter the open dialog's filters for the files the
 * plugin imports, as entries "Display name (*.ext1 *.ext2)" separated by
 * ";;", for example "GIFT file (*.gift *.txt);;All files (*)". The first
 * entry is preselected. The host copies the text at once.
 */
typedef void (*VorkelImportFilterFunc)(const char** filter);

/* ImportTest: read the file at path into sink; 0 on success, else nonzero. */
typedef int (*VorkelImportTestFunc)(const char* path, const VorkelImportSink* sink);

#endif /* VORKEL_PLUGIN_H */
