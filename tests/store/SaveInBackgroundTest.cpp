#include "FileSizeLimit.h"
#include "StoreSandbox.h"
#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The file as it is on disk this moment, without waiting for the saves under way.
QByteArray onDisk(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList titlesOnDisk(const QString& path)
{
    QStringList titles;
    for (const PanelDefinition& panel : PanelListCodec::decode(onDisk(path)).value())
        titles << panel.title;
    return titles;
}

// A disk that does not answer until it is released.
class HeldDisk {
public:
    explicit HeldDisk(PanelsStore& store)
    {
        m_promise.start();
        store.holdSaves(m_promise.future());
    }
    ~HeldDisk() { release(); }
    void release()
    {
        if (!m_promise.future().isFinished())
            m_promise.finish();
    }
    bool isHeld() const { return !m_promise.future().isFinished(); }

private:
    QPromise<void> m_promise;
};

class SaveInBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sandbox.settings.setAutoBackupEnabled(false);
        sandbox.writePanels({samplePanel("Loaded")});
        sandbox.load();
    }

    void rename(const QString& title)
    {
        QList<PanelDefinition> panels = sandbox.store.panels();
        panels.first().title = title;
        sandbox.store.setPanels(panels);
    }

    QStringList titles() { return titlesOnDisk(sandbox.panelsFile()); }

    StoreSandbox sandbox;
};

} // namespace

// A click that arrives while the disk is slow is handled at once: save() hands the panels to the
// worker and returns, and what the user does meanwhile is written by the save after it.
TEST_F(SaveInBackgroundTest, SaveReturnsBeforeTheWriteAndEditsMadeMeanwhileFollowInOrder)
{
    auto first = std::make_unique<HeldDisk>(sandbox.store);
    // Were the main thread to wait for the write, this would release the disk while it waits.
    QTimer::singleShot(0, [&first] { first->release(); });
    rename("First");
    sandbox.store.save();
    ASSERT_TRUE(first->isHeld()) << "save() waited for the write";
    EXPECT_EQ(titles(), QStringList{"Loaded"});

    // Edits while the first save is on its way: the two of them become one more save.
    rename("Second");
    sandbox.store.save();
    rename("Third");
    sandbox.store.save();
    HeldDisk second(sandbox.store);
    first->release();
    ASSERT_TRUE(waitUntil([this] { return titles() == QStringList{"First"}; }));
    second.release();
    ASSERT_TRUE(waitUntil([this] { return titles() == QStringList{"Third"}; }));

    // Each save compared the file with the one before it: none took it for another program's.
    sandbox.store.waitForSaves();
    EXPECT_FALSE(sandbox.toasts.currentToast());
    EXPECT_TRUE(QDir(sandbox.backupsFolder()).entryList({"panels_external_*"}).isEmpty());
    EXPECT_FALSE(sandbox.store.saveFailure());
}

// The outcome of the write, a failure here, reaches the store, the report and the toast on the
// main thread once the event loop takes it, not inside save().
TEST_F(SaveInBackgroundTest, TheOutcomeIsAppliedOnTheMainThreadWhenItArrives)
{
    QList<QThread*> toastThreads;
    QObject::connect(&sandbox.toasts, &ToastManager::currentToastChanged,
                     [&toastThreads] { toastThreads << QThread::currentThread(); });
    const QByteArray before = onDisk(sandbox.panelsFile());
    QList<PanelDefinition> many;
    for (int i = 0; i < 50; ++i)
        many << samplePanel(QStringLiteral("Panel %1").arg(i), 20);
    sandbox.store.setPanels(many);
    {
        FileSizeLimit full(rlim_t(before.size()));
        sandbox.store.save();
        EXPECT_FALSE(sandbox.store.saveFailure());
        EXPECT_TRUE(toastThreads.isEmpty());
        ASSERT_TRUE(waitUntil([this] { return sandbox.store.saveFailure().has_value(); }));
    }
    EXPECT_EQ(onDisk(sandbox.panelsFile()), before);
    ASSERT_EQ(sandbox.reporting.client.captures().size(), 1u);
    ASSERT_EQ(toastThreads.size(), 1);
    EXPECT_EQ(toastThreads.first(), QThread::currentThread());
    EXPECT_TRUE(sandbox.toasts.currentToast()->message.startsWith("Changes not saved: "));

    // The next save that writes everything clears the warning.
    sandbox.store.save();
    ASSERT_TRUE(waitUntil([this] { return !sandbox.store.saveFailure(); }));
    EXPECT_EQ(sandbox.storedPanels(), many);
    EXPECT_FALSE(sandbox.toasts.currentToast());
}
