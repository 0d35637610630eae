#include "ViewFixture.h"

#include <QLabel>

InteractiveFindingsViewModel& ViewFixture::modelOf(const InteractivePanelSpec& spec)
{
    model = std::make_unique<InteractiveFindingsViewModel>(QStringLiteral("Exam"), spec);
    return *model;
}

PanelDefinition ViewFixture::storeInteractivePanel(const InteractivePanelSpec& spec, const QString& title)
{
    PanelDefinition panel = samplePanel(title, 0);
    panel.kind = PanelKind::interactive;
    panel.interactiveSpec = spec;
    sandbox.writePanels({panel});
    sandbox.load();
    return sandbox.store.panels().constFirst();
}

InteractiveFinding describedFinding(InteractiveFinding finding, const QString& description)
{
    finding.findingDescription = description;
    return finding;
}

QStringList labelTexts(const QWidget& widget)
{
    QStringList texts;
    for (QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

QPushButton* buttonIn(const QWidget& widget, const QString& title)
{
    for (QPushButton* button : widget.findChildren<QPushButton*>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}
