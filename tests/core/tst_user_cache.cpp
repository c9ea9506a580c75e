// The signed-in user: its JSON and text forms, the "CACHED_USER" entry with its reads and writes
// (including damaged entries), its one guarded read, and the application-wide session that starts
// from it and ends with the sign-out.
#include "core/di/service_locator.h"
#include "core/error/exceptions.h"
#include "core/navigation/router.h"
#include "core/prefs/preferences_store.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/auth/data/models/user_model.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace zen::auth;
using namespace Qt::StringLiterals;

namespace {

// What toString() gives when none of the nine fields is set: an absent field still shows up, as
// null. Several tables below use it as the expected text.
const QString AllAbsent = u"{id: null, email: null, name: null, phone: null, address: null, image: null, city: null, "
                          "state: null, otpIsVerified: null}"_s;
// Each value here is text, the id and otpIsVerified included, because fromJson() refuses a bare 7
// or true with a JsonTypeError.
const QByteArray FullJson = R"({"id":"7","email":"a@b.c","name":"Asha","phone":"9876543210","address":"1 Road",)"
                            R"("image":"https://img.example/p.png","city":"Pune","state":"MH","otpIsVerified":"1"})"_ba;
// The unmasked form, as toString() gives it. It holds personal fields in clear, so a log line is
// compared with LoggedText instead.
const QString FullText = u"{id: 7, email: a@b.c, name: Asha, phone: 9876543210, address: 1 Road, "
                         "image: https://img.example/p.png, city: Pune, state: MH, otpIsVerified: 1}"_s;
// The same record in the log: the student's e-mail, name, phone and address masked.
const QString LoggedText = u"{id: 7, email: ******, name: ******, phone: ******, address: ******, "
                           "image: https://img.example/p.png, city: ******, state: ******, otpIsVerified: 1}"_s;
// The key as a QString, so that the tests write and look up the entry under the same key as the
// code they check.
const QString CachedUser = QString::fromLatin1(CachedUserKey);

// Runs a read and names its outcome.
template <typename Read>
QString outcome(Read read)
{
    // A user gets the prefix "user: ", so a record with nothing in it stays distinct from "none".
    // An exception of a type not caught here passes through and fails the test, so a new kind of
    // error can't be mistaken for a known outcome.
    try {
        const std::optional<UserModel> u = read();
        return u ? u"user: "_s + u->toString() : u"none"_s;
    } catch (const CacheException &) {
        return u"CacheException"_s;
    } catch (const JsonDecodeError &) {
        return u"JsonDecodeError"_s;
    } catch (const JsonTypeError &) {
        return u"JsonTypeError"_s;
    }
}

// Takes the nine fields by position, in the order id, email, name, phone, address, image, city,
// state, otpIsVerified. A shorter list breaks the precondition of at().
UserModel userFrom(const QStringList &fields)
{
    // The marker "<absent>" gives an empty optional, while an empty text gives a field that is set
    // to empty text. The two must stay apart, since one is written as null and the other as "".
    auto f = [&](int i) { return fields.at(i) == "<absent>"_L1 ? std::nullopt : std::optional<QString>(fields.at(i)); };
    UserModel u;
    u.id = f(0);
    u.email = f(1);
    u.name = f(2);
    u.phone = f(3);
    u.address = f(4);
    u.image = f(5);
    u.city = f(6);
    u.state = f(7);
    u.otpIsVerified = f(8);
    return u;
}

} // namespace

// The tests go from the record outwards: first its JSON and text forms, then the stored entry and
// its guarded read, then the NavigationBloc that starts from that entry. Where a store is needed,
// a test makes its own and usually registers it in the global locator sl, where the calls without
// a store argument look for it. Registration therefore has to come before such a call or before a
// bloc is built.
class TestUserCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The locator is global, and a failed check returns from its test at once. Resetting it on
    // both sides of each test keeps a store registered by one from being found by the next.
    void init() { sl.reset(); }
    void cleanup() { sl.reset(); }

    void fromJson_data();
    void fromJson();
    void writerForms();

    void storedEntry_data();
    void storedEntry();
    void writeThenRead_data();
    void writeThenRead();

    void guardedRead_data();
    void guardedRead();

    void navigationStart_data();
    void navigationStart();
    void loadProfileData();
    void loadProfileDataFromScreens();
    void notificationCountReplays();
    void signOut_data();
    void signOut();
};

