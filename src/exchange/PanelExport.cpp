#include "exchange/PanelExport.h"

#include "exchange/BackgroundWork.h"
#include "exchange/Base64Text.h"
#include "exchange/EmbeddedData.h"
#include "exchange/PictureFile.h"
#include "model/document/JsonWriter.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QUuid>

namespace {

struct EmbeddedImage {
    QString fileName;
    QString base64;
};

// A path that is only a file name, such as one an earlier embedding left, is not read: the
// program has no folder it could be relative to.
std::optional<EmbeddedImage> embeddedImage(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return std::nullopt;
    const std::optional<QByteArray> picture = PictureFile::read(path);
    if (!picture)
        return std::nullopt;
    return EmbeddedImage{QFileInfo(path).fileName(), QString::fromLatin1(picture->toBase64())};
}

void embed(QString& path, OptionalText& data)
{
    if (std::optional<EmbeddedImage> image = embeddedImage(path)) {
        path = image->fileName;
        data = image->base64;
    }
}

void embed(OptionalText& path, OptionalText& data)
{
    if (!path)
        return;
    QString embedded = *path;
    embed(embedded, data);
    path = embedded;
}

// Swaps the Base64 texts of a panel for short placeholders and back. A placeholder carries a
// random UUID, so no text of the panel's own can be taken for one.
class PictureSplicer {
public:
    PanelDefinition setAside(const PanelDefinition& panel)
    {
        PanelDefinition skeleton = panel;
        EmbeddedData::forEach(skeleton, [this](OptionalText& data) {
            if (!data || !Base64Text::isAlphabetOrPadding(*data))
                return;
            m_pictures << data->toLatin1();
            data = QString::fromLatin1(m_prefix.mid(1)) + QString::number(m_pictures.size() - 1);
        });
        return skeleton;
    }

    QByteArray putBack(const QByteArray& text) const
    {
        if (m_pictures.isEmpty())
            return text;
        QByteArray result;
        qsizetype size = text.size();
        for (const QByteArray& picture : m_pictures)
            size += picture.size();
        result.reserve(size);
        qsizetype from = 0;
        for (qsizetype at = text.indexOf(m_prefix); at >= 0; at = text.indexOf(m_prefix, from)) {
            const qsizetype numberStart = at + m_prefix.size();
            const qsizetype end = text.indexOf('"', numberStart);
            result.append(text.constData() + from, at + 1 - from);
            result.append(m_pictures.at(text.mid(numberStart, end - numberStart).toLongLong()));
            from = end;
        }
        result.append(text.constData() + from, text.size() - from);
        return result;
    }

private:
    const QByteArray m_prefix = "\"picture-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "-";
    QList<QByteArray> m_pictures;
};

// Qt writes a text that begins with a byte-order mark with the mark as it is, which every
// reader (Qt's too) drops from a string without escapes; escaped, it stays. After a quote that
// ends a string only a comma, colon, bracket or blank follows, so the mark follows a quote that
// opens one, or an escaped quote inside a string, where the escape means the same.
QByteArray withLeadingMarksEscaped(QByteArray text)
{
    return text.replace("\"\xEF\xBB\xBF", "\"\\ufeff");
}

} // namespace

namespace PanelExport {

PanelDefinition panelForExport(const PanelDefinition& panel)
{
    return BackgroundWork::run([panel] { return embedImages(panel); });
}

PanelDefinition embedImages(const PanelDefinition& panel)
{
    PanelDefinition copy = panel;
    for (PanelButton& button : copy.buttons) {
        OptionalText path = button.imagePath();
        OptionalText data = button.imageData();
        embed(path, data);
        button.setImagePath(path);
        button.setImageData(data);
    }
    if (copy.interactiveSpec) {
        InteractivePanelSpec& spec = *copy.interactiveSpec;
        embed(spec.referenceImagePath, spec.referenceImageData);
        for (PanelItem& item : spec.items)
            item = embedItemImages(item);
    }
    return copy;
}

PanelItem embedItemImages(const PanelItem& item)
{
    PanelItem copy = item;
    if (auto* image = std::get_if<PanelItem::Image>(&copy.row)) {
        embed(image->imagePath, image->imageData);
    } else if (auto* finding = std::get_if<InteractiveFinding>(&copy.row); finding && finding->gradedResponses) {
        for (GradedResponseInfo& response : *finding->gradedResponses)
            embed(response.imagePath, response.imageData);
    }
    return copy;
}

JsonResult<QByteArray> fileText(const PanelDefinition& panel)
{
    // The pictures are most of the text; they stand aside while Qt sorts the members and are
    // put back into the sorted text, which they need no escaping in.
    PictureSplicer splicer;
    const PanelDefinition skeleton = splicer.setAside(panel);
    JsonResult<QByteArray> compact = JsonWriter::textOf(skeleton);
    if (!compact.ok())
        return compact.error();
    // Qt keeps the members of an object in key order and writes "/" as it is.
    const QByteArray sorted = QJsonDocument::fromJson(compact.value()).toJson(QJsonDocument::Indented);
    return splicer.putBack(withLeadingMarksEscaped(sorted));
}

} // namespace PanelExport
