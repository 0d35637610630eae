#include "inspector/ActionEditor.h"

#include "inspector/ActionTypeList.h"
#include "inspector/FirstSelectedButton.h"
#include "inspector/InjectImageEditor.h"
#include "inspector/OpenFileEditor.h"
#include "inspector/OpenLinkEditor.h"
#include "inspector/TextOutputEditor.h"
#include "model/widgets/SemanticColors.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QFrame>
#include <QStackedWidget>

ActionEditor::ActionEditor(PanelsStore& store, QWidget* parent)
    : QWidget(parent), m_store(store), m_typeList(new ActionTypeList(this)), m_editors(new QStackedWidget(this)),
      m_text(new TextOutputEditor(store, m_editors)), m_injectImage(new InjectImageEditor(store, m_editors)),
      m_openFile(new OpenFileEditor(store, m_editors)), m_openLink(new OpenLinkEditor(store, m_editors))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_typeList, 0, Qt::AlignTop);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    QPalette colors = divider->palette();
    colors.setColor(QPalette::WindowText, SemanticColors::separator(colors));
    divider->setPalette(colors);
    layout->addWidget(divider);
    layout->addWidget(m_editors, 1);
    // In the order of the types.
    m_editors->addWidget(m_text);
    m_editors->addWidget(m_injectImage);
    m_editors->addWidget(m_openFile);
    m_editors->addWidget(m_openLink);
    connect(m_typeList, &ActionTypeList::typeClicked, this, &ActionEditor::selectActionType);
    m_typeList->setCurrent(m_type);
}

ButtonActionType ActionEditor::derivedType() const
{
    return ButtonActionTypes::forOutput(firstSelectedOutput(m_store));
}

void ActionEditor::load()
{
    m_text->load();
    setType(derivedType());
    refresh();
}

void ActionEditor::selectionChanged()
{
    m_text->selectionChanged();
    setType(derivedType());
    refresh();
}

void ActionEditor::refresh()
{
    m_typeList->setEnabled(!m_store.selection().isEmpty());
    m_text->refresh();
    m_injectImage->refresh();
    m_openFile->refresh();
    m_openLink->refresh();
}

void ActionEditor::selectActionType(ButtonActionType type)
{
    if (type == m_type)
        return;
    setType(type);
    if (type == ButtonActionType::injectImage)
        emit injectImageChosen();
}

void ActionEditor::setType(ButtonActionType type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_typeList->setCurrent(type);
    // The text editor comes on screen again with the output of the button now selected.
    if (type == ButtonActionType::text)
        m_text->load();
    m_editors->setCurrentIndex(int(ButtonActionTypes::all().indexOf(type)));
    emit actionTypeChanged(type);
}
