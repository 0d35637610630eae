/*
 * Puts the panel under test first in the store, with a one-button standard panel behind it so that
 * a test has somewhere to move the selection. The replace methods then change that first panel
 * through the store, and the stored readers look at the same first place in what `stored()`
 * returns. The free functions build panels, items and specs without needing a store.
 */
#include "SectionFixture.h"

#include "model/text/UuidText.h"

void SectionFixture::loadInteractive(const std::optional<InteractivePanelSpec>& spec)
{
    load({interactivePanel(spec), panelWith({makeButton(0, 0)}, "Phrases")});
}

void SectionFixture::loadQuestionnaire(const std::optional<QuestionnaireSpec>& spec)
{
    PanelDefinition panel = panelWith({}, "Screening");
    panel.kind = PanelKind::questionnaire;
    // An empty optional is passed on as it is and gives a questionnaire panel without a
    // definition.
    panel.questionnaireSpec = spec;
    load({panel, panelWith({makeButton(0, 0)}, "Phrases")});
}

// The id is copied: the store's own list may change under a reference into it.
void SectionFixture::replaceSpec(const InteractivePanelSpec& spec)
{
    const QString id = store.panels().first().id;
    store.updateInteractiveSpec(spec, id);
}

void SectionFixture::replaceQuestionnaire(const QuestionnaireSpec& spec)
{
    const QString id = store.panels().first().id;
    store.updateQuestionnaireSpec(spec, id);
}

void SectionFixture::selectPanel(qsizetype index)
{
    // The index must lie within the loaded panels: 0 is the panel under test, 1 the standard one
    // behind it.
    const QString id = store.panels().at(index).id;
    store.setSelectedPanelID(id);
}

std::optional<InteractivePanelSpec> SectionFixture::storedSpec()
{
    return stored().first().interactiveSpec;
}

std::optional<QuestionnaireSpec> SectionFixture::storedQuestionnaire()
{
    return stored().first().questionnaireSpec;
}

PanelDefinition interactivePanel(const std::optional<InteractivePanelSpec>& spec, const QString& title)
{
    PanelDefinition panel = panelWith({}, title);
    panel.kind = PanelKind::interactive;
    panel.interactiveSpec = spec;
    return panel;
}

PanelItem headingItem(const QString& id, const QString& title)
{
    return PanelItem{PanelItem::SectionHeading{id, title}};
}

PanelItem breakItem(const QString& id)
{
    return PanelItem{PanelItem::SectionBreak{id}};
}

PanelItem imageItem(const QString& id, const QString& path)
{
    return PanelItem{PanelItem::Image{id, path, std::nullopt}};
}

InteractivePanelSpec specWithItems(const QList<PanelItem>& items)
{
    InteractivePanelSpec spec;
    spec.items = items;
    return spec;
}

QStringList itemIDs(const QList<PanelItem>& items)
{
    // Order and duplicates are kept, so a list compared with this one also shows a moved or
    // repeated item.
    QStringList ids;
    for (const PanelItem& item : items)
        ids << item.id();
    return ids;
}
