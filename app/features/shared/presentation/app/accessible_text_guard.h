#pragma once
// What the accessibility bus may read out of a text field. Qt 6.4 gives any program on the
// desktop's accessibility bus the clear text of a password field (its text interface reads the
// field's `text`), and at the same time drops the field's name. This guard serves such fields with
// the text the screen shows (the mask characters) and with the name the screen gave them.

namespace zen {

// Installs the guard for every QML text field of the process; once is enough, more is harmless.
void installAccessibleTextGuard();

} // namespace zen
