#include "platform/alert/Alert.h"
#include "platform/alert/MessageBoxAlertPresenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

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

    // Shows the recovery alert and, once it is up, hands it to `dismiss`; the answer.
    QString presentAndThen(const std::function<void(QMessageBox&)>& dismiss)
    {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            owner = box->parentWidget();
            staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dismiss(*box);
        });
        Alert::Request request;
        request.message = QStringLiteral("Panel Loading Error Detected");
        request.style = Alert::Style::warning;
        request.buttons = {QStringLiteral("Restore from Backup"), QStringLiteral("Start Fresh"), QStringLiteral("Cancel")};
        return MessageBoxAlertPresenter().present(request);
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
