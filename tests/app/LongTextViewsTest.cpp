#include "AppFixture.h"

#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"
#include "app/settings/LocationRow.h"
#include "canvas/ButtonEditorSheet.h"
#include "canvas/ButtonFace.h"
#include "canvas/ButtonFont.h"
#include "exchange/widgets/PanelExporter.h"
#include "insertion/quickactions/QuickActionPickerRow.h"
#include "insertion/quickactions/QuickActionPickerView.h"
#include "model/text/VisibleText.h"
#include "model/widgets/PlainToolTip.h"
#include "model/widgets/ToastView.h"
#include "platform/alert/MessageBoxAlertPresenter.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

class LongTextViewsTest;

namespace {

// What a view laid out for a text: the strings it holds, draws or hands on to Qt to show.
using LayOut = std::function<QStringList(LongTextViewsTest&, const QString& text)>;

struct ViewCase {
    const char* name;
    LayOut layOut;
};

void PrintTo(const ViewCase& view, std::ostream* out)
{
    *out << view.name;
}

QStringList shownLabels(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&widget) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

} // namespace

// A title, label or output of a file may be megabytes long. Each view lays out no more of it
// than it can ever show: the text's beginning, a few thousand characters at most.
class LongTextViewsTest : public AppFixture, public ::testing::WithParamInterface<ViewCase> {
public:
    static QStringList pill(LongTextViewsTest& test, const QString& text)
    {
        test.sandbox.store.setPanels({samplePanel(text)});
        PanelNavModern row(test.sandbox.store, test.sandbox.toasts, test.sandbox.clock);
        row.resize(360, 60);
        row.show();
        QApplication::processEvents();
        const DraggablePanelPill& shown = *row.pills().first();
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(&row)->child(0);
        return {shown.look().title, shown.shownTitle(), row.toolTipOf(shown), tab->text(QAccessible::Name)};
    }

    static QStringList canvasButton(LongTextViewsTest&, const QString& text)
    {
        return ButtonFace::labelLines(text, ButtonFont::font(QStringLiteral("SF Pro"), std::nullopt), {160, 40});
    }

    static QStringList buttonEditor(LongTextViewsTest&, const QString& text)
    {
        PanelButton button(QUuid::createUuid(), text, 0, 0, 160, 40);
        button.output = text;
        ButtonEditorSheet sheet(button, QStringLiteral("Edit Button"), {});
        sheet.show();
        return {sheet.labelField()->text(), sheet.textEditor()->toPlainText()};
    }

    static QStringList toast(LongTextViewsTest&, const QString& text)
    {
        ToastView view;
        view.setToast(Toast{QUuid::createUuid(), text, Toast::Style::success});
        view.resize(320, view.heightForWidth(320));
        view.show();
        return shownLabels(view);
    }

    static QStringList alert(LongTextViewsTest&, const QString& text)
    {
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = shownLabels(*box);
            box->reject();
        });
        MessageBoxAlertPresenter().present({text, text, Alert::Style::warning, {QStringLiteral("OK")}, {}});
        return shown;
    }

    static QStringList toolTip(LongTextViewsTest&, const QString& text) { return {PlainToolTip::of(text)}; }

    static QStringList quickActionPicker(LongTextViewsTest& test, const QString& text)
    {
        test.quickActions.setCustomText(text, 0);
        QuickActionPickerView picker(QuickActionType::custom1, 0, test.quickActions, [](QuickActionType) {});
        picker.show();
        QStringList shown;
        for (const QuickActionPickerRow* row : picker.findChildren<QuickActionPickerRow*>()) {
            if (row->isCurrent())
                shown << row->detail();
        }
        for (const QLineEdit* field : picker.findChildren<QLineEdit*>())
            shown << field->text();
        return shown;
    }

    static QStringList settingsFolder(LongTextViewsTest&, const QString& text)
    {
        LocationRow row([text] { return std::optional<QString>(text); }, QStringLiteral("/home/clinic"), [] {});
        row.resize(360, 40);
        row.refresh();
        row.show();
        QStringList shown = shownLabels(row);
        for (const QLabel* label : row.findChildren<QLabel*>()) {
            if (!label->toolTip().isEmpty())
                shown << label->toolTip();
        }
        return shown;
    }

    static QStringList exportedName(LongTextViewsTest& test, const QString& text)
    {
        PanelExporter(test.sandbox.toasts).exportPanel(samplePanel(text));
        return {test.dialogs.requests().constLast().proposedName};
    }
};

TEST_P(LongTextViewsTest, LaysOutTheBeginningOfAFiveMegabyteText)
{
    QString text;
    for (int word = 0; text.size() < 5 * 1024 * 1024; ++word)
        text += QStringLiteral("Finding%1 ").arg(word);
    const QStringList laidOut = GetParam().layOut(*this, text);
    ASSERT_FALSE(laidOut.isEmpty());
    EXPECT_TRUE(laidOut.first().startsWith(text.left(3))) << laidOut.first().left(80).toStdString();
    // The visible prefix, and at most a short text of the view's own around it.
    for (const QString& shown : laidOut)
        EXPECT_LE(shown.size(), VisibleText::limit + 100) << shown.left(80).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Views, LongTextViewsTest,
                         ::testing::Values(ViewCase{"NavigationPill", LongTextViewsTest::pill},
                                           ViewCase{"CanvasButton", LongTextViewsTest::canvasButton},
                                           ViewCase{"ButtonEditorSheet", LongTextViewsTest::buttonEditor},
                                           ViewCase{"Toast", LongTextViewsTest::toast},
                                           ViewCase{"Alert", LongTextViewsTest::alert},
                                           ViewCase{"ToolTip", LongTextViewsTest::toolTip},
                                           ViewCase{"QuickActionPicker", LongTextViewsTest::quickActionPicker},
                                           ViewCase{"SettingsFolder", LongTextViewsTest::settingsFolder},
                                           ViewCase{"ExportFileName", LongTextViewsTest::exportedName}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });
