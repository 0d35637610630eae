#pragma once

#include "ExchangeSandbox.h"

#include "app/navigation/PanelNavigationBar.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

class DraggablePanelPill;
class QWidget;

// The navigation bar on screen over a sandboxed store, its panels named by letters: "AbC" is
// A, B and C with B hidden from navigation.
class NavigationFixture : public ::testing::Test {
protected:
    void open(const QString& letters, int width = 360);
    void openWith(const QList<PanelDefinition>& panels, int width = 360);
    // The bar at the top of a window 360 wide and this tall, as the main view places it.
    void openInWindow(const QList<PanelDefinition>& panels, int windowHeight);
    static QList<PanelDefinition> numberedPanels(int count);
    void makeBar(const QList<PanelDefinition>& panels, QWidget* parent);

    QList<DraggablePanelPill*> pills() const;
    // The widget that draws the pills and takes their clicks and drags.
    QWidget* row() const;
    DraggablePanelPill* pill(const QString& title) const;
    // The store's panel titles in order, as one string.
    QString order() const;
    QString toast() const;
    QString idOf(const QString& title) const;
    static QUrl fixture(const QString& name);

    ExchangeSandbox sandbox;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<PanelNavigationBar> bar;
};
