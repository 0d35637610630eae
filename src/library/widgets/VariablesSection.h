#pragma once

#include "library/ButtonSize.h"
#include "model/document/ButtonTemplate.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;
class QVBoxLayout;

// The foot of the "Panel Builder": a header that opens and closes a list of every example
// variable of the catalogue with a live preview and "+ Insert", which hands the window's insert
// action a template for the variable at the picked size.
class VariablesSection : public QWidget {
    Q_OBJECT
public:
    using InsertAction = std::function<void(const ButtonTemplate&)>;

    struct Row {
        QUuid id;
        // The variable as written in a button's text, e.g. "{{date:yyyy-MM-dd}}".
        QString token;
        // What it gives now.
        QString output;
        QString description;
    };

    VariablesSection(ButtonSize buttonSize, InsertAction onInsert, QWidget* parent = nullptr);

    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    void setButtonSize(ButtonSize size) { m_buttonSize = size; }

    // Every example of the catalogue in its order, previews worked out now.
    static QList<Row> variableRows();
    // The template "+ Insert" hands on: the token as its text, a fixed label for undo, enter,
    // tab and space, else the preview.
    static ButtonTemplate variableTemplate(const QString& token, ButtonSize size);
    void insertVariable(const QString& token);

    QWidget* header() const { return m_header; }
    QWidget* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeHeadings();
    QWidget* makeLine(const Row& row, int number);
    void rebuildLines();
    // The list moves up from the bottom edge while it fades in, and leaves the same way.
    void animateList(bool in);

    ButtonSize m_buttonSize;
    InsertAction m_onInsert;
    bool m_isExpanded = false;
    QWidget* m_header = nullptr;
    QLabel* m_chevron = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_lines = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QVariantAnimation* m_transition = nullptr;
};
