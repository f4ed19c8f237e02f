#include "pluginmenus/importmenu.h"

#include "application/commandguard.h"
#include "application/dialogs.h"
#include "application/vorkelapp.h"
#include "mainwindow/menucaptions.h"
#include "plugins/pluginimport.h"
#include "plugins/pluginnamequery.h"
#include "test/onelinetext.h"
#include "texts/accesskeys.h"
#include "texts/interlang.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>

namespace
{

QString itemName(int index)
{
    return QStringLiteral("ImportPlugin%1Click").arg(index);
}

// The open dialog's filters as the plugin names them; a plugin that names
// none offers every file.
QStringList filtersOf(const QString& filter)
{
    QStringList filters;
    for (const QString& entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
        if (!entry.trimmed().isEmpty())
            filters << entry.trimmed();
    if (filters.isEmpty())
        filters << QStringLiteral("All files (*)");
    return filters;
}

// The waiting cursor while the helper reads the file.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ImportMenu::ImportMenu(VorkelApp& app, QMenu* menu, QWidget* window, ImportHooks hooks)
    : QObject(window), m_app(app), m_menu(menu), m_window(window), m_hooks(std::move(hooks))
{
}

void ImportMenu::ExpandPlugins(const PluginNameQuery* query)
{
    m_query = query;
    if (!query)
        return;
    for (int i = 0; i < query->count(); ++i)
        if (query->isAnswered(i))
            pluginAnswered(i);
    // A plugin that answers after the window is shown gets its item then.
    connect(query, &PluginNameQuery::nameAnswered, this, &ImportMenu::pluginAnswered);
}

void ImportMenu::pluginAnswered(int index)
{
    if (!m_query || !m_query->imports(index) || m_menu->findChild<QAction*>(itemName(index)))
        return;
    auto* item = new QAction(m_menu);
    item->setObjectName(itemName(index));
    item->setData(index);
    // In the Export menu's order whatever order the plugins answer in.
    QAction* before = nullptr;
    for (QAction* a : m_menu->actions()) {
        if (a->objectName().startsWith(QStringLiteral("ImportPlugin")) &&
            a->data().toInt() > index) {
            before = a;
            break;
        }
    }
    m_menu->insertAction(before, item);
    connect(item, &QAction::triggered, this, [this, index] {
        RunCommand(m_app.Dialogs(), m_window, [this, index] { mmImportTest(index); });
    });
    captionItems();
}

void ImportMenu::captionItems()
{
    if (!m_query)
        return;
    for (QAction* item : m_menu->actions()) {
        if (!item->objectName().startsWith(QStringLiteral("ImportPlugin")))
            continue;
        const int index = item->data().toInt();
        // As the Export menu shows the name: on one line, "&" no access mark,
        // a very long name cut with an ellipsis.
        const QString oneLine = OneLineText(m_query->name(index));
        const QString caption =
            QFontMetrics(m_menu->font()).elidedText(oneLine.left(512), Qt::ElideRight, 400);
        SetMenuCaption(item, EscapeAccessMarks(caption));
        item->setStatusTip(QStringLiteral("Plugin #%1: %2").arg(index + 1).arg(oneLine));
    }
    AssignMenuAccessKeys(m_menu);
}

void ImportMenu::mmImportTest(int index)
{
    if (!m_query || index < 0 || index >= m_query->count() || !m_query->imports(index))
        return;
    const TInterLang& texts = *m_app.Lang();
    const FileDialogSpec dialog{texts.CaptionImportDialog, filtersOf(m_query->importFilter(index)),
                                QString(), m_app.programPaths.documentsFolder()};
    const QString path = m_app.Dialogs().openFileName(m_window, dialog);
    if (path.isEmpty())
        return;
    // The file is read before anything is replaced, as Open does: a file the
    // plugin cannot read leaves the test as it was.
    PluginImportResult result;
    {
        WaitCursor wait;
        result = ImportWithPlugin(m_app.programPaths, m_app.PluginPath(index), path);
    }
    if (result.end != PluginImportResult::End::Imported) {
        m_app.Dialogs().error(m_window,
                              texts.TextImportError + QStringLiteral("\r\n\r\n") + result.error);
        return;
    }
    if (!m_hooks.mayDiscardChanges())
        return;
    m_hooks.replaceTest(result.title, std::move(result.quests));
    if (!result.notes.isEmpty())
        m_app.Dialogs().longMessage(m_window, texts.TextImportNotes,
                                    result.notes.join(QStringLiteral("\n")));
}
