#include "inspector/TextOutputEditor.h"

#include "inspector/FirstSelectedButton.h"
#include "inspector/LoadedButtonCommit.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "model/text/GraphemeCount.h"
#include "model/widgets/CaptionLabel.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "store/AbsentWhenEmpty.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr qreal editorHeight = 90;

bool isCommandOutput(const QString& output)
{
    return output.startsWith(QLatin1String("{{image:")) || output.startsWith(QLatin1String("{{file:"))
        || output.startsWith(QLatin1String("{{url:"));
}

} // namespace

TextOutputEditor::TextOutputEditor(PanelsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Output"), this);
    title->setFont(SystemFonts::subheadline());
    m_count = captionLabel(QString(), this);
    m_count->setWordWrap(false);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_count);
    layout->addLayout(header);

    m_editor = new MultilineTextEditor(QStringLiteral("What this button types/sends"), QString(), editorHeight,
                                       editorHeight, SystemFonts::system(13), this);
    layout->addWidget(m_editor);

    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch();
    m_apply = new QPushButton(QStringLiteral("Apply"), this);
    m_apply->setFont(SystemFonts::system(11));
    m_apply->setAutoDefault(false);
    QPalette colors = m_apply->palette();
    colors.setColor(QPalette::ButtonText, SemanticColors::secondaryLabel(colors));
    m_apply->setPalette(colors);
    applyRow->addWidget(m_apply);
    layout->addLayout(applyRow);
    layout->addStretch();

    m_commit = new LoadedButtonCommit(m_editor->editor(), m_store.pendingEdits(), [this](const QUuid& buttonID) {
        // An output the editor refuses was never edited here: the button keeps it as it is.
        if (m_editor->refusesText())
            return;
        // Exactly as typed; an empty editor removes the output, so the button types its label.
        m_store.setOutputForButton(buttonID, absentWhenEmpty(localOutput()), {});
    });
    connect(m_editor, &MultilineTextEditor::textChanged, this, &TextOutputEditor::refresh);
    connect(m_editor, &MultilineTextEditor::textEdited, m_commit, &LoadedButtonCommit::edited);
    connect(m_apply, &QPushButton::clicked, this, &TextOutputEditor::applyOutput);
    refresh();
}

TextOutputEditor::~TextOutputEditor()
{
    // Going away writes nothing: the focus loss that comes with it is no edit of the user's.
    m_editor->editor()->removeEventFilter(m_commit);
}

void TextOutputEditor::load()
{
    m_commit->load(soleSelectedButtonID(m_store));
    m_editor->setText(firstSelectedOutput(m_store));
    refresh();
}

void TextOutputEditor::selectionChanged()
{
    if (isCommandOutput(firstSelectedOutput(m_store))) {
        // The text stays, and so does the button it belongs to; a pending edit is written there
        // when the editor gives up focus.
        refresh();
        return;
    }
    load();
}

void TextOutputEditor::refresh()
{
    const QString text = localOutput();
    // The note under a refused output says how long it is; counting its characters would walk
    // the whole text at every refresh.
    const qsizetype count = m_editor->refusesText() ? 0 : graphemeCount(text);
    m_count->setVisible(count > countThreshold);
    if (count > countThreshold)
        m_count->setText(QString::number(count) + QStringLiteral(" chars"));
    m_apply->setEnabled(text != firstSelectedOutput(m_store));
}

void TextOutputEditor::commitOutput()
{
    m_commit->commit();
}

void TextOutputEditor::applyOutput()
{
    commitOutput();
    m_editor->editor()->clearFocus();
}

QString TextOutputEditor::localOutput() const
{
    return m_editor->text();
}