// Covers the three ways a key can be read: text is taken, null or a missing key leaves the field
// absent, and a value of another type is an error for the whole record.
void TestUserCache::fromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("read"); // the text form of the user read, or the error

    QTest::newRow("all nine keys") << FullJson << FullText;
    QTest::newRow("empty object: a user with nothing") << "{}"_ba << AllAbsent;
    QTest::newRow("nulls are absent")
        << R"({"id":null,"name":"Asha"})"_ba
        << u"{id: null, email: null, name: Asha, phone: null, address: null, image: null, "
           "city: null, state: null, otpIsVerified: null}"_s;
    QTest::newRow("other keys ignored") << R"({"id":"7","token":123,"user":{}})"_ba
                                        << u"{id: 7, email: null, name: null, phone: null, address: null, image: null, "
                                           "city: null, state: null, otpIsVerified: null}"_s;
    // Keys that differ in case count as unknown ones: "ID" and "otpisverified" are passed over
    // without an error, and the user comes out with nothing set.
    QTest::newRow("key case is exact") << R"({"otpisverified":"1","ID":"7"})"_ba << AllAbsent;
    // A number isn't turned into text: 7 is refused where "7" would be read.
    QTest::newRow("id as a number") << R"({"id":7})"_ba
                                    << "JsonTypeError";
    QTest::newRow("otpIsVerified as a boolean") << R"({"otpIsVerified":true})"_ba
                                                << "JsonTypeError";
    QTest::newRow("state as an object") << R"({"state":{}})"_ba
                                        << "JsonTypeError";
    QTest::newRow("name as a list") << R"({"name":["Asha"]})"_ba
                                    << "JsonTypeError";
}

void TestUserCache::fromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, read);
    // fromJson() gives a user or throws, so it is wrapped in an optional to suit outcome(). "none"
    // can't come out of this test.
    QString got = outcome([&] { return std::optional(UserModel::fromJson(parseJsonObject(json))); });
    // The rows hold the bare text form, so the prefix is taken off. The names of errors have no
    // such prefix and stay as they are.
    got.remove(u"user: "_s);
    QCOMPARE(got, read);
}

// Unset fields are written as null and not left out, so both forms list all nine names in a fixed
// order. The storage form is compared byte for byte, which also rules out added spaces.
void TestUserCache::writerForms()
{
    UserModel u;
    u.id = u"7"_s;
    u.name = u"Asha"_s;
    QCOMPARE(u.toStorageText(), R"({"id":"7","email":null,"name":"Asha","phone":null,"address":null,"image":null,)"
                                R"("city":null,"state":null,"otpIsVerified":null})"_ba);
    QCOMPARE(u.toString(), u"{id: 7, email: null, name: Asha, phone: null, address: null, image: null, city: null, "
                           "state: null, otpIsVerified: null}"_s);
}

