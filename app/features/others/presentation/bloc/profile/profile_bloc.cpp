/*
 * Runs the profile form by turning events into calls and publishing results through four subjects
 * and a state. The expected order is startForm, which fixes the user id and loads the courses,
 * then a fetch, which matches the profile against those courses, caches the user and starts the
 * picture download. An accepted update keeps its button busy until the following refetch answers.
 * Request counters let late answers be dropped, and subjects are filled before the matching state
 * is emitted, so a listener to the state finds the new values.
 */
#include "profile_bloc.h"

#include "core/prefs/preferences_store.h"
#include "core/util/file.helper.h"
#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen::others {

ProfileBloc::ProfileBloc(std::shared_ptr<GetProfileData> getProfile, std::shared_ptr<UpdateProfileData> updateProfile,
                         std::shared_ptr<auth::GetCourseData> getCourses,
                         std::shared_ptr<DeleteUserAccount> deleteAccount, std::shared_ptr<PreferencesStore> prefs,
                         std::shared_ptr<ImagePicker> picker, QObject *parent)
    : BlocBase(parent),
      Bloc(profile::UpdateprofileInitial{}),
      m_getProfile(std::move(getProfile)),
      m_updateProfile(std::move(updateProfile)),
      m_getCourses(std::move(getCourses)),
      m_deleteAccount(std::move(deleteAccount)),
      m_prefs(std::move(prefs)),
      m_picker(std::move(picker))
{
    // Both subjects feed the same signal because courseTitles and selectedCourseIndex share it as
    // their notifier.
    connect(&courses, &SubjectSignals::changed, this, &ProfileBloc::coursesChanged);
    connect(&selectedCourse, &SubjectSignals::changed, this, &ProfileBloc::coursesChanged);
    connect(&picture, &SubjectSignals::changed, this, &ProfileBloc::pictureChanged);
    // An answer without data stays silent here, so the form's fields are not reset to blanks by
    // it.
    connect(&profile, &SubjectSignals::changed, this, [this] {
        if (profile.value() && profile.value()->data)
            Q_EMIT profileAnswered();
    });

    on<profile::ChangeCourse>([this](const profile::ChangeCourse &e) { selectedCourse.add(e.course); });
    on<profile::LoadCourses>([this](const profile::LoadCourses &) { loadCourses(); });
    onPress<profile::SubmitProfileUpdateEvent>(m_update,
                                               [this](const profile::SubmitProfileUpdateEvent &e) { update(e.body); });
    // Both fetch events share one routine; the flag picks the request counter, the final state and
    // whether a failure frees the update button.
    on<profile::FetchProfileData>([this](const profile::FetchProfileData &e) { fetch(e.body, false); });
    on<profile::UpdateUserData>([this](const profile::UpdateUserData &e) { fetch(e.body, true); });
    on<profile::PickImageEvent>([this](const profile::PickImageEvent &e) { pick(e.source); });
    on<profile::DeleteAccount>([this](const profile::DeleteAccount &) {
        emitState(profile::UpdateprofileLoading{});
        await(m_deleteAccount->call(DeleteUserBody{}), [this](const Result<DeleteUserResponse> &result) {
            if (!result.hasValue())
                emitState(profile::UpdateprofileError{failureText(result.failureOrEscaped())});
        });
    });
}

// Must run before fetchProfile or refetchProfile, since both send m_formUserId, which is "0" until
// it is read here.
void ProfileBloc::startForm()
{
    m_formUserId = auth::cachedUserIdOrZero(*m_prefs);
    add(profile::LoadCourses{});
}

void ProfileBloc::loadCourses()
{
    emitState(profile::UpdateprofileLoading{});
    // If a second load starts while the first is out, the first holds 1 and the counter says 2, so
    // the first answer is dropped without touching the list or the state.
    const quint64 request = ++m_courseRequest;
    await(m_getCourses->call(zen::NoParams{}), [this, request](const Result<auth::CourseResponse> &result) {
        if (request != m_courseRequest)
            return;
        if (!result.hasValue()) {
            emitState(profile::UpdateprofileError{failureText(result.failureOrEscaped())});
            return;
        }
        // The list goes in before CourseLoaded is emitted, because a fetch started on that state
        // needs it to find the student's course.
        courses.add(result.value().data.value_or(QList<auth::CourseData>()));
        emitState(profile::CourseLoaded{});
    });
}

