// A QTI 1.2 item's response processing as read: its conditions (varequal,
// and, or, not, other) and what each sets the score to (setvar Set, Add,
// Subtract, Multiply, Divide), evaluated for a choice of answers; and which
// answers are right: those of the choice that earns the highest score.
#pragma once

#include <set>
#include <string>
#include <vector>

struct Condition {
    enum class Kind { VarEqual, And, Or, Not, Other, Unknown };
    Kind kind = Kind::And;
    std::string respident; // VarEqual
    std::string value;     // VarEqual: the label chosen
    std::vector<Condition> children;
};

struct ScoreChange {
    enum class Action { Set, Add, Subtract, Multiply, Divide };
    Action action = Action::Set;
    std::string variable;
    double value = 0;
};

struct ResponseCondition {
    Condition condition; // the conditionvar, the and of its tests
    std::vector<ScoreChange> changes;
    bool continues = false; // continue="Yes": the conditions after it are tried too
};

struct ResponseProcessing {
    std::string scoreVariable = "SCORE";
    double initial = 0;
    std::vector<ResponseCondition> conditions;
    std::set<std::string> unknownTests; // tests it cannot evaluate (vargt, varsubset...)
};

// The score a choice of labels of the response respident earns.
double ScoreOf(const ResponseProcessing& rp, const std::string& respident,
               const std::set<std::string>& chosen);

struct RightAnswers {
    std::vector<bool> right; // per label, in order
    double best = 0;         // the score they earn
    // A choice earns part of the best score, other than by right answers
    // that share it equally: a partial score the test cannot hold.
    bool partial = false;
    // A response of single cardinality where several labels earn the best.
    bool severalBest = false;
    // A response of multiple cardinality where fewer than all the right
    // answers already earn the best score.
    bool subsetSuffices = false;
};

// The labels (identifiers in order) whose choice earns the highest score of
// response respident; none right when no choice earns more than 0. A
// single response is tried label by label; a multiple one by the choices its
// conditions name and, for a few labels, every label added or removed.
RightAnswers FindRightAnswers(const ResponseProcessing& rp, const std::string& respident,
                              const std::vector<std::string>& labels, bool multiple);
