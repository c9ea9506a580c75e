#pragma once
// The live class's holder: looks up the meeting credentials on `LoadZoomCredentials`. The route
// provides it, but the live-class page never reads it and nothing sends its events. The credentials
// stay in memory: no log line or screen text carries them.
#include "core/bloc/bloc.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"

#include <QQmlEngine>
#include <memory>
#include <optional>
#include <variant>

namespace zen::classroom {

// The states' and events' own names are short; their namespace keeps them apart from other screens'.
namespace zoom_class {

struct ZoomClassInitial {
    bool operator==(const ZoomClassInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct CredentialsLoaded {
    ZoomCredResponse response;
    bool operator==(const CredentialsLoaded &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}
using ZoomClassState = std::variant<ZoomClassInitial, Loading, CredentialsLoaded, Error>;

struct ChangeLoading {
    bool loading = false;
};
struct LoadZoomCredentials { };
using ZoomClassEvent = std::variant<ChangeLoading, LoadZoomCredentials>;

} // namespace zoom_class

class ZoomClassBloc : public zen::BlocBase,
                      public zen::Bloc<ZoomClassBloc, zoom_class::ZoomClassEvent, zoom_class::ZoomClassState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")

public:
    enum class Kind { ZoomClassInitial, Loading, CredentialsLoaded, Error };
    Q_ENUM(Kind)

    static inline const QString UnexpectedText = QStringLiteral("Unexpected error");

    explicit ZoomClassBloc(std::shared_ptr<GetZoomCredentials> get, QObject *parent = nullptr);

    // The last credentials loaded; none before.
    const std::optional<ZoomCredentials> &credentials() const { return m_credentials; }

private:
    zoom_class::ZoomClassState mapResult(const Result<ZoomCredResponse> &result);

    std::shared_ptr<GetZoomCredentials> m_get;
    std::optional<ZoomCredentials> m_credentials;
};

} // namespace zen::classroom
