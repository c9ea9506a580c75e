// libmpv, opened by the first player instead of by the dynamic loader at program start.
//
// Linked the usual way, libmpv and the ~170 libraries it depends on (decoders, demuxers, audio
// and video outputs, scripting) are mapped and relocated before main() on every start, though a
// student may never open a video: that was most of the client's start-up time over a plain Qt
// Quick window, and tens of MiB of its memory. Instead the functions below carry libmpv's own
// names and signatures (the compiler checks them against its headers), so the engine calls libmpv
// as it always would; the first call opens the library and each function looks up its real
// counterpart once. A new mpv_* call in the engine needs its line here (the link fails without).
#include "mpv_library.h"

#include "core/log/log.h"

#include <QByteArray>
#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render.h>

namespace {

constexpr unsigned long kApiMajor = MPV_CLIENT_API_VERSION >> 16;

void *openLibrary()
{
    // The library's major version is that of its client API.
    const QByteArray name = "libmpv.so." + QByteArray::number(kApiMajor);
    void *handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCCritical(lcMedia).noquote() << "The media engine could not be loaded:" << dlerror();
        return nullptr;
    }
    using VersionFn = unsigned long (*)();
    const auto version = reinterpret_cast<VersionFn>(dlsym(handle, "mpv_client_api_version"));
    if (!version || (version() >> 16) != kApiMajor) {
        qCCritical(lcMedia) << "The media engine" << name << "speaks another client API";
        dlclose(handle);
        return nullptr;
    }
    qCDebug(lcMedia) << "Media engine library loaded:" << name;
    return handle;
}

void *library()
{
    static void *const handle = openLibrary();
    return handle;
}

template <typename Fn>
Fn resolve(const char *name)
{
    void *handle = library();
    if (!handle)
        return nullptr;
    auto fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn)
        qCCritical(lcMedia) << "The media engine has no" << name;
    return fn;
}

mpv_event g_noEvent{};

} // namespace

namespace zen::media {

bool mpvLibraryAvailable()
{
    return library() != nullptr;
}

} // namespace zen::media

// Defines `name` with the signature its libmpv header declares: the first call looks up libmpv's
// function; without one (no library), the call gives `fallback`. Only the mpv_create fallback is
// reachable in practice: the others need a handle, which only a loaded library makes.
#define ZEN_MPV_FORWARD(ret, name, params, args, fallback)                                                             \
    ret name params                                                                                                    \
    {                                                                                                                  \
        static const auto real = resolve<decltype(&name)>(#name);                                                      \
        if (!real)                                                                                                     \
            return fallback;                                                                                           \
        return real args;                                                                                              \
    }

ZEN_MPV_FORWARD(unsigned long, mpv_client_api_version, (void), (), 0)
ZEN_MPV_FORWARD(const char *, mpv_error_string, (int error), (error), "the media engine is not available")
ZEN_MPV_FORWARD(void, mpv_free, (void *data), (data), )
ZEN_MPV_FORWARD(mpv_handle *, mpv_create, (void), (), nullptr)
ZEN_MPV_FORWARD(int, mpv_initialize, (mpv_handle * ctx), (ctx), MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(void, mpv_terminate_destroy, (mpv_handle * ctx), (ctx), )
ZEN_MPV_FORWARD(int, mpv_set_option_string, (mpv_handle * ctx, const char *name, const char *data), (ctx, name, data),
                MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(int, mpv_command_async, (mpv_handle * ctx, uint64_t reply_userdata, const char **args),
                (ctx, reply_userdata, args), MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(int, mpv_set_property_async,
                (mpv_handle * ctx, uint64_t reply_userdata, const char *name, mpv_format format, void *data),
                (ctx, reply_userdata, name, format, data), MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(char *, mpv_get_property_string, (mpv_handle * ctx, const char *name), (ctx, name), nullptr)
ZEN_MPV_FORWARD(int, mpv_observe_property,
                (mpv_handle * mpv, uint64_t reply_userdata, const char *name, mpv_format format),
                (mpv, reply_userdata, name, format), MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(int, mpv_unobserve_property, (mpv_handle * mpv, uint64_t registered_reply_userdata),
                (mpv, registered_reply_userdata), MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(int, mpv_request_log_messages, (mpv_handle * ctx, const char *min_level), (ctx, min_level),
                MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(mpv_event *, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout), &g_noEvent)
ZEN_MPV_FORWARD(void, mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void *d), void *d), (ctx, cb, d), )
ZEN_MPV_FORWARD(int, mpv_render_context_create, (mpv_render_context * *res, mpv_handle *mpv, mpv_render_param *params),
                (res, mpv, params), MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(void, mpv_render_context_set_update_callback,
                (mpv_render_context * ctx, mpv_render_update_fn callback, void *callback_ctx),
                (ctx, callback, callback_ctx), )
ZEN_MPV_FORWARD(uint64_t, mpv_render_context_update, (mpv_render_context * ctx), (ctx), 0)
ZEN_MPV_FORWARD(int, mpv_render_context_render, (mpv_render_context * ctx, mpv_render_param *params), (ctx, params),
                MPV_ERROR_UNINITIALIZED)
ZEN_MPV_FORWARD(void, mpv_render_context_free, (mpv_render_context * ctx), (ctx), )
