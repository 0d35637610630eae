#pragma once

#include "library/ButtonSize.h"
#include "library/TemplateFilter.h"
#include "library/TemplatesFolder.h"
#include "model/document/ButtonTemplate.h"

#include <QFutureWatcher>
#include <QMap>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QMimeData;
class QScrollArea;
class SegmentedPicker;
class TemplateArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class VariablesSection;
class Workspace;

// The "Panel Builder": the categories of the Templates folder on the left, the chosen
// category's templates as cards or draggable buttons on the right, the variables section at the
// foot. A ".vtp" file dropped anywhere on it becomes a template panel. It changes no panel
// itself: every insertion goes through `onInsert`. Template files are read off the main thread,
// so a large one never holds the window up; what was read shows once it is in.
class PanelBuilderView : public QWidget {
    Q_OBJECT
public:
    using InsertAction = std::function<void(const ButtonTemplate&)>;

    PanelBuilderView(InsertAction onInsert, Workspace& workspace, QWidget* parent = nullptr);

    // Reads the Templates folder anew; the categories change when the reading is done. A
    // reading still under way is superseded.
    void loadTemplates();
    bool isLoadingTemplates() const { return m_loading != nullptr; }
    QList<ButtonTemplate> filteredTemplates() const { return m_filter.apply(m_templates); }
    // Takes the first file of a drop and imports it once the drop has returned.
    bool handleDrop(const QMimeData* data);
    // Reads and decodes the file off the main thread, then saves it and reports in the alert.
    void importTemplate(const QUrl& url);

    void selectCategory(const QString& name);
    void setButtonMode(bool buttonMode);
    void setButtonSize(ButtonSize size);
    void setSortAlphabetically(bool sort);
    void setHideDuplicates(bool hide);

    const QStringList& categories() const { return m_categories; }
    const std::optional<QString>& selectedCategory() const { return m_filter.selectedCategory; }
    VariablesSection* variablesSection() const { return m_variables; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeCategoryColumn();
    QWidget* makeMainColumn();
    QWidget* makeToolbar();
    QToolButton* makeSwitch(const QString& caption);
    void refreshSwitches();
    void rebuildCategories();
    void rebuildTemplates();
    void setDragging(bool dragging);
    void showTemplates(const QMap<QString, QList<ButtonTemplate>>& templates);
    void addImportedTemplate(const TemplatesFolder::PanelFile& read);
    void showImportAlert(const QString& message);

    InsertAction m_onInsert;
    Workspace& m_workspace;
    QMap<QString, QList<ButtonTemplate>> m_templates;
    QStringList m_categories;
    TemplateFilter m_filter;
    bool m_isButtonMode = true;
    ButtonSize m_buttonSize = ButtonSize::standard;
    bool m_isDragging = false;
    QFutureWatcher<QMap<QString, QList<ButtonTemplate>>>* m_loading = nullptr;
    // What waits for the current reading to be shown.
    QList<std::function<void()>> m_afterLoading;

    QStackedWidget* m_categoryStack = nullptr;
    QVBoxLayout* m_categoryRows = nullptr;
    SegmentedPicker* m_modePicker = nullptr;
    SegmentedPicker* m_sizePicker = nullptr;
    QToolButton* m_sortSwitch = nullptr;
    QToolButton* m_duplicatesSwitch = nullptr;
    QLabel* m_hint = nullptr;
    QStackedWidget* m_templateStack = nullptr;
    TemplateArea* m_templateArea = nullptr;
    VariablesSection* m_variables = nullptr;
    QWidget* m_dropOverlay = nullptr;
};
