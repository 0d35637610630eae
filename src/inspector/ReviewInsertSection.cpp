#include "inspector/ReviewInsertSection.h"

#include "inspector/InspectorLabels.h"
#include "inspector/SelectedPanelSpecs.h"
#include "inspector/SelectedPanelWatch.h"
#include "interactive/editors/FormWidgets.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "model/widgets/CaptionLabel.h"
#include "model/widgets/SystemFonts.h"
#include "store/AbsentWhenEmpty.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QSignalBlocker>

ReviewInsertSection::ReviewInsertSection(PanelsStore& store, InspectorCoordinator&, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(captionLabel(QStringLiteral("Text inserted before and after the auto-generated summary when "
                                                  "reviewing or exporting. Leave blank to use the default output only.")));
    m_prefix = addReviewText(QStringLiteral("Prefix"), QStringLiteral("e.g. EPDS screening performed as part of routine review."),
                             &InteractivePanelSpec::reviewPrefix);
    m_suffix = addReviewText(QStringLiteral("Suffix"), QStringLiteral("e.g. Patient counselled. Follow-up arranged."),
                             &InteractivePanelSpec::reviewSuffix);
    new SelectedPanelWatch(store, [this] { showSelectedPanel(); }, this);
}

MultilineTextEditor* ReviewInsertSection::addReviewText(const QString& title, const QString& placeholder,
                                                        std::optional<QString> InteractivePanelSpec::* field)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(FormWidgets::divider());
    column->addWidget(InspectorLabels::secondary(title, SystemFonts::caption(QFont::DemiBold)));
    auto* editor = new MultilineTextEditor(placeholder, QString(), 44, 120, SystemFonts::caption());
    column->addWidget(editor);
    connect(editor, &MultilineTextEditor::textChanged, this, [this, field](const QString& text) {
        SelectedPanelSpecs::changeInteractiveSpec(m_store, [&](InteractivePanelSpec& spec) {
            spec.*field = absentWhenEmpty(text);
            return true;
        });
    });
    return editor;
}

void ReviewInsertSection::showSelectedPanel()
{
    const InteractivePanelSpec spec = SelectedPanelSpecs::interactiveSpec(m_store);
    for (const auto& [editor, text] : {std::pair{m_prefix, spec.reviewPrefix}, std::pair{m_suffix, spec.reviewSuffix}}) {
        const QSignalBlocker blocker(editor);
        editor->setText(text.value_or(QString()));
    }
}
