/*
 * The smallest complete Vorkel export plugin: writes the test as a plain text
 * list, one question after another with its answers ticked [x] when right.
 *
 * Build:   cc -shared -fPIC -fvisibility=hidden $(pkg-config --cflags vorkel-plugin) \
 *             -o plaintext.xpl plaintext.c
 * Try:     vorkel-tool export --plugin ./plaintext.xpl test.xtest -o test.txt
 * Install: cp plaintext.xpl ~/.local/share/vorkel/plugins/
 */
#include <vorkel/plugin.h>

#include <stdio.h>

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
