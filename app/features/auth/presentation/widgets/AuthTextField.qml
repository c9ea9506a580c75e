// The text field of the account screens: the shared styled field. Its `errorText` is the holder's
// field error, which follows one rule on every account form (shownFieldError): once the student has
// typed in the field, its own check; while that passes, the field's error of the latest refused form.
import Zenvaro.Shared

ZTextField {
}
