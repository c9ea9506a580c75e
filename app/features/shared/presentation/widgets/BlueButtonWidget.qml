// The filled blue button of the screens' main actions: the styled button with its own content (any
// view), corners of one unit and padding of 3 units at the sides and 1 unit above and below. Without
// a press action it is disabled. Busy, its content gives way to the styled button's spinner. Screen
// readers read it by the texts of its content unless the screen names it (Accessible.name).
import QtQuick
import Zenvaro.Shared

ZButton {
    id: control

    // The press action (a function); null leaves the button disabled.
    property var pressAction: null
    // Any view shown inside the button.
    default property alias content: holder.data

    color: "#0029FF"
    textColor: Theme.onPrimary
    radius: SizeConfig.unit
    enabled: typeof pressAction === "function"
    // A function held in a var property: called through Function.prototype.call.
    onClicked: if (typeof pressAction === "function") pressAction.call(control)

    leftPadding: 3 * SizeConfig.unit
    rightPadding: 3 * SizeConfig.unit
    topPadding: SizeConfig.unit
    bottomPadding: SizeConfig.unit

    Accessible.name: control.text !== "" ? control.text : control.contentText(holder)

    // The texts shown inside the content, in order.
    function contentText(item) {
        const parts = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (typeof child.text === "string" && child.text !== "")
                parts.push(child.text)
            else if (child.children.length > 0) {
                const inner = contentText(child)
                if (inner !== "")
                    parts.push(inner)
            }
        }
        return parts.join(" ")
    }

    // The content keeps its own size, centred.
    contentItem: box

    Item {
        id: box
        opacity: control.busy ? 0 : 1
        implicitWidth: holder.width
        implicitHeight: holder.height
        Item {
            id: holder
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
