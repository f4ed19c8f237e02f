// The Language submenu: the built-in English item, one item per language file
// found at start-up, picking one, and choosing the remembered language.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class VorkelApp;

class LanguageMenu : public QObject
{
    Q_OBJECT
public:
    // Adds the default item "mmLangDefault" and the separator "N3" to menu.
    // applyLanguage puts the texts of the text table on the windows.
    LanguageMenu(VorkelApp& app, QMenu* menu, QWidget* window, std::function<void()> applyLanguage);

    // Adds one radio item per language file of the lang folder.
    void FillLanguageMenu();
    void mmLangDefaultClick();
    void mmLangOtherClick(QAction* item);
    // The checked item's language name; the default's when none is checked.
    QString CheckedLanguageName() const;
    // Runs the command of the first item matching the remembered name.
    void SelectLanguage(const QString& rememberedName);

private:
    QString languageNameOf(const QAction* item) const;
    template <typename F> void run(F command);

    VorkelApp& m_app;
    QMenu* m_menu;
    QWidget* m_window;
    std::function<void()> m_applyLanguage;
    QActionGroup* m_group;
    QAction* m_default;
};
