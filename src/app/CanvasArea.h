#pragma once

#include <QWidget>

class PanelsStore;
class QLabel;
class QScrollArea;
class QStackedLayout;

// The part of the panel under the quick actions. A standard panel (or no panel) shows the
// panel canvas in a vertical scroll view; an interactive or questionnaire panel shows its own
// host, which this version of the program does not have: a note stands in its place.
class CanvasArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumInteractiveWidth = 360;
    static inline const QString interactivePlaceholderText =
        QStringLiteral("Interactive panels and questionnaires cannot be shown in this version of Vantrel.");

    explicit CanvasArea(PanelsStore& store, QWidget* parent = nullptr);

    // The canvas that draws standard panels; the area takes it over.
    void setStandardCanvas(QWidget* canvas);
    QWidget* standardCanvas() const;
    bool showsInteractiveHost() const;

private:
    void refresh();

    PanelsStore& m_store;
    QStackedLayout* m_pages;
    QScrollArea* m_scroll;
    QLabel* m_interactiveHost;
};
