#pragma once

#include "interactive/views/ImageFrame.h"
#include "model/document/InteractiveFinding.h"

#include <QMap>
#include <QWidget>

class InteractiveFindingsViewModel;
class SelectableButton;

// A graded-image finding answered by picture: its name, description and hint above one tile
// per grade, or one row per grade when none of the grade images can be shown. Tapping a grade
// makes it the finding's numeric answer; tapping the chosen grade clears the answer.
class GradedResponseGrid : public QWidget {
    Q_OBJECT
public:
    static inline const QString imageHint = QStringLiteral("Tap image to select grade");
    static inline const QString rowHint = QStringLiteral("Tap to select");

    GradedResponseGrid(const InteractiveFinding& finding, ImageFrame frame, qreal largestSide, bool hideValues,
                       InteractiveFindingsViewModel& viewModel, QWidget* parent = nullptr);

    void tap(const QString& grade);
    void refresh();
    bool showsImages() const { return m_showsImages; }
    const QString& findingID() const { return m_finding.id; }
    // The grades in display order, each with its button (a tile or a row).
    const QList<std::pair<QString, SelectableButton*>>& grades() const { return m_grades; }

private:
    QWidget* tiles(const ImageFrame& frame, qreal largestSide, bool hideValues);
    QWidget* rows(bool hideValues);

    InteractiveFinding m_finding;
    InteractiveFindingsViewModel& m_viewModel;
    bool m_showsImages = false;
    QList<std::pair<QString, SelectableButton*>> m_grades;
};
