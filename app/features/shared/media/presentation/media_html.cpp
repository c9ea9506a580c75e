/*
 * Parses the HTML into a QTextDocument, strips images at each level where a format can carry one
 * (fragments, blocks, frames, table cells), and writes the document out again. The result is
 * therefore Qt's own rendering of the HTML, not the input text with pieces cut out.
 */
#include "media_html.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace zen::media {

namespace {
// Covers frames and table cells, whose formats the block walk in withoutImages() does not read. It
// recurses because frames nest, for instance a table inside another table's cell.
void clearBackgroundImages(QTextFrame *frame)
{
    QTextFrameFormat ff = frame->frameFormat();
    if (ff.hasProperty(QTextFormat::BackgroundImageUrl)) {
        ff.clearProperty(QTextFormat::BackgroundImageUrl);
        frame->setFrameFormat(ff);
    }
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                // A merged cell is returned for each position it spans; on later visits the
                // property is already gone and nothing is written.
                QTextTableCell cell = table->cellAt(r, c);
                QTextCharFormat cf = cell.format();
                if (cf.hasProperty(QTextFormat::BackgroundImageUrl)) {
                    cf.clearProperty(QTextFormat::BackgroundImageUrl);
                    cell.setFormat(cf);
                }
            }
    }
    for (QTextFrame *child : frame->childFrames())
        clearBackgroundImages(child);
}
} // namespace

QString MediaHtml::withoutImages(const QString &html)
{
    // QTextDocument parses without loading anything; resources load only when laid out.
    QTextDocument doc;
    doc.setHtml(html);

    struct Span {
        int position;
        int length;
        bool image;
    };
    // Edits wait until the walk is over, since changing text or formats can split or merge the
    // fragments being iterated.
    QList<Span> images;
    QList<QTextBlock> backgroundBlocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(QTextFormat::BackgroundImageUrl))
            backgroundBlocks.append(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() || format.hasProperty(QTextFormat::BackgroundImageUrl))
                images.append({fragment.position(), fragment.length(), format.isImageFormat()});
        }
    }
    QTextCursor cursor(&doc);
    for (const QTextBlock &block : std::as_const(backgroundBlocks)) {
        cursor.setPosition(block.position());
        QTextBlockFormat bf = block.blockFormat();
        bf.clearProperty(QTextFormat::BackgroundImageUrl);
        // Replaces the whole block format, hence the edited copy, which keeps alignment and
        // margins. No text moves, so the image positions gathered above stay valid.
        cursor.setBlockFormat(bf);
    }
    // From the end, so earlier positions stay valid.
    for (auto it = images.crbegin(); it != images.crend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        if (it->image) {
            cursor.removeSelectedText();
        } else {
            // With the cursor at the selection's end, charFormat() gives the format of the
            // fragment's last character; starting from it keeps fonts and links.
            QTextCharFormat cleaned = cursor.charFormat();
            cleaned.clearProperty(QTextFormat::BackgroundImageUrl);
            cursor.setCharFormat(cleaned);
        }
    }
    clearBackgroundImages(doc.rootFrame());
    return doc.toHtml();
}

} // namespace zen::media
