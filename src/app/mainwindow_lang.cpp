// The Language menu: language files found at start-up, picking one, and
// choosing the remembered language.
//
// Each language item shows its language name exactly as its file is named: a
// literal "&" is escaped in the menu text so that Qt does not take it for an
// access-key mark. The item keeps the real file name (its data), and the path
// is built from that, so a file such as "R&D.lng" loads like any other.
#include "mainwindow.h"

#include "accesskeys.h"
#include "interlang.h"
#include "languagelocale.h"
#include "programpaths.h"
#include "qttranslations.h"
#include "vorkelapp.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSet>

namespace
{

const QString kDefaultLanguage = QStringLiteral("English (default)");
const QString kLanguageExtension = QStringLiteral(".lng");

const QString kLanguageFolder = QStringLiteral("lang");

// The language name of a menu item as the user sees it.
QString languageNameOf(const QAction* item, const QAction* defaultItem)
{
    if (item == defaultItem)
        return kDefaultLanguage;
    return item->data().toString().chopped(kLanguageExtension.size());
}

QString menuTextOf(const QString& languageName)
{
    return QString(languageName).replace(u'&', QStringLiteral("&&"));
}

} // namespace

void TfmMain::FillLanguageMenu()
{
    // Hidden entries are left out (QDir lists them only when asked); files and
    // sub-folders are both taken, in the order the file system lists them.
    // The user's own languages follow the shipped ones when the program is
    // installed; a name already listed keeps its first file.
    QStringList entries;
    QSet<QString> seen;
    for (const QString& folder : SearchFolders(kLanguageFolder)) {
        for (const QString& entry : QDir(folder).entryList(
                 QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            if (!seen.contains(entry)) {
                seen.insert(entry);
                entries << entry;
            }
        }
    }
    for (const QString& entry : entries) {
        if (!entry.endsWith(kLanguageExtension, Qt::CaseSensitive) ||
            entry.size() == kLanguageExtension.size())
            continue;
        auto* item = new QAction(this);
        SetMenuCaption(item, menuTextOf(entry.chopped(kLanguageExtension.size())));
        item->setData(entry);
        item->setCheckable(true);
        langGroup->addAction(item);
        mmLang->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { mmLangOtherClick(item); });
    }
    AssignMenuAccessKeys();
}

void TfmMain::mmLangDefaultClick()
{
    UseQtTranslations(QString());
    m_app.Lang()->SetDefaults();
    ApplyLanguage(ListerReady);
    mmLangDefault->setChecked(true);
}

void TfmMain::mmLangOtherClick(QAction* item)
{
    // Start from English, so that a missing file leaves nothing of the previous language.
    mmLangDefaultClick();
    const QString path = FindInSearchFolders(kLanguageFolder, item->data().toString());
    if (QFileInfo(path).isFile()) {
        m_app.Lang()->LoadFromFile(path);
        // Qt's own buttons and dialogs follow, when Qt has this language.
        UseQtTranslations(LanguageFileLocale(path, languageNameOf(item, mmLangDefault)));
    } else
        m_app.Dialogs().message(this, path + QStringLiteral(" - Not exists!"));
    ApplyLanguage(ListerReady);
    item->setChecked(true);
}

QString TfmMain::CheckedLanguageName() const
{
    for (const QAction* item : mmLang->actions()) {
        if (!item->isSeparator() && item->isChecked())
            return languageNameOf(item, mmLangDefault);
    }
    return kDefaultLanguage;
}

void TfmMain::SelectLanguage(const QString& rememberedName)
{
    // The name is saved as shown, but a name saved with access-key marks
    // ("&Deutsch") still finds its language: either form matches, in any case.
    const QLocale locale;
    const QString exact = locale.toLower(rememberedName);
    const QString unmarked = locale.toLower(StripAccessMarks(rememberedName));
    for (QAction* item : mmLang->actions()) {
        if (item->isSeparator())
            continue;
        const QString name = locale.toLower(languageNameOf(item, mmLangDefault));
        if (name != exact && name != unmarked)
            continue;
        if (item == mmLangDefault)
            mmLangDefaultClick();
        else
            mmLangOtherClick(item);
        return;
    }
}