// Two expected outcomes per row, one for UserModel::fromStorage() and one for getUserData(). They
// differ in the first row alone: with no entry the former gives none and the latter throws a
// CacheException. Damaged entries throw the same error from both.
void TestUserCache::storedEntry_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("fromStorage");
    QTest::addColumn<QString>("getUserData");

    QTest::newRow("no entry") << false << QVariant() << "none"
                              << "CacheException";
    QTest::newRow("full record") << true << QVariant(QString::fromUtf8(FullJson)) << u"user: "_s + FullText
                                 << u"user: "_s + FullText;
    // An entry that exists but holds nothing is still a user. Absence is decided by the entry, not
    // by its fields.
    QTest::newRow("nine nulls: a user, not none")
        << true
        << QVariant(
               uR"({"id":null,"email":null,"name":null,"phone":null,"address":null,"image":null,"city":null,"state":null,"otpIsVerified":null})"_s)
        << u"user: "_s + AllAbsent << u"user: "_s + AllAbsent;
    QTest::newRow("extra key") << true << QVariant(uR"({"id":"7","extra":[1]})"_s)
                               << u"user: {id: 7, email: null, name: null, phone: null, address: null, image: null, "
                                  "city: null, state: null, otpIsVerified: null}"_s
                               << u"user: {id: 7, email: null, name: null, phone: null, address: null, image: null, "
                                  "city: null, state: null, otpIsVerified: null}"_s;
    // Text that can't be parsed is a JsonDecodeError. Text that parses but isn't an object, such
    // as [] or "7", is a JsonTypeError, and so is an object with a field of the wrong type.
    QTest::newRow("not JSON") << true << QVariant(u"{oops"_s) << "JsonDecodeError"
                              << "JsonDecodeError";
    QTest::newRow("empty text") << true << QVariant(u""_s) << "JsonDecodeError"
                                << "JsonDecodeError";
    QTest::newRow("JSON list") << true << QVariant(u"[]"_s) << "JsonTypeError"
                               << "JsonTypeError";
    QTest::newRow("JSON text") << true << QVariant(u"\"7\""_s) << "JsonTypeError"
                               << "JsonTypeError";
    QTest::newRow("id as a number") << true << QVariant(uR"({"id":7})"_s) << "JsonTypeError"
                                    << "JsonTypeError";
    // The stored value itself is a number here, not text that holds JSON. It is reported like JSON
    // of the wrong type.
    QTest::newRow("entry that is not text") << true << QVariant(42) << "JsonTypeError"
                                            << "JsonTypeError";
}

void TestUserCache::storedEntry()
{
    QFETCH(bool, present);
    QFETCH(QVariant, stored);
    QFETCH(QString, fromStorage);
    QFETCH(QString, getUserData);

    auto prefs = std::make_shared<MemoryPreferencesStore>();
    if (present)
        prefs->setValue(CachedUser, stored);
    // fromStorage() takes no store, so this one has to be in the locator before the first read
    // below.
    sl.registerInstance<PreferencesStore>(prefs);

    // The synchronous read through the locator's store, and the data source's read.
    QCOMPARE(outcome([] { return UserModel::fromStorage(); }), fromStorage);
    // The data source is handed its store directly and gets the same one, so both reads see the
    // same entry.
    UserLocalDatasourceImpl source(prefs);
    QCOMPARE(outcome([&] { return std::optional(source.getUserData()); }), getUserData);
}

// Three records in each of two stores, six rows in all. The record with nothing set checks that
// absent fields come back absent and not as empty text.
void TestUserCache::writeThenRead_data()
{
    QTest::addColumn<QString>("store"); // "memory", or "file" (read back from a reopened store)
    QTest::addColumn<QStringList>("fields");

    const QStringList full{"7",    "a@b.c", "Asha", "9876543210", "1 Road", "https://img.example/p.png",
                           "Pune", "MH",    "1"};
    const QStringList absent(9, u"<absent>"_s);
    // Holds what a writer could get wrong: letters beyond ASCII, quotes, a backslash, a line
    // break, and signs such as ; = [ ] # and @ that can have a meaning in a settings file. It also
    // has an empty phone beside an absent image, which must not be confused.
    const QStringList awkward{
        "7",           u"x@y.z"_s, u"राम \"R\", \\ Shyam"_s, u""_s, u"Flat 2, Lane 3\nPune; = [x]"_s,
        u"<absent>"_s, u"#city"_s, u"@Variant(0)"_s,         u"0"_s};
    for (const char *store : {"memory", "file"}) {
        QTest::addRow("%s: full record", store) << QString::fromLatin1(store) << full;
        QTest::addRow("%s: nothing set", store) << QString::fromLatin1(store) << absent;
        QTest::addRow("%s: awkward characters", store) << QString::fromLatin1(store) << awkward;
    }
}

