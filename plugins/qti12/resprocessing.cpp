/*
 * Scores a choice of answer labels by running an item's conditions in order, and searches for the
 * choice that earns the most. FindRightAnswers takes each label alone first, which settles a
 * single response. For a multiple one it turns conditions into candidate choices, scores them and
 * may improve the winner label by label. The conditions only propose choices: ScoreOf decides
 * between them, so a poor proposal costs time and not correctness. No state is kept between calls.
 */
#include "resprocessing.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{

// Tells whether a test is true for the chosen labels. A varequal without a respident fits
// whichever response is being scored, while one naming another response is false. An empty and
// holds, an empty or does not. Tests of kind Other count as true.
bool holds(const Condition& c, const std::string& respident, const std::set<std::string>& chosen)
{
    switch (c.kind) {
    case Condition::Kind::VarEqual:
        return (c.respident.empty() || c.respident == respident) && chosen.count(c.value) > 0;
    case Condition::Kind::And:
        for (const Condition& child : c.children)
            if (!holds(child, respident, chosen))
                return false;
        return true;
    case Condition::Kind::Or:
        for (const Condition& child : c.children)
            if (holds(child, respident, chosen))
                return true;
        return false;
    case Condition::Kind::Not:
        // QTI's not holds one test; more are read as their and.
        for (const Condition& child : c.children)
            if (!holds(child, respident, chosen))
                return true;
        return c.children.empty();
    case Condition::Kind::Other:
        return true;
    case Condition::Kind::Unknown:
        return false;
    }
    return false;
}

// A choice that makes c hold, added to in, keeping out what must stay out;
// false when none does (a varequal both wanted and excluded).
bool satisfy(const Condition& c, std::set<std::string>& in, std::set<std::string>& out)
{
    switch (c.kind) {
    case Condition::Kind::VarEqual:
        if (out.count(c.value))
            return false;
        in.insert(c.value);
        return true;
    case Condition::Kind::And:
        for (const Condition& child : c.children)
            if (!satisfy(child, in, out))
                return false;
        return true;
    case Condition::Kind::Or:
        // Each alternative works on copies, so labels wanted by a branch that fails do not leak
        // into the next. The first branch that succeeds is taken and the rest are not tried, so a
        // condition yields at most one choice.
        for (const Condition& child : c.children) {
            std::set<std::string> tryIn = in;
            std::set<std::string> tryOut = out;
            if (satisfy(child, tryIn, tryOut)) {
                in.swap(tryIn);
                out.swap(tryOut);
                return true;
            }
        }
        return c.children.empty();
    case Condition::Kind::Not:
        // Only a not around a single varequal excludes a label. Other forms add no limit and are
        // left to the scoring. With A excluded first, a later varequal for A in the same and
        // fails, and the condition gives no candidate.
        if (c.children.size() == 1 && c.children[0].kind == Condition::Kind::VarEqual) {
            if (in.count(c.children[0].value))
                return false;
            out.insert(c.children[0].value);
        }
        return true;
    case Condition::Kind::Other:
        return true;
    case Condition::Kind::Unknown:
        return false;
    }
    return false;
}

bool raises(const ResponseCondition& rc, const std::string& variable)
{
    for (const ScoreChange& change : rc.changes)
        if (change.variable == variable && change.value > 0 &&
            change.action != ScoreChange::Action::Subtract)
            return true;
    return false;
}

// Equality for scores that went through fractions: the tolerance is 1e-6 up to a score of 1 and
// grows with b above it. Against 100 it is 0.0001, so 99.99995 counts as 100 and 99.99 does not.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-6 * std::max(1.0, std::fabs(b));
}

std::set<std::string> choiceOf(const std::vector<std::string>& labels, const std::vector<bool>& in)
{
    std::set<std::string> chosen;
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (in[k])
            chosen.insert(labels[k]);
    return chosen;
}

// Every label added to or removed from the best choice, while that raises
// the score: past this many labels too slow for what it adds.
constexpr std::size_t kClimbLabels = 16;
// The most choices tried from the conditions: each is scored through all of
// them, and no item has more ways to full marks than this.
constexpr std::size_t kMostCandidates = 256;

} // namespace

double ScoreOf(const ResponseProcessing& rp, const std::string& respident,
               const std::set<std::string>& chosen)
{
    // The order of conditions matters, as each change works on the score left by those before.
    // With initial 0, a condition on A that sets 50 and continues, then one on B that adds 50, the
    // choice of A and B earns 100 and B alone 50.
    double score = rp.initial;
    for (const ResponseCondition& rc : rp.conditions) {
        if (!holds(rc.condition, respident, chosen))
            continue;
        for (const ScoreChange& change : rc.changes) {
            if (change.variable != rp.scoreVariable)
                continue;
            switch (change.action) {
            case ScoreChange::Action::Set:
                score = change.value;
                break;
            case ScoreChange::Action::Add:
                score += change.value;
                break;
            case ScoreChange::Action::Subtract:
                score -= change.value;
                break;
            case ScoreChange::Action::Multiply:
                score *= change.value;
                break;
            case ScoreChange::Action::Divide:
                if (change.value != 0)
                    score /= change.value;
                break;
            }
        }
        // A condition that holds ends the processing unless it continues, even when none of its
        // changes touched the score variable.
        if (!rc.continues)
            break;
    }
    return score;
}

