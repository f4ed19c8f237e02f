// Each language item shows its language name exactly as its file is named: a
// literal "&" is escaped in the menu text so that Qt does not take it for an
// access-key mark. The item keeps the real file name (its data), and the path
// is built from that, so a file such as "R&D.lng" loads like any other.
#include "mainwindow/languagemenu.h"

#include "application/commandguard.h"
#include "application/dialogs.h"
#include "application/qttranslations.h"
#include "application/vorkelapp.h"
#include "mainwindow/menucaptions.h"
#include "program/folderlisting.h"
#include "program/programpaths.h"
#include "testfile/filelog.h"
#include "texts/accesskeys.h"
#include "texts/interlang.h"
#include "texts/languagelocale.h"
#include "texts/settings.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSet>

namespace
{

const QString kLanguageExtension = QStringLiteral(".lng");
const QString kLanguageFolder = QStringLiteral("lang");

} // namespace

LanguageMenu::LanguageMenu(VorkelApp& app, QMenu* menu, QWidget* window,
                           std::function<void()> applyLanguage)
    : QObject(window), m_app(app), m_menu(menu), m_window(window),
      m_applyLanguage(std::move(applyLanguage)), m_group(new QActionGroup(this))
{
    m_group->setExclusive(true);
    m_default = menu->addAction(QString());
    m_default->setObjectName(QStringLiteral("mmLangDefault"));
    SetMenuCaption(m_default, EscapeAccessMarks(DefaultLanguageName()));
    m_default->setCheckable(true);
    m_default->setChecked(true);
    m_group->addAction(m_default);
    menu->addSeparator()->setObjectName(QStringLiteral("N3"));
    connect(m_default, &QAction::triggered, this,
            [this] { run([this] { mmLangDefaultClick(); }); });
}

template <typename F> void LanguageMenu::run(F command)
{
    RunCommand(m_app.Dialogs(), m_window, command);
}

void LanguageMenu::FillLanguageMenu()
{
    // Hidden entries are left out; files and sub-folders are both taken, by
    // name (FolderEntriesByName), so that the menu reads the same everywhere.
    // The user's own languages follow the shipped ones when the program is
    // installed; a name already listed keeps its first file.
    QStringList entries;
    QSet<QString> seen;
    for (const QString& folder : m_app.programPaths.searchFolders(kLanguageFolder)) {
        for (const QString& entry : FolderEntriesByName(folder)) {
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
        auto* item = new QAction(m_menu);
        SetMenuCaption(item, EscapeAccessMarks(entry.chopped(kLanguageExtension.size())));
        item->setData(entry);
        item->setCheckable(true);
        m_group->addAction(item);
        m_menu->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, item] { run([this, item] { mmLangOtherClick(item); }); });
    }
    AssignMenuAccessKeys(m_menu);
}

void LanguageMenu::mmLangDefaultClick()
{
    UseQtTranslations(QString());
    m_app.Lang()->SetDefaults();
    m_applyLanguage();
    m_default->setChecked(true);
}

void LanguageMenu::mmLangOtherClick(QAction* item)
{
    // Start from English, so that a missing file leaves nothing of the previous language.
    mmLangDefaultClick();
    const QString path =
        m_app.programPaths.findInSearchFolders(kLanguageFolder, item->data().toString());
    if (QFileInfo(path).isFile()) {
        m_app.Lang()->LoadFromFile(path);
        // Qt's own buttons and dialogs follow, when Qt has this language.
        UseQtTranslations(LanguageFileLocale(path, languageNameOf(item)));
    } else {
        qCInfo(lcFiles).noquote() << "Language file" << path << "is gone; English stays";
        m_app.Dialogs().message(m_window, path + QStringLiteral(" - Not exists!"));
    }
    m_applyLanguage();
    item->setChecked(true);
}

QString LanguageMenu::languageNameOf(const QAction* item) const
{
    if (item == m_default)
        return DefaultLanguageName();
    return item->data().toString().chopped(kLanguageExtension.size());
}

QString LanguageMenu::CheckedLanguageName() const
{
    if (const QAction* item = m_group->checkedAction())
        return languageNameOf(item);
    return DefaultLanguageName();
}

void LanguageMenu::SelectLanguage(const QString& rememberedName)
{
    // The name is saved as shown, but a name saved with access-key marks
    // ("&Deutsch") still finds its language: either form matches, in any case.
    const QLocale locale;
    const QString exact = locale.toLower(rememberedName);
    const QString unmarked = locale.toLower(StripAccessMarks(rememberedName));
    for (QAction* item : m_group->actions()) {
        const QString name = locale.toLower(languageNameOf(item));
        if (name != exact && name != unmarked)
            continue;
        if (item == m_default)
            mmLangDefaultClick();
        else
            mmLangOtherClick(item);
        return;
    }
}
