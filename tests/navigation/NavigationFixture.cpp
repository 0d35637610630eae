/*
 * Sets up a panel navigation bar over a sandboxed store and gives tests short ways to read what it
 * shows. One of the open methods must run first, since pills, row and pill go through the bar it
 * makes. They all end in makeBar, which fills the store before building the bar, and then run
 * events so that layout is done. The other readers ask the store or the toasts directly, so they
 * tell what was stored and not what was drawn.
 */
#include "NavigationFixture.h"

#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"

#include <QApplication>
#include <QVBoxLayout>

void NavigationFixture::open(const QString& letters, int width)
{
    QList<PanelDefinition> panels;
    // The case of a letter carries the setting: "aB" makes panel A hidden from navigation and
    // panel B shown.
    for (const QChar letter : letters) {
        PanelDefinition panel = samplePanel(QString(letter.toUpper()));
        panel.isHiddenFromNavigation = letter.isLower();
        panels << panel;
    }
    openWith(panels, width);
}

void NavigationFixture::openWith(const QList<PanelDefinition>& panels, int width)
{
    makeBar(panels, nullptr);
    // The bar's height depends on its width, and with no layout around it nobody else would give
    // it the matching height.
    bar->resize(width, bar->heightForWidth(width));
    bar->show();
    QApplication::processEvents();
}

void NavigationFixture::openInWindow(const QList<PanelDefinition>& panels, int windowHeight)
{
    // The bar goes before the window is replaced. An old window is its Qt parent and would delete
    // it, and the unique_ptr would then delete it a second time.
    bar.reset();
    window = std::make_unique<QWidget>();
    makeBar(panels, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar.get());
    // The stretch takes the spare height, so the bar stays at the top of the window.
    layout->addStretch(1);
    window->setFixedSize(360, windowHeight);
    window->show();
    QApplication::processEvents();
}

void NavigationFixture::makeBar(const QList<PanelDefinition>& panels, QWidget* parent)
{
    // Drops the old bar first, so that it does not have to follow the store while the panels are
    // exchanged.
    bar.reset();
    sandbox.store.setPanels(panels);
    sandbox.store.selectFirstPanelIfNone();
    bar = std::make_unique<PanelNavigationBar>(
        sandbox.store,
        StoreServices{sandbox.clock, sandbox.reporting.defaults, sandbox.settings, sandbox.backups, sandbox.toasts},
        parent);
}

QList<PanelDefinition> NavigationFixture::numberedPanels(int count)
{
    QList<PanelDefinition> panels;
    for (int index = 0; index < count; ++index)
        panels << samplePanel(QStringLiteral("Panel %1").arg(index));
    return panels;
}

QList<DraggablePanelPill*> NavigationFixture::pills() const
{
    return bar->pillRow()->pills();
}

QWidget* NavigationFixture::row() const
{
    return bar->pillRow();
}

// Gives the first pill with this title, or null if no shown pill has it; titles should be distinct
// within a test.
DraggablePanelPill* NavigationFixture::pill(const QString& title) const
{
    for (DraggablePanelPill* shown : pills()) {
        if (shown->look().title == title)
            return shown;
    }
    return nullptr;
}

// Joins the titles in store order with nothing between them, hidden panels included.
QString NavigationFixture::order() const
{
    QString titles;
    for (const PanelDefinition& panel : sandbox.store.panels())
        titles += panel.title;
    return titles;
}

// An empty result means that no toast is shown, or one without text.
QString NavigationFixture::toast() const
{
    return sandbox.toasts.currentToast() ? sandbox.toasts.currentToast()->message : QString();
}

QString NavigationFixture::idOf(const QString& title) const
{
    for (const PanelDefinition& panel : sandbox.store.panels()) {
        if (panel.title == title)
            return panel.id;
    }
    return {};
}

QUrl NavigationFixture::fixture(const QString& name)
{
    // The data folder must be a string literal macro, because it is joined with the slash at
    // compile time.
    return QUrl::fromLocalFile(QStringLiteral(VANTREL_TEST_DATA "/") + name);
}
