// Test files (.xtest): reading a test from one, writing a test to one.
//
// The reader never touches the editor: it hands back what it read and how the
// read ended, and the caller puts the title and questions where they belong and
// shows the message. A read that stops early still hands back everything read
// before the stop.
#pragma once

#include "test/document.h"
#include "test/question.h"

#include <QByteArray>
#include <QString>

// The title given to a test whose root carries no title attribute.
QString UntitledTestTitle();

enum class TestFileEnd {
    // Read to the last question.
    Complete,
    // The root holds no questions: TextAlert3; the title is not taken.
    NoQuestions,
    // A child of the root holds nothing: TextAlert4; the questions before it are read.
    QuestionWithoutAnswers,
    // Not readable, not well-formed, or a question or answer that cannot be read;
    // error says why.
    Failed,
};

struct TestFileRead {
    TestFileEnd end = TestFileEnd::Failed;
    // Whether the title was read; when not, the title box keeps its text.
    bool hasTitle = false;
    QString title;
    TQuests quests;
    QString error;
};

// Reads the test file at path: a regular file (links followed) of at most
// kMaxTestFileSize bytes (inputfile.h). Every failure to read it, a missing
// file too, is told in the three lines of a parse error: the reason, "Line: "
// with the line number (0 when no line was read), and the start of that line.
TestFileRead ReadTestFile(const QString& path);
// Reads a copy the editor kept of a test being typed: as ReadTestFile, but a
// test without questions and questions without answers are taken as they are.
TestFileRead ReadRecoveryCopy(const QString& path);
// Reads a test file's bytes.
TestFileRead ReadTestData(const QByteArray& data);

// The bytes of the test file for this test. Fails, naming the question or
// answer, when a text holds a character that XML 1.0 cannot carry.
bool TestFileBytes(const QString& title, const TQuests& quests, QByteArray* bytes, QString* error);

// Writes the test file at path, replacing any file there as a whole: a save
// that fails leaves the previous file untouched. A text the file cannot hold
// is refused before anything is written. Only a regular file is replaced;
// where a replacement would lose the file's other hard links, its owner or
// group, or cannot be made in the file's folder, the file is written in place
// (outputfile.h says how, and what can still fail part way).
bool WriteTestFile(const QString& path, const QString& title, const TQuests& quests,
                   QString* error);
bool WriteTestFile(const QString& path, const TestDocument& test, QString* error);
