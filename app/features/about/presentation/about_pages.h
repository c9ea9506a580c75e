#pragma once
// The about section's pages, in the order of the index grid: the tile's text, the page's route, the
// page's title and the id the service knows it by. The grid, the page screens and the route rows all
// read this one table.
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace zen::about {

struct AboutPage {
    QString text;  // on the index tile
    QString route; // a child of "about"
    QString title; // in the page's app bar
    QString id;    // sent as "id" to "getallotherpages"
};

const QList<AboutPage> &aboutPages();

// QML: `AboutPages.tiles` (the table as a list of {text, route, title, id}) and
// `AboutPages.page(route)`.
class AboutPagesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AboutPages)
    QML_SINGLETON
    Q_PROPERTY(QVariantList tiles READ tiles CONSTANT)

public:
    using QObject::QObject;

    QVariantList tiles() const;
    // The row of `route`; empty (and logged) for a route that is not an about page.
    Q_INVOKABLE QVariantMap page(const QString &route) const;
};

} // namespace zen::about
