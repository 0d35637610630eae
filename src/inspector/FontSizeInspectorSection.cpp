/*
 * Shows and changes the font size of the selected buttons through two step buttons, a slider and a
 * text field. Each control writes to the store and then refreshes the field from it, so the field
 * shows what the store holds, not what was asked for. Store signals lead to refresh, which moves
 * the slider silently and spares the field while m_isEditingTextField says the user is typing. A
 * changed selection, a moved slider or Return ends that typing state.
 */
#include "inspector/FontSizeInspectorSection.h"

#include "inspector/InspectorWidgets.h"
#include "model/text/NumberText.h"
#include "model/text/Trimming.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/UnusedTextMark.h"
#include "model/widgets/WheelFocusGuard.h"
#include "platform/symbols/SymbolImages.h"
#include "store/PanelsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QPushButton* stepButton(const QString& title, const QString& symbol, const QString& help, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setAccessibleName(title);
    button->setIcon(SymbolImages::pixmap(symbol, QSize(16, 16), button->palette().color(QPalette::ButtonText),
                                         button->devicePixelRatioF()));
    button->setToolTip(help);
    // In a dialog an auto-default button can be triggered by Return, the key that submits the
    // typed size.
    button->setAutoDefault(false);
    return button;
}

} // namespace

FontSizeInspectorSection::FontSizeInspectorSection(PanelsStore& store, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    auto* steps = new QHBoxLayout;
    steps->setSpacing(8);
    steps->addWidget(InspectorWidgets::label(QStringLiteral("Font Size"), SystemFonts::headline(), false, this));
    steps->addSpacing(8);
    steps->addStretch(1);
    QPushButton* smaller = stepButton(QStringLiteral("Smaller"), QStringLiteral("textformat.size.smaller"),
                                      QStringLiteral("Decrease font size (A\u2212)"), this);
    connect(smaller, &QPushButton::clicked, this, [this] { step(-1); });
    QPushButton* larger = stepButton(QStringLiteral("Larger"), QStringLiteral("textformat.size.larger"),
                                     QStringLiteral("Increase font size (A+)"), this);
    connect(larger, &QPushButton::clicked, this, [this] { step(1); });
    steps->addWidget(smaller);
    steps->addWidget(larger);

    auto* values = new QHBoxLayout;
    values->setSpacing(10);
    m_slider = new QSlider(Qt::Horizontal, this);
    // The slider holds whole numbers only, so a position is the size times sliderScale; one key or
    // page step is then one full point.
    m_slider->setRange(int(PanelsStore::minimumFontSize) * sliderScale, int(PanelsStore::maximumFontSize) * sliderScale);
    m_slider->setSingleStep(sliderScale);
    m_slider->setPageStep(sliderScale);
    WheelFocusGuard::install(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &FontSizeInspectorSection::sliderMoved);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QStringLiteral("pt"));
    m_field->setFixedWidth(56);
    m_field->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    // textEdited fires for the user's typing but not for setText, so refreshing the field from
    // code never starts the typing state.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_isEditingTextField = true;
        // Return would store nothing for such text and show the current size again.
        UnusedTextMark::set(m_field, !typedSize(text));
    });
    connect(m_field, &QLineEdit::returnPressed, this, &FontSizeInspectorSection::submitTypedSize);
    values->addWidget(m_slider, 1);
    values->addWidget(m_field);
    values->addWidget(InspectorWidgets::label(QStringLiteral("pt"), font(), true, this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    layout->addLayout(steps);
    layout->addLayout(values);

    // A new selection discards half-typed text, while a mere change of the buttons keeps it.
    connect(&m_store, &PanelsStore::selectionChanged, this, &FontSizeInspectorSection::selectionChanged);
    connect(&m_store, &PanelsStore::workingButtonsChanged, this, &FontSizeInspectorSection::refresh);
    refreshText();
    refresh();
}

QString FontSizeInspectorSection::sizeText(const std::optional<double>& size)
{
    if (!size)
        return QStringLiteral("Mixed");
    // A size from a file may be no number or beyond every whole number; it is then shown as
    // the number it is.
    return wholeOrShortestNumberText(std::round(*size));
}

// Blanks around the number are ignored, and text that is no number gives no value. Both the mark
// while typing and the submit use this function, so they agree on what counts as a size.
std::optional<double> FontSizeInspectorSection::typedSize(const QString& text)
{
    return parseNumber(trimmedWhitespace(text));
}

void FontSizeInspectorSection::step(double delta)
{
    m_store.adjustFontSizeForSelection(delta);
    // Called directly because refresh leaves the field alone during typing.
    refreshText();
}

void FontSizeInspectorSection::submitTypedSize()
{
    if (const std::optional<double> size = typedSize(m_field->text()))
        m_store.setFontSizeForSelection(*size);
    // Runs for unusable text too, putting the current size back. The typing state ends only
    // afterwards, so a refresh set off by the write leaves the field to this call.
    refreshText();
    m_isEditingTextField = false;
}

void FontSizeInspectorSection::sliderMoved(int position)
{
    m_isEditingTextField = false;
    // Dividing as double keeps fractions of a point: with a scale of 2, position 25 would mean
    // 12.5, not 12.
    m_store.setFontSizeForSelection(double(position) / sliderScale);
    refreshText();
}

void FontSizeInspectorSection::selectionChanged()
{
    m_isEditingTextField = false;
    refreshText();
    refresh();
}

void FontSizeInspectorSection::refreshText()
{
    InspectorWidgets::setText(m_field, sizeText(m_store.selectedFontSize()));
    UnusedTextMark::set(m_field, false);
}

void FontSizeInspectorSection::refresh()
{
    const bool selected = !m_store.selection().isEmpty();
    m_slider->setEnabled(selected);
    m_field->setEnabled(selected);
    // With mixed sizes or none, the slider rests at the default size while the field has its own
    // text for that case.
    const double size = m_store.selectedFontSize().value_or(PanelsStore::defaultFontSize);
    {
        // Unblocked, setValue would run sliderMoved and write to the store; a mixed selection
        // would have all its sizes overwritten with the default just by being shown.
        const QSignalBlocker quiet(m_slider);
        // A size that isn't finite has no slider position, and clamp would pass a NaN on to
        // lround, so the slider stays where it was. Finite sizes outside the range rest at the
        // nearer end, without the stored size changing.
        if (std::isfinite(size))
            m_slider->setValue(int(std::lround(std::clamp(size, PanelsStore::minimumFontSize, PanelsStore::maximumFontSize) * sliderScale)));
    }
    if (!m_isEditingTextField)
        refreshText();
}