RightAnswers FindRightAnswers(const ResponseProcessing& rp, const std::string& respident,
                              const std::vector<std::string>& labels, bool multiple)
{
    RightAnswers result;
    const std::size_t n = labels.size();
    result.right.assign(n, false);
    std::vector<double> alone(n);
    for (std::size_t k = 0; k < n; ++k)
        alone[k] = ScoreOf(rp, respident, {labels[k]});

    if (!multiple) {
        // Starting from 0 keeps labels with zero or negative scores from being right. Scores of
        // 100, 50 and 0 make the first label right and set partial because of the 50; two labels
        // at 100 set severalBest instead.
        double best = 0;
        for (double s : alone)
            best = std::max(best, s);
        if (best <= 0)
            return result;
        result.best = best;
        unsigned count = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (near(alone[k], best)) {
                result.right[k] = true;
                ++count;
            } else if (alone[k] > 0) {
                result.partial = true;
            }
        }
        result.severalBest = count > 1;
        return result;
    }

    // The choices worth trying: nothing, what each condition that raises the
    // score asks for, and every label that scores alone.
    std::set<std::vector<bool>> seen{std::vector<bool>(n, false)};
    // The empty choice comes first, so the list is never empty and its score is the one the others
    // must beat.
    std::vector<std::vector<bool>> candidates{std::vector<bool>(n, false)};
    std::map<std::string, std::size_t> position;
    for (std::size_t k = 0; k < n; ++k)
        position.emplace(labels[k], k);
    for (const ResponseCondition& rc : rp.conditions) {
        if (candidates.size() >= kMostCandidates)
            break;
        if (!raises(rc, rp.scoreVariable))
            continue;
        std::set<std::string> in;
        std::set<std::string> out;
        if (!satisfy(rc.condition, in, out))
            continue;
        std::vector<bool> choice(n, false);
        for (const std::string& label : in) {
            // A label that the condition names but the response does not list is dropped here; the
            // rest of the choice is still tried.
            const auto found = position.find(label);
            if (found != position.end())
                choice[found->second] = true;
        }
        if (seen.insert(choice).second)
            candidates.push_back(choice);
    }
    std::vector<bool> scoring(n, false);
    for (std::size_t k = 0; k < n; ++k)
        scoring[k] = alone[k] > 0;
    candidates.push_back(scoring);

    std::vector<bool> best = candidates.front();
    double bestScore = ScoreOf(rp, respident, choiceOf(labels, best));
    for (const std::vector<bool>& c : candidates) {
        const double s = ScoreOf(rp, respident, choiceOf(labels, c));
        // A tie keeps the earlier candidate, so rounding differences cannot replace a choice by an
        // equal one.
        if (s > bestScore && !near(s, bestScore)) {
            best = c;
            bestScore = s;
        }
    }
    if (n <= kClimbLabels) {
        // One label is flipped at a time and a gain is kept at once, so later flips in the same
        // pass build on it. Passes repeat until one brings no gain. This ends because the score
        // rises with each change kept and the choices are finite.
        for (bool better = true; better;) {
            better = false;
            for (std::size_t k = 0; k < n; ++k) {
                std::vector<bool> c = best;
                c[k] = !c[k];
                const double s = ScoreOf(rp, respident, choiceOf(labels, c));
                if (s > bestScore && !near(s, bestScore)) {
                    best = c;
                    bestScore = s;
                    better = true;
                }
            }
        }
    }
    if (bestScore <= 0)
        return result;
    // Every label that earns the best score alone, when together they earn
    // it too: a platform that scores the first right answer chosen (each
    // condition ending the processing) means all of them.
    bool eachBest = false;
    // Say A and B each set 100 and end the processing. The candidate A wins first, yet both score
    // 100 alone and 100 together, so both become right. Dropping either still leaves 100, which
    // then sets subsetSuffices.
    for (std::size_t k = 0; k < n; ++k)
        eachBest = eachBest || (scoring[k] && near(alone[k], bestScore));
    if (eachBest && near(ScoreOf(rp, respident, choiceOf(labels, scoring)), bestScore))
        best = scoring;
    result.best = bestScore;
    result.right = best;
    std::size_t chosen = 0;
    for (bool r : best)
        chosen += r ? 1 : 0;
    for (std::size_t k = 0; k < n && chosen > 1; ++k) {
        if (!best[k])
            continue;
        std::vector<bool> fewer = best;
        fewer[k] = false;
        if (near(ScoreOf(rp, respident, choiceOf(labels, fewer)), bestScore))
            result.subsetSuffices = true;
    }

    // Right answers that share the score equally, wrong ones earning nothing
    // alone, lose nothing: the test's several right answers.
    std::size_t rightCount = 0;
    for (bool r : best)
        rightCount += r ? 1 : 0;
    bool equalShares = rightCount > 1;
    for (std::size_t k = 0; k < n; ++k) {
        // With two right answers adding 50 each, both earn 100 / 2 alone and partial stays false.
        // Shares of 70 and 30 fail this test and go on to the search below.
        if (best[k] ? !near(alone[k], bestScore / double(rightCount)) : alone[k] > 0)
            equalShares = false;
    }
    if (equalShares)
        return result;
    // Looks for a part score in each label alone and in the right choice with one label flipped,
    // not in all choices. Zero and negative scores do not count as partial.
    for (std::size_t k = 0; k < n && !result.partial; ++k) {
        std::vector<bool> c = best;
        c[k] = !c[k];
        const double without = ScoreOf(rp, respident, choiceOf(labels, c));
        if ((alone[k] > 0 && !near(alone[k], bestScore)) ||
            (without > 0 && !near(without, bestScore)))
            result.partial = true;
    }
    return result;
}
