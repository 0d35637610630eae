#pragma once

#include "insertion/VariablesSystem.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

// The "Available Variables" window's content: every documented variable with its examples,
// narrowed by a search of names and descriptions; "Add to Panel" hands the example's text to
// `onInsert`.
class VariablesHelpView : public QWidget {
    Q_OBJECT
public:
    using InsertAction = std::function<void(const QString&)>;

    explicit VariablesHelpView(InsertAction onInsert, QWidget* parent = nullptr);

    // The catalogue entries whose name or description, lower-cased, contains the search text
    // lower-cased and untrimmed; all of them for an empty search.
    static QList<VariablesSystem::VariableDocumentation> filteredDocumentation(const QString& searchText);

    QLineEdit* searchField() const { return m_search; }

private:
    void rebuildRows();

    InsertAction m_onInsert;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_rows = nullptr;
};
