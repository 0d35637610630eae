#pragma once

#include "library/ButtonSize.h"
#include "model/document/ButtonTemplate.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

class ButtonTemplateRow;

// The templates of the "Panel Builder" inside its scroll area: draggable previews in slots 90
// points wide that wrap like words (button mode), or cards in three columns (template mode).
// Rows are made only while they are in view, so a library of tens of thousands of templates
// opens at once.
class TemplateArea : public QWidget {
    Q_OBJECT
public:
    using InsertAction = std::function<void(const ButtonTemplate&)>;

    static constexpr int padding = 12;
    static constexpr int spacing = 12;
    static constexpr int columns = 3;
    static constexpr int cardHeight = 90;

    explicit TemplateArea(InsertAction onInsert, QWidget* parent = nullptr);

    void showTemplates(const QList<ButtonTemplate>& templates, bool isButtonMode, ButtonSize buttonSize);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void makeVisibleRows();
    void clearRows();

    InsertAction m_onInsert;
    QList<ButtonTemplate> m_templates;
    bool m_isButtonMode = true;
    ButtonSize m_buttonSize = ButtonSize::standard;
    QList<QRect> m_frames;
    QHash<qsizetype, ButtonTemplateRow*> m_rows;
};
