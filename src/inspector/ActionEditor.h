#pragma once

#include "inspector/ButtonActionType.h"

#include <QWidget>

class ActionTypeList;
class InjectImageEditor;
class OpenFileEditor;
class OpenLinkEditor;
class PanelsStore;
class QStackedWidget;
class TextOutputEditor;

// The action editor row: the type list and the editor of the chosen type. The type is worked
// out from the selected button's output whenever the row comes on screen or the selection
// changes; in between only the list changes it, and choosing a type writes nothing.
class ActionEditor : public QWidget {
    Q_OBJECT
public:
    explicit ActionEditor(PanelsStore& store, QWidget* parent = nullptr);

    // As the row comes on screen.
    void load();
    void selectionChanged();
    // Follows the store without changing the type or the text being edited.
    void refresh();

    ButtonActionType selectedActionType() const { return m_type; }
    void selectActionType(ButtonActionType type);

    ActionTypeList* typeList() const { return m_typeList; }
    TextOutputEditor* textEditor() const { return m_text; }
    InjectImageEditor* injectImageEditor() const { return m_injectImage; }
    OpenFileEditor* openFileEditor() const { return m_openFile; }
    OpenLinkEditor* openLinkEditor() const { return m_openLink; }

signals:
    void actionTypeChanged(ButtonActionType type);
    // Inject Image was chosen: the button should show its picture.
    void injectImageChosen();

private:
    ButtonActionType derivedType() const;
    void setType(ButtonActionType type);

    PanelsStore& m_store;
    ButtonActionType m_type = ButtonActionType::text;
    ActionTypeList* m_typeList = nullptr;
    QStackedWidget* m_editors = nullptr;
    TextOutputEditor* m_text = nullptr;
    InjectImageEditor* m_injectImage = nullptr;
    OpenFileEditor* m_openFile = nullptr;
    OpenLinkEditor* m_openLink = nullptr;
};
