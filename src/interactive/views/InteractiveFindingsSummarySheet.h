#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// "Review & Insert": the review text the answers produce, with check boxes for its optional
// parts, and the text handed back for insertion as previewed: whole, where the preview shows
// only the start of a line longer than a view shows. The choices start from the panel's
// settings each time and are never written back.
class InteractiveFindingsSummarySheet : public QWidget {
    Q_OBJECT
public:
    // includeDescription, includeRationale, includePrefix, includeSuffix → the review text.
    using TextProvider = std::function<QString(bool, bool, bool, bool)>;

    InteractiveFindingsSummarySheet(TextProvider summaryTextProvider, bool hasDescription, bool hasPrefix,
                                    bool hasSuffix, bool initialIncludeDescription, bool initialIncludeRationale,
                                    std::function<void()> onCancel, std::function<void(const QString&)> onConfirm,
                                    QWidget* parent = nullptr);

    QString summaryText() const;
    QPlainTextEdit* preview() const { return m_preview; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCheckBox* addChoice(const QString& title, bool& state);
    void updatePreview();
    void confirm();

    TextProvider m_provider;
    std::function<void(const QString&)> m_onConfirm;
    bool m_includeDescription;
    bool m_includeRationale;
    bool m_includePrefix;
    bool m_includeSuffix;
    QWidget* m_choices;
    QPlainTextEdit* m_preview;
};
