#include "platform/alert/Alert.h"
#include "platform/alert/MessageBoxAlertPresenter.h"

#include "QtPrinting.h"
#include "ShownToolTip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A label's text as the reader sees it: a label that is not told its format reads its text as a
// tooltip does.
QString shownLabelText(const QLabel& label)
{
    return label.textFormat() == Qt::PlainText ? label.text() : shownToolTip(label.text());
}

} // namespace

struct CancelCase {
    QStringList buttons;
    QString cancel;
};

class AlertCancelAnswerTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(AlertCancelAnswerTest, IsTheCancelButtonElseTheLastOne)
{
    Alert::Request request;
    request.buttons = GetParam().buttons;
    EXPECT_EQ(Alert::cancelAnswer(request), GetParam().cancel);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, AlertCancelAnswerTest,
    ::testing::Values(CancelCase{{"Restore from Backup", "Start Fresh", "Cancel"}, "Cancel"},
                      CancelCase{{"Cancel", "Delete"}, "Cancel"}, CancelCase{{"OK"}, "OK"},
                      CancelCase{{"Open Settings", "Not Now"}, "Not Now"}, CancelCase{{}, ""}));

// A message box shown for real, above a floating main window, and sent away as the user would.
class MessageBoxAlertPresenterTest : public ::testing::Test {
protected:
    MessageBoxAlertPresenterTest() : main(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    {
        main.show();
        Alert::setMainWindow(&main);
    }
    ~MessageBoxAlertPresenterTest() override { Alert::setMainWindow(nullptr); }

    // Shows the alert (the recovery alert unless told) and, once it is up, hands it to `dismiss`;
    // the answer.
    QString presentAndThen(const std::function<void(QMessageBox&)>& dismiss, Alert::Request request = recovery())
    {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            owner = box->parentWidget();
            staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dismiss(*box);
        });
        return MessageBoxAlertPresenter().present(request);
    }

    static Alert::Request recovery()
    {
        Alert::Request request;
        request.message = QStringLiteral("Panel Loading Error Detected");
        request.style = Alert::Style::warning;
        request.buttons = {QStringLiteral("Restore from Backup"), QStringLiteral("Start Fresh"), QStringLiteral("Cancel")};
        return request;
    }

    QWidget main;
    QWidget* owner = nullptr;
    bool staysOnTop = false;
};

TEST_F(MessageBoxAlertPresenterTest, EscapeAndTheCloseButtonAnswerCancel)
{
    EXPECT_EQ(presentAndThen([](QMessageBox& box) {
                  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QApplication::sendEvent(&box, &escape);
              }),
              "Cancel");
    EXPECT_EQ(presentAndThen([](QMessageBox& box) { box.close(); }), "Cancel");
}

TEST_F(MessageBoxAlertPresenterTest, TheAlertBelongsToTheMainWindowAndStaysAboveIt)
{
    EXPECT_EQ(presentAndThen([](QMessageBox& box) { box.close(); }), "Cancel");
    EXPECT_EQ(owner, &main);
    EXPECT_TRUE(staysOnTop);
}

TEST_F(MessageBoxAlertPresenterTest, AnAlertOverAnOpenDialogBelongsToTheDialog)
{
    QWidget sheet(&main, Qt::Dialog);
    sheet.setWindowModality(Qt::ApplicationModal);
    sheet.show();
    presentAndThen([](QMessageBox& box) { box.close(); });
    EXPECT_EQ(owner, &sheet);
}

// Standing alone it must still be seen above another Vantrel's floating panel, as the alert of a
// second start on a panels file in use is.
TEST_F(MessageBoxAlertPresenterTest, WithThePanelHiddenTheAlertStandsAloneAboveOtherWindows)
{
    main.hide();
    presentAndThen([](QMessageBox& box) { box.close(); });
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(staysOnTop);
}

// An alert's texts carry versions from an update feed, file names, paths and error texts; one that
// reads like markup must not become markup, least of all a link the alert would open.
TEST_F(MessageBoxAlertPresenterTest, MessageAndDetailsShowAsWrittenEvenWhenTheyReadLikeMarkup)
{
    Alert::Request request;
    request.message = QStringLiteral("Vantrel <a href=\"https://example.org\">9.9</a> is now available");
    request.informativeText = QStringLiteral("Saved to /tmp/<b>downloads</b>\n<img src=\"/etc/hostname\">");
    request.buttons = {QStringLiteral("OK")};
    QStringList shown;
    presentAndThen(
        [&shown](QMessageBox& box) {
            for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
                const auto* label = box.findChild<QLabel*>(QLatin1String(name));
                shown << (label ? shownLabelText(*label) : QString());
            }
            box.close();
        },
        request);
    EXPECT_EQ(shown, QStringList({request.message, request.informativeText}));
}
