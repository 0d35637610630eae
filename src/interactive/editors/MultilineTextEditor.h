#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QFont;
class QLabel;
class QTextEdit;

// The framed multi-line text field of the editing forms: a placeholder while the text has no
// characters at all, a height that follows the text between a least and a greatest height
// (longer text scrolls inside), and a rounded outline. The text is the caller's: every edit is
// reported at once through textChanged, untouched, and setText() puts the caller's text back. A
// text past TooLongToEdit::multilineLimit is refused: the field shows its start read-only, with
// a note under it, while text() and textChanged still hand back the caller's whole text.
class MultilineTextEditor : public QWidget {
    Q_OBJECT
public:
    MultilineTextEditor(const QString& placeholder, const QString& text, qreal minHeight, qreal maxHeight,
                        const QFont& font, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    bool refusesText() const { return m_refusedText.has_value(); }

    QTextEdit* editor() const { return m_editor; }

signals:
    void textChanged(const QString& text);
    // The user changed the text; setText() does not report it here.
    void textEdited(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showText(const QString& text);
    void fitHeight();

    QTextEdit* m_editor = nullptr;
    QLabel* m_note = nullptr;
    std::optional<QString> m_refusedText;
    bool m_showingText = false;
    qreal m_minHeight = 0;
    qreal m_maxHeight = 0;
};
