/*
 * The smallest complete Vorkel plugin: writes the test as a plain text list,
 * one question after another with its answers ticked [x] when right, and
 * reads such a list back.
 *
 * Build:   cc -shared -fPIC -fvisibility=hidden $(pkg-config --cflags vorkel-plugin) \
 *             -o plaintext.xpl plaintext.c
 * Try:     vorkel-tool export --plugin ./plaintext.xpl test.xtest -o test.txt
 *          vorkel-tool import --plugin ./plaintext.xpl test.txt -o again.xtest
 * Install: cp plaintext.xpl ~/.local/share/vorkel/plugins/
 */
#include <vorkel/plugin.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    /* A string constant: the editor copies it before unloading the library. */
    *name = "Plain text list (.txt)";
}

/* 1 when every question has exactly one right answer. */
static int one_right_each(const VorkelTest* test)
{
    for (uint32_t q = 0; q < test->question_count; ++q) {
        uint32_t rights = 0;
        for (uint32_t a = 0; a < test->questions[q].answer_count; ++a)
            rights += test->questions[q].answers[a].is_right;
        if (rights != 1)
            return 0;
    }
    return 1;
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* test, unsigned char one_right,
                                     const char* title, const char* alert_text,
                                     const char* app_title)
{
    const VorkelHostServices* host = test->host;
    (void)app_title;

    /* With Options > Only one right answer checked, the test must keep it. */
    if (one_right && !one_right_each(test)) {
        host->show_message(host->context, alert_text);
        return;
    }

    const char* path =
        host->ask_export_file_name(host->context, "Text file (*.txt);;All files (*)", "txt");
    if (path == NULL)
        return; /* the user cancelled */

    FILE* out = fopen(path, "wb");
    if (out == NULL) {
        host->show_message(host->context, "The file could not be opened for writing.");
        return;
    }
    fprintf(out, "%s\n", title);
    for (uint32_t q = 0; q < test->question_count; ++q) {
        const VorkelQuestion* question = &test->questions[q];
        fprintf(out, "\n%u. %s\n", (unsigned)(q + 1), question->text);
        for (uint32_t a = 0; a < question->answer_count; ++a)
            fprintf(out, "   [%c] %s\n", question->answers[a].is_right ? 'x' : ' ',
                    question->answers[a].text);
    }
    if (fclose(out) != 0)
        host->show_message(host->context, "The file could not be written completely.");
}

VORKEL_PLUGIN_EXPORT void ImportFilter(const char** filter)
{
    *filter = "Text file (*.txt);;All files (*)";
}

/* The text of a line after a prefix, or NULL when the line does not start so. */
static const char* after(const char* line, const char* prefix)
{
    size_t n = strlen(prefix);
    return strncmp(line, prefix, n) == 0 ? line + n : NULL;
}

/* "12. " at the start of line: the text after it, else NULL. */
static const char* question_text(const char* line)
{
    const char* p = line;
    while (*p >= '0' && *p <= '9')
        ++p;
    return p > line ? after(p, ". ") : NULL;
}

/* Hands the text kept so far (a question or an answer) to the host. */
static void flush(const VorkelImportSink* sink, char* text, int kind, int right)
{
    if (kind == 1)
        sink->add_question(sink->context, text);
    else if (kind == 2)
        sink->add_answer(sink->context, text, (unsigned char)right);
    text[0] = '\0';
}

/*
 * Reads what ExportTest writes: the title on the first line, then each
 * question's "N. text" and its answers' "   [x] text" lines. Any other line
 * continues the text before it (a text with line breaks); blank lines are
 * skipped. A file without a single question is not such a list.
 */
VORKEL_PLUGIN_EXPORT int ImportTest(const char* path, const VorkelImportSink* sink)
{
    FILE* in = fopen(path, "rb");
    if (in == NULL) {
        sink->fail(sink->context, "The file could not be opened.");
        return 1;
    }
    /* Line by line, each at most the host's text limit. */
    char* line = malloc(VORKEL_IMPORT_MAX_TEXT + 2);
    char* text = malloc(VORKEL_IMPORT_MAX_TEXT + 2);
    int kind = 0; /* what text holds: 0 nothing, 1 a question, 2 an answer */
    int right = 0;
    int questions = 0;
    int first = 1;
    int ok = line != NULL && text != NULL;
    if (ok)
        text[0] = '\0';
    while (ok && fgets(line, VORKEL_IMPORT_MAX_TEXT + 2, in) != NULL) {
        size_t n = strlen(line);
        const char* rest;
        if (n > 0 && line[n - 1] == '\n')
            line[--n] = '\0';
        else if (!feof(in)) {
            sink->fail(sink->context, "A line is too long for a question or answer.");
            ok = 0;
            break;
        }
        if (n > 0 && line[n - 1] == '\r')
            line[--n] = '\0';
        if (first) {
            sink->set_title(sink->context, line);
            first = 0;
        } else if ((rest = question_text(line)) != NULL) {
            flush(sink, text, kind, right);
            strcpy(text, rest);
            kind = 1;
            ++questions;
        } else if (kind != 0 && ((rest = after(line, "   [x] ")) != NULL ||
                                 (rest = after(line, "   [ ] ")) != NULL)) {
            flush(sink, text, kind, right);
            right = line[4] == 'x';
            strcpy(text, rest);
            kind = 2;
        } else if (n > 0 && kind != 0) {
            if (strlen(text) + 2 + n > VORKEL_IMPORT_MAX_TEXT) {
                sink->fail(sink->context, "A question or answer is too long.");
                ok = 0;
                break;
            }
            strcat(text, "\r\n");
            strcat(text, line);
        }
    }
    if (ok && kind != 0)
        flush(sink, text, kind, right);
    if (ok && questions == 0) {
        sink->fail(sink->context, "The file holds no numbered question.");
        ok = 0;
    }
    free(line);
    free(text);
    fclose(in);
    return ok ? 0 : 1;
}
