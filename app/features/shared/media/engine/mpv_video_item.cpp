#include "mpv_video_item.h"

#include "core/log/log.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace zen::media {

// Lives on the render thread. synchronize() runs while the GUI thread is blocked, so it may read
// the item; everything else touches only the render context, the core it holds and the shared part.
class MpvRenderer : public QQuickFramebufferObject::Renderer {
public:
    explicit MpvRenderer(std::shared_ptr<MpvVideoItem::Shared> shared) : m_shared(std::move(shared)) { }

    ~MpvRenderer() override { release(); }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *video = static_cast<MpvVideoItem *>(item);
        std::shared_ptr<MpvCore> core = video->m_controller ? video->m_controller->core() : nullptr;
        if (core != m_core)
            release();
        m_core = std::move(core);
        // As early as possible, so that the controller's first load need not wait for a frame.
        if (QOpenGLContext::currentContext())
            ensureContext();
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    void render() override
    {
        ensureContext();
        QOpenGLFramebufferObject *fbo = framebufferObject();
        if (!m_context) {
            // No player: an empty black area.
            QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
            f->glClearColor(0, 0, 0, 1);
            f->glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        const uint64_t flags = mpv_render_context_update(m_context);
        mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &target},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(m_context, params);
        if (flags & MPV_RENDER_UPDATE_FRAME)
            m_shared->frames.fetch_add(1, std::memory_order_relaxed);
    }

private:
    static void *procAddress(void *, const char *name)
    {
        QOpenGLContext *gl = QOpenGLContext::currentContext();
        return gl ? reinterpret_cast<void *>(gl->getProcAddress(name)) : nullptr;
    }

    static void onUpdate(void *ctx)
    {
        // An mpv thread: ask the GUI thread for a new frame.
        static_cast<MpvVideoItem::Shared *>(ctx)->item.post("update");
    }

    void ensureContext()
    {
        if (!m_core || m_context)
            return;
        mpv_opengl_init_params gl{&MpvRenderer::procAddress, nullptr};
        const char *api = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (const int rc = mpv_render_context_create(&m_context, m_core->handle(), params); rc < 0) {
            qCCritical(lcMedia) << "mpv render context could not be created:" << mpv_error_string(rc);
            m_context = nullptr;
            m_core.reset();
            return;
        }
        mpv_render_context_set_update_callback(m_context, &MpvRenderer::onUpdate, m_shared.get());
        m_core->renderContexts.fetch_add(1);
        // The controller's first loadfile was waiting for this.
        m_core->controller.post("renderContextReady");
    }

    // Frees the render context (its callbacks stop when this returns), then lets go of the core.
    void release()
    {
        if (m_context) {
            mpv_render_context_free(m_context);
            m_context = nullptr;
            m_core->renderContexts.fetch_sub(1);
        }
        m_core.reset();
    }

    std::shared_ptr<MpvVideoItem::Shared> m_shared;
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context *m_context = nullptr;
};

MpvVideoItem::MpvVideoItem(QQuickItem *parent) : QQuickFramebufferObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->item.set(this);
}

MpvVideoItem::~MpvVideoItem()
{
    m_shared->item.set(nullptr);
}

void MpvVideoItem::setController(MpvController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    // When the controller goes, the next frame releases the renderer's hold on its core.
    if (m_controller)
        connect(m_controller, &QObject::destroyed, this, &QQuickItem::update);
    Q_EMIT controllerChanged();
    update();
}

quint64 MpvVideoItem::renderedFrameCount() const
{
    return m_shared->frames.load(std::memory_order_relaxed);
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvRenderer(m_shared);
}

} // namespace zen::media
