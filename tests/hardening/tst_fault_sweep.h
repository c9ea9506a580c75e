#pragma once
// The fault sweep: every endpoint, on the screen that calls it, against every way a service or a
// network goes wrong. One table of cells (endpoint x screen) and one list of faults; each area's
// test program runs the cells of its area (tst_fault_sweep_<area>.cpp), so CI runs areas in parallel.
#include "core/navigation/router.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>

namespace zen::sweep {

// How the stand-in (or the network) answers in a cell. `None` is the control: the screen opened
// against the real answer, which also proves that the screen calls the endpoint.
enum class Fault { None, Status500, HtmlPage, TruncatedJson, WrongTypes, EmptyBody, TopLevelNull, Timeout, Refused };

// One endpoint on the screen that calls it.
struct Cell {
    QString area;     // the test program that runs it
    QString endpoint; // the name under the service's API path
    QString from;     // the page a cell starts on ("/root" signed in, "/" signed out)
    QString route;    // the screen; the same as `from`: a fresh page of it replaces the old one
    QueryValues query;
    // QML run on the screen once it is shown (its `bloc` in scope), for endpoints that an action
    // calls; empty: opening the screen calls the endpoint. A person's hand is `ui`:
    // `ui.type(name, text)` types into the field named `name`, `ui.press(name)` clicks the item
    // named `name`, `ui.until(fn)` waits until `fn()` is true; each first waits for its item to
    // stand still on screen.
    QString action;
    // The route's extra object, for screens that take one.
    QVariant extra;
    // QML that must still be true on the screen after every fault: what a failed request must
    // leave as the person had it (the answers of a running test); empty: the common checks only.
    QString keeps;
    // Run before the screen opens, against the service as seeded: makes what the screen works on
    // (a cart order) and gives the query values that name it.
    std::function<QueryValues()> prepare;
    // Pushed onto the start page instead of opened with its parents: for a screen an ancestor of
    // which takes an extra object of its own.
    bool onTop = false;
};

QList<Cell> cells();

// Runs the sweep of one area as a Qt Test program.
int runFaultSweep(int argc, char **argv, const QString &area);

} // namespace zen::sweep

Q_DECLARE_METATYPE(zen::sweep::Cell)
Q_DECLARE_METATYPE(zen::sweep::Fault)
