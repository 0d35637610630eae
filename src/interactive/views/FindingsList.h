#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class InteractiveFindingsViewModel;
struct InteractiveFinding;

// The findings of the running sheet definition, one answer row each: in stored item order with
// headings, breaks and images when the sheet definition has any of those, else grouped by
// category. Graded-image findings are left to their grids.
class FindingsList : public QWidget {
    Q_OBJECT
public:
    explicit FindingsList(InteractiveFindingsViewModel& viewModel, QWidget* parent = nullptr);

    static bool isGradedImageFinding(const InteractiveFinding& finding);
    // The entry of each listed finding, by finding id: what auto-scroll scrolls to.
    const QHash<QString, QWidget*>& entries() const { return m_entries; }
    // Every row shows the answers as they are now.
    void refresh();

private:
    void addItemMode();
    void addCategoryMode();
    void addEntry(const InteractiveFinding& finding);
    QWidget* rowFor(const InteractiveFinding& finding);

    InteractiveFindingsViewModel& m_viewModel;
    QHash<QString, QWidget*> m_entries;
    QList<std::function<void()>> m_refreshers;
};
