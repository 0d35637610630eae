#pragma once

#include "app/navigation/PillMetrics.h"
#include "platform/clock/ScheduledTask.h"
#include "store/StoreServices.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <optional>
#include <vector>

class PanelNavModern;
class PanelsStore;
class PillScrollArea;
class QVariantAnimation;

// The strip of panel pills at the top of the main view. It shows all rows of pills, or only the
// first when the main view folds it, takes its pill sizes from the pill-scale setting, and
// imports the panel files and packages dropped anywhere on it (PanelNavigationBarDrops.cpp).
// Unfolded, it takes at most a third of its window; the rows beyond scroll, and the selected
// panel's pill is brought into view whenever the selection changes or the pill moves.
class PanelNavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int topPadding = 10;
    static constexpr int bottomPadding = 10;
    static constexpr int sidePadding = 5;
    static constexpr int rowSpacing = 6;
    static constexpr qreal highlightRadius = 8;
    static constexpr qreal highlightWidth = 2;
    static constexpr std::chrono::milliseconds failureReportDelay{500};
    static constexpr int resizeMilliseconds = 350;
    static constexpr int highlightMilliseconds = 200;
    // Extensions of the panel files and packages a drop takes, in lower case.
    static const QSet<QString> acceptedExtensions;

    // The outcome of one dropped file, named by its file name; a failure carries why.
    struct ImportResult {
        QString fileName;
        std::optional<QString> error;
        bool succeeded() const { return !error.has_value(); }
    };

    PanelNavigationBar(PanelsStore& store, const StoreServices& services, QWidget* parent = nullptr);

    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    bool isDropTargeted() const { return m_isDropTargeted; }
    PanelNavModern* pillRow() const { return m_row; }
    PillMetrics metrics() const;
    // The height of the bar with all rows, and folded to its first row.
    int fullHeight() const;
    int firstRowHeight() const;
    // The most the unfolded bar takes: a third of its window's height, and never less than one
    // row of pills. A bar that is its own window takes all its rows.
    int heightLimit() const;
    // The height the bar settles at for this width; on its way there it grows or shrinks
    // smoothly.
    int targetHeight(int width) const;

    // The dropped files, accepted or not, that a drop imports, in drop order.
    static QList<QUrl> acceptedFiles(const QList<QUrl>& urls);
    // Imports the files one after another and then reports, once the current event is done.
    void handleFileDrop(const QList<QUrl>& urls);
    QList<ImportResult> importFiles(const QList<QUrl>& urls);
    // The file's name without its extension, numbered " (2)", " (3)", … past the panel titles
    // that are taken, compared exactly.
    QString uniqueImportTitle(const QUrl& url) const;
    void reportImportResults(const QList<ImportResult>& results);
    void reportImportFailures(const QList<ImportResult>& failures);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applySettings();
    void relayout();
    void moveToTargetHeight();
    void followWindow();
    void followWindowHeight();
    void revealSelectionLater();
    void revealSelection();
    void followSelectedPillLater();
    qsizetype selectedPlace() const;
    void paintHighlight();
    int rowsHeight(int width) const;
    void setDropTargetedLater(bool targeted);
    ImportResult importFile(const QUrl& url);

    PanelsStore& m_store;
    StoreServices m_services;
    PillScrollArea* m_scroll;
    // What scrolls: the rows with the paddings around them.
    QWidget* m_rowsArea;
    PanelNavModern* m_row;
    // Over the rows, so that they never hide the highlight as they scroll.
    QWidget* m_highlight;
    // Whose height sets the limit of the bar's.
    QPointer<QWidget> m_window;
    // Where the selected panel's pill was last brought into view, among the pills.
    qsizetype m_revealedPlace = -1;
    bool m_isExpanded = true;
    bool m_isDropTargeted = false;
    QVariantAnimation* m_heightAnimation;
    // How much of the accent the highlight shows: it fades in and out with the drag.
    QVariantAnimation* m_highlightAnimation;
    qreal m_shownHighlight = 0;
    std::optional<int> m_shownHeight;
    std::vector<ScheduledTask> m_failureReports;
};
