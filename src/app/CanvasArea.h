#pragma once

#include <QWidget>

class InteractivePanelHost;
class PanelsStore;
struct StoreServices;
class QScrollArea;
class QStackedLayout;

// The part of the panel under the quick actions. A standard panel (or no panel) shows the
// panel canvas in a vertical scroll view; an interactive or questionnaire panel shows its host.
class CanvasArea : public QWidget {
    Q_OBJECT
public:
    CanvasArea(PanelsStore& store, const StoreServices& services, QWidget* parent = nullptr);

    // The canvas that draws standard panels; the area takes it over.
    void setStandardCanvas(QWidget* canvas);
    QWidget* standardCanvas() const;
    bool showsInteractiveHost() const;
    InteractivePanelHost* interactiveHost() const { return m_interactiveHost; }

private:
    void refresh();

    PanelsStore& m_store;
    QStackedLayout* m_pages;
    QScrollArea* m_scroll;
    InteractivePanelHost* m_interactiveHost;
};
