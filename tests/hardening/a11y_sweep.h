#pragma once
// The accessibility sweep's harness (a11y_sweep.cpp): each part's test program runs its routes.
#include <QString>

namespace zen::a11ysweep {

// Runs one part of the sweep ("account", "home", "study", "players") as a Qt Test program.
int runA11ySweep(int argc, char **argv, const QString &part);

} // namespace zen::a11ysweep
