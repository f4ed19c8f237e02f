#include "application/vorkelapp.h"

#include "application/commandguard.h"

#include "application/dialogs.h"
#include "mainwindow/mainwindow.h"
#include "overview/lister.h"
#include "pluginmenus/aboutplugins.h"
#include "plugins/pluginclient.h"
#include "plugins/pluginnamequery.h"

VorkelApp::VorkelApp() = default;

VorkelApp::~VorkelApp()
{
    // The windows go first: they refer to everything else here. The overview
    // and the plugins window go before the main window, which they report to.
    delete m_plugins;
    m_plugins = nullptr;
    delete m_lister;
    m_lister = nullptr;
    m_main.reset();
}

void VorkelApp::CreateWindows()
{
    // The plugins are listed first: the Export items are made from the list.
    // Unless the names are to be asked later, the plugins are asked now and
    // answer while the windows are built.
    if (!m_discovered)
        DiscoverPlugins();
    m_main = std::make_unique<TfmMain>(*this);
    m_main->FormCreate();
    m_lister = new TfmLister(m_main.get(), &m_main->quests());
    QObject::connect(m_lister, &TfmLister::shownChanged, m_main.get(),
                     &TfmMain::OverviewShownChanged);
    m_plugins = new TfmPlugins(m_main.get());
    if (!pluginNamesDeadline.hasExpired())
        m_main->CollectPluginNames(pluginNamesDeadline);
    m_main->OfferRecoveredTest();
}

QString VorkelApp::PluginPath(int index) const
{
    return ::PluginPath(programPaths, m_pluginNames.at(index));
}

QStringList VorkelApp::PluginPaths() const
{
    QStringList paths;
    for (int i = 0; i < m_pluginNames.size(); ++i)
        paths << PluginPath(i);
    return paths;
}

UserDialogs& VorkelApp::Dialogs() const
{
    return dialogs ? *dialogs : RealDialogs();
}

void VorkelApp::OpenAtStart(const QString& path)
{
    RunCommand(Dialogs(), m_main.get(), [this, &path] { m_main->OpenTestFile(path); });
}

std::unique_ptr<PluginNameQuery> VorkelApp::TakePluginNameQuery()
{
    if (!m_nameQuery)
        DiscoverPlugins();
    return std::move(m_nameQuery);
}

void VorkelApp::DiscoverPlugins()
{
    m_discovered = true;
    m_pluginNames = ListInstalledPluginBaseNames(programPaths);
    m_nameQuery = std::make_unique<PluginNameQuery>(programPaths, PluginPaths(), nullptr,
                                                    m_askNamesLater ? PluginNameQuery::Start::Later
                                                                    : PluginNameQuery::Start::Now);
    m_query = m_nameQuery.get();
}

void VorkelApp::AskPluginNames()
{
    m_askNamesLater = false;
    if (m_query)
        m_query->start();
}
