// The floor of any test file reader built on expat that checks namespaces, as
// ours must: expat with namespace processing over the whole file in one final
// call, handlers for elements and text, and the test's questions and answers
// built from the elements by name and freed again. It checks nothing beyond
// what expat checks and keeps no line numbers, so a reader can only cost more.
// The benchmark sets it beside the bare expat pass, which builds nothing and
// leaves namespaces alone.
#pragma once

#include "test/model.h"
#include "testfile/utf8text.h"

#include <QByteArray>

#include <expat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class ExpatFloorReader
{
public:
    // Reads data; the questions built, or none when expat refused the file.
    static TQuests read(const QByteArray& data)
    {
        ExpatFloorReader reader;
        XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
        XML_SetUserData(parser, &reader);
        XML_SetElementHandler(parser, &onStart, &onEnd);
        XML_SetCharacterDataHandler(parser, &onText);
        const bool ok = XML_Parse(parser, data.constData(), int(data.size()), 1) == XML_STATUS_OK;
        XML_ParserFree(parser);
        if (!ok)
            reader.m_quests.clear();
        return std::move(reader.m_quests);
    }

private:
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto& r = *static_cast<ExpatFloorReader*>(self);
        r.m_text.clear();
        if (std::strcmp(name, "quest") == 0) {
            const XML_Char* text = "";
            for (const XML_Char** a = attributes; *a; a += 2)
                if (std::strcmp(*a, "questtext") == 0)
                    text = a[1];
            r.m_quests.push_back(TQuest(TextFromUtf8(text)));
        } else if (std::strcmp(name, "answer") == 0 && !r.m_quests.empty()) {
            r.m_quests.back().Answers.push_back(TAnswer(QString()));
        }
    }

    static void XMLCALL onEnd(void* self, const XML_Char* name)
    {
        auto& r = *static_cast<ExpatFloorReader*>(self);
        if (r.m_quests.empty() || r.m_quests.back().Answers.empty())
            return;
        TAnswer& answer = r.m_quests.back().Answers.back();
        if (std::strcmp(name, "answertext") == 0)
            answer.Text = TextFromUtf8(QByteArrayView(r.m_text.data(), qsizetype(r.m_text.size())));
        else if (std::strcmp(name, "isright") == 0)
            answer.IsRight = r.m_text == "True"; // as this program writes flags: the cheapest
    }

    static void XMLCALL onText(void* self, const XML_Char* text, int length)
    {
        static_cast<ExpatFloorReader*>(self)->m_text.append(text, size_t(length));
    }

    TQuests m_quests;
    std::string m_text;
};
