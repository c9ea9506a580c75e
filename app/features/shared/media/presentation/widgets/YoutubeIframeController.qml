import QtQuick
import QtWebEngine
import Zenvaro.Media

// Drives the iframe player's page and mirrors what the page reports: the player state (-1 unstarted,
// 0 ended, 1 playing, 2 paused, 3 buffering, 5 cued), the error (0: none), the time and the duration
// in seconds. `value` is its stream of state and error values. An error, once reported, stays until
// a new video is cued: the page reports "no error" with every later report. Closing is final and
// idempotent.
QtObject {
    id: controller

    required property string videoId
    property WebEngineView view: null
    readonly property string nonce: YoutubeIframePage.newNonce()
    property int playerState: -1
    property int errorCode: 0
    property real currentTime: 0
    property real duration: 0
    property bool closed: false

    signal value(int playerState, int errorCode)

    // A console line of the page: a report when it carries the nonce, anything else is ignored.
    function handle(message: string) {
        if (closed || !message.startsWith(nonce))
            return
        let v
        try {
            v = JSON.parse(message.slice(nonce.length))
        } catch (e) {
            return
        }
        currentTime = Number(v.time) || 0
        duration = Number(v.duration) || 0
        const error = errorCode !== 0 ? errorCode : (Number(v.error) || 0)
        const changed = v.state !== playerState || error !== errorCode
        playerState = v.state
        errorCode = error
        if (changed)
            value(playerState, errorCode)
    }
    function run(script: string) {
        if (!closed && view)
            view.runJavaScript(script)
    }
    // A new video: the error of the last one no longer holds.
    function cue(id: string) {
        if (closed || !view)
            return
        errorCode = 0
        run("zenPlayer.cue(" + JSON.stringify(id) + ")")
    }
    function play() { run("zenPlayer.play()") }
    function pause() { run("zenPlayer.pause()") }
    function seekTo(seconds: real) { run("zenPlayer.seek(" + seconds.toFixed(3) + ")") }
    // Ten seconds back or forward from where the player is now (read from the page at the call, not
    // from its last report), clamped to the video.
    function skip(forward: bool) {
        if (closed || !view)
            return
        view.runJavaScript("zenPlayer.times()", function (t) {
            if (!controller.closed && t)
                controller.seekTo(YoutubeIframePage.seekTarget(Number(t.duration) || 0, forward, Number(t.time) || 0))
        })
    }
    function close() {
        if (closed)
            return
        run("zenPlayer.pause()")
        closed = true
        view = null
    }
}
