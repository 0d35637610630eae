/*
 * Shows where the selected panel stands in the order, with two buttons that move it one place left
 * or right. The widget keeps no order of its own: a click goes straight to the store, whose change
 * signals bring control back to refresh, and refresh reads the position and the possible moves
 * anew. The store is held by reference, so it must outlive the widget.
 */
#include "store/widgets/PanelOrderControls.h"

#include "model/widgets/CaptionLabel.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"
#include "store/PanelsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PanelOrderControls::PanelOrderControls(PanelsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 4, 0, 4);
    stack->setSpacing(8);

    auto* caption = new QHBoxLayout;
    caption->addWidget(captionLabel(QStringLiteral("Panel Order"), this));
    caption->addStretch(1);
    m_position = captionLabel(QString(), this);
    m_position->setObjectName(QStringLiteral("panelPosition"));
    caption->addWidget(m_position);
    stack->addLayout(caption);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_left = makeButton(QStringLiteral("Move Left"), QStringLiteral("arrow.left"));
    m_left->setObjectName(QStringLiteral("moveLeft"));
    m_right = makeButton(QStringLiteral("Move Right"), QStringLiteral("arrow.right"));
    m_right->setObjectName(QStringLiteral("moveRight"));
    buttons->addWidget(m_left);
    buttons->addWidget(m_right);
    stack->addLayout(buttons);

    // Clicks are wired to the store alone. A successful move emits panelsChanged, and that updates
    // the label and the buttons.
    connect(m_left, &QPushButton::clicked, &m_store, &PanelsStore::moveSelectedPanelLeft);
    connect(m_right, &QPushButton::clicked, &m_store, &PanelsStore::moveSelectedPanelRight);
    connect(&m_store, &PanelsStore::panelsChanged, this, &PanelOrderControls::refresh);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &PanelOrderControls::refresh);
    // The signals tell only of later changes, so the first state is read here, once the label and
    // both buttons exist.
    refresh();
}

// Each label takes the whole width offered, so the two buttons share the row equally.
QPushButton* PanelOrderControls::makeButton(const QString& title, const QString& symbol)
{
    auto* button = new QPushButton(title, this);
    // The icon is sized from the button's font height, so it keeps in proportion to the title.
    const int side = SystemFonts::symbolBox(button->fontMetrics().height());
    button->setIcon(SymbolImages::pixmap(symbol, QSize(side, side), SemanticColors::primaryLabel(button->palette()),
                                         devicePixelRatioF()));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click leaves the keyboard focus where it was, for instance in a text field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void PanelOrderControls::refresh()
{
    m_position->setText(m_store.selectedPanelPositionText());
    // At either end of the order the matching button is disabled and its tooltip gives the reason;
    // with a single panel both are.
    const bool canLeft = m_store.canMoveSelectedPanelLeft();
    const bool canRight = m_store.canMoveSelectedPanelRight();
    m_left->setEnabled(canLeft);
    m_left->setToolTip(canLeft ? QStringLiteral("Move panel left in navigation") : QStringLiteral("Panel is already first"));
    m_right->setEnabled(canRight);
    m_right->setToolTip(canRight ? QStringLiteral("Move panel right in navigation")
                                 : QStringLiteral("Panel is already last"));
}