void TestUserCache::writeThenRead()
{
    QFETCH(QString, store);
    QFETCH(QStringList, fields);

    const UserModel user = userFrom(fields);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The directory is new for each row and is deleted when the test returns, so no row reads a
    // file left by another.
    const QString file = dir.filePath(u"preferences.ini"_s);
    std::shared_ptr<PreferencesStore> prefs;
    if (store == "file"_L1) {
        // Kept under its own type long enough to call open(), then handed on through the base
        // pointer, so the rest of the test is the same for both stores.
        auto s = std::make_shared<SettingsPreferencesStore>(file);
        QVERIFY(s->open());
        prefs = s;
    } else {
        prefs = std::make_shared<MemoryPreferencesStore>();
    }

    UserLocalDatasourceImpl writer(prefs);
    // The earlier user has an id and nothing else. In the "nothing set" row the second user has no
    // id, so a write that merged instead of replacing would leave the 1 behind and fail the
    // comparison.
    UserModel earlier;
    earlier.id = u"1"_s;
    QVERIFY(writer.cacheUserData(earlier));
    QVERIFY(writer.cacheUserData(user));  // replaces the earlier entry whole
    QCOMPARE(writer.getUserData(), user); // visible at once

    // The entry is the compact JSON of all nine keys in order.
    const QString text = prefs->getString(CachedUser).value_or(QString());
    // Compared as bytes, so the entry has to be exactly what toStorageText() gives, with nothing
    // added by the store or the data source.
    QCOMPARE(text.toUtf8(), user.toStorageText());
    QStringList keys;
    const Json parsed = parseJsonObject(text.toUtf8());
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        keys << toQString(it.key());
    // The lists are compared in order, so this holds only while Json keeps keys in the order of
    // the text. Sorted keys would start with address and fail here.
    QCOMPARE(keys, (QStringList{"id", "email", "name", "phone", "address", "image", "city", "state", "otpIsVerified"}));

    // A memory store has nothing to reopen, so its rows end above. For the file rows a second
    // store is opened on the same path and has to give an equal user.
    if (store == "file"_L1) {
        prefs.reset();
        auto reopened = std::make_shared<SettingsPreferencesStore>(file);
        QVERIFY(reopened->open());
        QCOMPARE(UserLocalDatasourceImpl(reopened).getUserData(), user);
    }
}

// The same kinds of entry as in storedEntry, but here no error comes out: what threw there gives
// "none" and one error line. A missing entry gives "none" as well, yet isn't logged, since having
// nobody signed in is a normal state.
void TestUserCache::guardedRead_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no entry
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("logged"); // one error line

    QTest::newRow("no entry") << QVariant() << "none"
                              << "0" << false;
    QTest::newRow("full record") << QVariant(QString::fromUtf8(FullJson)) << u"user: "_s + FullText << "7" << false;
    // The user is there although the id isn't, so the read succeeds without a log line while the
    // id falls back to "0". That id alone therefore doesn't tell that nobody is cached.
    QTest::newRow("a user without an id") << QVariant(uR"({"name":"Asha"})"_s)
                                          << u"user: {id: null, email: null, name: Asha, phone: null, address: null, "
                                             "image: null, city: null, state: null, otpIsVerified: null}"_s
                                          << "0" << false;
    QTest::newRow("not JSON") << QVariant(u"{oops"_s) << "none"
                              << "0" << true;
    QTest::newRow("empty text") << QVariant(u""_s) << "none"
                                << "0" << true;
    QTest::newRow("JSON list") << QVariant(u"[]"_s) << "none"
                               << "0" << true;
    QTest::newRow("id as a number") << QVariant(uR"({"id":7})"_s) << "none"
                                    << "0" << true;
    QTest::newRow("entry that is not text") << QVariant(42) << "none"
                                            << "0" << true;
}

void TestUserCache::guardedRead()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, read);
    QFETCH(QString, id);
    QFETCH(bool, logged);

    auto prefs = std::make_shared<MemoryPreferencesStore>();
    // An invalid QVariant stands for no entry, so nothing is written for it. The bool columns used
    // by the other tables aren't needed here.
    if (stored.isValid())
        prefs->setValue(CachedUser, stored);

    zentest::LogCapture log;
    QCOMPARE(outcome([&] { return cachedUserOrNone(*prefs); }), read);
    // Counted straight after the first read, so that the reads further down can't add to the
    // number.
    QCOMPARE(log.startingWith(QString(), QtCriticalMsg).size(), logged ? 1 : 0);
    QCOMPARE(cachedUserIdOrZero(*prefs), id);

    // The same through the locator's store; and with no store registered at all: nobody.
    sl.registerInstance<PreferencesStore>(prefs);
    QCOMPARE(outcome([] { return cachedUserOrNone(); }), read);
    // The entry still exists in prefs, but the locator no longer leads to it. Even the row with
    // the full record must now give "none", and without an exception.
    sl.reset();
    QCOMPARE(outcome([] { return cachedUserOrNone(); }), u"none"_s);
}