void ProfileBloc::fetch(const MyProfileRequestModel &body, bool refetch)
{
    emitState(profile::UpdateprofileLoading{});
    // Opening fetch and refetch count separately, so starting one does not make the other's answer
    // stale.
    quint64 &latest = refetch ? m_refetchRequest : m_fetchRequest;
    const quint64 request = ++latest;
    await(m_getProfile->call(body), [this, request, refetch](const Result<ProfilupdateResponseModel> &result) {
        if (request != (refetch ? m_refetchRequest : m_fetchRequest))
            return;
        if (!result.hasValue()) {
            // update() left m_update busy for this refetch; without the release a failed refetch
            // would leave the update button blocked. It comes before the error state so that a
            // listener finds the button free again.
            if (refetch)
                releaseBusy(m_update);
            emitState(profile::UpdateprofileError{FetchFailedPrefix + fetchFailureText(result.failureOrEscaped())});
            return;
        }
        const ProfilupdateResponseModel &answer = result.value();
        if (!answer.data) {
            // An accepted answer without a profile would cache a user without fields.
            qCCritical(lcState) << "ProfileBloc: the profile answer has no \"data\"; nothing cached";
            // An answer without data also ends the refetch, so the hold taken by update() has to
            // be given back here too.
            if (refetch)
                releaseBusy(m_update);
            emitState(profile::UpdateprofileError{FetchFailedPrefix + QStringLiteral("Server Failure")});
            return;
        }
        const ProfileData &d = *answer.data;
        // The cached user is built from scratch out of the answer; its name is the first name
        // alone, and the last name and qualification are not copied.
        auth::UserModel user;
        user.id = d.userId;
        user.email = d.email;
        user.name = d.firstName;
        user.phone = d.phone;
        user.address = d.address;
        user.image = d.image;
        user.city = d.city;
        user.state = d.state;

        std::optional<auth::CourseData> chosen;
        int position = -1;
        // The course is found by comparing d.state with the titles, and the first match wins: for
        // titles A, B, B and state B the position is 1. With no state, no match or no course list
        // yet, the position stays -1 and an earlier choice is cleared.
        if (d.state) {
            const QList<auth::CourseData> list = courses.valueOr({});
            for (int i = 0; i < list.size(); ++i)
                if (list.at(i).title == d.state) {
                    chosen = list.at(i);
                    position = i;
                    break;
                }
        }
        // Set before selectedCourse, whose change makes readers ask selectedCourseIndex for this
        // position.
        m_chosenPosition = position;
        selectedCourse.add(chosen);
        profile.add(answer);
        downloadPicture(d.image);
        // A failed write is only logged: the loaded state still follows with the new user, while
        // the store lacks this profile.
        if (!m_prefs->setString(QString::fromLatin1(auth::CachedUserKey), QString::fromUtf8(user.toStorageText())))
            qCCritical(lcState) << "ProfileBloc: the cached user could not be written";
        if (refetch)
            emitState(profile::UpdateUserDataLoaded{user});
        else
            emitState(profile::UpdateprofileLoaded{user});
    });
}

void ProfileBloc::downloadPicture(const std::optional<QString> &address)
{
    if (!isWebPicture(address))
        return; // the logo shows; nothing is fetched, so nothing goes back with an update
    // The number is taken when the download starts. If it is 3 and a pick raises the counter to 4
    // meanwhile, the finished file is ignored.
    const quint64 turn = ++m_pictureTurn;
    await(FileHelper::getFileFromUrl(address), [this, turn](const std::optional<QString> &file) {
        if (turn != m_pictureTurn)
            return; // a pick (or a newer download) came first
        // A download that yields no file leaves the held picture as it was and shows no error.
        if (file && !file->isEmpty())
            picture.add(*file);
    });
}

void ProfileBloc::pick(ImageSource source)
{
    await(m_picker->pickImage(source), [this](const PickedImage &picked) {
        switch (picked.outcome) {
        case PickedImage::Outcome::Picked:
            // The counter rises only for a pick that gave a path, so a cancelled or failed pick
            // lets a running download still land. An accepted dialog with an empty path is
            // reported like a cancelled one.
            if (!picked.path.isEmpty()) {
                ++m_pictureTurn;
                picture.add(picked.path);
                return;
            }
            emitState(profile::UpdateprofileError{PickCancelledText});
            return;
        case PickedImage::Outcome::Cancelled:
            emitState(profile::UpdateprofileError{PickCancelledText});
            return;
        case PickedImage::Outcome::Failed:
            emitState(profile::UpdateprofileError{PickCancelledText + QStringLiteral(": ") + picked.error});
            return;
        }
    });
}

