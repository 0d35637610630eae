#include "inspector/ImageRowContent.h"

#include "inspector/InspectorLabels.h"
#include "inspector/OneLineLabel.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor purple(175, 82, 222);

} // namespace

ImageRowContent::ImageRowContent(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(InspectorLabels::symbol(QStringLiteral("photo"), purple, 13, 20));

    const QColor accent = SemanticColors::accent(palette());
    m_add = new QPushButton(QStringLiteral("Add Image"));
    m_add->setFlat(true);
    m_add->setFont(SystemFonts::system(12));
    m_add->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("photo.badge.plus"), QSize(15, 15), accent,
                                              devicePixelRatioF())));
    m_add->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; color: %1; }")
                             .arg(accent.name()));
    row->addWidget(m_add, 1);

    m_fileName = new OneLineLabel;
    m_fileName->setFont(SystemFonts::system(12));
    InspectorLabels::useSecondaryColor(m_fileName);
    row->addWidget(m_fileName, 1);
    m_change = new QPushButton(QStringLiteral("Change"));
    m_change->setFont(SystemFonts::caption());
    row->addWidget(m_change);

    connect(m_add, &QPushButton::clicked, this, &ImageRowContent::chooseClicked);
    connect(m_change, &QPushButton::clicked, this, &ImageRowContent::chooseClicked);
}

void ImageRowContent::setImagePath(const QString& path)
{
    const bool empty = path.isEmpty();
    m_add->setVisible(empty);
    m_fileName->setVisible(!empty);
    m_change->setVisible(!empty);
    InspectorLabels::setText(m_fileName, QFileInfo(path).fileName());
}
