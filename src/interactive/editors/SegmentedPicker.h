#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QPushButton;

// A row of joined segments of which exactly one is chosen, with an optional title in front.
class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    SegmentedPicker(const QString& title, const QStringList& segments, int current, QWidget* parent = nullptr);

    int current() const;
    void setCurrent(int index);
    QPushButton* segment(int index) const { return m_segments.value(index); }

signals:
    void currentChanged(int index);

private:
    QButtonGroup* m_group = nullptr;
    QList<QPushButton*> m_segments;
};