// A damaged entry must start the session just as an empty store does, with no user and the same
// log line. In the first row the stored text isn't used, because present is false.
void TestUserCache::navigationStart_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hasUser");
    QTest::addColumn<QString>("logged");

    QTest::newRow("nobody cached") << false << "" << false << "UserData: null";
    QTest::newRow("cached user") << true << QString::fromUtf8(FullJson) << true << u"UserData: "_s + LoggedText;
    QTest::newRow("damaged entry") << true << "{oops" << false << "UserData: null";
}

void TestUserCache::navigationStart()
{
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(bool, hasUser);
    QFETCH(QString, logged);

    auto prefs = std::make_shared<MemoryPreferencesStore>();
    if (present)
        prefs->setString(CachedUser, stored);
    sl.registerInstance<PreferencesStore>(prefs);

    // The bloc reads the cached user and logs it while it is being built, so both the store and
    // the log capture have to be in place before the next line.
    zentest::LogCapture log;
    NavigationBloc bloc;
    QCOMPARE(bloc.hasUser(), hasUser);
    QCOMPARE(bloc.userNotifier.value().has_value(), hasUser);
    // Without a user the map has no id, and a missing value turns into an empty QString, which is
    // what is expected then.
    QCOMPARE(bloc.userMap().value(u"id"_s).toString(), hasUser ? u"7"_s : QString());
    if (hasUser) {
        QCOMPARE(bloc.userMap().value(u"name"_s).toString(), u"Asha"_s);
        QCOMPARE(*bloc.userNotifier.value(), UserModel::fromJson(parseJsonObject(FullJson)));
    }
    // The whole list is compared, so exactly one such line is allowed. With a user it must be the
    // masked text, although userMap() gives the name in clear.
    QCOMPARE(log.startingWith(u"UserData: "_s, QtDebugMsg), QStringList{logged});
    QCOMPARE(bloc.state(), (NavigationState{NavbarItem::home, 0}));
    QCOMPARE(navbarItemText(bloc.state().item), u"NavbarItem.home"_s);
    QCOMPARE(bloc.notificationCountValue(), 0);
}

// The checks follow add() directly, with no event loop in between, so the test also relies on the
// bloc handling these events before add() returns.
void TestUserCache::loadProfileData()
{
    sl.registerInstance<PreferencesStore>(std::make_shared<MemoryPreferencesStore>());
    NavigationBloc bloc;
    // Attached after the bloc is built, so the spies count only what the events below cause.
    QSignalSpy userChanged(&bloc, &NavigationBloc::userChanged);
    QSignalSpy stateChanged(&bloc, &BlocBase::stateChanged);
    QVERIFY(!bloc.hasUser());

    const UserModel asha = UserModel::fromJson(parseJsonObject(FullJson));
    zentest::LogCapture log;
    bloc.add(LoadProfileData{asha});
    bloc.add(LoadProfileData{asha});
    QCOMPARE(userChanged.size(), 1); // the same user twice: one change
    QVERIFY(bloc.hasUser());
    QCOMPARE(bloc.userMap().value(u"phone"_s).toString(), u"9876543210"_s);
    // Two lines against one userChanged: the log line belongs to each event, the signal only to a
    // real change of the user.
    QCOMPARE(log.startingWith(u"UserData: "_s, QtDebugMsg),
             (QStringList{u"UserData: "_s + LoggedText, u"UserData: "_s + LoggedText}));

    // The id stays 7 and only the name differs. This must still count as a change, so the
    // comparison has to cover the record and not just its id.
    UserModel other = asha;
    other.name = u"Ravi"_s;
    bloc.add(LoadProfileData{other});
    bloc.add(NavigationChanged{});
    // One change for Asha and one for Ravi. The NavigationChanged event after them adds none.
    QCOMPARE(userChanged.size(), 2);
    QCOMPARE(bloc.userMap().value(u"name"_s).toString(), u"Ravi"_s);
    QCOMPARE(stateChanged.size(), 0); // neither event emits a state
    QVERIFY(log.startingWith(QString(), QtCriticalMsg).isEmpty());
}

