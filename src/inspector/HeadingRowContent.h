#pragma once

#include <QWidget>

class LineTextField;
class QLineEdit;
class QPushButton;

// A section heading's part of its row in the findings list: its title, which a click turns
// into a rename field. The list keeps the rename's state; this only shows it and reports.
class HeadingRowContent : public QWidget {
    Q_OBJECT
public:
    explicit HeadingRowContent(QWidget* parent = nullptr);

    // Shows `title`, or "Heading" while it is empty.
    void setTitle(const QString& title);
    const QString& title() const { return m_titleText; }
    // Shows the rename field holding `text` and moves the keyboard focus into it.
    void startRename(const QString& text);
    // Back to the title.
    void endRename();
    bool isRenaming() const;

    QPushButton* titleButton() const { return m_title; }
    QLineEdit* renameField() const;

signals:
    void titleClicked();
    void renameEdited(const QString& text);
    void renameSubmitted();
    // The rename field lost the keyboard focus.
    void renameFocusLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_titleText;
    QPushButton* m_title = nullptr;
    LineTextField* m_rename = nullptr;
};
