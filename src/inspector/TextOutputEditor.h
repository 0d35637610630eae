#pragma once

#include <QWidget>

class LoadedButtonCommit;
class MultilineTextEditor;
class PanelsStore;
class QLabel;
class QPushButton;

// The Text action's editor: the output typed with its variables, written on Apply or when the
// editor loses focus, into the button the text was loaded from. Nothing is written while
// typing, and an output edit takes no undo step.
class TextOutputEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype countThreshold = 20;

    explicit TextOutputEditor(PanelsStore& store, QWidget* parent = nullptr);
    ~TextOutputEditor() override;

    // As the editor comes on screen: the output of the button now selected.
    void load();
    // After a selection change: the same, except that an image, file or link command of the new
    // button leaves the text as it is (its type's own editor takes over).
    void selectionChanged();
    // Follows the store: Apply is offered while the text differs from the stored output.
    void refresh();

    void commitOutput();
    void applyOutput();

    QString localOutput() const;
    MultilineTextEditor* editor() const { return m_editor; }
    QPushButton* applyButton() const { return m_apply; }
    QLabel* countLabel() const { return m_count; }

private:
    PanelsStore& m_store;
    MultilineTextEditor* m_editor = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_apply = nullptr;
    LoadedButtonCommit* m_commit = nullptr;
};
