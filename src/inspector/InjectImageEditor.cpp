#include "inspector/InjectImageEditor.h"

#include "inspector/ChooserButton.h"
#include "inspector/FileIconName.h"
#include "inspector/FirstSelectedButton.h"
#include "inspector/MiddleElidedLabel.h"
#include "inspector/OpenPanels.h"
#include "inspector/SelectionWrites.h"
#include "interactive/editors/FormWidgets.h"
#include "model/widgets/CaptionLabel.h"
#include "model/widgets/ImagePreview.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int thumbnailSide = 48;

} // namespace

InjectImageEditor::InjectImageEditor(PanelsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(captionLabel(QStringLiteral("Tapping the button copies this image to the clipboard and pastes it."), this));
    layout->addWidget(makeImageRow());
    m_choose = chooserButton(QStringLiteral("photo"), QStringLiteral("Choose Image\u2026"), this);
    connect(m_choose, &QPushButton::clicked, this, &InjectImageEditor::chooseInjectImage);
    layout->addWidget(m_choose, 0, Qt::AlignLeft);
    layout->addStretch();
    refresh();
}

QWidget* InjectImageEditor::makeImageRow()
{
    m_imageRow = new QWidget(this);
    // The row's rounded accent background is painted here, from the filter below.
    m_imageRow->installEventFilter(this);
    auto* row = new QHBoxLayout(m_imageRow);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    m_thumbnail = new QLabel(m_imageRow);
    m_thumbnail->setFixedSize(thumbnailSide, thumbnailSide);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_imageName = new MiddleElidedLabel(m_imageRow);
    m_imageName->setFont(SystemFonts::system(11, QFont::Medium));
    texts->addWidget(m_imageName);
    texts->addWidget(captionLabel(QStringLiteral("Tap button to inject this image"), m_imageRow));
    QToolButton* clear = FormWidgets::symbolButton(QStringLiteral("xmark.circle.fill"),
                                                   SemanticColors::secondaryLabel(palette()),
                                                   QStringLiteral("Clear image"), m_imageRow);
    connect(clear, &QToolButton::clicked, this, &InjectImageEditor::clearInjectImage);
    row->addWidget(m_thumbnail);
    row->addLayout(texts, 1);
    row->addWidget(clear);
    return m_imageRow;
}

void InjectImageEditor::refresh()
{
    // The row shows the picture the button shows, not the path inside its output.
    const QString path = firstSelectedImagePath(m_store);
    m_imageRow->setVisible(!path.isEmpty());
    m_choose->setText(path.isEmpty() ? QStringLiteral("Choose Image\u2026") : QStringLiteral("Change Image\u2026"));
    m_choose->setEnabled(!m_store.selection().isEmpty());
    if (path.isEmpty())
        return;
    m_thumbnail->setPixmap(imagePreviewPixmap(path, thumbnailSide, 6, devicePixelRatioF()));
    m_imageName->setFullText(lastPathComponent(path));
}

void InjectImageEditor::chooseInjectImage()
{
    const std::optional<QString> path = OpenPanels::chooseImage(QStringLiteral("Choose Image to Inject"));
    if (!path)
        return;
    SelectionWrites::setImagePath(m_store, *path);
    SelectionWrites::setOutput(m_store, SelectionWrites::imageOutput(*path));
}

void InjectImageEditor::clearInjectImage()
{
    SelectionWrites::setImagePath(m_store, std::nullopt);
    if (firstSelectedOutput(m_store).startsWith(QLatin1String("{{image:")))
        SelectionWrites::setOutput(m_store, std::nullopt);
}

bool InjectImageEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_imageRow && event->type() == QEvent::Paint) {
        QPainter painter(m_imageRow);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(m_imageRow->rect()), 8, 8);
        painter.fillPath(shape, SemanticColors::withOpacity(SemanticColors::accent(palette()), 0.07));
    }
    return QWidget::eventFilter(watched, event);
}
