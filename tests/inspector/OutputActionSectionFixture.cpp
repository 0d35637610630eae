#include "OutputActionSectionFixture.h"

#include "inspector/ActionEditor.h"
#include "inspector/ButtonLabelRow.h"
#include "inspector/OpenLinkEditor.h"
#include "inspector/TextOutputEditor.h"
#include "interactive/editors/MultilineTextEditor.h"

#include <QTest>

void OutputActionSectionFixture::SetUp()
{
    for (const char* label : {"A", "B", "C", "D", "E"}) {
        PanelButton made = makeButton(100 * buttons.size(), 0);
        made.label = QString::fromLatin1(label);
        buttons.append(made);
    }
    load({panelWith(buttons)});
    startEditing();
    FileDialog::use(dialogs);
    section = std::make_unique<OutputActionSection>(store, coordinator);
    section->resize(560, 400);
    section->show();
    section->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(section.get()));
}

PanelButton OutputActionSectionFixture::working(int index) const
{
    for (const PanelButton& candidate : store.workingButtons()) {
        if (candidate.id == id(index))
            return candidate;
    }
    ADD_FAILURE() << "button " << index << " is gone";
    return makeButton(-1, -1);
}

void OutputActionSectionFixture::setOutput(int index, const std::optional<QString>& output)
{
    QList<PanelButton> changed = store.workingButtons();
    changed[index].output = output;
    buttons[index].output = output;
    store.setWorkingButtons(changed);
}

void OutputActionSectionFixture::setImagePath(int index, const std::optional<QString>& path)
{
    QList<PanelButton> changed = store.workingButtons();
    changed[index].setImagePath(path);
    buttons[index].setImagePath(path);
    store.setWorkingButtons(changed);
}

QLineEdit* OutputActionSectionFixture::labelField() const
{
    return section->labelRow()->field();
}

QTextEdit* OutputActionSectionFixture::outputEditor() const
{
    return section->actionEditor()->textEditor()->editor()->editor();
}

QLineEdit* OutputActionSectionFixture::linkField() const
{
    return section->actionEditor()->openLinkEditor()->field();
}

void OutputActionSectionFixture::focus(QWidget* widget)
{
    widget->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(widget->hasFocus());
}

void OutputActionSectionFixture::retype(QWidget* field, const QString& text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}
