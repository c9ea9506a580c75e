#pragma once
// The registration form's state holder: loads the courses a student can choose, keeps what the
// student types, checks the whole form and sends the registration with the platform word and the
// device identifier.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/auth/presentation/bloc/register/register_event.h"
#include "features/auth/presentation/bloc/register/register_state.h"

#include <QQmlEngine>
#include <QStringList>
#include <memory>

namespace zen {
class PreferencesStore;
}

namespace zen::auth {

class RegisterBloc : public zen::BlocBase,
                     public zen::Bloc<RegisterBloc, registration::RegisterEvent, registration::RegisterState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The course list's text forms, in list order (empty while none has arrived).
    Q_PROPERTY(QList<QString> courseTitles READ courseTitles NOTIFY coursesChanged)
    // The chosen course's position in the list; -1 while none is chosen.
    Q_PROPERTY(int selectedCourseIndex READ selectedCourseIndex NOTIFY coursesChanged)
    Q_PROPERTY(QString nameFieldError READ nameFieldError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString emailFieldError READ emailFieldError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString phoneFieldError READ phoneFieldError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString cityFieldError READ cityFieldError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString passwordFieldError READ passwordFieldError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString confirmPasswordFieldError READ confirmPasswordFieldError NOTIFY fieldErrorsChanged)

public:
    enum class Kind {
        InitialState,
        LoadingState,
        CourseLoaded,
        LoadedState,
        ErrorState,
        ValidationErrorState,
        ValidationSuccess
    };
    Q_ENUM(Kind)

    RegisterBloc(std::shared_ptr<RegisterNewUser> registerNewUser, std::shared_ptr<GetCourseData> getCourseData,
                 std::shared_ptr<PreferencesStore> prefs, QObject *parent = nullptr);

    ReplaySubject<QList<CourseData>> courseList;
    ReplaySubject<std::optional<CourseData>> selectedCourse;
    ReplaySubject<QString> fullName;
    ReplaySubject<QString> email;
    ReplaySubject<QString> mobileNumber;
    ReplaySubject<QString> city;
    ReplaySubject<QString> password;
    ReplaySubject<QString> confirmPassword;

    QStringList courseTitles() const;
    int selectedCourseIndex() const;
    // What each field shows (shownFieldError).
    QString nameFieldError() const;
    QString emailFieldError() const;
    QString phoneFieldError() const;
    QString cityFieldError() const;
    QString passwordFieldError() const;
    QString confirmPasswordFieldError() const;

    Q_INVOKABLE void setFullName(const QString &text) { fullName.add(text); }
    Q_INVOKABLE void setEmail(const QString &text) { email.add(text); }
    Q_INVOKABLE void setMobileNumber(const QString &text) { mobileNumber.add(text); }
    Q_INVOKABLE void setCity(const QString &text) { city.add(text); }
    Q_INVOKABLE void setPassword(const QString &text) { password.add(text); }
    Q_INVOKABLE void setConfirmPassword(const QString &text) { confirmPassword.add(text); }
    // Sends CourseChanged with the course at `position` of the list; any other position is ignored.
    Q_INVOKABLE void chooseCourse(int position);
    Q_INVOKABLE void validateForm() { add(registration::ValidateForm{}); }
    Q_INVOKABLE void loadCourses() { add(registration::LoadCourses{}); }

Q_SIGNALS:
    void coursesChanged();
    void fieldErrorsChanged();

private:
    static QString textOf(const ReplaySubject<QString> &subject) { return subject.valueOr(QString()); }
    std::optional<CourseData> chosenCourse() const { return selectedCourse.valueOr(std::nullopt); }
    const registration::ValidationErrorState *validationErrors() const;
    registration::ValidationErrorState checkAll() const;
    void loadCourseList();
    void registerUser(const registration::RegisterUser &e);
    // The registration's and the course list's text rule for a failure.
    static QString failureText(const Failure &failure);

    std::shared_ptr<RegisterNewUser> m_registerNewUser;
    std::shared_ptr<GetCourseData> m_getCourseData;
    std::shared_ptr<PreferencesStore> m_prefs;
    // The position the student chose; courses have no identity of their own, so equal courses of
    // the list are told apart by it.
    int m_chosenPosition = -1;
    // Only the answer to the latest course list counts; the registration is a one-time action.
    quint64 m_courseRequest = 0;
    OneTimeAction m_registration;
};

} // namespace zen::auth
