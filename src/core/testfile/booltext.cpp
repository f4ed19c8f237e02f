#include "testfile/booltext.h"

#include <QLocale>
#include <QRegularExpression>

namespace
{

// Optional blanks, optional sign, digits with an optional fraction after the
// locale's decimal separator, an optional exponent, optional blanks; nothing else.
std::optional<double> localeNumber(const QString& text)
{
    // "True" and "False" are by far the most common flags: a text that starts
    // with a letter is no number, and needs no locale.
    for (QChar c : text) {
        if (c.isLetter())
            return std::nullopt;
        if (!c.isSpace())
            break;
    }
    const QLocale locale = QLocale::system();
    const QString decimal = locale.decimalPoint();
    const QString s = text.trimmed();
    int i = 0;
    const int n = int(s.size());
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    const int digitsStart = i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128)
        ++i;
    int digits = i - digitsStart;
    QString normalised = s.left(i);
    if (i < n && s.mid(i, decimal.size()) == decimal) {
        i += int(decimal.size());
        const int fracStart = i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128)
            ++i;
        digits += i - fracStart;
        normalised += u'.' + s.mid(fracStart, i - fracStart);
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        const int expStart = j;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128)
            ++j;
        if (j == expStart)
            return std::nullopt;
        normalised += s.mid(i, j - i);
        i = j;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    if (ok)
        return value;
    // Out of range (1e999, 1e-999): only whether the digits are all zero matters.
    const qsizetype mantissaEnd = normalised.indexOf(QRegularExpression(QStringLiteral("[eE]")));
    const QString mantissa = normalised.left(mantissaEnd < 0 ? normalised.size() : mantissaEnd);
    for (QChar c : mantissa)
        if (c.isDigit() && c != u'0')
            return 1.0;
    return 0.0;
}

} // namespace

QString BoolToText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> TextToBool(const QString& text)
{
    if (const auto number = localeNumber(text))
        return *number != 0.0;
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}
