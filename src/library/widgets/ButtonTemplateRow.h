#pragma once

#include "library/ButtonSize.h"
#include "model/document/ButtonTemplate.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>

class QMimeData;
class TemplateSwatch;

// One template of the "Panel Builder". Button mode: a preview at the picked size in a slot 90
// points wide, which is only dragged (onto the edit canvas), never clicked. Template mode: a
// card with the label on its colour, an "Add to Panel" button and the first lines of the text.
class ButtonTemplateRow : public QWidget {
    Q_OBJECT
public:
    using InsertAction = std::function<void(const ButtonTemplate&)>;

    static constexpr int slotWidth = 90;

    ButtonTemplateRow(const ButtonTemplate& buttonTemplate, bool isButtonMode, ButtonSize buttonSize,
                      InsertAction onInsert, QWidget* parent = nullptr);

    // What a drag of the preview carries: the template payload as plain text, or nothing when
    // the template cannot be written. Marks the row as being dragged.
    std::unique_ptr<QMimeData> dragItemProvider();
    bool isDragging() const { return m_isDragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildPreview();
    void buildCard();
    void setDragging(bool dragging);

    ButtonTemplate m_template;
    bool m_isButtonMode;
    ButtonSize m_buttonSize;
    InsertAction m_onInsert;
    TemplateSwatch* m_preview = nullptr;
    bool m_isDragging = false;
    std::optional<QPoint> m_pressPoint;
};
