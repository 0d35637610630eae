#pragma once

#include <QWidget>

// The reference of size matching beside its heading: a green dot and the reference button's
// label on a faint green capsule.
class ReferenceChip : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceChip(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
