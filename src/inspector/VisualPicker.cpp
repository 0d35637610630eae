#include "inspector/VisualPicker.h"

#include "inspector/ChooserButton.h"
#include "inspector/FileIconName.h"
#include "inspector/FirstSelectedButton.h"
#include "inspector/MiddleElidedLabel.h"
#include "inspector/OpenPanels.h"
#include "inspector/SelectionWrites.h"
#include "inspector/VisualSegmentTile.h"
#include "interactive/editors/FormWidgets.h"
#include "model/widgets/ImagePreview.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int titleWidth = 60;
constexpr int thumbnailSide = 24;

} // namespace

VisualPicker::VisualPicker(PanelsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Visual"), this);
    title->setFixedWidth(titleWidth);
    layout->addWidget(title);
    layout->addWidget(makeSegments());
    layout->addWidget(makeImageRow(), 1);

    m_choose = chooserButton(QStringLiteral("photo"), QStringLiteral("Choose Image\u2026"), this);
    connect(m_choose, &QPushButton::clicked, this, &VisualPicker::chooseButtonImage);
    layout->addWidget(m_choose);
    layout->addStretch();
    refresh();
}

QWidget* VisualPicker::makeSegments()
{
    auto* pair = new QFrame(this);
    pair->setObjectName(QStringLiteral("visualSegments"));
    pair->setStyleSheet(QStringLiteral("#visualSegments { background: %1; border: 1px solid %2; border-radius: 6px; }")
                            .arg(SemanticColors::controlBackground(palette()).name(QColor::HexArgb),
                                 SemanticColors::withOpacity(SemanticColors::secondaryLabel(palette()), 0.2)
                                     .name(QColor::HexArgb)));
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_labelTile = new VisualSegmentTile(QStringLiteral("textformat"), QStringLiteral("Label"), pair);
    m_imageTile = new VisualSegmentTile(QStringLiteral("photo"), QStringLiteral("Image"), pair);
    layout->addWidget(m_labelTile);
    layout->addWidget(m_imageTile);
    connect(m_labelTile, &QAbstractButton::clicked, this, &VisualPicker::showLabel);
    connect(m_imageTile, &QAbstractButton::clicked, this, [this] { setUseImageVisual(true); });
    return pair;
}

QWidget* VisualPicker::makeImageRow()
{
    m_imageRow = new QWidget(this);
    auto* layout = new QHBoxLayout(m_imageRow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_thumbnail = new QLabel(m_imageRow);
    m_thumbnail->setFixedSize(thumbnailSide, thumbnailSide);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_imageName = new MiddleElidedLabel(m_imageRow);
    m_imageName->setFont(SystemFonts::system(11));
    QPalette colors = m_imageName->palette();
    colors.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(colors));
    m_imageName->setPalette(colors);
    auto* change = new QPushButton(QStringLiteral("Change"), m_imageRow);
    change->setFont(SystemFonts::system(11));
    change->setAutoDefault(false);
    QToolButton* clear = FormWidgets::symbolButton(QStringLiteral("xmark.circle.fill"),
                                                   SemanticColors::secondaryLabel(palette()), QString(), m_imageRow);
    layout->addWidget(m_thumbnail);
    layout->addWidget(m_imageName, 1);
    layout->addWidget(change);
    layout->addWidget(clear);
    connect(change, &QPushButton::clicked, this, &VisualPicker::chooseButtonImage);
    connect(clear, &QToolButton::clicked, this, &VisualPicker::clearButtonImage);
    return m_imageRow;
}

void VisualPicker::load()
{
    setUseImageVisual(!firstSelectedImagePath(m_store).isEmpty());
}

void VisualPicker::setUseImageVisual(bool useImage)
{
    m_useImageVisual = useImage;
    refresh();
}

void VisualPicker::refresh()
{
    m_labelTile->setSelected(!m_useImageVisual);
    m_imageTile->setSelected(m_useImageVisual);
    const QString path = firstSelectedImagePath(m_store);
    m_imageRow->setVisible(m_useImageVisual && !path.isEmpty());
    m_choose->setVisible(m_useImageVisual && path.isEmpty());
    m_choose->setEnabled(!m_store.selection().isEmpty());
    if (path.isEmpty())
        return;
    m_thumbnail->setPixmap(imagePreviewPixmap(path, thumbnailSide, 4, devicePixelRatioF(), 12));
    m_imageName->setFullText(lastPathComponent(path));
}

void VisualPicker::showLabel()
{
    setUseImageVisual(false);
    // The output stays: a button that pastes a picture goes on pasting it.
    SelectionWrites::setImagePath(m_store, std::nullopt);
}

void VisualPicker::chooseButtonImage()
{
    const std::optional<QString> path = OpenPanels::chooseImage(QStringLiteral("Choose Button Image"));
    if (!path)
        return;
    SelectionWrites::setImagePath(m_store, *path);
    if (m_actionType == ButtonActionType::injectImage)
        SelectionWrites::setOutput(m_store, SelectionWrites::imageOutput(*path));
}

void VisualPicker::clearButtonImage()
{
    SelectionWrites::setImagePath(m_store, std::nullopt);
    setUseImageVisual(false);
}