void TestUserCache::notificationCountReplays()
{
    sl.registerInstance<PreferencesStore>(std::make_shared<MemoryPreferencesStore>());
    NavigationBloc bloc;
    QSignalSpy countChanged(&bloc, &NavigationBloc::notificationCountChanged);

    QObject early, late;
    QList<int> earlyHeard, lateHeard;
    bloc.notificationCount.listen(&early, [&](const int &n) { earlyHeard << n; });
    QCOMPARE(earlyHeard, QList<int>{0}); // a listener before any dashboard hears 0

    bloc.setNotificationCount(5);
    bloc.notificationCount.listen(&late, [&](const int &n) { lateHeard << n; });
    QCOMPARE(lateHeard, QList<int>{5}); // a later one hears only the latest count

    bloc.setNotificationCount(5); // every write notifies, equal or not
    // The early listener hears 0 on joining and then both writes, giving 0, 5, 5. The late one
    // joins after the first write, so it hears 5 on joining and 5 again from the second write.
    QCOMPARE(earlyHeard, (QList<int>{0, 5, 5}));
    QCOMPARE(lateHeard, (QList<int>{5, 5}));
    // One signal for each of the two writes. The value replayed to a new listener doesn't raise
    // the signal.
    QCOMPARE(countChanged.size(), 2);
    // Read by name through the meta-object system, the way a QML binding reaches it, so renaming
    // the property breaks this check.
    QCOMPARE(bloc.property("notificationCount").toInt(), 5);
}

void TestUserCache::loadProfileDataFromScreens()
{
    sl.registerInstance<PreferencesStore>(std::make_shared<MemoryPreferencesStore>());
    NavigationBloc bloc;
    const UserModel asha = UserModel::fromJson(parseJsonObject(FullJson));

    // What a screen passes on from its holder: the record itself, wrapped.
    QVERIFY(QMetaObject::invokeMethod(&bloc, "loadProfileData", Q_ARG(QVariant, QVariant::fromValue(asha))));
    QCOMPARE(bloc.userNotifier.value(), std::optional(asha));

    // Anything else (a map, nothing) leaves the user as it was, and says so.
    zentest::LogCapture log;
    // The map carries another id and name on purpose: if it were taken for a user, the comparison
    // below would show Ravi in place of Asha.
    const QVariantMap other{{u"id"_s, u"9"_s}, {u"name"_s, u"Ravi"_s}};
    QVERIFY(QMetaObject::invokeMethod(&bloc, "loadProfileData", Q_ARG(QVariant, other)));
    // invokeMethod() returns true once the method has been found and called, even if the method
    // refuses its argument. The refusal shows in the unchanged user and in the two error lines,
    // one for each call.
    QVERIFY(QMetaObject::invokeMethod(&bloc, "loadProfileData", Q_ARG(QVariant, QVariant())));
    QCOMPARE(bloc.userNotifier.value(), std::optional(asha));
    QCOMPARE(log.startingWith(QString(), QtCriticalMsg).size(), 2);
}

void TestUserCache::signOut_data()
{
    QTest::addColumn<bool>("clearFails");
    QTest::newRow("the store is cleared") << false;
    QTest::newRow("the store can't be cleared") << true;
}

