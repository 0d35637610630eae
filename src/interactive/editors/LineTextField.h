#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A one-line field for a text a user or a file wrote. A text past TooLongToEdit::lineLimit is
// refused: the field shows its start read-only, with a note under it saying how long the text
// is, until it is given a text that fits. Setting a text tells none of the field's listeners,
// so only the user's own edits are ever written back.
class LineTextField : public QWidget {
    Q_OBJECT
public:
    explicit LineTextField(QWidget* parent = nullptr);
    explicit LineTextField(const QString& text, QWidget* parent = nullptr);

    // Shows `text`; a text shown already stays as it is, with its caret and selection.
    void setText(const QString& text);
    bool refusesText() const { return m_refused; }

    QLineEdit* lineEdit() const { return m_edit; }

private:
    QLineEdit* m_edit;
    QLabel* m_note;
    bool m_refused = false;
};
