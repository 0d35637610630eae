#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// One group box of the inspector's column: a headline label with the section symbol (and an
// optional widget at its trailing end) above a rounded panel holding the section's rows.
class InspectorSectionBox : public QWidget {
    Q_OBJECT
public:
    // `trailing`, when given, sits at the right end of the label row; the box takes it over.
    InspectorSectionBox(const QString& title, int spacing, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    // Where the section's rows go.
    QVBoxLayout* content() const { return m_content; }
    // Puts the section's widget into the box.
    void addSection(QWidget* section);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QWidget* m_body;
    QVBoxLayout* m_content;
};
