// HTML from the service on screen, the one way every screen shows it: made safe by ServiceHtml
// (http and https pictures through the image cache, at most `maxImageWidth` wide; links only to
// http, https, mailto and tel; every other address taken out). A tapped link opens through the
// UrlLauncher; `linkFailed` tells the screen when it was refused or could not be opened (an allowed
// address for which the desktop has no program is neither). Give the item a width (the column's).
import QtQuick
import Zenvaro.Shared

Text {
    id: root

    // The HTML as the service sent it.
    property string html: ""
    // No picture is shown wider than this.
    property real maxImageWidth: width
    // Pictures left out while their size is being read.
    readonly property int pendingImages: document.pendingImages
    // What a reader says for it: the text without its mark-up. `text` is the safe mark-up drawn, so
    // a control that is named by the HTML it shows takes this, never `text`.
    readonly property string plainText: document.plainText

    signal linkOpened(string link)
    signal linkFailed(string link)

    textFormat: Text.RichText
    // Qt 6.4 gives a rich text no name of its own: the reader gets the text without its mark-up.
    Accessible.role: Accessible.StaticText
    Accessible.name: root.plainText
    wrapMode: Text.Wrap
    text: document.text

    onLinkActivated: (link) => {
        // An allowed address that no program of the desktop takes: nothing happens.
        if (UrlLauncher.isAllowed(link) && !UrlLauncher.canLaunch(link))
            return
        if (UrlLauncher.launch(link))
            root.linkOpened(link)
        else
            root.linkFailed(link)
    }

    // The text's pictures, loaded here on the GUI thread. Qt draws a picture whose size the mark-up
    // gives without loading it first, so its load would otherwise start while the render thread
    // builds the frame, and the first such load of an engine makes the engine's image reader there,
    // a child of the engine on the wrong thread. These loads go first; the text's share them.
    Repeater {
        model: document.pictures
        Image {
            required property string modelData
            objectName: "serviceHtmlPicture"
            visible: false
            asynchronous: true
            source: modelData
        }
    }

    ServiceHtml {
        id: document
        html: root.html
        maxImageWidth: root.maxImageWidth
    }

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
