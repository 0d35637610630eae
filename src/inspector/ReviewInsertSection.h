#pragma once

#include "model/document/InteractivePanelSpec.h"

#include <QWidget>

class InspectorCoordinator;
class MultilineTextEditor;
class PanelsStore;

// The "Review & Insert" box of an interactive panel: the texts the review puts before and after
// its generated summary. Each keystroke writes the selected panel's whole sheet definition at once;
// an emptied text is stored as none.
class ReviewInsertSection : public QWidget {
    Q_OBJECT
public:
    ReviewInsertSection(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent = nullptr);

    MultilineTextEditor* prefixEditor() const { return m_prefix; }
    MultilineTextEditor* suffixEditor() const { return m_suffix; }

private:
    MultilineTextEditor* addReviewText(const QString& title, const QString& placeholder,
                                       std::optional<QString> InteractivePanelSpec::* field);
    void showSelectedPanel();

    PanelsStore& m_store;
    MultilineTextEditor* m_prefix = nullptr;
    MultilineTextEditor* m_suffix = nullptr;
};
