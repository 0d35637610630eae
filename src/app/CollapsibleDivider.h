#pragma once

#include <QString>
#include <QWidget>

// A separator line with a small capsule button in its middle that folds away the section above
// it and brings it back. It only flips the state it shows; the owner decides what folding means
// and keeps the divider told of the state through setExpanded().
class CollapsibleDivider : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize buttonSize{28, 14};

    CollapsibleDivider(bool expanded, const QString& expandedIcon, const QString& collapsedIcon,
                       QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // What a press of the button does: the state is inverted and announced.
    void toggle();

    QRect buttonRect() const;
    QString currentIcon() const;
    // "Collapse" while expanded, "Expand" while collapsed.
    QString buttonToolTip() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void expandedChanged(bool expanded);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_expanded;
    QString m_expandedIcon;
    QString m_collapsedIcon;
    bool m_pressed = false;
};
