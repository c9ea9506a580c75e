/*
 * Writes styled runs as rich text, one span per run with nothing put between them. TextRuns::html
 * reads QML's maps into TextRun values and passes them to textRunsHtml, which escapes and styles
 * them.
 */
#include "text_runs.h"

namespace zen {

QString textRunsHtml(const QList<TextRun> &runs)
{
    QString out;
    for (const TextRun &run : runs) {
        QStringList style;
        if (!run.family.isEmpty())
            style << QStringLiteral("font-family:'%1'").arg(run.family.toHtmlEscaped());
        if (run.pixelSize > 0)
            style << QStringLiteral("font-size:%1px").arg(run.pixelSize);
        if (run.weight > 0)
            style << QStringLiteral("font-weight:%1").arg(run.weight);
        if (run.color.isValid())
            style << QStringLiteral("color:%1").arg(run.color.name(QColor::HexRgb));
        // Line breaks of the text stay line breaks; everything else is plain text.
        QString text = run.text.toHtmlEscaped();
        // Must follow the escaping; done first, the tag's own angle brackets would be escaped and
        // shown as text.
        text.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        // The two-argument arg fills both places in one pass, so a "%1" inside a run's text stays
        // as typed.
        out += QStringLiteral("<span style=\"%1\">%2</span>").arg(style.join(QStringLiteral("; ")), text);
    }
    return out;
}

QString TextRuns::html(const QVariantList &runs)
{
    QList<TextRun> list;
    for (const QVariant &item : runs) {
        const QVariantMap map = item.toMap();
        TextRun run;
        run.text = map.value(QStringLiteral("text")).toString();
        run.family = map.value(QStringLiteral("family")).toString();
        // The 0 for a missing key replaces TextRun's default of 14, so textRunsHtml writes no
        // size.
        run.pixelSize = map.value(QStringLiteral("pixelSize"), 0).toInt();
        run.weight = map.value(QStringLiteral("weight"), 0).toInt();
        const QVariant colour = map.value(QStringLiteral("color"));
        if (colour.isValid())
            run.color = colour.value<QColor>();
        list << run;
    }
    return textRunsHtml(list);
}

} // namespace zen
