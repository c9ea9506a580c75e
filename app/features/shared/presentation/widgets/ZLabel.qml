// A text of the screens that screen readers find too: a static text named by what it shows. Plain
// text by default, so that a message from the service is shown as written and never read as
// mark-up. Its default look is bodyMedium in onSurface.
import QtQuick
import Zenvaro.Shared

Text {
    id: label

    font: Theme.bodyMedium
    color: Theme.onSurface
    textFormat: Text.PlainText

    Accessible.role: Accessible.StaticText
    Accessible.name: label.text
}
