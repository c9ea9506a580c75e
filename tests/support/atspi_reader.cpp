/*
 * Reads this process's own accessibility tree back over D-Bus, the way an assistive tool would,
 * and can also fetch screen rectangles and trigger actions. Reading, measuring and acting each run
 * their blocking calls on a worker thread while the calling thread keeps handling events, because
 * the bridge that answers those calls lives on the calling thread. The worker asks the session bus
 * for the accessibility bus's address, then opens a connection of its own there. Each node read
 * keeps its bus name and object path, which is how a later measurement or action finds the same
 * object again. Failures come back as text or empty results, and a shared flag tells late work to
 * stop.
 */
#include "atspi_reader.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <memory>

namespace zentest {
namespace {

const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString AccessibleIface = QStringLiteral("org.a11y.atspi.Accessible");
// Objects needn't offer this interface or the two after it. A call to one that is absent comes
// back as an error reply, which the readers below turn into an empty result.
const QString ActionIface = QStringLiteral("org.a11y.atspi.Action");
const QString TextIface = QStringLiteral("org.a11y.atspi.Text");
const QString ComponentIface = QStringLiteral("org.a11y.atspi.Component");
// AT-SPI's coordinate type for screen coordinates.
constexpr uint CoordScreen = 0;
const QString PropertiesIface = QStringLiteral("org.freedesktop.DBus.Properties");
// Limits one call, not a whole run: work that is told to stop can still spend this long in the
// call it is waiting for.
constexpr int CallTimeoutMs = 3000;
// The AT-SPI state bit of an object that is on screen.
constexpr int StateShowing = 25;
// A guard against a tree that never ends (a cycle in a broken bridge).
constexpr int MaxNodes = 5000;
constexpr int MaxDepth = 64;

// An object path is unique only within the connection that serves it, so the bus name has to
// travel with it.
struct ObjectRef {
    QString service;
    QString path;
};

// One connection to the accessibility bus, used from the thread that made it.
class BusWalker {
public:
    // The serial keeps connection names distinct. connectToBus() with a name already in use would
    // hand back the existing connection instead of opening a new one.
    BusWalker(const QString &address, std::shared_ptr<std::atomic_bool> cancel)
        : m_cancel(std::move(cancel)),
          m_name(QStringLiteral("zen-atspi-reader-%1").arg(s_serial.fetchAndAddRelaxed(1))),
          m_bus(QDBusConnection::connectToBus(address, m_name))
    {
    }
    // Takes the name out of Qt's list of connections. The connection itself closes once the last
    // reference is gone, here m_bus, which is destroyed after this body.
    ~BusWalker() { QDBusConnection::disconnectFromBus(m_name); }

    QString connectError() const { return m_bus.isConnected() ? QString() : m_bus.lastError().message(); }

    // The bus name under which this process's bridge serves its tree.
    QString ownApplication(QString *error)
    {
        // The process can hold several connections to this bus, this walker's among them, so a
        // matching process id isn't enough. The bridge is the one whose root object also answers
        // with the role "application".
        const QDBusReply<QStringList> names = m_bus.interface()->registeredServiceNames();
        if (!names.isValid()) {
            *error = QStringLiteral("ListNames failed: ") + names.error().message();
            return {};
        }
        const uint pid = uint(QCoreApplication::applicationPid());
        for (const QString &name : names.value()) {
            // Unique names start with a colon, such as ":1.7". Skipping the well-known names
            // avoids asking the same connection twice, and skipping baseService() avoids asking
            // ourselves.
            if (!name.startsWith(QLatin1Char(':')) || name == m_bus.baseService())
                continue;
            // A client may leave the bus between the listing and this question; the reply is then
            // invalid and the name is passed over.
            const QDBusReply<uint> owner = m_bus.interface()->servicePid(name);
            if (!owner.isValid() || owner.value() != pid)
                continue;
            if (roleName({name, RootPath}) == QLatin1String("application"))
                return name;
        }
        *error = QStringLiteral("this process has no application on the accessibility bus");
        return {};
    }

