// The Language menu: language files found at start-up, picking one, and
// choosing the remembered language.
#include "mainwindow.h"

#include "globals.h"
#include "interlang.h"

#include <QAction>
#include <QActionGroup>

void TfmMain::FillLanguageMenu() {}

void TfmMain::mmLangDefaultClick()
{
    Lang->SetDefaults();
    ApplyLanguage(ListerReady);
    mmLangDefault->setChecked(true);
}

void TfmMain::mmLangOtherClick(QAction* item)
{
    Q_UNUSED(item);
}

QString TfmMain::CheckedLanguageName() const
{
    return QStringLiteral("English (default)");
}

void TfmMain::SelectLanguage(const QString& rememberedName)
{
    Q_UNUSED(rememberedName);
}
