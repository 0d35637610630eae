#pragma once

#include <QWidget>

class CommandRow;
class LineTextField;
class PanelsStore;
class QLineEdit;

// The Open Link action's editor: the link the button opens. Every edit of the field is written
// at once to every selected button, trimmed; the field always shows the stored link, so blanks
// typed at either end disappear. Nothing checks that the text is a link.
class OpenLinkEditor : public QWidget {
    Q_OBJECT
public:
    explicit OpenLinkEditor(PanelsStore& store, QWidget* parent = nullptr);

    void refresh();
    void commitLink(const QString& text);

    CommandRow* linkRow() const { return m_linkRow; }
    QLineEdit* field() const;

private:
    PanelsStore& m_store;
    CommandRow* m_linkRow = nullptr;
    LineTextField* m_field = nullptr;
};