// Runs the sign-out once with a store that can be cleared and once with one that can't. What the
// session holds in memory must end the same in both; the store, the signal and the log differ.
void TestUserCache::signOut()
{
    QFETCH(bool, clearFails);

    auto prefs = std::make_shared<MemoryPreferencesStore>();
    prefs->setString(CachedUser, QString::fromUtf8(FullJson));
    prefs->setString(u"DEVICE_ID"_s, u"machine-0001"_s);
    prefs->setString(u"SOMETHING_ELSE"_s, u"x"_s);
    // A payment report that waits for the service's verdict.
    const QString outboxKey = paymentOutboxKey(zen::auth::cachedUserIdOrZero(*prefs));
    // This text and the other student's below differ in shape. The sign-out must leave each as it
    // is, so both are compared whole at the end.
    const QString kept = uR"({"1027":{"road":"checkout","transaction_id":"T-1","order_id":"1027"}})"_s;
    prefs->setString(outboxKey, kept);
    // Another student's, kept since that student signed out on this machine.
    const QString otherKey = paymentOutboxKey(u"1002"_s);
    const QString otherKept = uR"({"format":2,"reports":{"1031":{"transaction_id":"T-2","order_id":"1031"}}})"_s;
    prefs->setString(otherKey, otherKept);
    sl.registerInstance<PreferencesStore>(prefs);
    // The router starts at "/root" and not at "/", so that the later check for "/" proves that the
    // sign-out moved it. The factory has to be set before resetRouter() for the next router to be
    // built from it.
    setRouterFactory([] {
        return std::make_unique<Router>(QList<RouteDef>{{"/", {}, QUrl(u"qrc:/signed-out.qml"_s), {}, noExtra(), {}},
                                                        {"/root", {}, QUrl(u"qrc:/root.qml"_s), {}, noExtra(), {}}},
                                        u"/root"_s);
    });
    resetRouter();
    QCOMPARE(router().location(), u"/root"_s);

    NavigationBloc bloc;
    QVERIFY(bloc.hasUser());
    // Set before the listener joins, so the listener first hears 4 and the sign-out then adds 0.
    bloc.setNotificationCount(4);
    QObject listener;
    QList<int> heard;
    bloc.notificationCount.listen(&listener, [&](const int &n) { heard << n; });
    QSignalSpy failed(&bloc, &NavigationBloc::signOutFailed);
    QSignalSpy userChanged(&bloc, &NavigationBloc::userChanged);

    // Switched on only now, because the entries above have to be written first. In the failing row
    // the writes made by the sign-out itself are refused.
    prefs->failWrites = clearFails;
    zentest::LogCapture log;
    QVERIFY(QMetaObject::invokeMethod(&bloc, "signOut"));

    // Nothing of the student stays in memory, and the app is at "/" alone, either way.
    QVERIFY(!bloc.hasUser());
    QCOMPARE(bloc.userNotifier.value(), std::optional<UserModel>());
    QVERIFY(bloc.userMap().isEmpty());
    // One signal for the step from a user to nobody, also when the store can't be cleared.
    QCOMPARE(userChanged.size(), 1);
    QCOMPARE(bloc.notificationCountValue(), 0);
    QCOMPARE(heard, (QList<int>{4, 0}));
    QCOMPARE(router().location(), u"/"_s);
    QCOMPARE(router().pages().size(), qsizetype(1));

    // The store is empty, or it said it could not be cleared and the user is told.
    for (const QString &key : {CachedUser, u"DEVICE_ID"_s, u"SOMETHING_ELSE"_s})
        QCOMPARE(prefs->contains(key), clearFails);
    // Every student's kept payment reports outlive the sign-out either way.
    QVERIFY(outboxKey != paymentOutboxKey(u"0"_s));
    // The key was worked out before the sign-out, while the cached id was still 7. Afterwards the
    // cleared store would give the id "0" and so a different key.
    QCOMPARE(prefs->getString(outboxKey), std::optional<QString>(kept));
    QCOMPARE(prefs->getString(otherKey), std::optional<QString>(otherKept));
    // Five were written: the user, DEVICE_ID, SOMETHING_ELSE and two payment outboxes. A sign-out
    // that succeeds leaves the two outboxes, and the total also shows that it adds no key of its
    // own.
    QCOMPARE(prefs->keys().size(), clearFails ? 5 : 2);
    QCOMPARE(failed.size(), clearFails ? 1 : 0);
    // The size check above has already ended the test if there is no signal, so at(0) has an entry
    // to read here.
    if (clearFails)
        QCOMPARE(failed.at(0).at(0).toString(), u"Unable to clear saved data."_s);
    QCOMPARE(log.startingWith(QString(), QtCriticalMsg).size(), clearFails ? 1 : 0);
    QCOMPARE(bloc.state(), (NavigationState{NavbarItem::home, 0}));

    // The router and its factory are global and outlive this function, so the test routes are
    // dropped here and not left for later users of router().
    resetRouter();
    setRouterFactory({});
}

// Builds a main() around a QCoreApplication, so the test needs no display. The .moc include after
// it is needed because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestUserCache)
#include "tst_user_cache.moc"
