#pragma once

#include <QWidget>

class MiddleElidedLabel;
class QLabel;
class QToolButton;

// The row of the Open File and Open Link editors: a symbol, what the output points at on one
// line, and a button that clears it, on a faint accent background.
class CommandRow : public QWidget {
    Q_OBJECT
public:
    explicit CommandRow(const QString& clearHelp, QWidget* parent = nullptr);

    void setCommand(const QString& symbol, const QString& text);
    MiddleElidedLabel* textLabel() const { return m_text; }
    QString symbol() const { return m_symbolName; }
    QToolButton* clearButton() const { return m_clear; }

signals:
    void clearClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_symbol = nullptr;
    QString m_symbolName;
    MiddleElidedLabel* m_text = nullptr;
    QToolButton* m_clear = nullptr;
};
