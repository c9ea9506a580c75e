#pragma once
// Reads this process's accessibility tree the way a screen reader does: from the desktop
// accessibility bus (AT-SPI over D-Bus), not from Qt's objects. The bus calls block and this
// process's own bridge has to answer them on the GUI thread, so the reading runs on a thread of its
// own while the caller's thread keeps its event loop going.
//
// Needs a session bus with the accessibility bus launcher on it and the bridge switched on; the
// tests get both from tests/support/run-on-a11y-bus.
#include <QList>
#include <QRect>
#include <QString>

namespace zentest {

struct AccessibleNode {
    QString role; // the bus's role name: "push button", "text", "alert", ...
    QString name;
    QString description;
    QString text;          // the content of its text interface (what a reader reads out of a field)
    bool showing = false;  // on screen: visible and in a visible window
    int depth = 0;         // 0: the application
    QString service, path; // where the bus serves it
};

struct AccessibleTree {
    QList<AccessibleNode> nodes; // depth first, in the bus's child order
    QString error;               // why the tree could not be read; empty when it was

    bool ok() const { return error.isEmpty(); }
    // The first node shown on screen with this role and name, or null.
    const AccessibleNode *showing(const QString &role, const QString &name) const;
    // The first node shown on screen with this name, whatever its role, or null.
    const AccessibleNode *showingNamed(const QString &name) const;
    // One line per node, indented by depth; for failure messages.
    QString dump() const;
};

// Whether the desktop accessibility bus is reachable from here (the reason when it is not).
QString accessibilityBusProblem();

// The tree of this application as the bus shows it now. The signed-in dashboard is a large tree,
// and each node is a round trip on the bus: a sanitizer build on a busy machine takes its time.
AccessibleTree readOwnTree(int timeoutMs = 60000);

// The extents each node reports (its component's, in screen coordinates), in the order given; an
// empty rectangle for a node that reports none. Empty when the bus could not be read in time.
QList<QRect> readExtents(const QList<AccessibleNode> &nodes, int timeoutMs = 60000);

// Runs the node's action of that name ("Press", ...) through the bus, as a screen reader's user does.
// Returns the reason when it could not.
QString doAction(const AccessibleNode &node, const QString &action, int timeoutMs = 10000);

} // namespace zentest
