#pragma once
// The profile screen's state holder: loads the courses, then the signed-in student's profile (which
// becomes the cached user), downloads the profile's picture, lets the student pick another one and
// sends the edited profile with the picture it holds.
//  - The form's fields are set only from a new profile answer (`profileAnswered`), so what the
//    student typed survives a failed update or a cancelled pick.
//  - A picked picture wins over a download that was started before the pick.
//  - Only the answer to the latest load of each kind counts; "Update" is a one-time action (one
//    request at a time, its answer always handled).
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/others/domain/usecases/others_usecases.h"
#include "features/others/presentation/bloc/profile/profile_event.h"
#include "features/others/presentation/bloc/profile/profile_state.h"
#include "features/others/presentation/image_picker.h"

#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace zen {
class PreferencesStore;
}

namespace zen::others {

class ProfileBloc : public zen::BlocBase, public zen::Bloc<ProfileBloc, profile::ProfileEvent, profile::ProfileState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The course list's titles in list order (empty while none has arrived) and the chosen one's
    // position (-1: none).
    Q_PROPERTY(QList<QString> courseTitles READ courseTitles NOTIFY coursesChanged)
    Q_PROPERTY(int selectedCourseIndex READ selectedCourseIndex NOTIFY coursesChanged)
    // The held picture as a local file address; empty while there is none (the logo shows).
    Q_PROPERTY(QUrl pictureUrl READ pictureUrl NOTIFY pictureChanged)
    // The held profile's seven form values: firstName, lastName, email, phone, qualification, city,
    // address (absent ones as ""); empty while no answer with a profile has come.
    Q_PROPERTY(QVariantMap profileFields READ profileFields NOTIFY profileAnswered)
    // The user of an UpdateprofileLoaded / UpdateUserDataLoaded state (a QVariant holding a
    // UserModel, for NavigationBloc.loadProfileData); invalid otherwise.
    Q_PROPERTY(QVariant user READ user NOTIFY stateChanged)

public:
    enum class Kind {
        UpdateprofileInitial,
        UpdateprofileLoading,
        CourseLoaded,
        UpdateprofileLoaded,
        UpdateUserDataLoaded,
        UpdateprofileSuccess,
        UpdateprofileError,
        AccountDeleted
    };
    Q_ENUM(Kind)

    static inline const QString FetchFailedPrefix = QStringLiteral("Failed to fetch profile: ");
    static inline const QString PickCancelledText = QStringLiteral("Failed to change image");
    static inline const QString UnreadablePictureText =
        QStringLiteral("Failed to change image: the picture can't be read.");

    ProfileBloc(std::shared_ptr<GetProfileData> getProfile, std::shared_ptr<UpdateProfileData> updateProfile,
                std::shared_ptr<auth::GetCourseData> getCourses, std::shared_ptr<DeleteUserAccount> deleteAccount,
                std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<ImagePicker> picker,
                QObject *parent = nullptr);

    ReplaySubject<ProfilupdateResponseModel> profile;
    ReplaySubject<QString> picture; // a local file path
    ReplaySubject<QList<auth::CourseData>> courses;
    ReplaySubject<std::optional<auth::CourseData>> selectedCourse;

    QStringList courseTitles() const;
    int selectedCourseIndex() const;
    QUrl pictureUrl() const;
    QVariantMap profileFields() const;
    QVariant user() const;
    // The id the form sends: the cached user's when the form started ("0" for nobody or a damaged
    // entry).
    QString formUserId() const { return m_formUserId; }

    // The form starts: reads the cached user and loads the courses.
    Q_INVOKABLE void startForm();
    Q_INVOKABLE void fetchProfile() { add(profile::FetchProfileData{MyProfileRequestModel{m_formUserId}}); }
    Q_INVOKABLE void refetchProfile() { add(profile::UpdateUserData{MyProfileRequestModel{m_formUserId}}); }
    Q_INVOKABLE void pickImage() { add(profile::PickImageEvent{ImageSource::Gallery}); }
    // Sends ChangeCourse with the course at `position`; any other position is ignored.
    Q_INVOKABLE void chooseCourse(int position);
    // "Update": sends the form with the held picture; false (nothing sent) while no course is chosen.
    Q_INVOKABLE bool submitUpdate(const QString &firstName, const QString &lastName, const QString &email,
                                  const QString &phone, const QString &qualification, const QString &city,
                                  const QString &address);

Q_SIGNALS:
    void coursesChanged();
    void pictureChanged();
    // A new profile answer with a profile: the form sets its seven fields from profileFields.
    void profileAnswered();

private:
    void loadCourses();
    void fetch(const MyProfileRequestModel &body, bool refetch);
    void pick(ImageSource source);
    void update(const ProfilUpdateRequestModel &body);
    void downloadPicture(const std::optional<QString> &address);
    static QString failureText(const Failure &failure);
    static QString fetchFailureText(const Failure &failure);

    std::shared_ptr<GetProfileData> m_getProfile;
    std::shared_ptr<UpdateProfileData> m_updateProfile;
    std::shared_ptr<auth::GetCourseData> m_getCourses;
    std::shared_ptr<DeleteUserAccount> m_deleteAccount;
    std::shared_ptr<PreferencesStore> m_prefs;
    std::shared_ptr<ImagePicker> m_picker;
    QString m_formUserId = QStringLiteral("0");
    // The chosen course's position (equal courses of the list are told apart by it).
    int m_chosenPosition = -1;
    quint64 m_courseRequest = 0;
    quint64 m_fetchRequest = 0;
    quint64 m_refetchRequest = 0;
    OneTimeAction m_update;
    // Bumped by every pick and every download start: a download lands only while it is the latest.
    quint64 m_pictureTurn = 0;
};

} // namespace zen::others
