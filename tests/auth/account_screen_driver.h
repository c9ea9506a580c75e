#pragma once
// Drives the client's real window in the account screen tests: the stand-in service with a filled
// locator, the application view over the route table, and the user's hands (clicks and keys on items
// found by objectName), the snack bar, the texts on screen and the stand-in's control state.
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/shared/presentation/app/app_blocs.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "qml_modules.h"
#include "scene_items.h"
#include "service_fixture.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace zentest {

class AccountScreens {
public:
    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;
    QPointer<QQuickWindow> window;

    // Starts the stand-in and the client; with `signedIn` that student is cached first, so the
    // client opens on the signed-in area.
    bool start(int timeoutMs = 3000, const std::optional<zen::auth::UserModel> &signedIn = std::nullopt)
    {
        fx = std::make_unique<zen::test::ServiceFixture>(timeoutMs);
        if (fx->server->baseUrl().port() <= 0)
            return false;
        if (signedIn && !zen::sl.get<zen::auth::UserLocalDatasource>()->cacheUserData(*signedIn))
            return false;
        zen::setRouterFactory(&zen::buildRouter);
        zen::resetRouter();
        engine = std::make_unique<QQmlEngine>();
        zen::registerQmlModules(*engine);
        zen::installImageCache(*engine);
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/MyApp.qml")));
        window = qobject_cast<QQuickWindow *>(component.create());
        if (!window) {
            qWarning() << component.errorString();
            return false;
        }
        return QTest::qWaitForWindowExposed(window);
    }

    void stop()
    {
        delete window.data();
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zen::resetRouter();
        fx.reset();
    }

    // An item by objectName: among the window's objects, or (popups, delegates) in its item tree.
    template <typename T = QQuickItem>
    T *find(const QString &name) const
    {
        if (!window)
            return nullptr;
        if (T *found = window->findChild<T *>(name))
            return found;
        return findIn<T>(window->contentItem(), name);
    }

    // Lets the form settle, scrolls the item into view as a user would, and clicks its centre.
    bool click(const QString &name)
    {
        QQuickItem *item = find(name);
        if (!item || !item->isVisible())
            return false;
        QCoreApplication::processEvents();
        scrollIntoView(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        return true;
    }

    // Types into the field "<field>Input" key by key (as the user does: each key is an edit).
    bool type(const QString &field, const QString &text)
    {
        QQuickItem *input = find(field + QStringLiteral("Input"));
        if (!input)
            return false;
        scrollIntoView(input);
        input->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        return input->property("text").toString().endsWith(text);
    }

    QString fieldText(const QString &field) const
    {
        QQuickItem *input = find(field + QStringLiteral("Input"));
        return input ? input->property("text").toString() : QString();
    }

    // The error under a field, "" when none is shown.
    QString fieldError(const QString &field) const
    {
        QQuickItem *error = find(field + QStringLiteral("Error"));
        return error && error->isVisible() ? error->property("text").toString() : QString();
    }

    QString snackText() const
    {
        QQuickItem *text = find(QStringLiteral("snackBarText"));
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }

    // Closes the message on screen and waits until none is shown.
    bool dismissSnack()
    {
        if (!snackText().isEmpty())
            click(QStringLiteral("snackBarClose"));
        return QTest::qWaitFor([this] { return snackText().isEmpty(); }, 3000);
    }

    // Every text the window's visible items show.
    QStringList visibleTexts() const
    {
        QStringList out;
        if (window)
            collectTexts(window->contentItem(), out);
        return out;
    }

    zen::NavigationBloc *navigation() const { return zen::AppBlocs::of(engine.get())->navigationBloc(); }

    // What GET /__control/state of the stand-in answers.
    devserver::Json controlState() const
    {
        QNetworkAccessManager nam;
        QNetworkReply *reply = nam.get(QNetworkRequest(fx->server->baseUrl().resolved(QUrl("/__control/state"))));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return devserver::Json::parse(body.toStdString(), nullptr, false);
    }

    // The number of requests the stand-in got for `endpoint`.
    qsizetype requestCount(const QString &endpoint) const { return fx->requestsTo(endpoint); }

    static void scrollIntoView(QQuickItem *item) { zen::test::scrollIntoView(item); }

private:
    template <typename T>
    static T *findIn(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            if (T *t = qobject_cast<T *>(item))
                return t;
        for (QQuickItem *child : item->childItems())
            if (T *found = findIn<T>(child, name))
                return found;
        return nullptr;
    }

    static void collectTexts(QQuickItem *item, QStringList &out)
    {
        if (!item->isVisible())
            return;
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty())
            out << text.toString();
        for (QQuickItem *child : item->childItems())
            collectTexts(child, out);
    }
};

} // namespace zentest
