#include "application/windowfonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace
{

// A font of the first of these families that is installed. Naming only that
// one spares the font database a search for substitutes of each missing
// family before it, a search as costly as opening a font and one that every
// window's first text would otherwise pay at start-up. When none of them is
// installed the whole list is left to the font database to match.
// The installed families are compared by name, without asking the font
// configuration what each name stands for: that question costs as much again.
QFont firstInstalled(const QStringList& families)
{
    const QStringList installed = QFontDatabase::families();
    QFont font;
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            return font;
        }
    }
    font.setFamilies(families);
    return font;
}

} // namespace

QFont WindowFont()
{
    static const QFont base = firstInstalled(
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    QFont font = base;
    font.setPixelSize(11);
    return font;
}

QFont ListFont(int pixelSize)
{
    static const QFont base =
        firstInstalled({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                        QStringLiteral("Monospace")});
    QFont font = base;
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    return font;
}
