#pragma once
// The fault sweep: every endpoint, on the screen that calls it, against every way a service or a
// network goes wrong. One table of cells (endpoint x screen) and one list of faults; each area's
// test program runs the cells of its area (tst_fault_sweep_<area>.cpp), so CI runs areas in parallel.
#include "core/navigation/router.h"

#include <QMetaType>
#include <QString>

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
    // calls; empty: opening the screen calls the endpoint.
    QString action;
};

QList<Cell> cells();

// Runs the sweep of one area as a Qt Test program.
int runFaultSweep(int argc, char **argv, const QString &area);

} // namespace zen::sweep

Q_DECLARE_METATYPE(zen::sweep::Cell)
Q_DECLARE_METATYPE(zen::sweep::Fault)
