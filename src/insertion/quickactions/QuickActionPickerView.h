#pragma once

#include "insertion/quickactions/QuickActionType.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QuickActionStorage;

// The list a slot's kind is chosen from, by section, with the slot's custom text editor and
// file chooser. Built anew each time it is shown; it stores custom texts and file paths
// itself and hands a chosen kind to `onSelect`.
class QuickActionPickerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int pickerWidth = 240;
    static constexpr int pickerHeight = 440;

    QuickActionPickerView(QuickActionType currentAction, int slotIndex, QuickActionStorage& storage,
                          std::function<void(QuickActionType)> onSelect, QWidget* parent = nullptr);

    QString customText() const;

    // Stores the entered text as the slot's custom text; the picker stays open. A stored text too
    // long to edit, which the field only shows the beginning of, stays as it is.
    void saveCustomText();
    // Asks for the slot's image or file and stores its path; the picker stays open.
    void chooseFile();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeList();
    void addSection(QVBoxLayout* list, const QuickActionType::Section& section);
    QWidget* makeCustomTextEditor();
    QPushButton* makeProminentButton(const QString& title);
    QString detail(QuickActionType kind) const;
    void refreshCurrentRow();

    QuickActionType m_currentAction;
    int m_slotIndex;
    QuickActionStorage& m_storage;
    std::function<void(QuickActionType)> m_onSelect;
    QLineEdit* m_customText = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_currentRow = nullptr;
    QWidget* m_currentExtras = nullptr; // the custom-text editor or the file button under the current row
};
