// The text field of the account screens: the shared styled field.
import Zenvaro.Shared

ZTextField {
}