    // Adds the node before its children, so `out` is in depth-first order and the depths alone are
    // enough to rebuild the nesting. A false return ends the walk at every level, but the nodes
    // gathered so far stay in `out`.
    bool walk(const ObjectRef &ref, int depth, QList<AccessibleNode> &out, QString *error)
    {
        // Looked at once per node, so the calls for the node in hand still finish after a cancel.
        if (m_cancel->load()) {
            *error = QStringLiteral("cancelled");
            return false;
        }
        // The root has depth 0; depth 64 is still read and 65 ends the walk. The size is tested
        // before appending, so `out` never exceeds MaxNodes.
        if (out.size() >= MaxNodes || depth > MaxDepth) {
            *error = QStringLiteral("the tree is deeper or larger than any screen");
            return false;
        }
        AccessibleNode node;
        node.depth = depth;
        // A node costs six blocking calls, counting the one for its children. If one fails, its
        // field stays empty or false and the walk goes on.
        node.role = roleName(ref);
        node.name = property(ref, QStringLiteral("Name"));
        node.description = property(ref, QStringLiteral("Description"));
        node.showing = hasState(ref, StateShowing);
        node.text = text(ref);
        node.service = ref.service;
        node.path = ref.path;
        out.append(node);
        for (const ObjectRef &child : children(ref)) {
            if (!walk(child, depth + 1, out, error))
                return false;
        }
        return true;
    }

    // Returns an empty string on success, otherwise the reason. Actions are run by their position
    // in the object's list, so the name has to be looked up first.
    QString doAction(const ObjectRef &ref, const QString &action)
    {
        const QDBusMessage actions = call(ref, ActionIface, QStringLiteral("GetActions"));
        if (actions.type() != QDBusMessage::ReplyMessage || actions.arguments().isEmpty())
            return QStringLiteral("no actions: ") + actions.errorMessage();
        const QDBusArgument arg = actions.arguments().constFirst().value<QDBusArgument>();
        int index = -1;
        QStringList names;
        // QDBusArgument is read as a stream: the begin and end calls must mirror the reply's
        // layout, an array of three-string structures, and the fields must be taken in order.
        arg.beginArray();
        while (!arg.atEnd()) {
            QString name, description, keys;
            arg.beginStructure();
            arg >> name >> description >> keys;
            arg.endStructure();
            // The name isn't in the list yet, so the list's size is this action's position: 0 for
            // the first. With duplicate names the first one wins.
            if (index < 0 && name == action)
                index = int(names.size());
            names << name;
        }
        arg.endArray();
        if (index < 0)
            return QStringLiteral("no action \"%1\" among: %2").arg(action, names.join(QLatin1String(", ")));
        const QDBusMessage done = call(ref, ActionIface, QStringLiteral("DoAction"), {index});
        // A refused action arrives as a normal reply holding false, so a good reply type alone
        // doesn't mean success.
        if (done.type() != QDBusMessage::ReplyMessage || done.arguments().isEmpty() ||
            !done.arguments().constFirst().toBool())
            return QStringLiteral("the action failed: ") + done.errorMessage();
        return {};
    }

    // Gives a null rectangle when the object can't be measured, so a caller going through a list
    // still gets one entry per object.
    QRect extents(const ObjectRef &ref)
    {
        // CoordScreen is declared uint because D-Bus arguments are typed; a plain int would be
        // sent with a different signature.
        const QDBusMessage reply = call(ref, ComponentIface, QStringLiteral("GetExtents"), {CoordScreen});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        const QDBusArgument arg = reply.arguments().constFirst().value<QDBusArgument>();
        int x = 0, y = 0, width = 0, height = 0;
        arg.beginStructure();
        arg >> x >> y >> width >> height;
        arg.endStructure();
        return {x, y, width, height};
    }

    bool cancelled() const { return m_cancel->load(); }

private:
    // Blocks its thread until the reply or the timeout. It must not run on the thread that serves
    // the bridge, which then couldn't answer. Failures come back as an error message, so callers
    // check the type and the argument count before reading.
    QDBusMessage call(const ObjectRef &ref, const QString &iface, const QString &method, const QVariantList &args = {})
    {
        QDBusMessage msg = QDBusMessage::createMethodCall(ref.service, ref.path, iface, method);
        msg.setArguments(args);
        return m_bus.call(msg, QDBus::Block, CallTimeoutMs);
    }

    QString roleName(const ObjectRef &ref)
    {
        const QDBusMessage reply = call(ref, AccessibleIface, QStringLiteral("GetRoleName"));
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                   ? reply.arguments().constFirst().toString()
                   : QString();
    }

