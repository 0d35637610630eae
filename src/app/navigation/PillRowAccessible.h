#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QString>

class PanelNavModern;

// What assistive technology reads of the pill row: a list of tabs, one per pill, made the
// first time it is asked for, since the pills themselves are no widgets.
class PillRowAccessible : public QAccessibleWidget {
public:
    explicit PillRowAccessible(PanelNavModern* row);
    ~PillRowAccessible() override;

    // Answers for the pill rows, for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    PanelNavModern* row() const;

    // The tab made for each panel so far, by its id.
    mutable QHash<QString, QAccessible::Id> m_tabs;
};
