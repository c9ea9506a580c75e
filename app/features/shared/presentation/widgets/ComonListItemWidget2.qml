// A level of a content tree in a plain card row: the title, and below it the label, ": " and the
// value's text form ("Tests: 12"), beside the logo (corners of one unit).
import QtQuick
import Zenvaro.Shared

PlainCardRow {
    id: item

    property string label
    // Any value, shown by its text form.
    property var value

    cornerRadius: SizeConfig.unit
    line: item.label + ": " + String(item.value)
}
