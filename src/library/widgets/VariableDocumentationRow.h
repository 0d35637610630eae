#pragma once

#include "insertion/VariablesSystem.h"

#include <QWidget>

#include <functional>

// One variable of the "Available Variables" window: its name and description, then each
// example with what it gives and an "Add to Panel" button.
class VariableDocumentationRow : public QWidget {
    Q_OBJECT
public:
    using InsertAction = std::function<void(const QString&)>;

    VariableDocumentationRow(const VariablesSystem::VariableDocumentation& documentation, InsertAction onInsert,
                             QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
