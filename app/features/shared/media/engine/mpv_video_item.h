#pragma once
// Draws the video of an MpvController through libmpv's OpenGL render API into a framebuffer
// object of the scene graph. The render context is created on the render thread when the item is
// first drawn, and freed there before the mpv core goes.
#include "mpv_controller.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <atomic>
#include <memory>

namespace zen::media {

class MpvVideoItem : public QQuickFramebufferObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zen::media::MpvController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    MpvController *controller() const { return m_controller; }
    void setController(MpvController *controller);

    // Video frames drawn so far (a new mpv frame each); read by the start-up benchmark.
    quint64 renderedFrameCount() const;

    Renderer *createRenderer() const override;

    // Shared with the renderer, which may outlive the item by a frame.
    struct Shared {
        PostTarget item; // update() requests from mpv's thread
        std::atomic<quint64> frames{0};
    };

Q_SIGNALS:
    void controllerChanged();

private:
    friend class MpvRenderer;
    QPointer<MpvController> m_controller;
    std::shared_ptr<Shared> m_shared;
};

} // namespace zen::media