bool ProfileBloc::submitUpdate(const QString &firstName, const QString &lastName, const QString &email,
                               const QString &phone, const QString &qualification, const QString &city,
                               const QString &address)
{
    // The form cannot be sent without a course, so the caller gets false before any event is
    // added.
    const std::optional<auth::CourseData> course = selectedCourse.valueOr(std::nullopt);
    if (!course)
        return false;
    ProfilUpdateRequestModel body{.userId = m_formUserId,
                                  .firstName = firstName,
                                  .phone = phone,
                                  .lastName = lastName,
                                  .email = email,
                                  .city = city,
                                  .address = address,
                                  .qualification = qualification,
                                  .course = course->title.value_or(QString()),
                                  .picture = std::nullopt};
    // The held picture may be a pick or the downloaded one; either is sent along. With none held,
    // the body's picture stays unset.
    const QString held = picture.valueOr(QString());
    if (!held.isEmpty())
        body.picture = newImagePart(held);
    add(profile::SubmitProfileUpdateEvent{std::move(body)});
    // True means that the event was added, not that the server accepted the update; the outcome
    // arrives as a state.
    return true;
}

// Reached through the press handler on m_update, and sends under that same action.
void ProfileBloc::update(const ProfilUpdateRequestModel &body)
{
    emitState(profile::UpdateprofileLoading{});
    sendOnce(
        m_update, [&] { return m_updateProfile->call(body); },
        [this](const Result<ProfilupdateResponseModel> &result) {
            if (!result.hasValue()) {
                // An unreadable picture file gets its own text, since the student can cure it by
                // picking another.
                const Failure failure = result.failureOrEscaped();
                emitState(profile::UpdateprofileError{
                    failure.kind() == Failure::Kind::UnreadableFile ? UnreadablePictureText : failureText(failure)});
                return;
            }
            // The screen fetches the profile again and closes with its answer: the update stays busy
            // until then (released when that fetch fails).
            holdBusy(m_update);
            // If the answer has data, this also refills the form through profileAnswered, ahead of
            // the success state.
            profile.add(result.value());
            emitState(profile::UpdateprofileSuccess{result.value().data.value_or(ProfileData{})});
        });
}

// With three courses, positions 0 to 2 are taken, while -1 and 3 change nothing. The position is
// stored here because the event carries only the course, which cannot tell equal entries apart.
void ProfileBloc::chooseCourse(int position)
{
    const QList<auth::CourseData> list = courses.valueOr({});
    if (position < 0 || position >= list.size())
        return;
    m_chosenPosition = position;
    add(profile::ChangeCourse{list.at(position)});
}

QStringList ProfileBloc::courseTitles() const
{
    QStringList out;
    for (const auth::CourseData &c : courses.valueOr({}))
        out << c.toString();
    return out;
}

int ProfileBloc::selectedCourseIndex() const
{
    // The stored position counts only while a course is chosen.
    return selectedCourse.valueOr(std::nullopt) ? m_chosenPosition : -1;
}

QUrl ProfileBloc::pictureUrl() const
{
    const QString path = picture.valueOr(QString());
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QVariantMap ProfileBloc::profileFields() const
{
    // Needs both an answer and its data, the same test that guards profileAnswered.
    if (!profile.value() || !profile.value()->data)
        return {};
    const ProfileData &d = *profile.value()->data;
    auto text = [](const std::optional<QString> &v) { return v.value_or(QString()); };
    return {{QStringLiteral("firstName"), text(d.firstName)},
            {QStringLiteral("lastName"), text(d.lastName)},
            {QStringLiteral("email"), text(d.email)},
            {QStringLiteral("phone"), text(d.phone)},
            {QStringLiteral("qualification"), text(d.qualification)},
            {QStringLiteral("city"), text(d.city)},
            {QStringLiteral("address"), text(d.address)}};
}

QVariant ProfileBloc::user() const
{
    // States whose fields have no "user" entry give an invalid QVariant.
    return fields().value(QStringLiteral("user"));
}

// Used for courses, updates and account deletion: three kinds pass their own message on, the rest
// get a fixed text.
QString ProfileBloc::failureText(const Failure &failure)
{
    switch (failure.kind()) {
    case Failure::Kind::Server:
    case Failure::Kind::Cache:
    case Failure::Kind::Internet:
        return failure.message();
    default:
        return QStringLiteral("Unexpected error");
    }
}

// Fetches use fixed texts instead of the failure's message, placed after FetchFailedPrefix, as in
// "Failed to fetch profile: Server Failure". Unlike in failureText, a cache failure counts as
// unexpected here.
QString ProfileBloc::fetchFailureText(const Failure &failure)
{
    switch (failure.kind()) {
    case Failure::Kind::Server:
        return QStringLiteral("Server Failure");
    case Failure::Kind::Internet:
        return QStringLiteral("No Internet Connection");
    default:
        return QStringLiteral("Unexpected error");
    }
}

} // namespace zen::others
