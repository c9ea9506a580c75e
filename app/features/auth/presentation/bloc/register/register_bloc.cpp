/*
 * Runs the registration form: it loads the courses, checks the fields and sends the new account.
 * Texts and the chosen course live in subjects, which the handlers and error getters read. A press
 * runs checkAll(); if nothing fails, ValidationSuccess is emitted and RegisterUser queued with a
 * copy of the input, which registerUser() sends. Course loading runs apart from this, and a
 * counter discards answers that a newer load has overtaken.
 */
#include "register_bloc.h"

#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "features/auth/presentation/bloc/field_checks.h"

namespace zen::auth {

RegisterBloc::RegisterBloc(std::shared_ptr<RegisterNewUser> registerNewUser,
                           std::shared_ptr<GetCourseData> getCourseData, std::shared_ptr<PreferencesStore> prefs,
                           QObject *parent)
    : BlocBase(parent),
      Bloc(registration::InitialState{}),
      m_registerNewUser(std::move(registerNewUser)),
      m_getCourseData(std::move(getCourseData)),
      m_prefs(std::move(prefs))
{
    connect(this, &BlocBase::stateChanged, this, &RegisterBloc::fieldErrorsChanged);
    // The subjects are reached through their common SubjectSignals base, so one loop serves them
    // all. A new text field must be added to this list, or its error will not refresh while the
    // user types.
    for (SubjectSignals *field :
         std::initializer_list<SubjectSignals *>{&fullName, &email, &mobileNumber, &city, &password, &confirmPassword})
        connect(field, &SubjectSignals::changed, this, &RegisterBloc::fieldErrorsChanged);
    // The list and the choice share one signal because the selected index depends on both.
    connect(&courseList, &SubjectSignals::changed, this, &RegisterBloc::coursesChanged);
    connect(&selectedCourse, &SubjectSignals::changed, this, &RegisterBloc::coursesChanged);

    // Only the named member is set and the rest stay empty, so a single-field check also clears
    // the errors of the other fields from the state. The handlers below work the same way.
    on<registration::ValidateName>([this](const registration::ValidateName &) {
        emitState(registration::ValidationErrorState{.nameError = checkFullName(textOf(fullName))});
    });
    on<registration::ValidateEmail>([this](const registration::ValidateEmail &) {
        emitState(registration::ValidationErrorState{.emailError = checkEmail(textOf(email))});
    });
    on<registration::ValidatePhone>([this](const registration::ValidatePhone &) {
        emitState(registration::ValidationErrorState{.phoneError = checkMobileNumber(textOf(mobileNumber))});
    });
    on<registration::ValidateCourse>([this](const registration::ValidateCourse &) {
        emitState(registration::ValidationErrorState{.courseError = checkCourseChosen(chosenCourse().has_value())});
    });
    // Choosing a course emits no state; the subject's own change signal tells QML.
    on<registration::CourseChanged>([this](const registration::CourseChanged &e) { selectedCourse.add(e.course); });
    on<registration::ValidateCity>([this](const registration::ValidateCity &) {
        emitState(registration::ValidationErrorState{.cityError = checkCity(textOf(city))});
    });
    on<registration::ValidatePassword>([this](const registration::ValidatePassword &) {
        emitState(registration::ValidationErrorState{.passwordError = checkPassword(textOf(password))});
    });
    on<registration::ValidateConfirmPassword>([this](const registration::ValidateConfirmPassword &) {
        emitState(registration::ValidationErrorState{
            .confirmPasswordError = checkRetypedPassword(textOf(confirmPassword), textOf(password))});
    });
    onPress<registration::ValidateForm>(m_registration, [this](const registration::ValidateForm &) {
        registration::ValidationErrorState errors = checkAll();
        // A default-made ValidationErrorState has no errors, so any difference from it means that
        // at least one check failed. The comparison covers all members and needs no change when a
        // field is added.
        if (errors != registration::ValidationErrorState{}) {
            emitState(std::move(errors));
            return;
        }
        emitState(registration::ValidationSuccess{});
        // The members are filled by position and most are plain texts, so exchanging two of them,
        // such as the re-typed password and the password, would still compile.
        add(registration::RegisterUser{textOf(fullName), textOf(email), textOf(mobileNumber), textOf(city),
                                       textOf(confirmPassword), textOf(password), chosenCourse()});
    });
    on<registration::RegisterUser>([this](const registration::RegisterUser &e) { registerUser(e); });
    on<registration::LoadCourses>([this](const registration::LoadCourses &) { loadCourseList(); });
}

// Runs all seven checks without stopping at the first failure, so that one press can mark several
// fields. The results are placed by position, and since they share one type a wrong order would
// put a message under the wrong field unnoticed.
registration::ValidationErrorState RegisterBloc::checkAll() const
{
    // The form's check order: full name, e-mail, mobile number, city, re-typed password, password,
    // course.
    return registration::ValidationErrorState{checkFullName(textOf(fullName)),
                                              checkEmail(textOf(email)),
                                              checkMobileNumber(textOf(mobileNumber)),
                                              checkCity(textOf(city)),
                                              checkRetypedPassword(textOf(confirmPassword), textOf(password)),
                                              checkPassword(textOf(password)),
                                              checkCourseChosen(chosenCourse().has_value())};
}

void RegisterBloc::loadCourseList()
{
    emitState(registration::LoadingState{});
    // Each load takes the next number and its answer keeps a copy. If load 2 starts while load 1
    // is pending, the answer to 1 finds the counter at 2 and is dropped, whether it succeeded or
    // failed, so it can neither replace the newer list nor show an outdated error.
    const quint64 request = ++m_courseRequest;
    await(m_getCourseData->call(NoParams{}), [this, request](const Result<CourseResponse> &result) {
        if (request != m_courseRequest)
            return;
        if (!result.hasValue()) {
            emitState(registration::ErrorState{failureText(result.failureOrEscaped())});
            return;
        }
        // An answer without a list counts as an empty one. The list is stored before CourseLoaded
        // is emitted, so whoever reacts to that state already finds the new courses.
        courseList.add(result.value().data.value_or(QList<CourseData>()));
        emitState(registration::CourseLoaded{});
    });
}

void RegisterBloc::registerUser(const registration::RegisterUser &e)
{
    emitState(registration::LoadingState{});
    // The one value fills both tokenId and deviceId in the body.
    const QString device = deviceIdOr(*m_prefs, QStringLiteral("Not Detected"));
    RegisterBody body{.name = e.name,
                      .phone = e.phone,
                      .password = e.password,
                      .confirmpassword = e.confirmPassword,
                      .email = e.email,
                      .tokenId = device,
                      .city = e.city,
                      .course = e.course ? e.course->toString() : QString(),
                      .platform = QStringLiteral("windows"),
                      .deviceId = device};
    // The request lambda moves out the body it borrows from this function, so it may run only once
    // and only before registerUser() returns.
    sendOnce(
        m_registration, [&] { return m_registerNewUser->call(std::move(body)); },
        [this](const Result<RegisterResponse> &result) {
            // A failure ends here, so holdBusy is reached by a successful answer alone.
            if (!result.hasValue()) {
                emitState(registration::ErrorState{failureText(result.failureOrEscaped())});
                return;
            }
            const RegisterResponse &answer = result.value();
            // An id of 42 becomes "42". When the answer has no data, or data without an id, the
            // text is "0" and the registration still counts as done.
            const QString userId =
                answer.data && answer.data->id ? QString::number(*answer.data->id) : QStringLiteral("0");
            // The screen goes on to the phone code.
            holdBusy(m_registration);
            emitState(registration::LoadedState{userId, QStringLiteral("OTP sent on registered email")});
        });
}

// Unlike serverOrCacheFailureText, this also shows the message of an Internet failure; the
// remaining kinds share one general text.
QString RegisterBloc::failureText(const Failure &failure)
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

// Takes a position in the current course list. With three courses 0 to 2 are accepted; anything
// else, such as -1 for no selection, is ignored and leaves the earlier choice in place.
void RegisterBloc::chooseCourse(int position)
{
    const QList<CourseData> courses = courseList.valueOr({});
    if (position < 0 || position >= courses.size())
        return;
    // The position is stored before the event is added, because the resulting change makes QML
    // read selectedCourseIndex(), which relies on it.
    m_chosenPosition = position;
    add(registration::CourseChanged{courses.at(position)});
}

// The titles keep the order of courseList, so a row picked in QML is the position chooseCourse()
// expects.
QStringList RegisterBloc::courseTitles() const
{
    QStringList titles;
    for (const CourseData &course : courseList.valueOr({}))
        titles << course.toString();
    return titles;
}

int RegisterBloc::selectedCourseIndex() const
{
    const std::optional<CourseData> chosen = chosenCourse();
    if (!chosen)
        return -1;
    const QList<CourseData> courses = courseList.valueOr({});
    // The remembered position tells equal entries apart: if rows 1 and 3 hold equal courses and 3
    // was picked, a search alone would answer 1. The range and equality tests guard against a list
    // that was reloaded since the choice.
    if (m_chosenPosition >= 0 && m_chosenPosition < courses.size() && courses.at(m_chosenPosition) == *chosen)
        return m_chosenPosition;
    // After a reload the course may have moved, so it is searched for; the result is -1 if the new
    // list no longer has it.
    return int(courses.indexOf(*chosen));
}

// Null unless the current state is a ValidationErrorState. The pointer leads into the state
// itself, so use it at once and do not keep it across an emitState().
const registration::ValidationErrorState *RegisterBloc::validationErrors() const
{
    return std::get_if<registration::ValidationErrorState>(&state());
}

// An untouched field shows nothing of its own check, even though empty text would fail it; the
// message appears once a submitted form puts it into the state. The getters below follow the same
// pattern.
QString RegisterBloc::nameFieldError() const
{
    const auto *v = validationErrors();
    return shownFieldError(fullName.hasValue(), checkFullName(textOf(fullName)), v ? v->nameError : std::nullopt);
}

QString RegisterBloc::emailFieldError() const
{
    const auto *v = validationErrors();
    return shownFieldError(email.hasValue(), checkEmail(textOf(email)), v ? v->emailError : std::nullopt);
}

QString RegisterBloc::phoneFieldError() const
{
    const auto *v = validationErrors();
    return shownFieldError(mobileNumber.hasValue(), checkMobileNumber(textOf(mobileNumber)),
                           v ? v->phoneError : std::nullopt);
}

QString RegisterBloc::cityFieldError() const
{
    const auto *v = validationErrors();
    return shownFieldError(city.hasValue(), checkCity(textOf(city)), v ? v->cityError : std::nullopt);
}

QString RegisterBloc::passwordFieldError() const
{
    const auto *v = validationErrors();
    return shownFieldError(password.hasValue(), checkPassword(textOf(password)), v ? v->passwordError : std::nullopt);
}

// This check reads both password fields, so editing the first one can make the error under the
// second appear or vanish.
QString RegisterBloc::confirmPasswordFieldError() const
{
    const auto *v = validationErrors();
    return shownFieldError(confirmPassword.hasValue(), checkRetypedPassword(textOf(confirmPassword), textOf(password)),
                           v ? v->confirmPasswordError : std::nullopt);
}

} // namespace zen::auth
