#include "InspectorFixture.h"

#include "WaitUntil.h"

#include "inspector/InspectorSectionBox.h"

#include <QAbstractButton>
#include <QTest>

#include <algorithm>

void InspectorFixture::open(const QList<PanelDefinition>& panels)
{
    load(panels);
    inspector = std::make_unique<EditorInspectorPanel>(store, coordinator, sandbox.toasts);
    inspector->resize(560, 680);
    inspector->show();
    // Shortcuts act only in the active window.
    inspector->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(inspector.get()));
}

QPushButton* InspectorFixture::button(const QString& section, const QString& title) const
{
    InspectorSectionBox* box = inspector->section(section);
    if (!box)
        return nullptr;
    for (QPushButton* candidate : box->findChildren<QPushButton*>()) {
        if (candidate->text() == title)
            return candidate;
    }
    return nullptr;
}

void InspectorFixture::press(const QString& section, const QString& title) const
{
    QPushButton* pressed = button(section, title);
    ASSERT_NE(pressed, nullptr) << title.toStdString();
    QTest::mouseClick(pressed, Qt::LeftButton);
}

void InspectorFixture::shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(inspector.get(), key, modifiers);
    // The button acts as it comes up again, however long the press takes to end.
    const auto anyButtonDown = [this] {
        const QList<QAbstractButton*> buttons = inspector->findChildren<QAbstractButton*>();
        return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* button) { return button->isDown(); });
    };
    ASSERT_TRUE(waitUntil([&] { return !anyButtonDown(); }, 10000));
}