    QString property(const ObjectRef &ref, const QString &name)
    {
        const QDBusMessage reply = call(ref, PropertiesIface, QStringLiteral("Get"), {AccessibleIface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        // Properties.Get wraps its value in a D-Bus variant, so there are two layers to take off
        // before the string.
        return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
    }

    QString text(const ObjectRef &ref)
    {
        // From offset 0 to -1, which AT-SPI takes as the end of the text.
        const QDBusMessage reply = call(ref, TextIface, QStringLiteral("GetText"), {0, -1});
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                   ? reply.arguments().constFirst().toString()
                   : QString();
    }

    // The state set arrives as 32-bit words, lowest bits first. StateShowing, 25, is bit 25 of
    // word 0; a bit 40 would be bit 8 of word 1. A set too short to hold the bit counts as not
    // having it.
    bool hasState(const ObjectRef &ref, int bit)
    {
        const QDBusMessage reply = call(ref, AccessibleIface, QStringLiteral("GetState"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        QList<uint> words;
        const QDBusArgument arg = reply.arguments().constFirst().value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            uint word = 0;
            arg >> word;
            words.append(word);
        }
        arg.endArray();
        const int index = bit / 32;
        return index < words.size() && (words[index] & (1u << (bit % 32)));
    }

    // A failed call looks the same as an object without children: the walk continues with that
    // branch missing.
    QList<ObjectRef> children(const ObjectRef &ref)
    {
        const QDBusMessage reply = call(ref, AccessibleIface, QStringLiteral("GetChildren"));
        QList<ObjectRef> out;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return out;
        const QDBusArgument arg = reply.arguments().constFirst().value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            ObjectRef child;
            QDBusObjectPath path;
            arg.beginStructure();
            // Each child names its own bus name as well as its path, so the walk follows whatever
            // service the reply gives rather than assuming the parent's.
            arg >> child.service >> path;
            arg.endStructure();
            child.path = path.path();
            out.append(child);
        }
        arg.endArray();
        return out;
    }

    // Shared by all walkers, which are built on different worker threads, hence atomic. Only
    // uniqueness matters, so relaxed ordering is enough.
    static inline QAtomicInt s_serial;
    std::shared_ptr<std::atomic_bool> m_cancel;
    // Must stay declared before m_bus: members are initialised in this order, and m_bus connects
    // under this name.
    QString m_name;
    QDBusConnection m_bus;
};

// The accessibility bus's address, as the launcher on the session bus gives it.
QString accessibilityBusAddress(QString *error)
{
    // The thread id keeps callers on different threads apart. The name is given up at the end, so
    // the same thread can use it again on its next call.
    const QString name = QStringLiteral("zen-atspi-session-%1").arg(quintptr(QThread::currentThreadId()));
    QString address;
    {
        // Lives in an inner scope so that this reference is gone before the disconnect below,
        // which can then really close the connection.
        QDBusConnection session = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        if (!session.isConnected()) {
            *error = QStringLiteral("no session bus: ") + session.lastError().message();
        } else {
            const QDBusMessage reply = session.call(
                QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                               QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                QDBus::Block, CallTimeoutMs);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                address = reply.arguments().constFirst().toString();
            else
                *error = QStringLiteral("no accessibility bus launcher: ") + reply.errorMessage();
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return address;
}

// Runs `work` on a thread of its own and keeps this thread's events going (the bridge answers the
// bus on it) until the work ends; after `timeoutMs` the work is asked to stop at its next call.
template <typename Work>
bool runBeside(Work work, int timeoutMs)
{
    auto done = std::make_shared<std::atomic_bool>(false);
    auto cancel = std::make_shared<std::atomic_bool>(false);
    std::unique_ptr<QThread> worker(QThread::create([work, done, cancel] {
        work(cancel);
        // Set last, so the waiting loop can't end before the work has returned.
        done->store(true);
    }));
    worker->start();
    const QDeadlineTimer deadline(timeoutMs);
    bool late = false;
    while (!done->load()) {
        // The loop looks at `done` first, so work that has finished by then counts as in time even
        // if the deadline has just passed.
        if (!late && deadline.hasExpired()) {
            late = true;
            cancel->store(true);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Waits even for late work, so the function can take longer than timeoutMs. A QThread must not
    // be destroyed while it runs, and after this the caller can read the result without a lock.
    worker->wait();
    return !late;
}

// Runs on the worker. Up to finding the application, a failure returns no nodes and a reason in
// `error`.
AccessibleTree readTree(const std::shared_ptr<std::atomic_bool> &cancel)
{
    AccessibleTree tree;
    const QString address = accessibilityBusAddress(&tree.error);
    if (address.isEmpty())
        return tree;
    BusWalker walker(address, cancel);
    if (const QString problem = walker.connectError(); !problem.isEmpty()) {
        tree.error = QStringLiteral("can't reach the accessibility bus: ") + problem;
        return tree;
    }
    const QString app = walker.ownApplication(&tree.error);
    if (app.isEmpty())
        return tree;
    // The result of walk() isn't needed: a walk cut short has written its reason to tree.error,
    // and the nodes read until then are kept.
    walker.walk({app, RootPath}, 0, tree.nodes, &tree.error);
    return tree;
}

} // namespace

// The pointer leads into `nodes`, so it holds only while this tree exists and its list is
// unchanged; don't call this on a temporary tree. Of several matches, the first in tree order
// wins.
const AccessibleNode *AccessibleTree::showing(const QString &role, const QString &name) const
{
    for (const AccessibleNode &n : nodes)
        if (n.showing && n.role == role && n.name == name)
            return &n;
    return nullptr;
}

// With no role to tell them apart, a container that shares its name with a child is found first,
// as parents precede their children.
const AccessibleNode *AccessibleTree::showingNamed(const QString &name) const
{
    for (const AccessibleNode &n : nodes)
        if (n.showing && n.name == name)
            return &n;
    return nullptr;
}

// Indents by two spaces per level, so a hidden button at depth 2 reads as four spaces and then
// [button] "OK" hidden.
QString AccessibleTree::dump() const
{
    QString out;
    for (const AccessibleNode &n : nodes) {
        out += QString(n.depth * 2, QLatin1Char(' ')) + QLatin1Char('[') + n.role + QLatin1String("] \"") + n.name +
               QLatin1Char('"');
        if (!n.description.isEmpty())
            out += QLatin1String(" (") + n.description + QLatin1Char(')');
        // Text equal to the name is left out, as it would only repeat it.
        if (!n.text.isEmpty() && n.text != n.name)
            out += QLatin1String(" text \"") + n.text + QLatin1Char('"');
        if (!n.showing)
            out += QLatin1String(" hidden");
        out += QLatin1Char('\n');
    }
    // Nodes and an error can both be present, when the walk stopped partway.
    if (!error.isEmpty())
        out += QLatin1String("error: ") + error + QLatin1Char('\n');
    return out;
}

// An empty result means an address was obtained. It asks the launcher rather than this process's
// own bridge, so it needs no worker thread.
QString accessibilityBusProblem()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QStringLiteral("no session bus (run the test through tests/support/run-on-a11y-bus)");
    QString error;
    accessibilityBusAddress(&error);
    return error;
}

AccessibleTree readOwnTree(int timeoutMs)
{
    auto result = std::make_shared<AccessibleTree>();
    // When late, this message replaces the one the cancelled walk left, while the nodes already
    // read stay in the result.
    if (!runBeside([result](const std::shared_ptr<std::atomic_bool> &cancel) { *result = readTree(cancel); },
                   timeoutMs))
        result->error = QStringLiteral("reading the tree took longer than %1 ms").arg(timeoutMs);
    return *result;
}

// Rectangle i belongs to node i. The result is all or nothing: a timeout or a failed connection
// gives an empty list, never a shorter one that would no longer line up.
QList<QRect> readExtents(const QList<AccessibleNode> &nodes, int timeoutMs)
{
    auto result = std::make_shared<QList<QRect>>();
    QList<ObjectRef> refs;
    for (const AccessibleNode &n : nodes)
        refs.append({n.service, n.path});
    const bool inTime = runBeside(
        [result, refs](const std::shared_ptr<std::atomic_bool> &cancel) {
            QString error;
            const QString address = accessibilityBusAddress(&error);
            if (address.isEmpty())
                return;
            BusWalker walker(address, cancel);
            if (!walker.connectError().isEmpty())
                return;
            for (const ObjectRef &ref : refs) {
                if (walker.cancelled())
                    return;
                result->append(walker.extents(ref));
            }
        },
        timeoutMs);
    // An object that couldn't be measured still added a null rectangle, so it doesn't upset this
    // count.
    return inTime && result->size() == nodes.size() ? *result : QList<QRect>();
}

// Returns an empty string on success, otherwise the reason. The node may come from an earlier
// read, since only its bus name and path are used.
QString doAction(const AccessibleNode &node, const QString &action, int timeoutMs)
{
    auto result = std::make_shared<QString>();
    const ObjectRef ref{node.service, node.path};
    const bool inTime = runBeside(
        [result, ref, action](const std::shared_ptr<std::atomic_bool> &cancel) {
            const QString address = accessibilityBusAddress(result.get());
            if (address.isEmpty())
                return;
            BusWalker walker(address, cancel);
            *result = walker.connectError();
            if (result->isEmpty())
                *result = walker.doAction(ref, action);
        },
        timeoutMs);
    // The work here never looks at the cancel flag, so after a timeout the action may have been
    // carried out all the same.
    return inTime ? *result : QStringLiteral("the action took longer than %1 ms").arg(timeoutMs);
}

} // namespace zentest
