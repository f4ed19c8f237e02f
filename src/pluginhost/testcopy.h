// The test as ExportTest receives it: plain C data built from the request.
#pragma once

#include "plugins/pluginwire.h"
#include "testrecords.h"
#include "vorkel/plugin.h"

#include <QByteArray>

#include <deque>
#include <vector>

class TestCopy
{
public:
    // host: the services table the plugin reaches through the test.
    TestCopy(const PluginExportRequest& request, const VorkelHostServices* host);
    TestCopy(const TestCopy&) = delete;
    TestCopy& operator=(const TestCopy&) = delete;

    const VorkelTest* test() const { return &m_test; }
    // A text of the request as a zero-terminated UTF-8 string, kept alive with the copy.
    const char* keep(const QString& text);

private:
    // A deque never moves its elements, so the pointers handed out stay valid.
    std::deque<QByteArray> m_texts;
    std::deque<std::vector<VorkelAnswer>> m_answers;
    std::vector<VorkelQuestion> m_questions;
    TestRecords m_records;
    VorkelTest m_test{};
};
