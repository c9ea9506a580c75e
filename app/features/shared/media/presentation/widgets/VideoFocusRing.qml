// The ring of a player's control while the keyboard has put the focus on it: the shared focus ring
// in white, which reads on the video as the controls' icons do.
import QtQuick
import Zenvaro.Shared

FocusRing {
    border.color: "white"
    radius: 4
}
