#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

class DraggablePanelPill;
class PanelNavModern;

// One pill as assistive technology reads it: a tab named by the panel's title, selected while
// its panel is, described by the pill's tooltip. It follows the pill by its panel's id and is
// no longer valid once that pill is gone.
class PillAccessible : public QAccessibleInterface {
public:
    PillAccessible(PanelNavModern* row, const QString& panelID);

    const QString& panelID() const { return m_panelID; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    const DraggablePanelPill* pill() const;

    QPointer<PanelNavModern> m_row;
    QString m_panelID;
};
