// Reading one QTI 1.2 questestinterop document: its assessments' titles, its
// items (with their type from Canvas's metadata, their texts as plain text,
// their responses and response processing) in the order of the sections,
// the question banks (objectbank) and the sections that draw from a bank or
// pick some of their items at random.
#pragma once

#include "htmltext.h"
#include "resprocessing.h"

#include <map>
#include <string>
#include <vector>

struct Qti12Response {
    std::string element; // response_lid, response_str, ...
    std::string ident;
    bool multiple = false;
    std::vector<std::string> labels; // response_label identifiers, in order
    std::vector<std::string> texts;  // their texts, plain
};

struct Qti12Item {
    std::string title;
    std::string type; // Canvas's question_type, when given
    std::string text; // plain, the presentation's material outside the responses
    std::vector<Qti12Response> responses;
    ResponseProcessing processing;
    vkp::HtmlLosses textLosses;
    vkp::HtmlLosses answerLosses;
    unsigned media = 0;    // pictures, sounds and the like
    bool feedback = false; // itemfeedback, hints or solutions
};

// What comes in the document's order: an item, or a section that draws from
// a bank or picks some of its items at random (after its items).
struct Qti12Entry {
    enum class Kind { Item, BankDraw, Pick };
    Kind kind = Kind::Item;
    std::size_t item = 0;         // Item: index into items
    std::string section;          // BankDraw, Pick: the section's title
    std::string bank;             // BankDraw: the bank's identifier
    long selected = -1;           // BankDraw, Pick: how many are picked (-1: not said)
    std::size_t sectionItems = 0; // Pick: the items in the section
};

struct Qti12Bank {
    std::string title;
    std::vector<std::size_t> items; // into items
};

struct Qti12Document {
    std::string error; // not well-formed, or a guard refused it
    std::string root;  // local name of the root element
    std::string rootNamespace;
    std::vector<std::string> assessments; // their titles
    std::vector<Qti12Item> items;
    std::vector<Qti12Entry> order; // outside the banks
    std::map<std::string, Qti12Bank> banks;
    std::vector<std::string> bankOrder; // identifiers, in the document's order
};

// Reads the document; its root must be questestinterop (any namespace).
Qti12Document ReadQti12Document(const std::string& xml);
